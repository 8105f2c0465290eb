import QtQuick
import Tavrin

// Lets a list item or section fade and slide in once, a little later the further down it stands.
// Its motion (EntranceMotion) is made only where there is motion to play.
Item {
    id: root
    property int index: 0
    default property alias content: holder.data
    readonly property int startDelay: Motion.entranceDelay(index)
    // Set by a view made only when it first shows, whose parts stood still until then.
    property bool still: false
    readonly property bool animated: Motion.entrance > 0 && !still
    // 0 before the entrance, 1 once the child stands in its place.
    property real progress: animated ? 0 : 1
    // True once the child stands in its place.
    readonly property bool settled: progress === 1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: root.progress
        y: (1 - root.progress) * height * 0.12
    }

    Component.onCompleted: {
        const motion = animated ? Qt.createComponent("EntranceMotion.qml").createObject(root, { entrance: root }) : null
        if (motion)
            motion.start()
        else
            progress = 1
    }
}
