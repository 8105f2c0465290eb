import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Who is signed in, to which server and how; the way to the settings; sign-out after a confirmation.
AppScreen {
    id: screen
    objectName: "ProfileScreen"
    property var route
    title: L.profileTitle

    ProfileViewModel { id: profile }

    function askSignOut() {
        AppFeedback.showConfirmDialog(L.profileSignOutTitle, L.profileSignOutMessage, L.profileSignOut)
            .then(function(confirmed) {
                if (confirmed === true)
                    profile.signOut()
            })
    }

    actions: [
        AppIconButton {
            objectName: "settingsButton"
            iconGlyph: Icon.Settings
            tooltip: L.profileSettings
            onClicked: screen.Navigation.push("/settings")
        }
    ]

    AppScrollPage {
        id: scroller
        anchors.fill: parent
        topMargin: Theme.space.s
        bottomMargin: Theme.space.xxl
        spacing: Theme.space.s

        SectionLabel {
            Layout.fillWidth: true
            text: L.profileAccount
        }

        AppCard {
            Layout.fillWidth: true

            ColumnLayout {
                id: card
                width: parent.width
                spacing: Theme.space.m

                // The avatar and who is signed in. Placed by anchors and a column: the name wraps, and
                // a row layout measured it before it had its width, leaving the lines over the rows below.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(avatar.height, who.implicitHeight)
                    Rectangle {
                        id: avatar
                        width: 64
                        height: 64
                        radius: 32
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.secondaryContainer
                        AppIcon {
                            anchors.centerIn: parent
                            icon: Icon.AccountCircle
                            size: 32
                            color: Theme.onSecondaryContainer
                        }
                    }
                    Column {
                        id: who
                        anchors.left: avatar.right
                        anchors.leftMargin: Theme.space.l
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space.xxs
                        AppText {
                            objectName: "profileUser"
                            width: parent.width
                            text: profile.user
                            textStyle: Theme.titleMedium
                            color: Theme.onSurface
                            wrapMode: Text.WrapAnywhere
                        }
                        AppText {
                            width: parent.width
                            text: L.profileSignedInAs
                            textStyle: Theme.bodySmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
                ProfileInfoRow {
                    Layout.fillWidth: true
                    icon: Icon.Link
                    label: L.profileServer
                    value: profile.server
                }
                ProfileInfoRow {
                    Layout.fillWidth: true
                    icon: Icon.Lock
                    label: L.profileConnection
                    value: profile.connection
                }
            }
        }

        AppButton {
            objectName: "signOutButton"
            Layout.topMargin: Theme.space.xxxl
            Layout.alignment: Qt.AlignLeft
            variant: "outlined"
            destructive: true
            iconGlyph: Icon.Logout
            text: L.profileSignOut
            enabled: !profile.signingOut
            onClicked: screen.askSignOut()
        }
    }
}
