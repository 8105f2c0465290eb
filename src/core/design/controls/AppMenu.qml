import QtQuick
import QtQuick.Controls
import Tavrin

// A menu on the surface container, corners of 4, 8 above and below its items. Use AppMenuItem.
Menu {
    id: root
    topPadding: 8
    bottomPadding: 8
    // As wide as its widest entry, and at least 160: the list inside gives the menu no width of its own,
    // so a longer entry ("Переименовать") was cut at the edge.
    implicitWidth: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return Math.max(160, widest + leftPadding + rightPadding)
    }

    delegate: AppMenuItem {}

    background: Rectangle {
        implicitWidth: 160
        radius: 4
        color: Theme.surfaceContainer
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.outlineVariant
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: (Motion.reducedMotion ? 0 : 100) } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: (Motion.reducedMotion ? 0 : 100) } }
}
