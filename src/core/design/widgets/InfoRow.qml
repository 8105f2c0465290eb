import QtQuick
import QtQuick.Layouts
import Tavrin

// A labelled value: icon, label filling the row, and the value at the end (it wraps when long).
RowLayout {
    id: root
    property int icon: 0
    property string label
    property string value
    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    AppIcon {
        Layout.alignment: Qt.AlignTop
        icon: root.icon
        size: 20
        color: Theme.outline
    }
    AppText {
        objectName: "infoRowLabel"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.label
        textStyle: Theme.bodyMedium
        color: Theme.onSurface
        Accessible.ignored: true
    }
    AppText {
        objectName: "infoRowValue"
        Layout.alignment: Qt.AlignTop | Qt.AlignRight
        Layout.maximumWidth: root.width * 0.6
        text: root.value
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        Accessible.ignored: true
    }
}
