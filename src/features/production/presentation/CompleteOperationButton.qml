import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Complete" on an operation that can take more quantities: opens the dialog that proposes what is
// left, shows the piece-rate estimate and sends the completion (through the outbox, so it waits for
// the connection when there is none). The work order and its operations are read again afterwards.
AppButton {
    id: button
    property string workOrder
    // The operation as the server knows it: its `operation`, else its row name.
    property string label
    property real completedQty: 0
    // What the whole operation is to produce: the work order's quantity.
    property real orderQty: 0
    // The operation was completed (or its completion waits in the outbox): a caller that shows it
    // elsewhere than the work order's page reads again.
    signal operationCompleted()

    variant: "tonal"
    iconGlyph: Icon.Check
    iconSize: 14
    text: L.completeOperationAction
    Accessible.name: L.completeOperationAction + ": " + label

    // The name above a field, and the reason under it when the check failed.
    component FieldCaption: AppText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space.s
        textStyle: Theme.labelLarge
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    component FieldError: AppText {
        Layout.fillWidth: true
        visible: text.length > 0
        textStyle: Theme.bodySmall
        color: Theme.error
        wrapMode: Text.Wrap
    }

    // The open dialog, for tests.
    property var dialog: null

    onClicked: {
        if (dialog)
            return
        // A child of the button: when the page goes, the dialog and whatever it waits for go with it.
        dialog = dialogComponent.createObject(button)
        dialog.open()
    }

    Component {
        id: dialogComponent
        AppDialog {
            id: dialog
            objectName: "completeOperationDialog"
            title: L.completeOperationTitle
            preferredWidth: 440
            closePolicy: form.busy ? Popup.NoAutoClose : Popup.CloseOnEscape

            CompleteOperationViewModel {
                id: form
                workOrder: button.workOrder
                label: button.label
                onCloseRequested: dialog.close()
                onOperationCompleted: button.operationCompleted()
            }

            function submit() {
                form.submit(qtyField.text, scrapField.text)
            }

            onOpened: {
                qtyField.forceActiveFocus()
                qtyField.selectAll()
            }
            onClosed: {
                form.dismissed()
                button.dialog = null
                destroy()
            }

            contentItem: ColumnLayout {
                spacing: Theme.space.xs
                // Esc closes only when not busy; while busy it goes nowhere (not to the page's back).
                Keys.onEscapePressed: event => { event.accepted = true; if (!form.busy) dialog.close() }

                AppText {
                    objectName: "completeOperationLabel"
                    Layout.fillWidth: true
                    text: button.label
                    textFormat: Text.PlainText
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                FieldCaption { text: L.completeOperationQuantity }
                AppTextField {
                    id: qtyField
                    objectName: "completeOperationQty"
                    Layout.fillWidth: true
                    label: L.completeOperationQuantity
                    text: form.initialQuantity(button.orderQty, button.completedQty)
                    errorText: form.qtyError
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onAccepted: dialog.submit()
                }
                FieldError { objectName: "completeOperationQtyError"; text: form.qtyError }
                RowLayout {
                    objectName: "completeOperationHint"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.xs
                    visible: hint.text.length > 0
                    spacing: Theme.space.xs
                    AppIcon {
                        icon: Icon.RequestQuote
                        size: 16
                        color: Theme.primary
                    }
                    AppText {
                        id: hint
                        objectName: "completeOperationHintText"
                        Layout.fillWidth: true
                        text: form.hintFor(qtyField.text)
                        textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                        color: Theme.primary
                        wrapMode: Text.Wrap
                    }
                }
                FieldCaption { text: L.completeOperationScrap }
                AppTextField {
                    id: scrapField
                    objectName: "completeOperationScrap"
                    Layout.fillWidth: true
                    label: L.completeOperationScrap
                    text: "0"
                    errorText: form.scrapError
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onAccepted: dialog.submit()
                }
                FieldError { objectName: "completeOperationScrapError"; text: form.scrapError }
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
                        objectName: "completeOperationCancel"
                        variant: "text"
                        text: L.completeOperationCancel
                        enabled: !form.busy
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "completeOperationSubmit"
                        variant: "filled"
                        text: L.completeOperationAction
                        enabled: !form.busy
                        busy: form.busy
                        onClicked: dialog.submit()
                    }
                }
            }
        }
    }
}
