import QtQuick
import QtTest
import Tavrin

Item {
    id: host
    width: 480
    height: 640

    ManualClock { id: fakeClock }
    Component {
        id: searchComponent
        AppSearchField { width: 360; clock: fakeClock }
    }
    Component {
        id: sheetComponent
        AppFilterSheet {}
    }
    Component {
        id: sectionComponent
        CrmListSection {
            width: 480
            height: 400
            clock: fakeClock
            list: Rectangle { objectName: "fakeList"; color: "gray" }
        }
    }
    SignalSpy { id: reports; signalName: "changed" }

    TestCase {
        id: tc
        name: "SearchAndFilter"
        when: windowShown

        function init() {
            reports.clear()
            Motion.reducedMotion = true
        }
        function cleanup() {
            Motion.reducedMotion = false
            reports.target = null
        }

        function makeField(props) {
            const f = createTemporaryObject(searchComponent, host, props || {})
            reports.target = f
            f.field.forceActiveFocus()
            return f
        }

        function test_burstOfTypingReportsOnceAfterTheLastKey() {
            makeField()
            keyClick(Qt.Key_A)
            fakeClock.advance(120)
            keyClick(Qt.Key_B)
            fakeClock.advance(120)
            keyClick(Qt.Key_C)
            fakeClock.advance(299)
            compare(reports.count, 0)
            fakeClock.advance(1)
            compare(reports.count, 1)
            compare(reports.signalArguments[0][0], "abc")
            fakeClock.advance(1000)
            compare(reports.count, 1)
        }

        function test_clearReportsEmptyAtOnceAndDropsThePendingText() {
            const f = makeField()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            const clear = findChild(f, "searchClearButton")
            verify(clear.shown)
            compare(clear.Accessible.name, "Clear search")
            mouseClick(clear)
            compare(reports.count, 1)
            compare(reports.signalArguments[0][0], "")
            compare(f.text, "")
            verify(!clear.shown)
            fakeClock.advance(1000)
            compare(reports.count, 1)
        }

        function test_submitLeavesTheReportToThePause() {
            const f = makeField()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Return)
            compare(reports.count, 0)
            fakeClock.advance(300)
            compare(reports.count, 1)
            compare(reports.signalArguments[0][0], "ab")
        }

        function test_aFieldThatGoesAwayNeverReports() {
            const f = makeField()
            keyClick(Qt.Key_A)
            f.destroy()
            wait(0)
            fakeClock.advance(1000)
            compare(reports.count, 0)
        }

        function test_initialValueIsShownWithoutAReport() {
            const f = makeField({ initialValue: "шкаф" })
            compare(f.text, "шкаф")
            fakeClock.advance(1000)
            compare(reports.count, 0)
            compare(f.field.placeholderText, "Search")
            const hinted = createTemporaryObject(searchComponent, host, { hint: "Find a lead" })
            compare(hinted.field.placeholderText, "Find a lead")
        }

        function test_withoutHistoryKeyNoStrip() {
            const f = makeField()
            verify(f.field.activeFocus)
            verify(!f.stripShown)
            compare(findChild(f, "recentStrip").height, 0)
        }

        // Filter sheet

        function openSheet(current) {
            const sheet = createTemporaryObject(sheetComponent, host)
            const result = { calls: 0, choice: undefined }
            sheet.showFilterSheet("Stage", [{ value: "open", label: "Open" }, { value: "won", label: "Won" },
                                            { value: 3, label: "Three" }],
                                  current, function(choice) { result.calls++; result.choice = choice })
            tryVerify(function() { return sheet.opened }, 5000)
            return { sheet: sheet, result: result }
        }

        function test_sheetMarksTheActiveRow_data() {
            return [
                { tag: "no filter", current: undefined, marked: 0 },
                { tag: "null filter", current: null, marked: 0 },
                { tag: "text value", current: "won", marked: 2 },
                { tag: "number value", current: 3, marked: 3 },
                { tag: "value not offered", current: "lost", marked: -1 },
            ]
        }
        function test_sheetMarksTheActiveRow(data) {
            const s = openSheet(data.current)
            const rows = s.sheet.rows
            compare(rows.length, 4)
            compare(rows[0].label, "All")
            for (let i = 0; i < rows.length; ++i)
                compare(rows[i].selected, i === data.marked, "row " + i)
            s.sheet.close()
        }

        function test_sheetChoices_data() {
            return [
                { tag: "All", current: "won", row: 0, hasValue: false, value: undefined },
                { tag: "option", current: undefined, row: 1, hasValue: true, value: "open" },
                { tag: "already marked", current: "won", row: 2, hasValue: true, value: "won" },
            ]
        }
        function test_sheetChoices(data) {
            const s = openSheet(data.current)
            const list = findChild(s.sheet.contentItem, "filterSheetList")
            verify(list)
            tryVerify(function() { return list.itemAtIndex(data.row) !== null }, 5000)
            mouseClick(list.itemAtIndex(data.row))
            tryVerify(function() { return s.result.calls === 1 }, 5000)
            verify(s.result.choice !== null)
            compare("value" in s.result.choice, data.hasValue)
            compare(s.result.choice.value, data.value)
        }

        function test_sheetClosedWithoutChoiceGivesNothing_data() {
            return [{ tag: "close button", how: "button" }, { tag: "Esc", how: "esc" },
                    { tag: "outside", how: "outside" }]
        }
        function test_sheetClosedWithoutChoiceGivesNothing(data) {
            const s = openSheet("won")
            if (data.how === "button") {
                const close = findChild(s.sheet.contentItem, "filterSheetClose")
                compare(close.Accessible.name, "Close")
                mouseClick(close)
            } else if (data.how === "esc") {
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(host, 10, 10)
            }
            tryVerify(function() { return s.result.calls === 1 }, 5000)
            compare(s.result.choice, null)
            wait(50)
            compare(s.result.calls, 1)
        }

        // List section

        function test_filterButtonAndDot() {
            const plain = createTemporaryObject(sectionComponent, host)
            verify(!findChild(plain, "listFilterButton").visible)
            compare(findChild(plain, "fakeList").parent, findChild(plain, "listArea"))

            let filtered = 0
            const s = createTemporaryObject(sectionComponent, host, { filterAction: function() { filtered++ } })
            const button = findChild(s, "listFilterButton")
            const dot = findChild(s, "listFilterDot")
            verify(button.visible)
            compare(button.Accessible.name, "Filter")
            verify(!dot.visible)
            s.filterActive = true
            verify(dot.visible)
            mouseClick(button)
            compare(filtered, 1)
            s.filterActive = false
            verify(!dot.visible)
        }

        function test_sectionReportsTheQuery() {
            const s = createTemporaryObject(sectionComponent, host, { query: "Asel" })
            let last = null
            s.queryEdited.connect(function(text) { last = text })
            compare(s.searchField.text, "Asel")
            s.searchField.field.forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            fakeClock.advance(300)
            compare(last, "Ase")
        }

        // The box follows the list's search when it changes elsewhere ("Clear filter"): it empties
        // without reporting, and a report still waiting for the pause is dropped.
        function test_sectionFollowsAQueryChangedElsewhere() {
            const s = createTemporaryObject(sectionComponent, host, { query: "acme" })
            let reported = []
            s.queryEdited.connect(function(text) { reported.push(text) })
            s.searchField.field.forceActiveFocus()
            keyClick(Qt.Key_X)
            s.query = ""
            compare(s.searchField.text, "")
            fakeClock.advance(300)
            compare(reported, [])
            s.query = "Отель"
            compare(s.searchField.text, "Отель")
            compare(reported, [])
        }
    }
}
