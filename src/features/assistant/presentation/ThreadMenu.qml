import QtQuick
import Tavrin

// A saved conversation's menu: "Rename" and "Delete". Made from its file when opened (by name, so the
// file loads at the first opening, not with the chat) and gone when closed.
AppMenu {
    id: menu
    // The start of the items' object names: "thread" names them "threadRename" and "threadDelete".
    property string names: "thread"
    signal renameRequested()
    signal deleteRequested()

    onClosed: destroy()

    AppMenuItem {
        objectName: menu.names + "Rename"
        text: L.threadRename
        iconGlyph: Icon.Edit
        onTriggered: menu.renameRequested()
    }
    AppMenuItem {
        objectName: menu.names + "Delete"
        text: L.threadDelete
        iconGlyph: Icon.Delete
        destructive: true
        onTriggered: menu.deleteRequested()
    }
}
