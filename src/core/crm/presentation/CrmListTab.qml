import QtQuick
import Tavrin

// The body of a searchable, stage-filtered CRM list (the deals and leads tabs): the search box and
// filter button over the paged cards, the filter sheet, and the empty state the view model words.
//   DealsViewModel { id: deals }
//   CrmListTab { anchors.fill: parent; viewModel: deals; historyKey: "deals"; emptyIcon: Icon.Handshake
//                pathOf: (name) => Routes.deal(name) }
Item {
    id: root
    // A CrmListViewModel (DealsViewModel, LeadsViewModel).
    property var viewModel: null
    property string historyKey
    property int emptyIcon: Icon.Inbox
    // The detail path of a row's document name.
    property var pathOf: null

    AppFilterSheet { id: sheet }

    CrmListSection {
        anchors.fill: parent
        query: root.viewModel ? root.viewModel.search : ""
        historyKey: root.historyKey
        onQueryEdited: (text) => root.viewModel.setSearch(text)
        filterAction: function() {
            sheet.showFilterSheet(L.filterTitle, root.viewModel.stageOptions, root.viewModel.status, function(choice) {
                if (choice)
                    root.viewModel.setStatus(choice.value)
            })
        }
        filterActive: root.viewModel ? root.viewModel.filterActive : false

        list: PagedListView {
            id: listView
            model: root.viewModel ? root.viewModel.rows : null
            onRefresh: root.viewModel.rows.refresh()
            onLoadMore: root.viewModel.rows.loadMore()
            delegate: CrmCard {
                width: listView.rowWidth
                heroId: Routes.heroTag(root.pathOf(model.name))
                tappable: true
                onTapped: root.Navigation.push(root.pathOf(model.name))
            }
            emptyView: Component {
                ListEmptyView {
                    icon: root.emptyIcon
                    title: root.viewModel.emptyTitle
                    message: root.viewModel.emptyMessage
                    tone: StateTone.Neutral
                    refreshAction: function() { root.viewModel.rows.refresh() }
                    clearFilterAction: root.viewModel.emptyOffersClear ? function() { root.viewModel.clearFilter() } : null
                }
            }
        }
    }
}
