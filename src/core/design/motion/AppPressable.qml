import QtQuick
import Tavrin

// Press feedback for cards: shrinks its content to 0.97 while a press lasts. It only watches the
// pointer; the content still receives the tap. Without `interactive` nothing is watched.
Item {
    id: root
    property bool interactive: false
    property real pressedScale: Motion.pressedScale
    readonly property bool pressed: interactive && watcher.item !== null && watcher.item.active
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        transformOrigin: Item.Center
        scale: root.pressed ? root.pressedScale : 1
        Behavior on scale {
            NumberAnimation { duration: Motion.press; easing.type: Easing.InOutCubic }
        }
    }

    // Made only while interactive: under Qt 6.4 a switched-off handler still keeps the press from a
    // drag that an enclosing swipe wants.
    Loader {
        id: watcher
        anchors.fill: parent
        active: root.interactive
        sourceComponent: Item {
            readonly property bool active: handler.active
            PointHandler { id: handler }
        }
    }
}
