import QtQuick
import Tavrin

// A Material Symbols Rounded glyph. The fill cross-fades between the two static instances of the
// font (fill 0 and fill 1), since Qt cannot move a variable axis.
//
// At rest an icon is one text in the face of its fill: screens hold many icons and few ever change.
// The other face and the move between them (IconCrossFade) are made the first time the fill moves on
// screen, and kept; so is the mirror (IconMirror), made only in right-to-left text. A face is never
// made before it shows: a hidden text still loads its font at its size.
Item {
    id: root
    property int icon: 0
    property int size: 20
    property color color: Theme.onSurface
    property bool filled: false
    // Flipped in right-to-left text (arrows and the like).
    property bool mirrored: false
    // 0 = outline, 1 = filled; moves over `Motion.iconFill` once the icon is on screen.
    property real fill: filled ? 1 : 0

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    property bool _shown: false
    property Item _crossFade: null
    property QtObject _mirror: null
    readonly property bool _flipped: mirrored && Application.layoutDirection === Qt.RightToLeft

    onFilledChanged: {
        const target = filled ? 1 : 0
        if (!_shown || Motion.iconFill <= 0) {
            if (_crossFade)
                _crossFade.stop()
            fill = target
            return
        }
        if (!_crossFade)
            _crossFade = Qt.createComponent("IconCrossFade.qml").createObject(root, { owner: root })
        if (_crossFade)
            _crossFade.run(target)
        else
            fill = target
    }
    on_FlippedChanged: _applyMirror()
    function _applyMirror() {
        if (_flipped && !_mirror)
            _mirror = Qt.createComponent("IconMirror.qml").createObject(root, { owner: root })
        transform = _flipped ? [_mirror] : []
    }
    Component.onCompleted: {
        // From here on the fill follows `filled` through the handler above, not a binding.
        fill = filled ? 1 : 0
        _shown = true
        if (_flipped)
            _applyMirror()
    }

    // The face the fill leans to; while the fill moves, the cross-fade draws the other one.
    Text {
        anchors.centerIn: parent
        text: String.fromCharCode(root.icon)
        font.family: root.filled ? Theme.iconFontFilled : Theme.iconFont
        font.pixelSize: root.size
        color: root.color
        opacity: root.filled ? root.fill : 1 - root.fill
        visible: opacity > 0
        textFormat: Text.PlainText
    }
}
