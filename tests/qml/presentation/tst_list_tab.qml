import QtQuick
import QtTest
import Tavrin

// The list kit's tab over stand-in view models: the filter sheet offers the stages with the active
// one checked and hands the choice on, and the empty list shows what the view model says; a list
// with filter chips shows them above its cards in their groups and hands each tap on, one without
// chips has no chip row.
Item {
    id: host
    width: 480
    height: 720

    QtObject {
        id: fakeVm
        property string query: ""
        property var status: null
        property bool filterActive: status !== null
        property var statusOptions: [{ value: "New", label: "New" }, { value: "Won", label: "Won" }]
        property var rows: null
        property string emptyTitle: ""
        property string emptyMessage: ""
        property bool canClearFilter: false
        property var calls: []
        function setQuery(text) { calls.push("search:" + text); query = text }
        function applyStatusChoice(choice) {
            calls.push("status:" + choice.value)
            status = choice.value === undefined ? null : choice.value
        }
        function clearFilter() { calls.push("clear"); query = ""; status = null }
    }

    // A list with two groups of chips (hardware's shape): "All" and a type, then an overlay.
    QtObject {
        id: chipsVm
        property string query: ""
        property var status: null
        property bool filterActive: false
        property var statusOptions: []
        property var rows: null
        property string emptyTitle: ""
        property string emptyMessage: ""
        property bool canClearFilter: false
        property var calls: []
        property ListModel chips: ListModel {
            ListElement { key: "filter:type:all"; label: "All types"; icon: 0; selected: true; groupStart: false }
            ListElement { key: "filter:type:hinge"; label: "Hinges"; icon: 0; selected: false; groupStart: false }
            ListElement { key: "filter:overlay:all"; label: "Any overlay"; icon: 0; selected: true; groupStart: true }
        }
        function setQuery(text) { calls.push("search:" + text) }
        function toggleChip(key, on) { calls.push(key + ":" + on) }
    }

    Component {
        id: chipsTabComponent
        ListTab {
            anchors.fill: parent
            viewModel: chipsVm
            historyKey: ""
        }
    }

    Component {
        id: tabComponent
        ListTab {
            anchors.fill: parent
            viewModel: fakeVm
            historyKey: ""
            filterTitle: L.filterTitle
        }
    }

    TestCase {
        name: "ListTab"
        when: windowShown

        function init() {
            Motion.reducedMotion = true
            fakeVm.calls = []
            fakeVm.status = null
            fakeVm.query = ""
        }

        function openSheet(tab) {
            mouseClick(findChild(tab, "listFilterButton"))
            const list = findChild(tab, "filterSheetList")
            tryVerify(function() { return list && list.visible && list.count > 0 }, 2000)
            return list
        }

        function test_filterSheetOffersTheStages() {
            fakeVm.status = "Won"
            const tab = createTemporaryObject(tabComponent, host)
            const list = openSheet(tab)
            compare(list.count, 3)
            compare(list.model[0].label, "All")
            verify(!list.model[0].selected)
            verify(list.model[2].selected)
            mouseClick(list.itemAtIndex(1))
            tryCompare(fakeVm, "status", "New")
            compare(fakeVm.calls, ["status:New"])
        }

        function test_aListWithoutChipsHasNoChipRow() {
            const tab = createTemporaryObject(tabComponent, host)
            verify(findChild(tab, "listArea"))
            compare(findChild(tab, "listChips"), null)
        }

        function test_chipsShowInGroupsAndHandTheirTapsOn() {
            chipsVm.calls = []
            const tab = createTemporaryObject(chipsTabComponent, host)
            const row = findChild(tab, "listChips")
            verify(row)
            const all = findChild(row, "filter:type:all")
            const hinge = findChild(row, "filter:type:hinge")
            const overlay = findChild(row, "filter:overlay:all")
            verify(all && hinge && overlay)
            verify(all.selected && !hinge.selected && overlay.selected)
            // 8 between the chips of a group, 12 before the next group.
            const end = function(chip) { return chip.mapToItem(row, chip.width, 0).x }
            const start = function(chip) { return chip.mapToItem(row, 0, 0).x }
            compare(start(hinge) - end(all), Theme.space.s)
            compare(start(overlay) - end(hinge), Theme.space.s + Theme.space.xs)
            mouseClick(hinge)
            mouseClick(overlay)
            compare(chipsVm.calls, ["filter:type:hinge:true", "filter:overlay:all:false"])
        }

        function test_allRemovesTheStage() {
            fakeVm.status = "Won"
            const tab = createTemporaryObject(tabComponent, host)
            const list = openSheet(tab)
            mouseClick(list.itemAtIndex(0))
            tryCompare(fakeVm, "status", null)
            compare(fakeVm.calls, ["status:undefined"])
        }
    }
}
