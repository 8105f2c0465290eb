import QtQuick
import Tavrin

// The body of a searchable sales list (the deals, leads, customers and quotes tabs): the search box
// and, with a `filterTitle`, the filter button over the paged cards, the filter sheet, and the empty
// state the view model words.
//   DealsViewModel { id: deals }
//   CrmListTab {
//       id: tab; anchors.fill: parent; viewModel: deals; historyKey: "deals"; emptyIcon: Icon.Handshake
//       filterTitle: L.filterTitle
//       delegate: Component { DealCard { width: tab.rowWidth; ... } }
//   }
Item {
    id: root
    // A CrmListViewModel (DealsViewModel, LeadsViewModel, CustomersViewModel, QuotesViewModel).
    property var viewModel: null
    property string historyKey
    property int emptyIcon: Icon.Inbox
    // The filter sheet's title; without one there is no filter button.
    property string filterTitle
    // One card; it reads its row's roles and sizes itself to `rowWidth`.
    property Component delegate: null
    // F5 and Ctrl+R refresh the list (off where the screen refreshes it with more).
    property bool refreshShortcut: true
    readonly property real rowWidth: listView.rowWidth

    AppFilterSheet { id: sheet }

    CrmListSection {
        anchors.fill: parent
        query: root.viewModel ? root.viewModel.query : ""
        historyKey: root.historyKey
        onQueryEdited: (text) => root.viewModel.setQuery(text)
        filterAction: root.filterTitle.length === 0 ? null : function() {
            sheet.showFilterSheet(root.filterTitle, root.viewModel.statusOptions, root.viewModel.status,
                                  function(choice) { root.viewModel.applyStatusChoice(choice) })
        }
        filterActive: root.viewModel ? root.viewModel.filterActive : false

        list: PagedListView {
            id: listView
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
