import QtQuick
import QtQuick.Window
import QtTest
import Tavrin

// The kit's inline error box (hidden without a message, the message as written, told as an alert and
// readable as a line, as high as its lines) and the width the kit gives a dialog: what the dialog asks for, kept a
// page margin inside the window as the window narrows and widens.
TestCase {
    id: testCase
    name: "ErrorBoxAndDialogWidth"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component { id: boxComponent; InlineErrorBox { width: 300 } }
    Component {
        id: windowComponent
        Window {
            property alias dialog: dialog
            visible: true
            height: 600
            AppDialog { id: dialog }
        }
    }

    function test_boxShowsOnlyWithAMessage() {
        const box = createTemporaryObject(boxComponent, testCase)
        verify(!box.visible)
        box.message = "Warehouse already exists"
        verify(box.visible)
        box.message = ""
        verify(!box.visible)
    }

    function test_boxTellsTheMessageAsWritten_data() {
        return [{ tag: "the server's words", message: "Склад «Цех» уже существует" },
                { tag: "markup", message: "<b>Refused</b> <img src='http://example.invalid/x.png'>" }]
    }
    function test_boxTellsTheMessageAsWritten(data) {
        const box = createTemporaryObject(boxComponent, testCase, { message: data.message })
        const text = findChild(box, "inlineErrorText")
        compare(text.text, data.message)
        compare(text.textFormat, Text.PlainText)
        // Told as an alert with the message; the line itself stays readable.
        compare(box.Accessible.role, Accessible.AlertMessage)
        compare(box.Accessible.name, data.message)
        compare(text.Accessible.role, Accessible.StaticText)
        compare(text.Accessible.name, data.message)
        verify(!text.Accessible.ignored)
        compare(box.color, Theme.errorContainer)
        compare(text.color, Theme.onErrorContainer)
    }

    function test_boxIsAsHighAsItsLines() {
        const box = createTemporaryObject(boxComponent, testCase, { message: "No connection" })
        const text = findChild(box, "inlineErrorText")
        // One line is as high as the glyph beside it.
        const oneLine = box.implicitHeight
        compare(oneLine, Math.max(20, text.implicitHeight) + 2 * Theme.space.m)
        box.message = "The server refused the warehouse: a warehouse of that name already exists in this company, "
                    + "and names are unique within a company."
        tryVerify(() => text.lineCount > 1)
        tryCompare(box, "implicitHeight", text.implicitHeight + 2 * Theme.space.m)
        verify(box.implicitHeight > oneLine)
    }

    function test_dialogTakesWhatItAsksWithinTheWindow_data() {
        return [{ tag: "the kit's width, wide window", window: 1280, expected: 560 },
                { tag: "the kit's width, narrow window", window: 400, expected: 400 - 2 * Theme.space.l },
                { tag: "narrower than the window", window: 1280, preferred: 360, expected: 360 },
                { tag: "wider than the window", window: 400, preferred: 600, expected: 400 - 2 * Theme.space.l },
                { tag: "just fits", window: 600 + 2 * Theme.space.l, preferred: 600, expected: 600 },
                { tag: "a pixel short", window: 599 + 2 * Theme.space.l, preferred: 600, expected: 599 }]
    }
    function test_dialogTakesWhatItAsksWithinTheWindow(data) {
        const window = createTemporaryObject(windowComponent, testCase, { width: data.window })
        if (data.preferred !== undefined)
            window.dialog.preferredWidth = data.preferred
        compare(window.dialog.width, data.expected)
    }

    function test_dialogFollowsTheWindow() {
        const window = createTemporaryObject(windowComponent, testCase, { width: 400 })
        window.dialog.preferredWidth = 480
        window.dialog.open()
        tryCompare(window.dialog, "opened", true)
        compare(window.dialog.width, 400 - 2 * Theme.space.l)
        window.width = 1000
        tryCompare(window.dialog, "width", 480)
        window.width = 300
        tryCompare(window.dialog, "width", 300 - 2 * Theme.space.l)
        // Centred in the window, whatever its width.
        compare(window.dialog.x, (300 - window.dialog.width) / 2)
    }
}
