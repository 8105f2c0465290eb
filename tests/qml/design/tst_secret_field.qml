import QtQuick
import QtTest
import Tavrin

// The kit's secret field: masked until its button shows what was typed, named for screen readers by
// its group, and giving nothing away: copy, cut and undo do nothing, and clearing leaves no history
// that could bring a secret back.
TestCase {
    id: testCase
    name: "SecretField"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component { id: secret; AppSecretField { width: 320; label: "API Key"; placeholderText: "Enter new key to change" } }

    function input(f) { return findChild(f, "appSecretFieldInput") }
    function reveal(f) { return findChild(f, "appSecretFieldReveal") }

    function test_masksAndNamesItsGroup() {
        var f = createTemporaryObject(secret, testCase)
        compare(f.Accessible.role, Accessible.Grouping)
        compare(f.Accessible.name, "API Key")
        compare(input(f).echoMode, TextInput.Password)
        verify(input(f).inputMethodHints & Qt.ImhSensitiveData)
        verify(input(f).inputMethodHints & Qt.ImhNoPredictiveText)
        verify(!reveal(f).visible)
        compare(f.text, "")
    }

    function test_theButtonShowsOnlyWhatWasTyped() {
        var f = createTemporaryObject(secret, testCase, { revealable: true })
        verify(reveal(f).visible)
        compare(reveal(f).tooltip, "Show")
        compare(reveal(f).iconGlyph, Icon.VisibilityOff)
        input(f).forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(f.text, "ab")
        compare(input(f).displayText, "\u2022\u2022")
        reveal(f).clicked()
        compare(input(f).echoMode, TextInput.Normal)
        compare(input(f).displayText, "ab")
        compare(reveal(f).tooltip, "Hide")
        compare(reveal(f).iconGlyph, Icon.Visibility)
        // Shown text is not selected by mouse: the desktop's selection clipboard would take it.
        verify(!input(f).selectByMouse)
        reveal(f).clicked()
        compare(input(f).echoMode, TextInput.Password)
    }

    function test_copyCutAndUndoDoNothing() {
        var f = createTemporaryObject(secret, testCase, { revealable: true })
        reveal(f).clicked()
        input(f).forceActiveFocus()
        keySequence("s")
        keySequence("k")
        input(f).selectAll()
        keySequence(StandardKey.Cut)
        compare(f.text, "sk")
        keySequence(StandardKey.Undo)
        compare(f.text, "sk")
        f.clear()
        compare(f.text, "")
        keySequence(StandardKey.Undo)
        compare(f.text, "")
        verify(!input(f).canUndo)
    }
}
