import QtQuick
import QtQuick.Controls
import Tavrin

// A menu on the surface container, corners of 4, 8 above and below its items. Use AppMenuItem.
Menu {
    id: root
    topPadding: 8
    bottomPadding: 8
    implicitWidth: Math.max(160, contentWidth)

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
