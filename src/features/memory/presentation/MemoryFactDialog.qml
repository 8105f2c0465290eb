import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One fact read in full: its text, whether it was confirmed and its source. Closed by Esc or its button.
AppDialog {
    id: dialog
    objectName: "memoryViewDialog"
    property var fact: ({})
    title: fact.company ? L.memoryAboutCompany : L.memoryAboutMe
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 480
    onOpened: closeButton.forceActiveFocus()
    onClosed: destroy()
    contentItem: ColumnLayout {
        spacing: Theme.space.m
        AppText {
            objectName: "memoryViewText"
            Layout.fillWidth: true
            text: dialog.fact.text || ""
            textStyle: Theme.bodyLarge
            color: Theme.onSurface
        }
        StatusChip {
            label: dialog.fact.confirmed ? L.memoryConfirmed : L.memoryInferred
            intent: dialog.fact.confirmed ? "success" : "neutral"
        }
        AppText {
            objectName: "memoryViewSource"
            Layout.fillWidth: true
            text: L.memorySource({source: dialog.fact.sourceLabel || ""})
            textStyle: Theme.bodySmall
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
            Item { Layout.fillWidth: true }
            AppButton {
                id: closeButton
                objectName: "memoryViewClose"
                variant: "text"
                text: L.memoryClose
                onClicked: dialog.close()
            }
        }
    }
}
