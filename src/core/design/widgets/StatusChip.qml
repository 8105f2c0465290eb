import QtQuick
import Tavrin

// A status pill: the tone's glyph and the label in the tone's colour on a 12 % tint of it. Read as
// one node, "Status: " and the label; a chip that shows something other than a status (a position, a
// unit) sets `announcesStatus: false` and is read as its label alone.
Rectangle {
    id: root
    property string label
    property var intent: "neutral"
    property bool hideIcon: false
    property bool announcesStatus: true

    readonly property color tone: Theme.status[intent] !== undefined ? Theme.status[intent] : Theme.neutral

    KitRules { id: rules }

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 4
    radius: 8
    color: Theme.alpha(tone, 0.12)

    Accessible.role: Accessible.StaticText
    Accessible.name: root.announcesStatus ? L.statusChipAccessibleName({label: root.label}) : root.label

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIcon {
            objectName: "statusChipIcon"
            visible: !root.hideIcon
            icon: rules.statusGlyph(root.intent)
            size: 14
            color: root.tone
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            objectName: "statusChipLabel"
            text: root.label
            textStyle: { const s = Theme.labelSmall; s.weight = 600; return s }
            color: root.tone
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
}
