import QtQuick
import Tavrin

// The "Production" tab of the operations frame: the work orders page by page as the server lists
// them, searched and filtered by status (both kept for the whole run, so the tab reopens as it was
// left; the search keeps no recent searches). On a window at least 1024x600 the list stands beside
// the selected work order's page, the first one selected by itself; on a smaller one a card opens
// the work order's own page. The selection lives with the tab and survives a change of filter.
Item {
    id: screen
    // Handed by the frame; the tab reads nothing from it.
    property var route

    objectName: "ProductionScreen"

    ProductionViewModel { id: production }

    ListDetailLayout {
        id: split
        anchors.fill: parent
        firstKey: production.rows.count > 0 ? production.rows.row(0).name : ""
        listRefreshAction: function() { production.rows.refresh() }
        detail: Component {
            WorkOrderDetailView {
                required property string modelData
                name: modelData
            }
        }
        placeholder: Component {
            EmptyView {
                objectName: "productionSelectView"
                title: L.productionSelectTitle
                message: L.productionSelectMessage
                icon: Icon.PrecisionManufacturing
                tone: StateTone.Neutral
            }
        }

        ListTab {
            id: tab
            anchors.fill: parent
            viewModel: production
            emptyIcon: Icon.PrecisionManufacturing
            filterTitle: L.filterTitle
            // Beside the work order, the layout's F5 reads both.
            refreshShortcut: !split.wide
            delegate: Component {
                WorkOrderCard {
                    width: tab.rowWidth
                    selected: split.wide && model.name === split.selection
                    onTapped: split.open(model.name, model.path)
                }
            }
        }
    }
}
