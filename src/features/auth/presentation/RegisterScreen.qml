import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The company registration screen at "/register": registers a company with its owner and signs the
// owner in; the router then moves on to the assistant.
Rectangle {
    id: screen
    property var route: ({})
    objectName: "RegisterScreen"
    color: Theme.background
    // The keyboard starts in the first field, so a person can type at once.
    Component.onCompleted: Qt.callLater(() => (form.serverShown ? serverField : companyField).focusField())

    RegisterViewModel { id: form }

    AppScrollPage {
        id: scroller
        anchors.fill: parent
        horizontalMargin: Theme.space.xxl
        // With the server field shown the whole form still fits a window 800 high.
        // The logo's and the text buttons' own space around them stands in for the page's margin.
        topMargin: Theme.space.s
        bottomMargin: Theme.space.s
        maximumContentWidth: 420
        centred: true
        spacing: Theme.space.m

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            layout: LogoLayout.Lockup
            size: Math.min(220, scroller.contentColumn.width)
        }
        AppText {
            Layout.fillWidth: true
            text: L.registerSubtitle
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
        }

        AuthTextField {
            id: serverField
            Layout.fillWidth: true
            visible: form.serverShown
            label: L.authServerAddress
            placeholderText: L.authServerHint
            leadingGlyph: Icon.Settings
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            text: form.server
            errorText: form.errors.server || ""
            onEdited: (value) => form.server = value
            onAccepted: companyField.focusField()
        }
        AuthTextField {
            id: companyField
            Layout.fillWidth: true
            label: L.registerCompanyName
            placeholderText: L.registerCompanyHint
            leadingGlyph: Icon.Apartment
            text: form.company
            errorText: form.errors.company || ""
            onEdited: (value) => form.company = value
            onAccepted: nameField.focusField()
        }
        AuthTextField {
            id: nameField
            Layout.fillWidth: true
            label: L.registerYourName
            placeholderText: L.registerYourNameHint
            leadingGlyph: Icon.AccountCircle
            text: form.ownerName
            errorText: form.errors.ownerName || ""
            onEdited: (value) => form.ownerName = value
            onAccepted: emailField.focusField()
        }
        AuthTextField {
            id: emailField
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
            onAccepted: confirmationField.focusField()
        }
        AuthTextField {
            id: confirmationField
            Layout.fillWidth: true
            label: L.registerConfirmPassword
            leadingGlyph: Icon.Lock
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            secret: true
            hidden: form.confirmationHidden
            text: form.confirmation
            errorText: form.errors.confirmation || ""
            onEdited: (value) => form.confirmation = value
            onToggleHidden: form.toggleConfirmation()
            onAccepted: form.submit()
        }

        AuthFailureBanner {
            Layout.fillWidth: true
            text: form.failureText
        }

        AppButton {
            Layout.fillWidth: true
            text: L.authRegister
            busy: form.busy
            enabled: !form.busy
            onClicked: form.submit()
        }
        // The two text buttons stand as one group: their own height already spaces them.
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            AppButton {
                Layout.alignment: Qt.AlignHCenter
                variant: "text"
                text: L.registerAlreadyHaveAccount
                enabled: !form.busy
                onClicked: form.backToSignIn()
            }
            AppButton {
                Layout.alignment: Qt.AlignHCenter
                variant: "text"
                iconGlyph: Icon.Settings
                text: form.serverShown ? L.authHideServerSettings : L.authServerSettings
                onClicked: form.toggleServer()
            }
        }
    }
}
