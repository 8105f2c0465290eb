import QtQuick
import QtQuick.Controls
import Tavrin

// Pull-to-refresh over a scroller: pulling `target` down past 72 and letting go refreshes, and so do
// F5 and Ctrl+R. The indicator follows the pull and stays while `refreshing`. The target must let
// itself be dragged past its ends (`boundsBehavior: Flickable.DragOverBounds`, vertical flicking).
//
//   AppScrollPage { id: page; boundsBehavior: Flickable.DragOverBounds; flickableDirection: Flickable.VerticalFlick }
//   PullToRefresh { target: page; anchors.fill: page; refreshing: vm.loading; onRefresh: vm.refresh() }
Item {
    id: root
    property Flickable target: null
    property bool refreshing: false
    // F5 and Ctrl+R; off where the screen around it owns them (a pane beside a list).
    property bool shortcut: true
    readonly property real threshold: 72
    readonly property real overshoot: target && target.visible ? -target.verticalOvershoot : 0
    signal refresh()

    objectName: "pullToRefresh"

    Connections {
        target: root.target
        function onDraggingChanged() {
            if (!root.target.dragging && root.target.verticalOvershoot < -root.threshold)
                root.refresh()
        }
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: root.shortcut && root.visible && root.enabled
        onActivated: root.refresh()
    }

    Item {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.refreshing ? 16 : Math.min(root.overshoot, root.threshold) - 40
        width: 40
        height: 40
        visible: root.overshoot > 4 || (root.refreshing && root.overshoot > 0)
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.surfaceContainerHigh
            AppBusyIndicator {
                anchors.centerIn: parent
                color: Theme.primary
            }
        }
    }
}
