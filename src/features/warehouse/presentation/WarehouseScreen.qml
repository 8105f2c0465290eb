import QtQuick
import Tavrin

// The operations frame's "Warehouse" tab: the stock items, searched by code, name or warehouse
// (recent searches kept under "warehouse"), page by page. On a window at least 1024x600 the list
// stands beside the selected item's page, the first item selected by itself, and a tap selects
// another; on a smaller one a tap unfolds a card to its warehouse lines, with "Open" to the item's
// own page. The tab has no title or actions of its own: the frame holds them.
Item {
    id: root
    objectName: "WarehouseScreen"

    WarehouseViewModel { id: stock }

    ListDetailLayout {
        id: split
        anchors.fill: parent
        firstKey: stock.rows.count > 0 ? stock.rows.row(0).code : ""
        listRefreshAction: function() { stock.rows.refresh() }
        detail: Component {
            StockDetailView {
                required property string modelData
                itemCode: modelData
            }
        }
        placeholder: Component {
            EmptyView {
                objectName: "stockSelectView"
                title: L.stockListSelectTitle
                message: L.stockListSelectMessage
                icon: Icon.Inventory2
                tone: StateTone.Neutral
            }
        }

        ListTab {
            id: tab
            anchors.fill: parent
            viewModel: stock
            historyKey: "warehouse"
            emptyIcon: Icon.Inventory2
            // Beside the item, the layout's F5 reads both.
            refreshShortcut: !split.wide
            delegate: Component {
                StockItemCard {
                    width: tab.rowWidth
                    wide: split.wide
                    selected: split.wide && model.code === split.selection
                    expanded: stock.expandedCodes.indexOf(model.code) >= 0
                    onSelectRequested: split.open(model.code, model.path)
                    onToggleRequested: stock.toggle(model.code)
                }
            }
        }
    }
}
