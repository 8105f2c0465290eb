import QtQuick
import Tavrin

// The picture of an empty, error or success state: a soft glow, the brand ring and an icon.
Item {
    id: root
    property int icon: Icon.Inbox
    property color color: Theme.outline
    property bool compact: false

    readonly property real side: compact ? 84 : 148
    readonly property real ringSide: compact ? 64 : 112
    readonly property real iconSize: compact ? 24 : 48
    // Set by a view made only when it first shows, whose picture stood still until then.
    property bool still: false
    readonly property bool animated: Motion.illustration > 0 && !still

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    Item {
        id: box
        anchors.fill: parent
        opacity: root.animated ? 0 : 1
        scale: root.animated ? 0.85 : 1

        RadialHalo {
            anchors.fill: parent
            color: Theme.alpha(root.color, 0.07)
        }

        TintedImage {
            anchors.centerIn: parent
            width: root.ringSide
            height: root.ringSide
            source: ":/assets/brand/tavrin_ring.png"
            color: Theme.alpha(Theme.onSurface, Theme.dark ? 0.24 : 0.12)
        }

        AppIcon {
            anchors.centerIn: parent
            icon: root.icon
            size: root.iconSize
            color: root.color
        }
    }

    ParallelAnimation {
        id: appear
        NumberAnimation { target: box; property: "opacity"; to: 1; duration: 500; easing.type: Easing.OutCubic }
        NumberAnimation { target: box; property: "scale"; to: 1; duration: 500; easing.type: Easing.OutCubic }
    }
    Component.onCompleted: {
        if (animated)
            appear.start()
    }
}
