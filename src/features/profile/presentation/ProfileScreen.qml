import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Who is signed in, to which server and how; the way to the settings; sign-out after a confirmation.
Rectangle {
    id: screen
    objectName: "ProfileScreen"
    property var route
    color: Theme.background

    readonly property var shellScope: { const w = width; return w >= 0 ? AppShellScope.maybeOf() : null }

    ProfileModel { id: profile }

    function askSignOut() {
        AppFeedback.showConfirmDialog(L.profileSignOutTitle, L.profileSignOutMessage, L.profileSignOut)
            .then(function(confirmed) {
                if (confirmed === true)
                    profile.signOut()
            })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The screen's bar: the menu (small layout), the title and the settings action.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            AppIconButton {
                id: menuButton
                objectName: "menuButton"
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: !!screen.shellScope && !screen.Navigation.canPop
                iconGlyph: 0xE5D2
                tooltip: L.shellMenu
                onClicked: screen.shellScope.open()
            }
            AppText {
                x: menuButton.visible ? 60 : 16
                width: settingsButton.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: L.profileTitle
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
            }
            AppIconButton {
                id: settingsButton
                objectName: "settingsButton"
                x: parent.width - width - 4
                anchors.verticalCenter: parent.verticalCenter
                iconGlyph: 0xE8B8
                tooltip: L.profileSettings
                onClicked: screen.Navigation.push("/settings")
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body
                x: Math.max(16, (scroller.width - width) / 2)
                y: 8
                width: Math.min(scroller.width - 32, 720)
                spacing: 8

                AppText {
                    Layout.fillWidth: true
                    text: L.profileAccount
                    textStyle: Theme.titleSmall
                    color: Theme.onSurfaceVariant
                    Accessible.role: Accessible.Heading
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: card.implicitHeight + 32
                    radius: 12
                    color: Theme.card
                    border.width: Theme.cardBorderWidth
                    border.color: Theme.cardBorder

                    ColumnLayout {
                        id: card
                        x: 16
                        y: 16
                        width: parent.width - 32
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
                                    icon: 0xF20B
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
                            icon: 0xE250
                            label: L.profileServer
                            value: profile.server
                        }
                        ProfileInfoRow {
                            Layout.fillWidth: true
                            icon: 0xE899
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
                    iconGlyph: 0xE9BA
                    text: L.profileSignOut
                    enabled: !profile.signingOut
                    onClicked: screen.askSignOut()
                }
            }
        }
    }
}
