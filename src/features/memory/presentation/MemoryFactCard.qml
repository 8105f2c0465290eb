import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One fact the assistant keeps: its text, whether it was confirmed, where it came from, and its
// actions (confirm at once; view, edit and delete from its menu).
AppCard {
    id: card
    required property string name
    required property string text
    required property bool confirmed
    required property string sourceLabel
    required property bool company
    // The screen's view model: it knows which facts wait for the server and takes the confirmation.
    required property MemoryViewModel viewModel
    readonly property bool busy: viewModel.busyNames.indexOf(name) >= 0

    // The screen opens the dialogs: the card only says what was asked.
    signal viewRequested()
    signal editRequested()
    signal removeRequested()

    objectName: "memoryFactCard"
    Layout.fillWidth: true
    Layout.bottomMargin: Theme.space.m
    tappable: true
    onTapped: card.viewRequested()

    ColumnLayout {
        width: parent.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.m
            Layout.rightMargin: Theme.space.m
            Layout.topMargin: Theme.space.m
            spacing: Theme.space.s
            AppText {
                objectName: "memoryFactText"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: card.text
                textStyle: { const s = Theme.bodyMedium; s.weight = 500; return s }
                color: Theme.onSurface
            }
            StatusChip {
                objectName: "memoryFactChip"
                Layout.alignment: Qt.AlignTop
                hideIcon: true
                label: card.confirmed ? L.memoryConfirmed : L.memoryInferred
                intent: card.confirmed ? "success" : "neutral"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.m
            Layout.rightMargin: Theme.space.m
            Layout.topMargin: Theme.space.s
            spacing: Theme.space.xs
            AppIcon {
                icon: Icon.Info
                size: 14
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "memoryFactSource"
                Layout.fillWidth: true
                text: card.sourceLabel
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
        AppDivider {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.m
            Layout.rightMargin: Theme.space.m
            Layout.bottomMargin: Theme.space.xs
            spacing: 0
            AppButton {
                objectName: "memoryConfirm"
                visible: !card.confirmed
                variant: "text"
                iconGlyph: Icon.Check
                text: L.memoryConfirm
                enabled: !card.busy
                onClicked: card.viewModel.confirm(card.name)
            }
            Item { Layout.fillWidth: true; implicitHeight: 1 }
            AppIconButton {
                id: menuButton
                objectName: "memoryFactMenu"
                iconGlyph: Icon.MoreVert
                iconSize: 20
                tooltip: L.memoryTitle
                enabled: !card.busy
                onClicked: factMenu.popup(menuButton, 0, menuButton.height)
            }
            AppMenu {
                id: factMenu
                AppMenuItem {
                    objectName: "memoryMenuView"
                    iconGlyph: Icon.Info
                    text: L.memoryView
                    onTriggered: card.viewRequested()
                }
                AppMenuItem {
                    objectName: "memoryMenuConfirm"
                    iconGlyph: Icon.Check
                    text: L.memoryConfirm
                    enabled: !card.confirmed
                    visible: !card.confirmed
                    height: visible ? implicitHeight : 0
                    onTriggered: card.viewModel.confirm(card.name)
                }
                AppMenuItem {
                    objectName: "memoryMenuEdit"
                    iconGlyph: Icon.Edit
                    text: L.memoryEdit
                    onTriggered: card.editRequested()
                }
                AppMenuItem {
                    objectName: "memoryMenuDelete"
                    iconGlyph: Icon.Delete
                    destructive: true
                    text: L.memoryDelete
                    onTriggered: card.removeRequested()
                }
            }
        }
    }
}
