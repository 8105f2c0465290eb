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

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: 16
            y: 8
            width: scroller.width - 32
            spacing: 8

            SectionLabel {
                Layout.fillWidth: true
                text: L.profileAccount
            }

            AppCard {
                Layout.fillWidth: true

                ColumnLayout {
                    id: card
                    width: parent.width
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        Rectangle {
                            width: 64
                            height: 64
                            radius: 32
                            color: Theme.secondaryContainer
                            AppIcon {
                                anchors.centerIn: parent
                                icon: Icon.AccountCircle
                                size: 32
                                color: Theme.onSecondaryContainer
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                objectName: "profileUser"
                                Layout.fillWidth: true
                                text: profile.user
                                textStyle: Theme.titleMedium
                                color: Theme.onSurface
                                wrapMode: Text.WrapAnywhere
                            }
                            AppText {
                                Layout.fillWidth: true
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
                Layout.topMargin: 32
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
}
