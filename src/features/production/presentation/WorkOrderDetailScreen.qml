import QtQuick
import Tavrin

// One work order at "/production/:id": its name as the title, what it makes under it, and the page
// of the work order with its operations.
AppScreen {
    id: screen
    objectName: "WorkOrderDetailScreen"
    property var route

    readonly property string workOrderName: route && route.args && route.args.id ? route.args.id : ""

    title: workOrderName
    subtitle: view.subtitle

    WorkOrderDetailView {
        id: view
        anchors.fill: parent
        name: screen.workOrderName
    }
}
