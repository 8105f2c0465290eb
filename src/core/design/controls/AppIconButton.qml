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
    // The base button answers Space only; Enter presses a focused button too.
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    implicitWidth: 48
    implicitHeight: 48
    padding: 0
    hoverEnabled: true
    display: AbstractButton.IconOnly

    Accessible.role: Accessible.Button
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

    AppToolTip {
        visible: root.tooltip.length > 0 && (root.hovered || root.visualFocus)
        text: root.tooltip
    }
}
