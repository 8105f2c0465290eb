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
    // The keyboard starts in the first field, so a person can type at once.
    Component.onCompleted: Qt.callLater(() => (form.serverShown && serverSlot.item ? serverSlot.item : emailField).focusField())

    LoginViewModel { id: form }

    AppScrollPage {
        id: scroller
        anchors.fill: parent
        horizontalMargin: Theme.space.xxl
        topMargin: Theme.space.xxl
        bottomMargin: Theme.space.xxl
        maximumContentWidth: 420
        centred: true
        spacing: Theme.space.l

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            layout: LogoLayout.Lockup
            size: Math.min(240, scroller.contentColumn.width)
        }
        AppText {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.s
            text: L.authConnectTitle
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
        }

        // Made when first asked for: most starts never show it.
        Loader {
            id: serverSlot
            Layout.fillWidth: true
            active: form.serverShown
            visible: active
            sourceComponent: AuthTextField {
                objectName: "serverField"
                label: L.authServerAddress
                placeholderText: L.authServerHint
                leadingGlyph: Icon.Settings
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: form.server
                errorText: form.errors.server || ""
                onEdited: (value) => form.server = value
                onAccepted: emailField.focusField()
            }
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
