import QtQuick
import QtQuick.Layouts
import Tavrin

// One member of the staff: the initial, name, e-mail and position, the position's chip (or "Access
// Revoked") and the card's one action (the menu, or the restore button of a revoked member); none on
// the user's own card. TeamViewModel decides every line of it.
AppCard {
    id: card
    required property string email
    required property string initial
    required property string name
    required property string positionLine
    required property string chipLabel
    required property string chipIntent
    required property bool revoked
    required property string action
    required property string memberName
    required property string positionId

    // The screen opens the dialogs: the card only says what was asked.
    signal changePositionRequested()
    signal revokeRequested()
    signal restoreRequested()

    objectName: "teamMemberCard"
    Layout.fillWidth: true
    Layout.bottomMargin: Theme.space.s

    // Beside the name the chip would cut it on a narrow card (a long position in Kazakh): there
    // it goes under the e-mail, and the name keeps the row's width.
    readonly property real besideWidth: memberRow.width - 40 - chipBeside.implicitWidth - 3 * memberRow.spacing
                                        - (card.action === "none" ? 0 : menuButton.implicitWidth + memberRow.spacing)
    readonly property bool chipBelow: besideWidth < Math.max(nameText.implicitWidth, emailText.implicitWidth)

    RowLayout {
        id: memberRow
        width: parent.width
        spacing: Theme.space.m
        Rectangle {
            objectName: "teamMemberAvatar"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: card.revoked ? Theme.surfaceContainerHighest : Theme.primaryContainer
            AppText {
                anchors.centerIn: parent
                text: card.initial
                textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                color: card.revoked ? Theme.onSurfaceVariant : Theme.onPrimaryContainer
                wrapMode: Text.NoWrap
                // The name beside it says it all.
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs
            AppText {
                id: nameText
                objectName: "teamMemberName"
                Layout.fillWidth: true
                text: card.name
                textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                color: card.revoked ? Theme.onSurfaceVariant : Theme.onSurface
                // One line each: the card's height follows no wrapped line inside a row.
                maximumLineCount: 1
            }
            AppText {
                id: emailText
                objectName: "teamMemberEmail"
                Layout.fillWidth: true
                text: card.email
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
            }
            AppText {
                objectName: "teamMemberPosition"
                Layout.fillWidth: true
                visible: card.positionLine.length > 0
                text: card.positionLine
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
            }
            StatusChip {
                objectName: "teamMemberChip"
                Layout.topMargin: Theme.space.xxs
                visible: card.chipBelow
                label: card.chipLabel
                intent: card.chipIntent
            }
        }
        StatusChip {
            id: chipBeside
            objectName: "teamMemberChip"
            Layout.alignment: Qt.AlignVCenter
            visible: !card.chipBelow
            label: card.chipLabel
            intent: card.chipIntent
            // The position is no status; "Access Revoked" is.
            announcesStatus: card.revoked
        }
        AppIconButton {
            id: menuButton
            objectName: "teamMemberMenu"
            Layout.alignment: Qt.AlignVCenter
            visible: card.action === "menu"
            iconGlyph: Icon.MoreVert
            tooltip: L.teamEmployees
            onClicked: memberMenu.popup(menuButton, 0, menuButton.height)
        }
        AppIconButton {
            objectName: "teamMemberRestore"
            Layout.alignment: Qt.AlignVCenter
            visible: card.action === "restore"
            iconGlyph: Icon.Refresh
            tooltip: L.teamRestoreAccess
            onClicked: card.restoreRequested()
        }
        AppMenu {
            id: memberMenu
            AppMenuItem {
                objectName: "teamMenuChangePosition"
                destructive: true
                text: L.teamChangePosition
                onTriggered: card.changePositionRequested()
            }
            AppMenuItem {
                objectName: "teamMenuRevokeAccess"
                destructive: true
                iconGlyph: Icon.Lock
                text: L.teamRevokeAccess
                onTriggered: card.revokeRequested()
            }
        }
    }
}
