import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// A fact's text corrected: Enter in the field adds a line, the save button sends it.
AppDialog {
    id: dialog
    objectName: "memoryEditDialog"
    property string factName
    property string initialText
    // Saving closes the dialog first; the screen sends the change.
    signal saved(string factName, string text)
    title: L.memoryEditTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 520
    onOpened: {
        field.text = initialText
        field.forceActiveFocus()
    }
    onClosed: destroy()

    function save() {
        const text = field.text.trim()
        close()
        dialog.saved(factName, text)
    }

    contentItem: ScrollView {
        clip: true
        implicitHeight: Math.min(Math.max(field.implicitHeight, 2 * Theme.bodyLarge.lineHeight + 28),
                                 4 * Theme.bodyLarge.lineHeight + 28)
        TextArea {
            id: field
            objectName: "memoryEditField"
            placeholderText: L.memoryEditHint
            wrapMode: TextEdit.Wrap
            font: Theme.bodyLarge.font
            color: Theme.onSurface
            placeholderTextColor: Theme.onSurfaceVariant
            Accessible.name: L.memoryEditHint
            KeyNavigation.priority: KeyNavigation.BeforeItem
            KeyNavigation.tab: cancelButton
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
                objectName: "memoryEditCancel"
                variant: "text"
                text: L.dialogCancel
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "memoryEditSave"
                variant: "filled"
                text: L.memorySave
                onClicked: dialog.save()
            }
        }
    }
}
