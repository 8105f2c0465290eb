import QtQuick
import Tavrin

// The sales screen's "Quotes" tab: quotations newest first, filtered by status through the sheet
// and searched by customer name. The cards open nothing: there is no quote page.
Item {
    id: root
    objectName: "quotesScreen"

    QuotesViewModel { id: quotes }

    function openStatusSheet() {
        sheet.showFilterSheet(L.quotesFilterTitle, quotes.statusOptions, quotes.currentStatus,
                              function(choice) { quotes.applyStatusChoice(choice) })
    }

    CrmListSection {
        id: section
        anchors.fill: parent
        query: quotes.query
        historyKey: "quotes"
        onQueryEdited: (text) => quotes.setQuery(text)
        filterAction: function() { root.openStatusSheet() }
        filterActive: quotes.filterActive
        list: PagedListView {
            model: quotes.rows
            onRefresh: quotes.rows.refresh()
            onLoadMore: quotes.rows.loadMore()
            delegate: QuoteCard {
                width: ListView.view ? ListView.view.width - 32 : implicitWidth
            }
            emptyView: Component {
                ListEmptyView {
                    icon: Icon.RequestQuote
                    tone: StateTone.Neutral
                    title: quotes.emptyTitle
                    message: quotes.emptyMessage
                    refreshAction: function() { quotes.rows.refresh() }
                    clearFilterAction: quotes.canClearFilter ? function() { quotes.clearFilter() } : null
                }
            }
        }
    }

    AppFilterSheet { id: sheet }
}
