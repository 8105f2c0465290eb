import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The window's notice host: one notice at a time at the bottom of the window, and the confirmation
// dialog. A notice replaces the one on screen; a queued one waits until the one on screen has gone.
// Made by `AppFeedback` on first use; never placed by hand.
Item {
    id: host
    objectName: "noticeHost"
    anchors.fill: parent
    z: 1000000

    // The text on screen, "" when none.
    readonly property string message: notice.message
    readonly property bool persistent: notice.actionLabel.length > 0
    // The standard display time of a plain notice.
    property int plainDuration: 4000

    // Plain notices waiting for the screen, oldest first.
    property var _queue: []
    readonly property int queuedCount: _queue.length

    // A plain notice (no action label) goes after the standard time; one with an action stays until
    // its action, a dismissal or the next notice.
    function showNotice(message, actionLabel, onAction) {
        notice.action = onAction || null
        notice.actionLabel = actionLabel || ""
        notice.message = message || ""
        hideTimer.restart()
        notice.shownAt = Date.now()
    }
    // A plain notice shown once the one on screen (and those queued before it) has gone.
    function queueNotice(message) {
        if (!message)
            return
        if (notice.message.length === 0 && _queue.length === 0)
            showNotice(message, "", null)
        else
            _queue = _queue.concat([message])
    }
    function dismiss() {
        hideTimer.stop()
        notice.message = ""
        notice.actionLabel = ""
        notice.action = null
        if (_queue.length > 0) {
            const next = _queue[0]
            _queue = _queue.slice(1)
            showNotice(next, "", null)
        }
    }
    function confirm(title, message, confirmLabel) {
        return new Promise(function(resolve) {
            const dialog = confirmComponent.createObject(host, { title: title, message: message, confirmLabel: confirmLabel })
            dialog.answered.connect(function(confirmed) {
                resolve(confirmed)
                dialog.destroy()
            })
            dialog.open()
        })
    }

    Timer {
        id: hideTimer
        interval: host.plainDuration
        onTriggered: if (!host.persistent) host.dismiss()
    }

    Component {
        id: confirmComponent
        ConfirmDialog {}
    }

    Rectangle {
        id: notice
        objectName: "notice"
        property string message: ""
        property string actionLabel: ""
        property var action: null
        property real shownAt: 0

        visible: message.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(host.width - 32, 560)
        height: Math.max(48, row.implicitHeight + 12)
        radius: Theme.snackBarRadius
        color: Theme.inverseSurface

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            spacing: 4
            AppText {
                objectName: "noticeText"
                Layout.fillWidth: true
                text: notice.message
                textStyle: Theme.bodyMedium
                color: Theme.inverseOnSurface
                wrapMode: Text.Wrap
                maximumLineCount: 3
                Accessible.role: Accessible.AlertMessage
            }
            AppButton {
                objectName: "noticeAction"
                visible: notice.actionLabel.length > 0
                variant: "text"
                text: notice.actionLabel
                contentColor: Theme.inversePrimary
                onClicked: {
                    const action = notice.action
                    host.dismiss()
                    if (typeof action === "function")
                        action()
                }
            }
            AppIconButton {
                objectName: "noticeDismiss"
                visible: host.persistent
                iconGlyph: Icon.Close
                iconColor: Theme.inverseOnSurface
                tooltip: L.noticeDismiss
                onClicked: host.dismiss()
            }
        }
    }
}
