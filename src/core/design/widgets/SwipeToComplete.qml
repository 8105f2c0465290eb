import QtQuick
import Tavrin

// A card that can be swiped from the start edge towards the end edge to complete it: the background
// shows how far the swipe has gone, a swipe past 40 % of the width completes (`completed` fires),
// anything shorter springs back. Without `enabled` it does not move. Controls inside the card keep
// their clicks; only a horizontal drag is taken from them.
//
//   SwipeToComplete { icon: Icon.Check; color: Theme.status.success; onCompleted: ...; EntityCard {...} }
Item {
    id: root
    default property alias content: card.data
    property int icon: Icon.Check
    property color color: Theme.primary
    // 0..1 of the way to completing.
    readonly property real progress: Math.min(1, Math.abs(card.x) / Math.max(1, width * 0.4))
    readonly property bool mirrored: LayoutMirroring.enabled
    signal completed()

    implicitWidth: card.childrenRect.width
    implicitHeight: card.childrenRect.height
    clip: card.x !== 0

    SwipeActionBackground {
        anchors.fill: parent
        visible: card.x !== 0
        icon: root.icon
        color: root.color
        progress: root.progress
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        drag.target: card
        drag.axis: Drag.XAxis
        drag.minimumX: root.mirrored ? -root.width : 0
        drag.maximumX: root.mirrored ? 0 : root.width
        drag.filterChildren: true
        onReleased: {
            const done = root.progress >= 1
            // The list drops a completed card at once; one that stays springs back.
            card.x = 0
            if (done)
                root.completed()
        }
        onCanceled: card.x = 0

        Item {
            id: card
            width: root.width
            height: root.height
            Behavior on x {
                enabled: !area.drag.active
                NumberAnimation { duration: Motion.reducedMotion ? 0 : 200; easing.type: Easing.OutCubic }
            }
        }
    }
}
