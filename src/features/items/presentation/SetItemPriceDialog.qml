import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Change price" of one item: the price, checked before it is sent; the dialog keeps its request's
// progress and failure and closes once the server took the price.
AppDialog {
    id: dialog
    objectName: "itemsSetPriceDialog"
    property alias code: form.code
    property string itemName
    property string initialPrice
    // What the dialog closed with (the notice of the new price), for the screen to tell.
    signal told(string text)
    title: L.itemsChangePrice
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 440
    onOpened: {
        priceField.text = initialPrice
        priceField.forceActiveFocus()
    }
    onClosed: destroy()

    SetPriceViewModel {
        id: form
        onFinished: (text) => {
            dialog.close()
            dialog.told(text)
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.l
        AppText {
            objectName: "itemsSetPriceName"
            Layout.fillWidth: true
            text: dialog.itemName
            textStyle: Theme.titleSmall
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        InlineErrorBox {
            objectName: "itemsErrorBox"
            Layout.fillWidth: true
            message: form.errorText
        }
        ItemFormField {
            Layout.fillWidth: true
            label: L.itemsPrice
            errorText: form.fieldErrors.price || ""
            AppTextField {
                id: priceField
                objectName: "itemsSetPriceField"
                width: parent.width
                label: L.itemsPrice
                placeholderText: L.itemsPriceHint
                errorText: form.fieldErrors.price || ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onAccepted: form.submit(text)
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
                objectName: "itemsSetPriceCancel"
                variant: "text"
                text: L.itemsCancel
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "itemsSetPriceSubmit"
                variant: "filled"
                text: L.itemsSetPrice
                enabled: !form.busy
                onClicked: form.submit(priceField.text)
            }
        }
    }
}
