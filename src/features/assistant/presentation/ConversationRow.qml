import QtQuick
import Tavrin

// One row of the conversation list, by kind: a message, the proposal waiting for a decision (the card
// follows the pending proposal and the busy flag itself), or the typing line of a running turn.
Loader {
    id: row
    required property string kind
    required property var message
    required property string activity
    required property bool hasActivity

    sourceComponent: kind === "confirmation" ? confirmation : kind === "typing" ? typing : messageView

    Component {
        id: messageView
        ChatMessageView { message: row.message }
    }
    Component {
        id: confirmation
        ConfirmationCard {}
    }
    Component {
        id: typing
        ChatTypingIndicator { activity: row.hasActivity ? row.activity : null }
    }
}
