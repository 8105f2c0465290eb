import QtQuick
import QtTest
import Tavrin

TestCase {
    id: testCase
    name: "AppFeedback"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Item { id: caller; anchors.fill: parent }

    property Item _host: null
    function host() { return _host }
    function noticeText() { return findChild(host(), "noticeText") }

    function init() {
        if (!_host) {
            caller.AppFeedback.showDone("")
            _host = findChild(testCase.Window.window.contentItem, "noticeHost")
        }
        const h = host()
        verify(h)
        h.dismiss()
        h.plainDuration = 300
    }

    function test_newestNoticeReplacesAtOnce() {
        caller.AppFeedback.showDone("Saved")
        caller.AppFeedback.showDone("Sent")
        compare(host().message, "Sent")
        compare(findChild(host(), "notice").visible, true)
        // A plain notice goes by itself.
        tryCompare(host(), "message", "", 5000)
    }

    function test_queuedNoticeWaitsForTheOneShowing() {
        // Nothing showing: at once.
        caller.AppFeedback.showQueued("Details saved")
        compare(host().message, "Details saved")
        tryCompare(host(), "message", "", 5000)

        caller.AppFeedback.showDone("Saved")
        caller.AppFeedback.showQueued("Details saved")
        caller.AppFeedback.showQueued("Second")
        compare(host().message, "Saved")
        // A plain notice still replaces the one on screen; the queued ones wait behind it, in order.
        caller.AppFeedback.showDone("Sent")
        compare(host().message, "Sent")
        tryCompare(host(), "message", "Details saved", 5000)
        tryCompare(host(), "message", "Second", 5000)
        tryCompare(host(), "message", "", 5000)
    }

    function test_queuedNoticeWaitsForAnUndoNotice() {
        caller.AppFeedback.showUndoable("Task completed", function() {}, "Undo")
        caller.AppFeedback.showQueued("Details saved")
        wait(700)   // well past the plain display time
        compare(host().message, "Task completed")
        mouseClick(findChild(host(), "noticeDismiss"))
        compare(host().message, "Details saved")
        compare(findChild(host(), "noticeAction").visible, false)
        tryCompare(host(), "message", "", 5000)
    }

    function test_failureText_data() {
        return [
            { tag: "server failure", error: "Item X is locked", kind: "validation", shown: "Item X is locked" },
            { tag: "lost connection", error: "No connection to the server.", kind: "network", shown: "No connection to the server." },
            { tag: "other error", error: "std::bad_alloc", kind: "other", shown: "Something went wrong." },
            { tag: "no kind", error: "oops", kind: "", shown: "Something went wrong." },
        ]
    }
    function test_failureText(data) {
        caller.AppFeedback.showFailure(data.error, data.kind)
        compare(host().message, data.shown)
    }

    function test_undoNoticeStaysUntilActionOrNext() {
        let undone = 0
        caller.AppFeedback.showUndoable("Task completed", function() { undone++ }, "Undo")
        wait(700)   // well past the plain display time
        compare(host().message, "Task completed")
        // The action reads on the notice's dark surface, and the notice has the theme's corners.
        compare(findChild(host(), "noticeAction").contentColor, Theme.inversePrimary)
        compare(findChild(host(), "notice").radius, 8)
        mouseClick(findChild(host(), "noticeAction"))
        compare(undone, 1)
        compare(host().message, "")

        caller.AppFeedback.showUndoable("Task completed", function() { undone++ }, "Undo")
        caller.AppFeedback.showDone("Saved")
        compare(host().message, "Saved")
        compare(findChild(host(), "noticeAction").visible, false)
        compare(undone, 1)

        caller.AppFeedback.showUndoable("Task completed", function() { undone++ }, "Undo")
        mouseClick(findChild(host(), "noticeDismiss"))
        compare(host().message, "")
        compare(undone, 1)
    }

    function test_confirmDialog_data() {
        return [
            { tag: "confirm", target: "confirmAccept", answer: true },
            { tag: "cancel", target: "confirmCancel", answer: false },
            { tag: "outside", target: "", answer: false },
        ]
    }
    function test_confirmDialog(data) {
        let answer = undefined
        caller.AppFeedback.showConfirmDialog("Sign out of this device?", "You will need it.", "Sign out")
            .then(function(a) { answer = a })
        const dialog = findChild(host(), "confirmDialog")
        verify(dialog)
        tryCompare(dialog, "opened", true)
        compare(findChild(dialog, "confirmAccept").text, "Sign out")
        if (data.target.length > 0)
            mouseClick(findChild(dialog, data.target))
        else
            mouseClick(testCase, 5, 5)
        tryVerify(function() { return answer !== undefined }, 3000)
        compare(answer, data.answer)
    }
}
