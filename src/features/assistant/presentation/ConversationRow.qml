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

    // Each kind's file loads with the first row of that kind (by name, not as a type of this file), so an
    // empty conversation, the usual first screen, loads none of them.
    source: kind === "confirmation" ? "ConfirmationCard.qml" : kind === "typing" ? "ChatTypingIndicator.qml"
                                                                                : "ChatMessageView.qml"

    Binding {
        target: row.item
        when: row.kind !== "confirmation" && row.kind !== "typing" && row.item !== null
        property: "message"
        value: row.message
    }
    Binding {
        target: row.item
        when: row.kind === "typing" && row.item !== null
        property: "activity"
        value: row.hasActivity ? row.activity : null
    }
}
