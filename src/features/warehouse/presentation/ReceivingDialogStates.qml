import QtQuick
import Tavrin

// The list of a receiving dialog (the orders to receive, the requests to order) by its read's phase:
// a ring while it loads, the error with "Try again" (at least as high as the ring's box, and never so
// low that the button is cut off), the empty view, or `content`, the dialog's own list.
//   ReceivingDialogStates { Layout.fillWidth: true; dialog: receive; failure: receive.orders
//                           partName: "receiveDelivery"; errorName: "receiveDeliveryOrdersError"
//                           emptyIcon: Icon.Warehouse; emptyTitle: ...; emptyMessage: ...
//                           content: ListView { ... } }
StateView {
    id: root
    // The dialog's view model (a ReceivingDialogViewModel with `retry()`) and its list's AsyncState.
    required property var dialog
    required property var failure
    // Names the views for tests and tools: "<partName>Loading", "<partName>Empty", and `errorName`.
    property string partName
    property string errorName
    property int emptyIcon
    property string emptyTitle
    property string emptyMessage

    phase: dialog.phase

    loading: Item {
        objectName: root.partName + "Loading"
        width: parent.width
        implicitHeight: 160
        AppBusyIndicator {
            anchors.centerIn: parent
            color: Theme.primary
        }
    }

    error: Item {
        width: parent.width
        implicitHeight: Math.max(160, listError.implicitHeight)
        ErrorView {
            id: listError
            objectName: root.errorName
            anchors.fill: parent
            compact: true
            errorKind: root.failure.errorKind
            error: root.failure.error
            retryAction: function() { root.dialog.retry() }
        }
    }

    empty: EmptyView {
        objectName: root.partName + "Empty"
        width: parent.width
        height: implicitHeight
        compact: true
        icon: root.emptyIcon
        title: root.emptyTitle
        message: root.emptyMessage
    }
}
