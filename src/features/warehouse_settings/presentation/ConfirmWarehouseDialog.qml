import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The confirmation of a disable or an enable: the question, the failure of the last try, and the
// button that sends it. The screen says which request `confirmed` sends.
//   ConfirmWarehouseDialog { title: t; message: m; confirmLabel: l; onConfirmed: request.enable(warehouse) }
AppDialog {
    id: confirm
    property string warehouse
    property string name
    property string message
    property string confirmLabel
    property bool danger: false
    readonly property alias request: request
    signal confirmed()

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: cancel.forceActiveFocus()
    onClosed: destroy()

    WarehouseDialogViewModel {
        id: request
        onSucceeded: confirm.close()
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.m
        InlineErrorBox {
            objectName: "warehousesErrorBox"
            Layout.fillWidth: true
            message: request.errorText
        }
        AppText {
            objectName: "warehouseConfirmMessage"
            Layout.fillWidth: true
            text: confirm.message
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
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
                id: cancel
                objectName: "warehouseConfirmCancel"
                variant: "text"
                text: L.warehousesCancel
                enabled: !request.busy
                onClicked: confirm.close()
            }
            AppButton {
                objectName: "warehouseConfirmAccept"
                variant: "filled"
                destructive: confirm.danger
                text: confirm.confirmLabel
                busy: request.busy
                enabled: !request.busy
                onClicked: confirm.confirmed()
            }
        }
    }
}
