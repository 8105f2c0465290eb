import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Why a command of the order page did not go through: the server's reason (or the default one) and,
// for a production start, one line per short material. Made on the window's overlay and gone once
// closed; its one action is "Close".
//   OrderCommandDialog { title: t; message: m; lines: ["• ЛДСП-16: 2,5 м²"] }
AppDialog {
    id: dialog
    property string message
    property var lines: []

    objectName: "orderCommandDialog"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: closeButton.forceActiveFocus()
    onClosed: destroy()

    contentItem: ColumnLayout {
        spacing: 0
        AppText {
            objectName: "orderCommandDialogMessage"
            Layout.fillWidth: true
            text: dialog.message
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        Item {
            Layout.preferredHeight: Theme.space.s
            visible: dialog.lines.length > 0
        }
        Repeater {
            model: dialog.lines
            AppText {
                required property string modelData
                objectName: "orderCommandDialogLine"
                Layout.fillWidth: true
                bottomPadding: Theme.space.xs
                text: modelData
                textStyle: Theme.bodyMedium
                color: Theme.onSurface
                wrapMode: Text.Wrap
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
            Item { Layout.fillWidth: true }
            AppButton {
                id: closeButton
                objectName: "orderCommandDialogClose"
                variant: "text"
                text: L.ordersClose
                onClicked: dialog.close()
            }
        }
    }
}
