import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Team" at "/team": who works in the company, with their positions, and apart from them those whose
// access was revoked. A user the server does not let manage staff sees the owner-only banner; one the
// server lets sees no banner and may invite employees (the app bar, the "Employees" header and the
// empty form each offer it), move a colleague to another position or revoke their access (a card's
// menu) and restore a revoked member's access; never on the user's own card. TeamViewModel decides the
// form, the sections, every card's lines and its action.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "TeamScreen"
    title: L.teamTitle
    subtitle: L.teamSubtitle

    TeamViewModel { id: team }

    // The invite dialog over the screen; "Employee invited" opens in its place when the server takes the
    // invitation. The screen waits for nothing: the staff list is read again by the invitation itself.
    function openInviteDialog() {
        const dialog = inviteDialog.createObject(Overlay.overlay)
        dialog.invited.connect(function(content) { inviteSuccessDialog.createObject(Overlay.overlay, {content: content}).open() })
        dialog.open()
    }

    // A member card's dialogs, each given the card's member. They read the staff list again themselves.
    function openChangePositionDialog(card) {
        changePositionDialog.createObject(Overlay.overlay, {email: card.email, displayName: card.name,
                                                            memberName: card.memberName, positionId: card.positionId}).open()
    }
    function openDeactivateDialog(card) {
        memberAccessDialog.createObject(Overlay.overlay, {restore: false, email: card.email, memberName: card.memberName}).open()
    }
    function openReactivateDialog(card) {
        memberAccessDialog.createObject(Overlay.overlay, {restore: true, email: card.email, memberName: card.memberName}).open()
    }

    Component {
        id: changePositionDialog
        ChangePositionDialog {}
    }
    Component {
        id: memberAccessDialog
        MemberAccessDialog {}
    }
    Component {
        id: inviteDialog
        InviteEmployeeDialog {}
    }
    Component {
        id: inviteSuccessDialog
        InviteSuccessDialog {}
    }

    actions: [
        AppIconButton {
            objectName: "teamInviteAction"
            visible: team.canInvite
            iconGlyph: Icon.Add
            tooltip: L.teamInviteEmployee
            onClicked: screen.openInviteDialog()
        },
        AppIconButton {
            objectName: "teamRefreshAction"
            iconGlyph: Icon.Refresh
            tooltip: L.teamRetry
            onClicked: team.refresh()
        }
    ]

    component OwnerOnlyBanner: Rectangle {
        objectName: "teamOwnerOnlyBanner"
        implicitHeight: bannerRow.implicitHeight + 2 * Theme.space.m
        radius: Theme.space.m
        color: Theme.surfaceContainerHigh
        border.width: 1
        border.color: Theme.outlineVariant
        RowLayout {
            id: bannerRow
            x: Theme.space.m
            y: Theme.space.m
            width: parent.width - 2 * Theme.space.m
            spacing: Theme.space.m
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Lock
                size: 20
                color: Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xs
                AppText {
                    Layout.fillWidth: true
                    text: L.teamOwnerOnlyTitle
                    textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.teamOwnerOnlyMessage
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }

    component TeamMemberCard: AppCard {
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
                onClicked: screen.openReactivateDialog(card)
            }
            AppMenu {
                id: memberMenu
                AppMenuItem {
                    objectName: "teamMenuChangePosition"
                    destructive: true
                    text: L.teamChangePosition
                    onTriggered: screen.openChangePositionDialog(card)
                }
                AppMenuItem {
                    objectName: "teamMenuRevokeAccess"
                    destructive: true
                    iconGlyph: Icon.Lock
                    text: L.teamRevokeAccess
                    onTriggered: screen.openDeactivateDialog(card)
                }
            }
        }
    }

    component TeamLoading: ListSkeleton {
        objectName: "teamLoading"
        count: 4
        rowHeight: 72
    }

    AppScrollPage {
        id: page
        objectName: "teamBody"
        anchors.fill: parent
        topMargin: Theme.space.l
        bottomMargin: Theme.space.xxl
        maximumContentWidth: 720
        // Pulled down at any time, also when everything fits.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        OwnerOnlyBanner {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            visible: team.ownerOnly
        }

        StateView {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            phase: team.phase
            loading: TeamLoading {
                width: parent ? parent.width : 0
            }
            error: ErrorView {
                objectName: "teamError"
                width: parent ? parent.width : 0
                interactive: false
                errorKind: team.errorKind
                error: team.error
                retryAction: function() { team.refresh() }
            }
            // Made when the list first arrives, so its entrance plays then.
            content: Loader {
                width: parent ? parent.width : 0
                active: team.phase === "content"
                sourceComponent: teamContent
            }
        }
    }

    Component {
        id: teamContent
        Entrance {
            id: content
            objectName: "teamContent"
            width: parent ? parent.width : 0
            index: 0
            implicitHeight: contentColumn.implicitHeight

            // A positioner, not a layout: Qt 6.4 stops laying out a layout nested in another once it
            // has been hidden, so the lists, shown after the first answer, kept their first places and
            // a re-read's cards (or the invite button) landed on top of one another.
            Column {
                id: contentColumn
                width: content.width
                spacing: 0

                Item {
                    width: 1
                    height: Theme.space.xxl
                    visible: team.form === "empty"
                }
                // Nobody on staff but an owner.
                ColumnLayout {
                    objectName: "teamAlone"
                    width: parent.width
                    visible: team.form === "empty"
                    spacing: Theme.space.m
                    StateIllustration {
                        Layout.alignment: Qt.AlignHCenter
                        icon: Icon.Groups
                        compact: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L.teamAloneTitle
                        textStyle: { const s = Theme.titleLarge; s.weight = 600; return s }
                        color: Theme.onSurface
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L.teamAloneMessage
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                    }
                    AppButton {
                        objectName: "teamInviteAlone"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Theme.space.s
                        visible: team.canInvite
                        variant: "filled"
                        iconGlyph: Icon.Add
                        text: L.teamInviteEmployee
                        onClicked: screen.openInviteDialog()
                    }
                }

                ColumnLayout {
                    objectName: "teamLists"
                    width: parent.width
                    visible: team.form === "lists"
                    spacing: 0

                    // Anchored rather than a row layout: the button comes and goes with the right.
                    Item {
                        Layout.fillWidth: true
                        Layout.bottomMargin: Theme.space.xs
                        visible: team.active.count > 0
                        implicitHeight: Math.max(activeHeader.implicitHeight,
                                                 inviteInList.visible ? inviteInList.implicitHeight : 0)
                        SectionLabel {
                            id: activeHeader
                            objectName: "teamActiveHeader"
                            anchors.left: parent.left
                            anchors.right: inviteInList.visible ? inviteInList.left : parent.right
                            anchors.rightMargin: inviteInList.visible ? Theme.space.s : 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: L.teamEmployees
                        }
                        AppButton {
                            id: inviteInList
                            objectName: "teamInviteInList"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: team.canInvite
                            variant: "text"
                            iconGlyph: Icon.Add
                            text: L.teamInviteEmployee
                            onClicked: screen.openInviteDialog()
                        }
                    }
                    Repeater {
                        model: team.active
                        TeamMemberCard {}
                    }

                    SectionLabel {
                        objectName: "teamDeactivatedHeader"
                        Layout.fillWidth: true
                        Layout.topMargin: team.active.count > 0 ? Theme.space.xxl : 0
                        Layout.bottomMargin: Theme.space.xs
                        visible: team.deactivated.count > 0
                        text: L.teamDeactivatedEmployees
                    }
                    Repeater {
                        model: team.deactivated
                        TeamMemberCard {}
                    }
                }
            }
        }
    }

    PullToRefresh {
        target: page
        anchors.fill: page
        refreshing: team.refreshing
        onRefresh: team.refresh()
    }
}
