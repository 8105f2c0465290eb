import QtQuick
import Tavrin

// "/warehouse/<code>": one stock item over the shell. The title is the code at once; the item's name
// comes under it once the detail has loaded and stays while it is read again.
StockDetailView {
    id: root
    property var route

    objectName: "StockDetailScreen"
    framed: true
    itemCode: route && route.args && route.args.itemCode !== undefined ? route.args.itemCode : ""
}
