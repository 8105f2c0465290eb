import QtQuick
import QtTest
import Tavrin

// The deals and leads tabs' body over a stand-in view model: the filter sheet offers the stages with
// the active one checked and hands the choice on, and the empty list shows what the view model says.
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

    Component {
        id: tabComponent
        CrmListTab {
            anchors.fill: parent
            viewModel: fakeVm
            historyKey: ""
            filterTitle: L.filterTitle
        }
    }

    TestCase {
        name: "CrmListTab"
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
