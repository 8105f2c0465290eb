import QtQuick
import QtQuick.Controls
import Tavrin

// Plain tooltip of the kit: inverse surface, body small, shown after a short hover.
ToolTip {
    id: root
    delay: 500
    timeout: -1
    padding: 8
    topPadding: 4
    bottomPadding: 4

    contentItem: AppText {
        text: root.text
        textStyle: Theme.bodySmall
        color: Theme.inverseOnSurface
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: 4
        color: Theme.inverseSurface
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: (Motion.reducedMotion ? 0 : 100) } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: (Motion.reducedMotion ? 0 : 100) } }
}
