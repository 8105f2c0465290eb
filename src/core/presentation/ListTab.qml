import QtQuick
import Tavrin

// The body of a searched list (the sales tabs, orders, production, stock, hardware): the search box
// and, with a `filterTitle`, the filter button; the filter chips when the view model offers any;
// the paged cards, the filter sheet, and the empty state the view model words.
//   DealsViewModel { id: deals }
//   ListTab {
//       id: tab; anchors.fill: parent; viewModel: deals; historyKey: "deals"; emptyIcon: Icon.Handshake
//       filterTitle: L.filterTitle
//       delegate: Component { DealCard { width: tab.rowWidth; ... } }
//   }
Item {
    id: root
    // A ListViewModel (DealsViewModel, OrdersViewModel, HardwareViewModel, ...).
    property var viewModel: null
    property string historyKey
    property int emptyIcon: Icon.Inbox
    // The filter sheet's title; without one there is no filter button.
    property string filterTitle
    // The search box's hint; without one the box keeps its own.
    property string searchHint
    // One card; it reads its row's roles and sizes itself to `rowWidth`.
    property Component delegate: null
    // F5 and Ctrl+R refresh the list (off where the screen refreshes it with more).
    property bool refreshShortcut: true
    readonly property real rowWidth: listView.rowWidth

    // The filter sheet is made the first time the filter button is pressed.
    property AppFilterSheet _sheet: null
    Component {
        id: sheetComponent
        AppFilterSheet {}
    }

    CrmListSection {
        id: section
        anchors.fill: parent
        query: root.viewModel ? root.viewModel.query : ""
        historyKey: root.historyKey
        onQueryEdited: (text) => root.viewModel.setQuery(text)
        filterAction: root.filterTitle.length === 0 ? null : function() {
            if (!root._sheet)
                root._sheet = sheetComponent.createObject(root)
            root._sheet.showFilterSheet(root.filterTitle, root.viewModel.statusOptions, root.viewModel.status,
                                  function(choice) { root.viewModel.applyStatusChoice(choice) })
        }
        filterActive: root.viewModel ? root.viewModel.filterActive : false

        Binding {
            target: section.searchField
            property: "hint"
            value: root.searchHint
            when: root.searchHint.length > 0
        }

        list: Item {
            // Made only for a list with chips, and then 4 above and below them.
            Loader {
                id: chips
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                active: !!root.viewModel && !!root.viewModel.chips && root.viewModel.chips.count > 0
                sourceComponent: ListChipRow {
                    objectName: "listChips"
                    topPadding: Theme.space.xs
                    bottomPadding: Theme.space.xs
                    edgeMargin: Theme.space.l
                    viewModel: root.viewModel
                }
            }

            PagedListView {
                id: listView
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: chips.active ? chips.bottom : parent.top
                anchors.topMargin: chips.active ? Theme.space.xs : 0
                anchors.bottom: parent.bottom
                model: root.viewModel ? root.viewModel.rows : null
                refreshShortcut: root.refreshShortcut
                onRefresh: root.viewModel.rows.refresh()
                onLoadMore: root.viewModel.rows.loadMore()
                delegate: root.delegate
                emptyView: Component {
                    ListEmptyView {
                        icon: root.emptyIcon
                        title: root.viewModel.emptyTitle
                        message: root.viewModel.emptyMessage
                        tone: StateTone.Neutral
                        refreshAction: function() { root.viewModel.rows.refresh() }
                        clearFilterAction: root.viewModel.canClearFilter ? function() { root.viewModel.clearFilter() } : null
                    }
                }
            }
        }
    }
}
