import QtQuick
import Tavrin

// One work order at "/production/:id": its name as the title, what it makes under it, and the page
// of the work order with its operations.
WorkOrderDetailView {
    id: screen
    property var route

    objectName: "WorkOrderDetailScreen"
    framed: true
    name: route && route.args && route.args.id ? route.args.id : ""
}
