import QtQuick
import QtQuick.Layouts
import Tavrin

// One line of a detail pane's header or card: a small icon and a text, both in the error colour with
// `danger` (a date that has passed). A long text wraps and the icon stays by its first line. Heard as
// its text.
//   IconTextRow { Layout.fillWidth: true; icon: Icon.Schedule; text: order.deliveryDate; danger: order.deliveryLate }
RowLayout {
    id: root
    property int icon
    property string text
    property bool danger: false
    readonly property color tint: danger ? Theme.error : Theme.onSurfaceVariant

    objectName: "iconTextRow"
    spacing: Theme.space.s
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    AppIcon {
        Layout.alignment: Qt.AlignTop
        // Centred on the first line of the text.
        Layout.topMargin: Math.max(0, (Theme.bodyMedium.lineHeight - size) / 2)
        icon: root.icon
        size: 14
        color: root.tint
    }
    AppText {
        Layout.fillWidth: true
        text: root.text
        textStyle: Theme.bodyMedium
        color: root.tint
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
