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

    // Once the page scrolls, the scroll bar (as wide as the margin while the pointer is over it) gets
    // a lane of its own beside the column, so it never lies over the right edge of the cards. Decided
    // after the layout pass that changed the column's height: a new width set within that pass lays
    // the column out again inside its own layout, which Qt 6.4's layouts do not survive.
    // (A timer of the page's own, not Qt.callLater: a call queued there still runs after the page
    // is gone, and reaches into its freed context.)
    property bool _roomForBar: false
    readonly property real _scrollBarRoom: _roomForBar ? Math.max(0, scrollBar.width + 8 - horizontalMargin) : 0
    onHeightChanged: measureLater.restart()

    Timer {
        id: measureLater
        interval: 0
        onTriggered: page._roomForBar = column.implicitHeight + page.topMargin + page.bottomMargin > page.height
    }

    contentWidth: width
    contentHeight: centred ? Math.max(height, column.implicitHeight + topMargin + bottomMargin)
                           : column.implicitHeight + topMargin + bottomMargin
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { id: scrollBar }

    // A control reached with Tab below or above the visible part is scrolled into view.
    FocusInView { flickable: page; margin: Theme.space.l }

    ColumnLayout {
        id: column
        width: Math.min(page.maximumContentWidth, page.width - 2 * page.horizontalMargin - page._scrollBarRoom)
        x: Math.min((page.width - width) / 2, page.width - page.horizontalMargin - page._scrollBarRoom - width)
        y: page.centred ? Math.max(page.topMargin, (page.contentHeight - implicitHeight) / 2) : page.topMargin
        spacing: 0
        onImplicitHeightChanged: measureLater.restart()
    }
}
