import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The body of a screen that scrolls: a column of its children between the page's margins, at most
// `maximumContentWidth` wide and centred, stopping at its ends. A form (`centred: true`) sits in the
// middle of a tall window and scrolls from its top margin on a low one.
//
//   AppScrollPage { anchors.fill: parent; spacing: Theme.space.s; SectionLabel {...} AppCard {...} }
Flickable {
    id: page
    default property alias content: column.data
    // The column the children are laid out in (its width is the width they may take).
    readonly property alias contentColumn: column
    property alias spacing: column.spacing
    property real horizontalMargin: Theme.space.l
    property real topMargin: Theme.space.l
    property real bottomMargin: Theme.space.l
    property real maximumContentWidth: Infinity
    property bool centred: false

    contentWidth: width
    contentHeight: centred ? Math.max(height, column.implicitHeight + topMargin + bottomMargin)
                           : column.implicitHeight + topMargin + bottomMargin
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    // A control reached with Tab below or above the visible part is scrolled into view, with a margin.
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page._reveal(page.Window.window.activeFocusItem) }
    }
    function _reveal(item) {
        if (!item || !page.visible)
            return
        let p = item.parent
        while (p && p !== column)
            p = p.parent
        if (p !== column)
            return
        const top = item.mapToItem(page.contentItem, 0, 0).y
        const bottom = top + item.height
        const margin = Theme.space.l
        const maxY = Math.max(0, page.contentHeight - page.height)
        if (top - margin < page.contentY)
            page.contentY = Math.max(0, top - margin)
        else if (bottom + margin > page.contentY + page.height)
            page.contentY = Math.min(maxY, bottom + margin - page.height)
    }

    ColumnLayout {
        id: column
        width: Math.min(page.maximumContentWidth, page.width - 2 * page.horizontalMargin)
        x: (page.width - width) / 2
        y: page.centred ? Math.max(page.topMargin, (page.contentHeight - implicitHeight) / 2) : page.topMargin
        spacing: 0
    }
}
