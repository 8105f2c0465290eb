import QtQuick
import QtQuick.Controls
import Tavrin

// Material 3 switch: a 52 x 32 track, the handle growing from 16 to 24 when on.
Switch {
    id: root
    spacing: 12
    padding: 4
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 32
        x: root.mirrored ? root.leftPadding : root.width - width - root.rightPadding
        y: (root.height - height) / 2
        radius: 16
        color: root.checked ? (root.enabled ? Theme.primary : Theme.alpha(Theme.onSurface, 0.12))
                            : Theme.surfaceContainerHighest
        border.width: root.checked ? 0 : 2
        border.color: root.enabled ? Theme.outline : Theme.alpha(Theme.onSurface, 0.12)
        FocusRing { shown: root.visualFocus; shapeRadius: 16 }
        Rectangle {
            readonly property real size: root.checked || root.down ? 24 : 16
            width: size
            height: size
            radius: size / 2
            anchors.verticalCenter: parent.verticalCenter
            x: root.checked ? parent.width - width - 4 : (root.down ? 4 : 8)
            color: root.checked ? Theme.onPrimary : Theme.outline
            Behavior on x { NumberAnimation { duration: (Motion.reducedMotion ? 0 : 100); easing.type: Easing.InOutCubic } }
            Behavior on width { NumberAnimation { duration: (Motion.reducedMotion ? 0 : 100) } }
            AppIcon {
                anchors.centerIn: parent
                visible: root.checked
                icon: Icon.Check
                size: 16
                color: Theme.primary
            }
        }
    }
    contentItem: AppText {
        text: root.text
        textStyle: Theme.bodyLarge
        color: root.enabled ? Theme.onSurface : Theme.alpha(Theme.onSurface, 0.38)
        rightPadding: root.indicator.width + root.spacing
        Accessible.ignored: true
    }
}
