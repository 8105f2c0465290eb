import QtQuick
import Tavrin

// The sales screen's "Quotes" tab: quotations newest first, filtered by status through the sheet
// and searched by customer name. The cards open nothing: there is no quote page.
Item {
    id: root
    objectName: "quotesScreen"

    QuotesViewModel { id: quotes }

    ListTab {
        id: tab
        anchors.fill: parent
        viewModel: quotes
        historyKey: "quotes"
        emptyIcon: Icon.RequestQuote
        filterTitle: L.quotesFilterTitle
        delegate: Component {
            QuoteCard { width: tab.rowWidth }
        }
    }
}
