import QtQuick

// An Entrance's one move: its wait, then its fade and slide in.
SequentialAnimation {
    required property Item entrance

    PauseAnimation { duration: entrance.startDelay }
    NumberAnimation {
        target: entrance
        property: "progress"
        to: 1
        duration: 300
        easing.type: Easing.OutCubic
    }
}
