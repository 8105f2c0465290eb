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

    // A control reached with Tab below or above the visible part is scrolled into view.
    FocusInView { flickable: page; margin: Theme.space.l }

    ColumnLayout {
        id: column
        width: Math.min(page.maximumContentWidth, page.width - 2 * page.horizontalMargin)
        x: (page.width - width) / 2
        y: page.centred ? Math.max(page.topMargin, (page.contentHeight - implicitHeight) / 2) : page.topMargin
        spacing: 0
    }
}
