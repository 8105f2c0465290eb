import QtQuick
import Tavrin

// The sales orders at "/orders", pushed over the shell: the orders page by page as the server
// lists them, searched by order or customer and filtered by status (both kept for the whole run,
// so the list reopens as it was left). On a window at least 1024x600 the list stands beside the
// selected order's page, the first order selected by itself; on a smaller one a card opens the
// order's own page. The route reads no query: "/orders?filter=overdue" opens the same list.
AppScreen {
    id: screen
    property var route

    objectName: "OrdersScreen"
    title: L.ordersTitle
    fullWidth: split.wide

    OrdersViewModel { id: orders }

    ListDetailLayout {
        id: split
        anchors.fill: parent
        firstKey: orders.rows.count > 0 ? orders.rows.row(0).name : ""
        listRefreshAction: function() { orders.rows.refresh() }
        detail: Component {
            OrderDetailView {
                required property string modelData
                orderName: modelData
            }
        }
        placeholder: Component {
            EmptyView {
                objectName: "ordersSelectView"
                title: L.ordersSelectTitle
                message: L.ordersSelectMessage
                icon: Icon.RequestQuote
                tone: StateTone.Neutral
            }
        }

        ListTab {
            id: tab
            anchors.fill: parent
            viewModel: orders
            emptyIcon: Icon.RequestQuote
            filterTitle: L.ordersFilterTitle
            // Beside the order, the layout's F5 reads both.
            refreshShortcut: !split.wide
            delegate: Component {
                SalesOrderCard {
                    width: tab.rowWidth
                    selected: split.wide && model.name === split.selection
                    onTapped: split.open(model.name, model.path)
                }
            }
        }
    }
}
