import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The body of a screen that is not a paged list but is read again the way the lists are: a
// column of its children that scrolls, pulled down past 72 (also when it fits the window), F5 or
// Ctrl+R calls `refreshAction`; the indicator stays while `refreshing`. `centred` sits a short
// content in the middle of the window.
//
//   RefreshablePage { anchors.fill: parent; refreshing: vm.refreshing; refreshAction: function() { vm.refresh() } ... }
Item {
    id: page
    default property alias content: column.data
    readonly property alias contentColumn: column
    readonly property alias flickable: flick
    property alias spacing: column.spacing
    property real horizontalMargin: Theme.space.l
    property real topMargin: Theme.space.l
    property real bottomMargin: Theme.space.l
    property bool centred: false
    // Called by a pull, F5 or Ctrl+R.
    property var refreshAction: null
    // Set by the owner while the new answer is awaited.
    property bool refreshing: false
    readonly property real pullThreshold: 72

    objectName: "refreshablePage"

    function refresh() {
        if (typeof refreshAction === "function")
            refreshAction()
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: page.visible && typeof page.refreshAction === "function"
        onActivated: page.refresh()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.centred ? Math.max(height, column.implicitHeight + page.topMargin + page.bottomMargin)
                                    : column.implicitHeight + page.topMargin + page.bottomMargin
        clip: true
        // Content no taller than the view would otherwise not move at all.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        onDraggingChanged: if (!dragging && verticalOvershoot < -page.pullThreshold) page.refresh()

        ColumnLayout {
            id: column
            width: flick.width - 2 * page.horizontalMargin
            x: page.horizontalMargin
            y: page.centred ? Math.max(page.topMargin, (flick.contentHeight - implicitHeight) / 2) : page.topMargin
            spacing: 0
        }
    }

    // Follows the pull and stays while the new answer is awaited.
    Rectangle {
        objectName: "pullIndicator"
        readonly property real overshoot: -flick.verticalOvershoot
        anchors.horizontalCenter: parent.horizontalCenter
        y: page.refreshing ? 16 : Math.min(overshoot, page.pullThreshold) - 40
        width: 40
        height: 40
        radius: 20
        visible: overshoot > 4 || page.refreshing
        color: Theme.surfaceContainerHigh
        Accessible.role: Accessible.Indicator
        Accessible.name: L.listSkeletonLabel
        AppBusyIndicator {
            anchors.centerIn: parent
            color: Theme.primary
        }
    }
}
