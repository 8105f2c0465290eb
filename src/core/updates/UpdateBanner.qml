import QtQuick

// The shell keeps this place above the outbox banner; the update feature is inert, so it shows nothing.
Item {
    implicitWidth: 0
    implicitHeight: 0
    visible: false
}
