import QtQuick
import QtQuick.Controls
import Tavrin

// Tabs without a divider line; labels in title small. Put AppTabButton items inside; each draws
// its own indicator, so the base style's highlight is left out.
TabBar {
    id: root
    spacing: 0
    implicitHeight: 48
    Accessible.role: Accessible.PageTabList

    contentItem: ListView {
        clip: true
        model: root.contentModel
        currentIndex: root.currentIndex
        spacing: root.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.SnapToItem
        highlightMoveDuration: 0
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 48
        preferredHighlightEnd: width - 48
    }
    background: Item {}
}
