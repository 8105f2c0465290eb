import QtQuick
import Tavrin

// The assistant's name above its replies and its typing line.
AppText {
    text: L.messageAssistantLabel
    textStyle: Theme.labelSmall
    color: Theme.onSurfaceVariant
}
