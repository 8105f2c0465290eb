import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The assistant at "/chat": the open conversation with the composer below it and, on a window of at
// least 1024 by 600, the saved conversations beside it. The view scrolls by itself only when a turn
// has ended after a send and when a conversation is opened from the pane.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})
    readonly property bool wide: Window.width >= 1024 && Window.height >= 600

    objectName: "ChatScreen"
    title: L.chatTitle
    subtitle: conversationModel.remote ? "" : L.chatLocalSubtitle
    fullWidth: wide

    ChatViewModel {
        id: conversationModel
        onTurnEnded: conversation.scrollToEnd()
    }
    SpeechDictation { id: speech }

    function send(text) { conversationModel.send(text) }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Made only while the window is wide enough to show it.
        Loader {
            active: screen.wide
            visible: screen.wide
            Layout.preferredWidth: 380
            Layout.fillHeight: true
            sourceComponent: ChatThreadPane {
                objectName: "chatThreadPane"
                onOpened: conversation.scrollToEnd()
            }
        }
        Rectangle {
            visible: screen.wide
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.divider
            Accessible.ignored: true
        }
        ChatConversation {
            id: conversation
            Layout.fillWidth: true
            Layout.fillHeight: true
            chat: conversationModel
            dictation: speech
            onSendRequested: text => screen.send(text)
        }
    }
}
