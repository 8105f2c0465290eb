import QtQuick
import QtQuick.Controls
import Tavrin

// "Create delivery" for one sales order, through the outbox. Every outcome is a notice; a refusal
// with the server's reason also opens a dialog with it. A created delivery, an order already
// delivered and a command left waiting for the connection read the deliveries and the order again
// by themselves; `done` follows them. A button taken off the screen while its command runs shows
// nothing later.
//   CreateDeliveryButton { orderName: "SO-2026-00031" }
AppButton {
    id: button
    property string orderName
    signal done()

    objectName: "createDeliveryButton"
    variant: "outlined"
    iconGlyph: Icon.Warehouse
    iconSize: 20
    text: L.ordersCreateDelivery
    busy: command.busy
    enabled: !command.busy
    Accessible.name: text
    onClicked: command.press()

    // On the window's overlay, which the button's own attached property finds.
    function openDialog(title, message, lines) {
        dialogComponent.createObject(Overlay.overlay, {title: title, message: message, lines: lines}).open()
    }

    CreateDeliveryViewModel {
        id: command
        orderName: button.orderName
        onNotice: text => AppFeedback.showDone(text)
        onFailure: (error, kind) => AppFeedback.showFailure(error, kind)
        onDialog: (title, message, lines) => button.openDialog(title, message, lines)
        onDone: button.done()
    }

    Component {
        id: dialogComponent
        OrderCommandDialog { objectName: "deliveryRefusedDialog" }
    }
}
