import QtQuick
import QtQuick.Layouts
import Tavrin

// A field of a step card: its label above the kit's text field, with an optional hint and icon.
// `edited` reports what the user typed; `text` sets the field.
ColumnLayout {
    id: root
    property alias text: input.text
    property alias label: input.label
    property alias placeholderText: input.placeholderText
    property alias leadingGlyph: input.leadingGlyph
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    signal edited(string text)
    signal accepted()
    spacing: Theme.space.xs

    AppText {
        Layout.fillWidth: true
        text: root.label
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        Accessible.ignored: true
    }
    AppTextField {
        id: input
        Layout.fillWidth: true
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
    }
}
