import QtQuick
import QtQuick.Layouts
import Tavrin

// One field of the signed-out forms: its label above, the kit's text field, an optional help line
// and the error of the last check below. A secret field gets a trailing show/hide button.
ColumnLayout {
    id: root
    property alias text: input.text
    property alias label: input.label
    property alias placeholderText: input.placeholderText
    property alias inputMethodHints: input.inputMethodHints
    property alias leadingGlyph: input.leadingGlyph
    // The text style of what is typed, and extra letter spacing for codes.
    property var textStyle: Theme.bodyLarge
    property real letterSpacing: 0
    property alias input: input
    property string errorText: ""
    property string helpText: ""
    property int helpLines: 2
    // A secret field hides its text while `hidden` and offers the toggle.
    property bool secret: false
    property bool hidden: true

    signal edited(string text)
    signal accepted()
    signal toggleHidden()

    function focusField() { input.forceActiveFocus() }

    spacing: Theme.space.xs

    AppText {
        Layout.fillWidth: true
        visible: root.label.length > 0
        text: root.label
        textStyle: Theme.labelMedium
        color: root.errorText.length > 0 ? Theme.error : Theme.onSurfaceVariant
        Accessible.ignored: true
    }

    AppTextField {
        id: input
        Layout.fillWidth: true
        errorText: root.errorText
        font: Qt.font({family: root.textStyle.font.family, pixelSize: root.textStyle.font.pixelSize,
                       weight: root.textStyle.font.weight, hintingPreference: root.textStyle.font.hintingPreference,
                       letterSpacing: root.textStyle.font.letterSpacing + root.letterSpacing})
        echoMode: root.secret && root.hidden ? TextInput.Password : TextInput.Normal
        // The text stops short of the show/hide button by the button's own width.
        rightPadding: root.secret ? toggle.width : Theme.fieldPaddingX
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()

        // Only a secret field has the show/hide button; the others never make it.
        Loader {
            id: toggle
            active: root.secret
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: AppIconButton {
                iconGlyph: root.hidden ? Icon.Visibility : Icon.VisibilityOff
                tooltip: root.hidden ? L.authShowPassword : L.authHidePassword
                focusPolicy: Qt.NoFocus
                onClicked: root.toggleHidden()
            }
        }
    }

    AppText {
        Layout.fillWidth: true
        visible: root.helpText.length > 0 && root.errorText.length === 0
        text: root.helpText
        textStyle: Theme.bodySmall
        color: Theme.onSurfaceVariant
        maximumLineCount: root.helpLines
    }

    AppText {
        objectName: "fieldError"
        Layout.fillWidth: true
        visible: root.errorText.length > 0
        text: root.errorText
        textStyle: Theme.bodySmall
        color: Theme.error
    }
}
