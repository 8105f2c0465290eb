import QtQuick
import Tavrin

// Keeps content at a width people can read on a wide window: at most 720, centred, top-aligned.
// Children lay themselves out in `contentArea` (anchors.fill: parent fills the capped box).
Item {
    id: root
    readonly property real maxWidth: 720
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    Item {
        id: contentArea
        objectName: "readableWidthContent"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.maxWidth)
    }
}
