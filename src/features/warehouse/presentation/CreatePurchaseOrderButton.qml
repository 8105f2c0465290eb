import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Create purchase order": a dialog that lists the material requests still to be ordered (read at
// each opening), takes an optional supplier and orders the chosen request through the outbox. `done`
// follows a created order and a command left waiting for the connection; the page reads its item
// again then. Closing the dialog by a tap outside while it sends lets the command run on, and its
// answer then brings no notice.
AppButton {
    id: button
    // A material request to start on, when the list holds it; "" starts on the first request.
    property string initialRequest: ""
    signal done()

    variant: "outlined"
    iconGlyph: Icon.RequestQuote
    text: L.purchaseOrderButton
    onClicked: dialogComponent.createObject(Overlay.overlay, {button: button}).open()

    Component {
        id: dialogComponent
        AppDialog {
            id: dialog
            property Item button
            objectName: "purchaseOrderDialog"
            title: L.purchaseOrderTitle
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // The keyboard starts on "Cancel": Tab goes on to the submit, Shift+Tab back to the form.
            onOpened: cancelButton.forceActiveFocus()
            onClosed: destroy()

            function submit() {
                if (purchase.canSubmit)
                    purchase.submit(supplierField.text)
            }

            CreatePurchaseOrderViewModel {
                id: purchase
                initialRequest: dialog.button ? dialog.button.initialRequest : ""
                onFinished: function(notice, refresh) {
                    const owner = dialog.button
                    AppFeedback.showDone(notice)
                    dialog.close()
                    if (refresh && owner)
                        owner.done()
                }
                // The dialog stays open with its choice and supplier; the notice says why, as the box does.
                onFailed: function(message) { AppFeedback.showDone(message) }
            }

            contentItem: ColumnLayout {
                spacing: Theme.space.m

                InlineErrorBox {
                    objectName: "purchaseOrderErrorBox"
                    Layout.fillWidth: true
                    message: purchase.errorText
                }

                ReceivingDialogStates {
                    Layout.fillWidth: true
                    dialog: purchase
                    failure: purchase.requests
                    partName: "purchaseOrder"
                    errorName: "purchaseOrderRequestsError"
                    emptyIcon: Icon.RequestQuote
                    emptyTitle: L.purchaseOrderEmptyTitle
                    emptyMessage: L.purchaseOrderEmptyMessage

                    // The requests, then the supplier.
                    content: ColumnLayout {
                        width: parent.width
                        spacing: Theme.space.m

                        ListView {
                            id: requestsList
                            objectName: "purchaseOrderRequests"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.min(contentHeight, 240)
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: purchase.rows
                            keyNavigationEnabled: false
                            ScrollBar.vertical: ScrollBar {}
                            ButtonGroup { id: requestGroup }
                            delegate: AppRadioButton {
                                id: row
                                required property int index
                                required property string name
                                required property string title
                                required property string subtitle
                                objectName: "purchaseOrderRequest"
                                width: requestsList.width
                                ButtonGroup.group: requestGroup
                                checked: purchase.selected === name
                                enabled: !purchase.busy
                                onClicked: {
                                    purchase.select(name)
                                    checked = Qt.binding(function() { return purchase.selected === row.name })
                                }
                                Accessible.name: title + ", " + subtitle
                                contentItem: RowLayout {
                                    spacing: Theme.space.s
                                    Item { Layout.preferredWidth: row.indicator.width; Layout.preferredHeight: 1 }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 0
                                        AppText {
                                            objectName: "purchaseOrderRequestTitle"
                                            Layout.fillWidth: true
                                            text: row.title
                                            textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                                            color: Theme.onSurface
                                            maximumLineCount: 1
                                            Accessible.ignored: true
                                        }
                                        AppText {
                                            objectName: "purchaseOrderRequestSubtitle"
                                            Layout.fillWidth: true
                                            text: row.subtitle
                                            textStyle: Theme.bodySmall
                                            color: Theme.onSurfaceVariant
                                            maximumLineCount: 1
                                            Accessible.ignored: true
                                        }
                                    }
                                }
                                AppDivider {
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.bottom: parent.bottom
                                    visible: row.index < requestsList.count - 1
                                }
                            }
                        }

                        AppText {
                            Layout.fillWidth: true
                            Layout.bottomMargin: -Theme.space.s
                            text: L.purchaseOrderSupplier
                            textStyle: Theme.labelMedium
                            color: Theme.onSurfaceVariant
                            Accessible.ignored: true
                        }
                        AppTextField {
                            id: supplierField
                            objectName: "purchaseOrderSupplier"
                            Layout.fillWidth: true
                            enabled: !purchase.busy
                            label: L.purchaseOrderSupplier
                            onAccepted: dialog.submit()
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
                        objectName: "purchaseOrderCancel"
                        variant: "text"
                        text: L.purchaseOrderCancel
                        enabled: !purchase.busy
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "purchaseOrderSubmit"
                        variant: "filled"
                        text: L.purchaseOrderButton
                        busy: purchase.busy
                        enabled: purchase.canSubmit
                        onClicked: dialog.submit()
                    }
                }
            }
        }
    }
}
