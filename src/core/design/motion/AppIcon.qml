import QtQuick
import Tavrin

// A Material Symbols Rounded glyph. The fill cross-fades between the two static instances of the
// font (fill 0 and fill 1), since Qt cannot move a variable axis.
Item {
    id: root
    property int icon: 0
    property int size: 20
    property color color: Theme.onSurface
    property bool filled: false
    // Flipped in right-to-left text (arrows and the like).
    property bool mirrored: false
    // 0 = outline, 1 = filled; animates over 200 ms once the icon is on screen.
    property real fill: filled ? 1 : 0

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Behavior on fill {
        enabled: root._shown
        NumberAnimation { duration: Motion.iconFill; easing.type: Easing.InOutCubic }
    }
    property bool _shown: false
    // Each face is made the first time it shows and kept: most icons never change their fill, and a
    // hidden text still loads its font at its size.
    property bool _outlineMade: false
    property bool _filledMade: false
    function _noteFill() {
        if (fill < 1)
            _outlineMade = true
        if (fill > 0)
            _filledMade = true
    }
    onFillChanged: _noteFill()
    Component.onCompleted: {
        _noteFill()
        _shown = true
    }

    transform: Scale {
        origin.x: root.width / 2
        xScale: root.mirrored && Application.layoutDirection === Qt.RightToLeft ? -1 : 1
    }

    Loader {
        anchors.centerIn: parent
        active: root._outlineMade
        sourceComponent: Text {
            text: String.fromCharCode(root.icon)
            font.family: Theme.iconFont
            font.pixelSize: root.size
            color: root.color
            opacity: 1 - root.fill
            visible: opacity > 0
            textFormat: Text.PlainText
        }
    }
    Loader {
        anchors.centerIn: parent
        active: root._filledMade
        sourceComponent: Text {
            text: String.fromCharCode(root.icon)
            font.family: Theme.iconFontFilled
            font.pixelSize: root.size
            color: root.color
            opacity: root.fill
            visible: opacity > 0
            textFormat: Text.PlainText
        }
    }
}
