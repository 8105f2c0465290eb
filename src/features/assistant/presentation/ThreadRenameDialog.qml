import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Conversation name": the name as typed (untrimmed) on "Rename" or Enter; nothing on "Cancel" or
// any other way of closing.
AppDialog {
    id: dialog
    objectName: "threadRenameDialog"
    property string initialName
    signal renamed(string name)

    title: L.threadRenameTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        field.text = initialName
        field.selectAll()
        field.forceActiveFocus()
    }
    onClosed: destroy()

    function accept() {
        const name = field.text
        close()
        renamed(name)
    }

    contentItem: AppTextField {
        id: field
        objectName: "threadNameField"
        label: L.threadRenameTitle
        onAccepted: dialog.accept()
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
                variant: "text"
                text: L.dialogCancel
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "threadRenameAccept"
                variant: "filled"
                text: L.threadRename
                onClicked: dialog.accept()
            }
        }
    }
}
