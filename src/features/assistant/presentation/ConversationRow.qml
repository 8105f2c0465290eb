import QtQuick
import QtQuick.Layouts
import Tavrin

// One row of the conversation list, by kind: a message, the proposal waiting for a decision, or the
// typing line of a running turn.
ColumnLayout {
    id: row
    required property string kind
    required property string role
    required property string body
    required property string activity
    required property bool hasActivity
    property bool busy: false
    signal approveRequested()
    signal rejectRequested()

    readonly property bool fromUser: kind === "message" && role === "user"
    spacing: Theme.space.xs

    AppText {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space.s
        horizontalAlignment: row.fromUser ? Text.AlignRight : Text.AlignLeft
        text: row.fromUser ? L.chatYou : L.chatTitle
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        Accessible.ignored: true
    }
    Rectangle {
        visible: row.kind !== "typing"
        Layout.alignment: row.fromUser ? Qt.AlignRight : Qt.AlignLeft
        Layout.maximumWidth: row.width * (row.fromUser ? 0.8 : 1)
        implicitWidth: bodyText.implicitWidth + 2 * Theme.space.m
        implicitHeight: bodyText.implicitHeight + 2 * Theme.space.s
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        radius: 16
        color: row.fromUser ? Theme.primaryContainer : "transparent"
        AppText {
            id: bodyText
            objectName: "chatMessageBody"
            anchors.fill: parent
            anchors.leftMargin: Theme.space.m
            anchors.rightMargin: Theme.space.m
            anchors.topMargin: Theme.space.s
            text: row.body
            textFormat: Text.PlainText
            textStyle: Theme.bodyLarge
            color: row.fromUser ? Theme.onPrimaryContainer : Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    AppBusyIndicator {
        objectName: "chatTyping"
        visible: row.kind === "typing"
        Layout.leftMargin: Theme.space.m
        Layout.topMargin: Theme.space.s
        Accessible.name: row.hasActivity ? row.activity : L.composerThinking
    }
    Item {
        Layout.preferredHeight: Theme.space.l
    }
}
