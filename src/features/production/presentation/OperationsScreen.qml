import QtQuick
import Tavrin

// The frame of the production and stock work, over the whole window width: the work orders first, the
// stock second. Each tab's screen is found by its name, so the lists arrive without a change here.
AppScreen {
    id: screen
    objectName: "OperationsScreen"
    property var route

    title: L.operationsTitle
    fullWidth: true

    tabs: [
        AppTab { label: L.operationsTabProduction; NamedScreen { screen: "ProductionScreen" } },
        AppTab { label: L.warehouseTitle; NamedScreen { screen: "WarehouseScreen" } }
    ]
}
