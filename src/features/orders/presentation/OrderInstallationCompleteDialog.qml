import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Asks for the crew's notes before an installation is marked done: one field of up to three lines
// (it scrolls beyond them), empty and focused at each opening. "Installation completed" hands the
// text on as typed (the view model trims it); "Cancel", Esc or a press outside send nothing.
//   OrderInstallationCompleteDialog { id: dialog; onCompleted: (notes) => installation.complete(notes) }
AppDialog {
    id: dialog
    signal completed(string notes)

    objectName: "orderInstallationCompleteDialog"
    title: L.orderInstallationCompleteTitle
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 480
    parent: Overlay.overlay
    onAboutToShow: notes.clear()
    onOpened: notes.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: Theme.space.xs
        AppText {
            Layout.fillWidth: true
            text: L.orderInstallationCrewNotes
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        ScrollView {
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(Math.max(notes.implicitHeight, 48), 3 * Theme.bodyLarge.lineHeight + 28)
            TextArea {
                id: notes
                objectName: "crewNotes"
                placeholderText: L.orderInstallationCrewNotesHint
                wrapMode: TextEdit.Wrap
                font: Theme.bodyLarge.font
                color: Theme.onSurface
                placeholderTextColor: Theme.onSurfaceVariant
                Accessible.name: L.orderInstallationCrewNotes
                Accessible.description: L.orderInstallationCrewNotesHint
                KeyNavigation.priority: KeyNavigation.BeforeItem
                KeyNavigation.tab: cancelButton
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
                objectName: "crewNotesCancel"
                variant: "text"
                text: L.commonCancel
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "crewNotesConfirm"
                variant: "filled"
                text: L.orderInstallationCompleted
                iconGlyph: Icon.Check
                onClicked: {
                    const typed = notes.text
                    dialog.close()
                    dialog.completed(typed)
                }
            }
        }
    }
}
