import QtQuick
import Tavrin

// What shows behind a card while it is swiped to complete it.
Item {
    id: root
    property int icon: Icon.Check
    property color color: Theme.primary
    property real progress: 0
    readonly property real fillOpacity: Motion.swipeFillOpacity(progress)
    readonly property real iconOpacity: Motion.swipeIconOpacity(progress)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.alpha(root.color, root.fillOpacity)
    }

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 24
        icon: root.icon
        size: 24
        color: root.color
        opacity: root.iconOpacity
    }
}
