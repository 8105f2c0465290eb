import QtQuick
import QtQuick.Controls
import Tavrin

CheckBox {
    id: root
    spacing: 12
    padding: 4
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    indicator: Item {
        implicitWidth: 40
        implicitHeight: 40
        x: root.mirrored ? root.width - width - root.leftPadding : root.leftPadding
        y: (root.height - height) / 2
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: root.checked ? Theme.primary : Theme.onSurface
            opacity: root.down ? 0.12 : root.hovered || root.visualFocus ? 0.08 : 0
        }
        FocusRing { shown: root.visualFocus; shapeRadius: 20; gap: 0 }
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 2
            color: root.checked ? (root.enabled ? Theme.primary : Theme.alpha(Theme.onSurface, 0.38)) : "transparent"
            border.width: root.checked ? 0 : 2
            border.color: root.enabled ? Theme.onSurfaceVariant : Theme.alpha(Theme.onSurface, 0.38)
            AppIcon {
                anchors.centerIn: parent
                visible: root.checked
                icon: Icon.Check
                size: 16
                color: Theme.onPrimary
            }
        }
    }
    contentItem: AppText {
        text: root.text
        textStyle: Theme.bodyLarge
        color: root.enabled ? Theme.onSurface : Theme.alpha(Theme.onSurface, 0.38)
        leftPadding: root.indicator.width + root.spacing
        Accessible.ignored: true
    }
}
