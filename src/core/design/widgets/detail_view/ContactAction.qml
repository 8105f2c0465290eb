import QtQuick
import Tavrin

// A contact button of a detail page (call, write, open the site): outlined, glyph before label.
AppButton {
    property alias label: contact.text
    id: contact
    objectName: "contactAction"
    variant: "outlined"
    iconSize: 20
}
