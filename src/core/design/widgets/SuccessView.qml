import QtQuick
import Tavrin

// A rare good-news state (nothing needs attention): compact, in the success colour, no buttons.
CenteredMessage {
    objectName: "successView"
    icon: Icon.CheckCircle
    color: Theme.success
    compact: true
}
