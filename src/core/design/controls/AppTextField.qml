import QtQuick
import QtQuick.Controls
import Tavrin

// The text field of the kit: filled, outlined (1 px at rest, 2 px in the primary colour when focused).
// `label` names the field for screen readers and shows above it; `errorText` marks it invalid.
TextField {
    id: root
    property string label: ""
    property string errorText: ""
    property int leadingGlyph: 0
    readonly property bool hasError: errorText.length > 0

    implicitHeight: Math.max(48, contentHeight + topPadding + bottomPadding)
    leftPadding: Theme.fieldPaddingX + (leadingGlyph !== 0 ? 32 : 0)
    rightPadding: Theme.fieldPaddingX
    topPadding: Theme.fieldPaddingY
    bottomPadding: Theme.fieldPaddingY
    font: Theme.bodyLarge.font
    color: Theme.onSurface
    placeholderTextColor: Theme.onSurfaceVariant
    selectionColor: Theme.alpha(Theme.primary, 0.3)
    selectedTextColor: Theme.onSurface
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    // The base style's mask is a large disc; a bullet stands as high as the letters it hides.
    passwordCharacter: "\u2022"

    // The caret stands just before its position rather than on it, so in an empty field it does not
    // cover the placeholder's first letter. It blinks as the base style's does.
    cursorDelegate: Item {
        id: caret
        width: 0
        visible: root.activeFocus && !root.readOnly && root.selectionStart === root.selectionEnd
        Rectangle {
            id: caretBar
            x: root.length === 0 ? -width : -width / 2
            width: 2
            height: parent.height
            color: Theme.primary
        }
        Connections {
            target: root
            function onCursorPositionChanged() {
                caretBar.opacity = 1
                blink.restart()
            }
        }
        Timer {
            id: blink
            running: caret.visible && interval > 0
            repeat: true
            interval: Qt.styleHints.cursorFlashTime / 2
            onTriggered: caretBar.opacity = caretBar.opacity > 0 ? 0 : 1
            onRunningChanged: caretBar.opacity = 1
        }
    }

    Accessible.role: Accessible.EditableText
    Accessible.name: label.length > 0 ? label : placeholderText
    Accessible.description: hasError ? errorText : placeholderText

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: root.activeFocus || root.hasError ? Theme.fieldFocusedBorderWidth : Theme.fieldBorderWidth
        border.color: root.hasError ? Theme.error : root.activeFocus ? Theme.primary
                                    : root.enabled ? Theme.fieldBorder : Theme.alpha(Theme.onSurface, 0.12)
        FocusRing {
            shown: root.activeFocus && (root.focusReason === Qt.TabFocusReason || root.focusReason === Qt.BacktabFocusReason)
            shapeRadius: Theme.fieldRadius
        }
        AppIcon {
            visible: root.leadingGlyph !== 0
            icon: root.leadingGlyph
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onSurfaceVariant
        }
    }
}
