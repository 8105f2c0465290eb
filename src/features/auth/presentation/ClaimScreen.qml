import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The first-run form of a new server at "/claim": launch code, company and owner, system language.
// A successful claim signs the owner in and the router leaves this screen by itself.
Rectangle {
    id: screen
    property var route: ({})
    readonly property string server: route && route.args && route.args.server ? String(route.args.server) : ""
    objectName: "ClaimScreen"
    color: Theme.background
    // The keyboard starts in the first field, so a person can type at once.
    Component.onCompleted: Qt.callLater(() => serverField.focusField())

    ClaimViewModel {
        id: form
        initialServer: screen.server
    }

    // The app bar: back to the sign-in screen and the title.
    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        color: Theme.background
        z: 1
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.space.xs
            anchors.rightMargin: Theme.space.l
            spacing: Theme.space.xs
            AppIconButton {
                iconGlyph: Icon.ArrowBack
                mirroredIcon: true
                tooltip: L.navigationBack
                // Esc and Alt+Left go back too; the first tab stop belongs to the form.
                focusPolicy: Qt.NoFocus
                onClicked: screen.Navigation.canPop ? screen.Navigation.pop() : screen.Navigation.go("/login")
            }
            AppText {
                Layout.fillWidth: true
                text: L.claimTitle
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
            }
        }
    }

    AppScrollPage {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        horizontalMargin: Theme.space.xxl
        topMargin: Theme.space.xxl
        bottomMargin: Theme.space.xxl
        maximumContentWidth: 460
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
            text: L.claimSubtitle
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
        }

        AuthTextField {
            id: serverField
            Layout.fillWidth: true
            label: L.authServerAddress
            placeholderText: L.authServerHint
            leadingGlyph: Icon.Settings
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            text: form.server
            errorText: form.errors.server || ""
            onEdited: (value) => form.server = value
            onAccepted: codeField.focusField()
        }
        AuthTextField {
            id: codeField
            Layout.fillWidth: true
            label: L.claimLaunchCode
            placeholderText: L.claimLaunchCodeHint
            helpText: L.claimLaunchCodeHelp
            leadingGlyph: Icon.Lock
            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
            textStyle: Theme.titleMedium
            letterSpacing: 1.5
            text: form.code
            errorText: form.errors.code || ""
            onEdited: (value) => form.code = value
            onAccepted: companyField.focusField()
        }
        AuthTextField {
            id: companyField
            Layout.fillWidth: true
            label: L.claimCompanyName
            leadingGlyph: Icon.Apartment
            inputMethodHints: Qt.ImhNone
            text: form.company
            errorText: form.errors.company || ""
            onEdited: (value) => form.company = value
            onAccepted: nameField.focusField()
        }
        AuthTextField {
            id: nameField
            Layout.fillWidth: true
            label: L.claimOwnerName
            leadingGlyph: Icon.AccountCircle
            text: form.ownerName
            errorText: form.errors.ownerName || ""
            onEdited: (value) => form.ownerName = value
            onAccepted: emailField.focusField()
        }
        AuthTextField {
            id: emailField
            Layout.fillWidth: true
            label: L.claimOwnerEmail
            leadingGlyph: Icon.Mail
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            text: form.ownerEmail
            errorText: form.errors.ownerEmail || ""
            onEdited: (value) => form.ownerEmail = value
            onAccepted: passwordField.focusField()
        }
        AuthTextField {
            id: passwordField
            Layout.fillWidth: true
            label: L.claimOwnerPassword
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
            label: L.claimConfirmPassword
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

        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            text: L.claimSystemLanguage
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
        }
        AppSegmentedButton {
            id: languages
            Layout.topMargin: -Theme.space.m
            model: form.languages.map(choice => choice.label)
            currentIndex: form.languages.findIndex(choice => choice.value === form.language)
            onActivated: (index) => form.language = form.languages[index].value
        }

        AuthFailureBanner {
            Layout.fillWidth: true
            text: form.failureText
        }

        AppButton {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.l
            text: L.claimCreateCompany
            busy: form.busy
            enabled: !form.busy
            onClicked: form.submit()
        }
    }
}
