import QtQuick
import Tavrin

// One sales order at "/orders/:name", pushed over the shell: the order's page in a frame titled by
// its name, with its customer under the title once the order has been read.
OrderDetailView {
    id: screen
    property var route

    objectName: "OrderDetailScreen"
    framed: true
    orderName: route && route.args && route.args.name ? route.args.name : ""
}
