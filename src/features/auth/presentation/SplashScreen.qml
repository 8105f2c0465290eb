import QtQuick
import Tavrin

// What the window shows at "/" while the session is restored: the brand on the primary colour and a
// small progress bar for a slow start. No text and no control.
Rectangle {
    id: splash
    // Handed by the router; the splash takes nothing from it.
    property var route: ({})

    readonly property color tint: "#DEDAD0"
    readonly property bool still: Motion.motionOf(500) === 0

    color: "#2B382A"
    opacity: still ? 1 : 0
    Accessible.ignored: true

    Component.onCompleted: if (!still) entrance.start()

    Column {
        anchors.centerIn: parent
        spacing: Theme.space.xxxl

        AppLogo {
            id: mark
            objectName: "splashMark"
            anchors.horizontalCenter: parent.horizontalCenter
            layout: LogoLayout.Mark
            size: 132
            color: splash.tint
            opacity: splash.still ? 1 : 0
            scale: splash.still ? 1 : 0.92
        }
        AppLogo {
            id: lockup
            objectName: "splashLockup"
            anchors.horizontalCenter: parent.horizontalCenter
            layout: LogoLayout.Lockup
            size: 208
            color: splash.tint
            opacity: splash.still ? 1 : 0
        }
    }

    // The slow-start indicator: an indeterminate bar, 48 wide and 4 high, 48 above the bottom edge.
    Rectangle {
        id: progress
        objectName: "splashProgress"
        width: 48
        height: 4
        radius: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.space.xxl * 2
        color: Qt.rgba(splash.tint.r, splash.tint.g, splash.tint.b, 0.12)
        clip: true
        opacity: splash.still ? 1 : 0

        Rectangle {
            id: runner
            width: parent.width * 0.4
            height: parent.height
            radius: parent.radius
            color: splash.tint
            x: splash.still ? (parent.width - width) / 2 : -width

            NumberAnimation on x {
                running: !splash.still
                from: -runner.width
                to: progress.width
                duration: 1200
                loops: Animation.Infinite
                easing.type: Easing.InOutCubic
            }
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: splash; property: "opacity"; to: 1; duration: Motion.motionOf(500) }
        NumberAnimation {
            target: mark; property: "opacity"; to: 1; duration: Motion.motionOf(500); easing.type: Easing.OutCubic
        }
        NumberAnimation { target: mark; property: "scale"; to: 1; duration: Motion.motionOf(500) }
        SequentialAnimation {
            PauseAnimation { duration: Motion.motionOf(250) }
            NumberAnimation {
                target: lockup; property: "opacity"; to: 1; duration: Motion.motionOf(500); easing.type: Easing.OutCubic
            }
        }
        SequentialAnimation {
            PauseAnimation { duration: Motion.motionOf(600) }
            NumberAnimation { target: progress; property: "opacity"; to: 1; duration: Motion.motionOf(500) }
        }
    }
}
