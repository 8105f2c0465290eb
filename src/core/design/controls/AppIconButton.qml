import QtQuick
import QtQuick.Controls
import Tavrin

// An icon-only button. Its tooltip is also what a screen reader says for it, so it is required.
ToolButton {
    id: root
    property int iconGlyph: 0
    property string tooltip: ""
    property color iconColor: Theme.onSurfaceVariant
    property bool filled: false
    property bool mirroredIcon: false
    property int iconSize: 24

    implicitWidth: 48
    implicitHeight: 48
    padding: 0
    hoverEnabled: true
    display: AbstractButton.IconOnly

    Accessible.role: Accessible.Button
    // Enter acts like Space, as on every other kind of control here.
    Keys.onReturnPressed: event => { event.accepted = true; root._activate() }
    Keys.onEnterPressed: event => { event.accepted = true; root._activate() }
    function _activate() {
        if (!enabled)
            return
        if (checkable)
            toggle()
        clicked()
    }
    Accessible.name: tooltip

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            icon: root.iconGlyph
            size: root.iconSize
            filled: root.filled
            mirrored: root.mirroredIcon
            color: root.enabled ? root.iconColor : Theme.alpha(Theme.onSurface, 0.38)
        }
    }
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        width: 40
        height: 40
        anchors.centerIn: parent
        radius: 20
        color: root.iconColor
        opacity: !root.enabled ? 0 : root.down ? 0.12 : root.hovered || root.visualFocus ? 0.08 : 0
    }
    // Outside the tinted circle, whose opacity would fade the ring with it.
    Item {
        width: 40; height: 40
        anchors.centerIn: parent
        FocusRing { shown: root.visualFocus; shapeRadius: 20 }
    }

    // The tooltip is made the first time the pointer or the keyboard comes to the button: most icon
    // buttons on a screen never get either, and each tooltip is a popup with its own text.
    property AppToolTip _tip: null
    readonly property bool _tipWanted: tooltip.length > 0 && (hovered || visualFocus)
    on_TipWantedChanged: if (_tipWanted && !_tip) _tip = tipComponent.createObject(root)
    Component {
        id: tipComponent
        AppToolTip {
            visible: root._tipWanted
            text: root.tooltip
        }
    }
}
