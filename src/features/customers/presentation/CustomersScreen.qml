import QtQuick
import Tavrin

// The sales screen's "Customers" tab: organisations searched by name, newest change first; a card
// opens the customer's page on the sales branch, so Back returns here with the search kept.
Item {
    id: root
    objectName: "customersScreen"

    CustomersViewModel { id: customers }


    CrmListSection {
        id: section
        anchors.fill: parent
        query: customers.query
        historyKey: "customers"
        onQueryEdited: (text) => customers.setQuery(text)
        list: PagedListView {
            model: customers.rows
            onRefresh: customers.rows.refresh()
            onLoadMore: customers.rows.loadMore()
            delegate: CustomerCard {
                width: ListView.view ? ListView.view.width - 32 : implicitWidth
            }
            emptyView: Component {
                ListEmptyView {
                    icon: Icon.Apartment
                    tone: StateTone.Neutral
                    title: customers.emptyTitle
                    message: customers.emptyMessage
                    refreshAction: function() { customers.rows.refresh() }
                    clearFilterAction: customers.canClearFilter ? function() { customers.clearFilter() } : null
                }
            }
        }
    }
}
