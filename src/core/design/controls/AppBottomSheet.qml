import QtQuick
import QtQuick.Controls
import Tavrin

// A modal sheet rising from the bottom edge: top corners of 16 and a drag handle. Dragging the
// handle down far enough closes it.
Popup {
    id: root
    default property alias content: body.data
    property real maxWidth: 640

    parent: Overlay.overlay
    modal: true
    padding: 0
    width: Math.min(parent ? parent.width : maxWidth, maxWidth)
    x: ((parent ? parent.width : width) - width) / 2
    y: (parent ? parent.height : 0) - height + dragOffset
    height: Math.min(column.implicitHeight, (parent ? parent.height : 600) * 0.9)
    property real dragOffset: 0
    onOpened: dragOffset = 0

    Overlay.modal: Rectangle { color: Theme.alpha(Theme.scrim, 0.32) }
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -Theme.sheetRadius
            radius: Theme.sheetRadius
            color: Theme.surfaceContainerLow
        }
    }
    contentItem: Column {
        id: column
        Item {
            width: parent.width
            height: 36
            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 4
                radius: 2
                color: Theme.alpha(Theme.onSurfaceVariant, 0.4)
            }
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onTranslationChanged: root.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (!active) {
                        if (root.dragOffset > root.height / 3)
                            root.close()
                        else
                            root.dragOffset = 0
                    }
                }
            }
        }
        Item {
            id: body
            width: parent.width
            height: childrenRect.height
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: (Motion.reducedMotion ? 0 : 200); easing.type: Easing.OutCubic }
    }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: (Motion.reducedMotion ? 0 : 150) } }
}
