import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Attach drawing to order": the drawing's file name (offered, focused) and, if wanted, its address.
// "Attach file" or Enter hands both on as typed; "Cancel", Esc or a tap outside hand on nothing.
// Nothing is read from the disk: the server records a name and an address.
//   OrderDesignAttachDialog { id: attachDialog; onAttached: (name, url) => design.attachDrawing(name, url) }
//   attachDialog.openWith(design.defaultFileName)
AppDialog {
    id: dialog
    objectName: "orderDesignAttachDialog"
    signal attached(string fileName, string fileUrl)

    title: L.orderDesignAttachDialogTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: nameField.forceActiveFocus()

    function openWith(fileName) {
        nameField.text = fileName
        addressField.text = ""
        open()
    }

    function confirm() {
        const name = nameField.text
        const url = addressField.text
        close()
        attached(name, url)
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.xs

        AppText {
            Layout.fillWidth: true
            text: L.orderDesignFileNameLabel
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppTextField {
            id: nameField
            objectName: "orderDesignFileNameField"
            Layout.fillWidth: true
            label: L.orderDesignFileNameLabel
            placeholderText: L.orderDesignFileNameHint
            leadingGlyph: Icon.AttachFile
            onAccepted: dialog.confirm()
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            text: L.orderDesignFileUrlLabel
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppTextField {
            id: addressField
            objectName: "orderDesignFileUrlField"
            Layout.fillWidth: true
            label: L.orderDesignFileUrlLabel
            leadingGlyph: Icon.Link
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            onAccepted: dialog.confirm()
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
                objectName: "orderDesignAttachCancel"
                variant: "text"
                text: L.commonCancel
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "orderDesignAttachConfirm"
                variant: "filled"
                text: L.orderDesignAttachFile
                onClicked: dialog.confirm()
            }
        }
    }
}
