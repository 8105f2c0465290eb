import QtQuick
import Tavrin

// Keeps the keyboard focus in view: when Tab moves the focus to an item inside `flickable`, the
// flickable scrolls just far enough to show that item (with a margin), as a reader expects.
//
//   AppScrollPage { id: page; ... }
//   FocusInView { flickable: page }
Item {
    id: root
    property Flickable flickable: null
    property real margin: 16

    visible: false

    function reveal(item) {
        const f = root.flickable
        if (!f || !item || !f.visible)
            return
        let p = item
        while (p && p !== f.contentItem)
            p = p.parent
        if (!p)
            return
        const top = item.mapToItem(f.contentItem, 0, 0).y
        const bottom = top + item.height
        const maxY = Math.max(0, f.contentHeight - f.height)
        if (top - root.margin < f.contentY)
            f.contentY = Math.max(0, top - root.margin)
        else if (bottom + root.margin > f.contentY + f.height)
            f.contentY = Math.min(maxY, bottom + root.margin - f.height)
    }

    Connections {
        target: root.flickable ? root.flickable.Window.window : null
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            root.reveal(root.flickable.Window.window.activeFocusItem)
        }
    }
}
