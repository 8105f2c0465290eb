import QtQuick
import QtQuick.Controls
import Tavrin

// "Start production" for one sales order, through the outbox. Every outcome is a notice; a start
// blocked by missing materials also opens a dialog listing them. A start reads again by itself what
// it changed (the order's page and the orders list); `done` follows it. A start left waiting for
// the connection reloads nothing. A button taken off the screen while its command runs shows
// nothing later.
//   StartProductionButton { orderName: "SO-2026-00031" }
AppButton {
    id: button
    property string orderName
    signal done()

    objectName: "startProductionButton"
    variant: "filled"
    iconGlyph: Icon.PrecisionManufacturing
    iconSize: 20
    text: L.ordersStartProduction
    busy: command.busy
    enabled: !command.busy
    Accessible.name: text
    onClicked: command.press()

    // On the window's overlay, which the button's own attached property finds.
    function openDialog(title, message, lines) {
        dialogComponent.createObject(Overlay.overlay, {title: title, message: message, lines: lines}).open()
    }

    StartProductionViewModel {
        id: command
        orderName: button.orderName
        onNotice: text => AppFeedback.showDone(text)
        onFailure: (error, kind) => AppFeedback.showFailure(error, kind)
        onDialog: (title, message, lines) => button.openDialog(title, message, lines)
        onDone: button.done()
    }

    Component {
        id: dialogComponent
        OrderCommandDialog { objectName: "shortageDialog" }
    }
}
