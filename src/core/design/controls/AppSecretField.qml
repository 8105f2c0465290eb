import QtQuick
import QtQuick.Controls
import Tavrin

// The kit's field for a secret (a key, a token, a webhook secret): masked, with an optional button
// that shows what was typed here and hides it again (`revealable`, hidden at start). It never gives
// a secret away: no copy, cut or undo, no selection by mouse while shown (the desktop's selection
// clipboard would take it), input hints that keep keyboards from learning it. Qt 6.4 gives a
// password field no accessible name, so the field's group carries `label`.
//
// Fill `text` only with what the person typed on this screen; a secret the server holds is never
// shown, so the field starts empty and `clear()` empties it after a save.
//
//   AppSecretField { id: token; label: L.integrationsApiToken; placeholderText: hint; revealable: true }
//   viewModel.save(token.text); ... token.clear()
FocusScope {
    id: root
    property string label: ""
    property alias placeholderText: field.placeholderText
    property alias text: field.text
    property bool revealable: false
    property int leadingGlyph: 0
    // Whether the typed text shows; only the button turns it on.
    readonly property bool shown: _shown
    property bool _shown: false
    signal textEdited()

    // Empties the field and its editing history (so no undo brings a secret back).
    function clear() {
        field.text = ""
    }

    objectName: "appSecretField"
    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    AppTextField {
        id: field
        objectName: "appSecretFieldInput"
        width: root.width
        height: root.height
        focus: true
        leadingGlyph: root.leadingGlyph
        rightPadding: Theme.fieldPaddingX + (root.revealable ? revealButton.width : 0)
        echoMode: root._shown ? TextInput.Normal : TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                          | (root._shown ? 0 : Qt.ImhHiddenText)
        selectByMouse: !root._shown
        persistentSelection: false
        onTextEdited: root.textEdited()

        function _refused(event) {
            return event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut)
                || event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)
        }
        Keys.onShortcutOverride: (event) => { if (_refused(event)) event.accepted = true }
        Keys.onPressed: (event) => { if (_refused(event)) event.accepted = true }
    }

    AppIconButton {
        id: revealButton
        objectName: "appSecretFieldReveal"
        visible: root.revealable
        anchors.right: parent.right
        anchors.rightMargin: Theme.space.xs
        anchors.verticalCenter: parent.verticalCenter
        iconGlyph: root._shown ? Icon.Visibility : Icon.VisibilityOff
        iconSize: 20
        tooltip: root._shown ? L.secretFieldHide : L.secretFieldShow
        onClicked: root._shown = !root._shown
    }
}
