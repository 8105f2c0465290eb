import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The destructive confirmation: "Cancel", then the confirm button in the error colour. Any other way
// of closing (outside, Esc) answers false.
AppDialog {
    id: dialog
    objectName: "confirmDialog"
    property string message
    property string confirmLabel
    signal answered(bool confirmed)

    property bool _answered: false
    function answer(confirmed) {
        if (_answered)
            return
        _answered = true
        answered(confirmed)
        close()
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: answer(false)

    contentItem: AppText {
        objectName: "confirmMessage"
        text: dialog.message
        textStyle: Theme.bodyMedium
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitHeight: 68
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 12
            spacing: 8
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "confirmCancel"
                variant: "text"
                text: L.dialogCancel
                onClicked: dialog.answer(false)
            }
            AppButton {
                objectName: "confirmAccept"
                variant: "filled"
                destructive: true
                text: dialog.confirmLabel
                onClicked: dialog.answer(true)
            }
        }
    }
}
