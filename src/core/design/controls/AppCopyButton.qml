import QtQuick
import QtQuick.Controls
import Tavrin

// An icon button that puts `copyText` on the clipboard exactly as it stands (nothing trimmed). Its tooltip,
// "Copy", is also its name for screen readers.
//
//   AppCopyButton { copyText: step.text }
AppIconButton {
    id: root
    property string copyText: ""

    iconGlyph: Icon.Copy
    iconSize: 20
    tooltip: L.appCopyButton
    onClicked: clipboard.copy(root.copyText)

    ClipboardWriter { id: clipboard }
}
