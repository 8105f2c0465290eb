import QtQuick
import Tavrin

// The row of contact and action buttons under the header, wrapping on a narrow page (12 between
// buttons, 8 between rows, 24 below). Without buttons it takes no room.
Item {
    id: root
    default property alias buttons: box.data

    // Where each shown button goes, and the height of the runs.
    readonly property var placement: {
        const items = box.children
        const spots = []
        let x = 0, y = 0, run = 0, any = false
        for (let i = 0; i < items.length; ++i) {
            const b = items[i]
            if (!b.visible) {
                spots.push(null)
                continue
            }
            const w = b.implicitWidth, h = b.implicitHeight
            if (any && x > 0 && x + w > root.width) {
                x = 0
                y += run + 8
                run = 0
            }
            spots.push({ x: x, y: y, w: w })
            x += w + 12
            run = Math.max(run, h)
            any = true
        }
        return { spots: spots, height: any ? y + run : 0 }
    }
    readonly property bool hasButtons: placement.height > 0

    objectName: "detailActions"
    implicitWidth: 320
    implicitHeight: hasButtons ? placement.height + 24 : 0
    height: implicitHeight
    Accessible.role: Accessible.Grouping

    onPlacementChanged: {
        const items = box.children
        for (let i = 0; i < items.length && i < placement.spots.length; ++i) {
            const s = placement.spots[i]
            if (s) {
                items[i].x = s.x
                items[i].y = s.y
                items[i].width = Math.min(s.w, root.width)
            }
        }
    }

    Item {
        id: box
        width: root.width
        height: root.placement.height
    }
}
