import QtQuick
import Tavrin

// The body of a searchable list screen: the search field (with the filter button when the screen
// has a filter) above the list, which takes the remaining height.
//   CrmListSection { query: vm.query; historyKey: "leads"; onQueryEdited: (q) => vm.query = q
//                    filterAction: () => sheet.showFilterSheet(...); filterActive: vm.stage !== ""
//                    list: PagedListView { ... } }
// `query` is the list's search as its filter holds it: the box shows it when the section is made and
// follows it when it changes elsewhere ("Clear filter" empties the box). Text the user types is
// reported by `queryEdited` (the property's own change signal is `queryChanged`).
Item {
    id: root
    property string query: ""
    property string historyKey: ""
    // Called by the filter button; without it (customers, stock) there is no filter button.
    property var filterAction: null
    property bool filterActive: false
    property Item list: null
    // Tests drive the search pause with a ManualClock.
    property ManualClock clock: null
    readonly property alias searchField: search

    signal queryEdited(string text)

    implicitWidth: 360
    implicitHeight: 400

    onQueryChanged: if (search.text !== query) search.reset(query)
    onListChanged: _placeList()
    Component.onCompleted: _placeList()
    function _placeList() {
        if (!list)
            return
        list.parent = listArea
        list.anchors.fill = listArea
    }

    Item {
        id: bar
        width: root.width
        height: Math.max(search.height, filterButton.visible ? filterButton.height : 0) + 12 + 12

        AppSearchField {
            id: search
            objectName: "listSearchField"
            x: 16
            y: 12
            width: bar.width - 16 - 8 - (filterButton.visible ? filterButton.width + 4 : 0)
            height: implicitHeight
            initialValue: root.query
            historyKey: root.historyKey
            debounce: 300
            clock: root.clock
            onChanged: (text) => root.queryEdited(text)
        }
        AppIconButton {
            id: filterButton
            objectName: "listFilterButton"
            visible: typeof root.filterAction === "function"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 12
            iconGlyph: Icon.FilterList
            tooltip: L.listSectionFilter
            onClicked: {
                try {
                    root.filterAction()
                } catch (e) {
                    console.warn("filter action failed:", e)
                }
            }

            Rectangle {
                objectName: "listFilterDot"
                visible: root.filterActive
                width: 8
                height: 8
                radius: 4
                color: Theme.error
                x: parent.width / 2 + 6
                y: parent.height / 2 - 12
            }
        }
    }

    Item {
        id: listArea
        objectName: "listArea"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
