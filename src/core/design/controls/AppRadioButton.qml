import QtQuick
import QtQuick.Controls
import Tavrin

RadioButton {
    id: root
    spacing: 12
    padding: 4
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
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
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: !root.enabled ? Theme.alpha(Theme.onSurface, 0.38)
                                        : root.checked ? Theme.primary : Theme.onSurfaceVariant
            Rectangle {
                anchors.centerIn: parent
                width: root.checked ? 10 : 0
                height: width
                radius: width / 2
                color: parent.border.color
                Behavior on width { NumberAnimation { duration: (Motion.reducedMotion ? 0 : 100) } }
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
