import QtQuick
import Tavrin

// The sales screen's "Customers" tab: organisations searched by name, newest change first; a card
// opens the customer's page on the sales branch, so Back returns here with the search kept.
Item {
    id: root
    objectName: "customersScreen"

    CustomersViewModel { id: customers }

    ListTab {
        id: tab
        anchors.fill: parent
        viewModel: customers
        historyKey: "customers"
        emptyIcon: Icon.Apartment
        delegate: Component {
            CustomerCard { width: tab.rowWidth }
        }
    }
}
