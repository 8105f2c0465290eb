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

        TeamOwnerOnlyBanner {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            visible: team.ownerOnly
        }

        StateView {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            phase: team.phase
            loading: ListSkeleton {
                objectName: "teamLoading"
                width: parent ? parent.width : 0
                count: 4
                rowHeight: 72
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
                        TeamMemberCard {
                            id: card
                            onChangePositionRequested: screen.openChangePositionDialog(card)
                            onRevokeRequested: screen.openDeactivateDialog(card)
                            onRestoreRequested: screen.openReactivateDialog(card)
                        }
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
                        TeamMemberCard {
                            id: card
                            onChangePositionRequested: screen.openChangePositionDialog(card)
                            onRevokeRequested: screen.openDeactivateDialog(card)
                            onRestoreRequested: screen.openReactivateDialog(card)
                        }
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
