import QtQuick
import Tavrin

// Three dots with a wave passing through them; still and opaque with reduced motion.
Item {
    id: root
    // The colour of the surrounding default text.
    property color color: Theme.bodyMedium.color
    property real cycle: 0
    readonly property bool running: wave.running

    implicitWidth: 20
    implicitHeight: 4
    Accessible.role: Accessible.Animation
    Accessible.name: L.busyIndicatorLabel

    NumberAnimation {
        id: wave
        target: root
        property: "cycle"
        from: 0
        to: 1
        duration: Motion.busyCycle
        loops: Animation.Infinite
        running: !Motion.reducedMotion && root.visible
    }

    Row {
        spacing: 4
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: 4
                height: 4
                radius: 2
                color: root.color
                opacity: wave.running ? Motion.busyDotOpacity(root.cycle, index) : 1
            }
        }
    }
}
