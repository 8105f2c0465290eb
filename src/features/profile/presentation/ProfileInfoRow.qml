import QtQuick
import Tavrin

// An icon, a label and a value (server text, shown as plain text) at the end edge, wrapping when it
// does not fit beside the label. Placed by anchors, not a layout: the value's height depends on the
// width it gets, and a layout that measured it before the width came left rows over each other.
Item {
    id: row
    property int icon: 0
    property string label
    property string value

    implicitHeight: Math.max(glyph.height, labelText.implicitHeight, valueText.implicitHeight)
    implicitWidth: glyph.width + labelText.implicitWidth + valueText.implicitWidth + 2 * Theme.space.m

    AppIcon {
        id: glyph
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: row.icon
        size: 20
        color: Theme.onSurfaceVariant
    }
    AppText {
        id: labelText
        anchors.left: glyph.right
        anchors.leftMargin: Theme.space.m
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width * 0.5)
        text: row.label
        textStyle: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
    AppText {
        id: valueText
        objectName: "profileValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(implicitWidth, row.width - labelText.x - labelText.width - Theme.space.m))
        horizontalAlignment: Text.AlignRight
        text: row.value
        textStyle: Theme.bodyMedium
        color: Theme.onSurface
        wrapMode: Text.WrapAnywhere
    }
}
