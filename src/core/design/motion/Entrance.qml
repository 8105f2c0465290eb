import QtQuick
import Tavrin

// Lets a list item or section fade and slide in once, a little later the further down it stands.
Item {
    id: root
    property int index: 0
    default property alias content: holder.data
    readonly property int startDelay: Motion.entranceDelay(index)
    readonly property bool animated: Motion.entrance > 0
    // True once the child stands in its place.
    readonly property bool settled: !intro.running && holder.opacity === 1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: root.animated ? 0 : 1
        transform: Translate { id: shift; y: root.animated ? holder.height * 0.12 : 0 }
    }

    SequentialAnimation {
        id: intro
        PauseAnimation { duration: root.startDelay }
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 1; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { target: shift; property: "y"; to: 0; duration: 300; easing.type: Easing.OutCubic }
        }
    }

    Component.onCompleted: {
        if (animated)
            intro.start()
    }
}
