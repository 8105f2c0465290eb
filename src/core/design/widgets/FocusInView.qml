import QtQuick
import Tavrin

// Keeps the keyboard focus in view: when Tab moves the focus to an item inside `flickable`, the
// flickable scrolls just far enough to show that item (with a margin), as a reader expects.
//
// AppScrollPage, PagedListView and DetailScaffold carry one already; another scrolling view adds its own:
//   FocusInView { flickable: myFlickable }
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
        // A list's content can start above zero (originY) and keep margins at its ends.
        const least = f.originY - f.topMargin
        const most = Math.max(least, f.originY + f.contentHeight + f.bottomMargin - f.height)
        if (top - root.margin < f.contentY)
            f.contentY = Math.max(least, top - root.margin)
        else if (bottom + root.margin > f.contentY + f.height)
            f.contentY = Math.min(most, bottom + root.margin - f.height)
    }

    Connections {
        target: root.flickable ? root.flickable.Window.window : null
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            root.reveal(root.flickable.Window.window.activeFocusItem)
        }
    }
}
