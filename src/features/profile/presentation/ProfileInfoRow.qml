import QtQuick
import QtQuick.Layouts
import Tavrin

// An icon, a label and a value (server text, shown as plain text).
RowLayout {
    id: row
    property int icon: 0
    property string label
    property string value
    spacing: Theme.space.m

    AppIcon {
        icon: row.icon
        size: 20
        color: Theme.onSurfaceVariant
    }
    AppText {
        text: row.label
        textStyle: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
    AppText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: row.value
        textStyle: Theme.bodyMedium
        color: Theme.onSurface
        wrapMode: Text.WrapAnywhere
    }
}
