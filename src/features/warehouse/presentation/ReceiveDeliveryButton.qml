import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Receive delivery": a dialog that lists the open purchase orders (read at each opening) and
// receives the chosen one into stock through the outbox. `done` follows a booked receipt, an order
// with nothing outstanding and a command left waiting for the connection; the page reads its item
// again then. Closing the dialog by a tap outside while it sends lets the command run on, and its
// answer then brings no notice.
AppButton {
    id: button
    signal done()

    variant: "tonal"
    iconGlyph: Icon.Warehouse
    text: L.receiveDeliveryButton
    onClicked: dialogComponent.createObject(Overlay.overlay, {button: button}).open()

    Component {
        id: dialogComponent
        AppDialog {
            id: dialog
            property Item button
            objectName: "receiveDeliveryDialog"
            title: L.receiveDeliveryTitle
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // The keyboard starts on "Cancel": Tab goes on to the submit, Shift+Tab back to the orders.
            onOpened: cancelButton.forceActiveFocus()
            onClosed: destroy()

            ReceiveDeliveryViewModel {
                id: receive
                onFinished: function(notice, refresh) {
                    const owner = dialog.button
                    AppFeedback.showDone(notice)
                    dialog.close()
                    if (refresh && owner)
                        owner.done()
                }
                // The dialog stays open with its choice; the notice says why, as the box does.
                onFailed: function(message) { AppFeedback.showDone(message) }
            }

            contentItem: ColumnLayout {
                spacing: Theme.space.m

                InlineErrorBox {
                    objectName: "receiveDeliveryErrorBox"
                    Layout.fillWidth: true
                    message: receive.errorText
                }

                ReceivingDialogStates {
                    Layout.fillWidth: true
                    dialog: receive
                    failure: receive.orders
                    partName: "receiveDelivery"
                    errorName: "receiveDeliveryOrdersError"
                    emptyIcon: Icon.Warehouse
                    emptyTitle: L.receiveDeliveryEmptyTitle
                    emptyMessage: L.receiveDeliveryEmptyMessage

                    content: ListView {
                        id: ordersList
                        objectName: "receiveDeliveryOrders"
                        width: parent.width
                        implicitHeight: Math.min(contentHeight, 340)
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: receive.rows
                        keyNavigationEnabled: false
                        ScrollBar.vertical: ScrollBar {}
                        ButtonGroup { id: orderGroup }
                        delegate: AppRadioButton {
                            id: row
                            required property int index
                            required property string name
                            required property string title
                            required property string subtitle
                            required property string amount
                            objectName: "receiveDeliveryOrder"
                            width: ordersList.width
                            ButtonGroup.group: orderGroup
                            checked: receive.selected === name
                            enabled: !receive.busy
                            onClicked: {
                                receive.select(name)
                                checked = Qt.binding(function() { return receive.selected === row.name })
                            }
                            Accessible.name: title + ", " + subtitle + (amount.length > 0 ? ", " + amount : "")
                            contentItem: RowLayout {
                                spacing: Theme.space.s
                                Item { Layout.preferredWidth: row.indicator.width; Layout.preferredHeight: 1 }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    AppText {
                                        objectName: "receiveDeliveryOrderTitle"
                                        Layout.fillWidth: true
                                        text: row.title
                                        textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                                        color: Theme.onSurface
                                        maximumLineCount: 1
                                        Accessible.ignored: true
                                    }
                                    AppText {
                                        objectName: "receiveDeliveryOrderSubtitle"
                                        Layout.fillWidth: true
                                        text: row.subtitle
                                        textStyle: Theme.bodySmall
                                        color: Theme.onSurfaceVariant
                                        maximumLineCount: 1
                                        Accessible.ignored: true
                                    }
                                }
                                AppText {
                                    objectName: "receiveDeliveryOrderAmount"
                                    visible: row.amount.length > 0
                                    text: row.amount
                                    textStyle: Theme.tabular(Theme.labelLarge)
                                    color: Theme.onSurface
                                    Accessible.ignored: true
                                }
                            }
                            AppDivider {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                visible: row.index < ordersList.count - 1
                            }
                        }
                    }
                }
            }

            footer: Item {
                implicitHeight: 68
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.xxl
                    anchors.rightMargin: Theme.space.xxl
                    anchors.bottomMargin: Theme.space.m
                    spacing: Theme.space.s
                    Item { Layout.fillWidth: true }
                    AppButton {
                        id: cancelButton
                        objectName: "receiveDeliveryCancel"
                        variant: "text"
                        text: L.receiveDeliveryCancel
                        enabled: !receive.busy
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "receiveDeliverySubmit"
                        variant: "filled"
                        text: L.receiveDeliveryButton
                        busy: receive.busy
                        enabled: receive.canSubmit
                        onClicked: receive.submit()
                    }
                }
            }
        }
    }
}
