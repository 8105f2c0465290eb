import QtQuick
import QtQuick.Layouts
import Tavrin

// One fact of an order's card: a small glyph and a semi-bold text; with an intent both take that
// tone's status colour (a late date in the danger colour).
//   OrderFieldRow { Layout.fillWidth: true; icon: Icon.Schedule; text: vm.dueDateRow; intent: vm.late ? "danger" : "" }
RowLayout {
    id: field
    property int icon
    property string text
    // "" for none, else a StatusIntent name.
    property string intent: ""
    readonly property bool toned: intent.length > 0 && Theme.status[intent] !== undefined

    spacing: Theme.space.s
    Accessible.role: Accessible.StaticText
    Accessible.name: field.text
    AppIcon {
        Layout.alignment: Qt.AlignTop
        icon: field.icon
        size: 16
        color: field.toned ? Theme.status[field.intent] : Theme.onSurfaceVariant
        Accessible.ignored: true
    }
    AppText {
        Layout.fillWidth: true
        text: field.text
        textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
        color: field.toned ? Theme.status[field.intent] : Theme.onSurface
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
