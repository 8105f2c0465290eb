import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The sign-in screen at "/login": e-mail and password for a server whose address hides under
// "Server settings". A new server opens the claim screen instead (the view model decides).
Rectangle {
    id: screen
    property var route: ({})
    objectName: "LoginScreen"
    color: Theme.background

    LoginViewModel { id: form }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(420, scroller.width - 48)
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.contentHeight - implicitHeight) / 2)
            spacing: 16

            AppLogo {
                Layout.alignment: Qt.AlignHCenter
                layout: LogoLayout.Lockup
                size: Math.min(240, column.width)
            }
            AppText {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: L.authConnectTitle
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }

            AuthTextField {
                id: serverField
                objectName: "serverField"
                Layout.fillWidth: true
                visible: form.serverShown
                label: L.authServerAddress
                placeholderText: L.authServerHint
                leadingGlyph: Icon.Settings
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: form.server
                errorText: form.errors.server || ""
                onEdited: (value) => form.server = value
                onAccepted: emailField.focusField()
            }
            AuthTextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                label: L.authEmail
                leadingGlyph: Icon.Mail
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: form.email
                errorText: form.errors.email || ""
                onEdited: (value) => form.email = value
                onAccepted: passwordField.focusField()
            }
            AuthTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                label: L.authPassword
                leadingGlyph: Icon.Lock
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                secret: true
                hidden: form.passwordHidden
                text: form.password
                errorText: form.errors.password || ""
                onEdited: (value) => form.password = value
                onToggleHidden: form.togglePassword()
                onAccepted: form.submit()
            }

            AuthFailureBanner {
                Layout.fillWidth: true
                text: form.failureText
            }

            AppButton {
                objectName: "signInButton"
                Layout.fillWidth: true
                text: L.authSignIn
                busy: form.busy
                enabled: !form.busy
                onClicked: form.submit()
            }
            AppButton {
                objectName: "registerButton"
                Layout.fillWidth: true
                variant: "outlined"
                text: L.authRegister
                enabled: !form.busy
                onClicked: screen.Navigation.push("/register")
            }
            AppButton {
                objectName: "serverSettingsButton"
                Layout.alignment: Qt.AlignHCenter
                variant: "text"
                iconGlyph: Icon.Settings
                text: form.serverShown ? L.authHideServerSettings : L.authServerSettings
                onClicked: form.toggleServer()
            }
        }
    }
}
