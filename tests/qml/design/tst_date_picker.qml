import QtQuick
import QtTest
import Tavrin

// The kit's date picker: where it opens, which days can be chosen, the keyboard, and what it hands
// back (dates as yyyy-MM-dd texts).
TestCase {
    id: testCase
    name: "DatePicker"
    width: 500
    height: 700
    visible: true
    when: windowShown

    Component { id: pickerComponent; AppDatePicker {} }
    SignalSpy { id: picked; signalName: "picked" }

    function open(initial, first, last) {
        const p = createTemporaryObject(pickerComponent, testCase)
        picked.clear()
        picked.target = p
        p.openAt(initial, first, last)
        tryCompare(p, "opened", true)
        return p
    }

    function test_opensOnTheInitialDayWithinBounds() {
        const p = open("2026-03-01", "2026-02-15", "2027-02-15")
        compare(p.cursor, "2026-03-01")
        compare(findChild(p.contentItem, "monthGrid").month, 2)
        // The first day can be chosen, the day before cannot; days shown from the next month too.
        verify(findChild(p.contentItem, "day-2026-02-15") === null)   // another month's grid
        keyClick(Qt.Key_PageUp)
        compare(p.cursor, "2026-02-15")                                // clamped to the first day
        verify(findChild(p.contentItem, "day-2026-02-15").enabled)
        verify(!findChild(p.contentItem, "day-2026-02-14").enabled)
        verify(!findChild(p.contentItem, "previousMonth").enabled)
        keyClick(Qt.Key_Left)
        compare(p.cursor, "2026-02-15")
    }

    function test_keyboardChoosesAndReturnsTheText() {
        const p = open("2026-03-04", "2026-02-19", "2027-02-19")
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        compare(picked.count, 1)
        compare(picked.signalArguments[0][0], "2026-03-05")
        tryCompare(p, "visible", false)
    }

    function test_lastDayAndMonthsBeyond() {
        const p = open("2027-02-10", "2026-02-19", "2027-02-19")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(p.cursor, "2027-02-19")                                // clamped to the last day
        verify(!findChild(p.contentItem, "nextMonth").enabled)
        verify(!findChild(p.contentItem, "day-2027-02-20").enabled)
        mouseClick(findChild(p.contentItem, "day-2027-02-20"))
        compare(picked.count, 0)
        mouseClick(findChild(p.contentItem, "day-2027-02-19"))
        compare(picked.count, 1)
        compare(picked.signalArguments[0][0], "2027-02-19")
    }

    function test_escapeCancels() {
        const p = open("2026-03-04", "2026-02-19", "2027-02-19")
        keyClick(Qt.Key_Escape)
        tryCompare(p, "visible", false)
        compare(picked.count, 0)
    }

    // A screen reader names each day by its date in the screen's language, not by an object.
    function test_daysAreNamedByTheirDate_data() {
        return [
            { tag: "first of the month", day: "2026-03-01", name: "1 March 2026" },
            { tag: "a day that cannot be chosen", day: "2026-02-14", name: "14 February 2026" },
        ]
    }
    function test_daysAreNamedByTheirDate(data) {
        const p = open("2026-03-04", "2026-02-15", "2027-02-15")
        if (data.day < "2026-03-01")
            keyClick(Qt.Key_PageUp)
        const cell = findChild(p.contentItem, "day-" + data.day)
        verify(cell !== null)
        compare(cell.Accessible.name, data.name)
    }
}
