import QtQuick
import Tavrin

// Placeholder rows while a list loads: grey boxes that breathe (still with reduced motion).
Item {
    id: root
    property int count: 5
    property real rowHeight: 88
    // 0..1, runs back and forth every 1200 ms while motion is allowed.
    property real phase: 0

    implicitWidth: 320
    implicitHeight: count > 0 ? 32 + count * rowHeight + (count - 1) * 12 : 32
    Accessible.role: Accessible.StaticText
    Accessible.name: L.listSkeletonLabel

    SequentialAnimation on phase {
        id: breathing
        running: !Motion.reducedMotion && root.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1200 }
        NumberAnimation { from: 1; to: 0; duration: 1200 }
    }

    Column {
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12
        Repeater {
            model: root.count
            Rectangle {
                objectName: "skeletonRow"
                width: parent.width
                height: root.rowHeight
                radius: 12
                color: Theme.surfaceContainerHighest
                opacity: 0.4 + 0.3 * root.phase
            }
        }
    }
}
