import QtQuick
import QtQuick.Controls
import Tavrin

// A paged list in its four states: placeholder rows while the first page loads, the error view with
// "Try again", the empty view, and the rows. Pull down (or F5 / Ctrl+R) refreshes; scrolling near the
// end asks for the next page once, and a placeholder row stands at the end while it loads.
Item {
    id: root
    // A PagedListModel (loading, hasValue, hasError, error, errorKind, hasMore, loadingMore, count).
    property var model: null
    // One row; it reads its roles as usual and sizes itself to `rowWidth`.
    property Component delegate: null
    // The view for a list without rows.
    property Component emptyView: null
    // F5 and Ctrl+R refresh; off where a screen refreshes the list with more (a list beside its detail).
    property bool refreshShortcut: true
    readonly property real rowWidth: Math.max(0, width - list.leftMargin - list.rightMargin)
    readonly property string state_: !model ? "loading"
                                     : model.hasError ? "error"
                                     : !model.hasValue ? "loading"
                                     : model.count === 0 ? "empty" : "rows"

    signal refresh()
    signal loadMore()

    objectName: "pagedListView"

    LoadMoreTrigger { id: trigger }

    function _refresh() {
        trigger.reset()
        root.refresh()
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onLoadingChanged() {
            if (root.model.loading && !root.model.loadingMore)
                trigger.reset()
        }
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: root.refreshShortcut && root.visible && root.model !== null
        onActivated: root._refresh()
    }

    ListSkeleton {
        objectName: "pagedListSkeleton"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.state_ === "loading"
        count: 5
        rowHeight: 88
    }

    ErrorView {
        id: errorState
        anchors.fill: parent
        visible: root.state_ === "error"
        errorKind: root.model ? root.model.errorKind : ""
        error: root.model ? root.model.error : ""
        retryAction: function() { root._refresh() }
        // A failed list can be pulled down to try again, like the rows and the empty list.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        onDraggingChanged: if (!dragging && verticalOvershoot < -pull.threshold) root._refresh()
    }

    // Empty: the empty view in a box at least as tall as the view, which can still be pulled.
    Flickable {
        id: emptyScroller
        objectName: "pagedListEmpty"
        anchors.fill: parent
        visible: root.state_ === "empty"
        contentWidth: width
        contentHeight: Math.max(height, emptyLoader.implicitHeight)
        clip: true
        // Content no taller than the view would otherwise not move at all.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        onDraggingChanged: if (!dragging && verticalOvershoot < -pull.threshold) root._refresh()
        Loader {
            id: emptyLoader
            width: emptyScroller.width
            height: emptyScroller.contentHeight
            active: root.state_ === "empty"
            sourceComponent: root.emptyView
        }
    }

    // A row reached with Tab outside the visible part is scrolled into view, so the focus is never hidden.
    FocusInView { flickable: list }

    ListView {
        id: list
        objectName: "pagedListRows"
        anchors.fill: parent
        visible: root.state_ === "rows"
        // Scrolled rows stay inside the list: whatever stands above it (tabs, a search field, the
        // app bar) stays visible and clickable.
        clip: true
        model: root.model
        delegate: root.delegate
        spacing: 12
        topMargin: 16
        bottomMargin: 16
        leftMargin: 16
        // Once the rows scroll, the scroll bar (as wide as the margin while the pointer is over it)
        // gets a lane of its own beside them, so it never lies over the cards' right edge. Decided
        // after the layout that changed the height, since a new margin lays the rows out again (by a
        // timer of the list's own: a call queued with Qt.callLater still runs after the list is gone).
        property bool roomForBar: false
        onContentHeightChanged: measureLater.restart()
        onHeightChanged: measureLater.restart()
        rightMargin: roomForBar ? scrollBar.width + 8 : 16

        Timer {
            id: measureLater
            interval: 0
            onTriggered: list.roomForBar = list.contentHeight + list.topMargin + list.bottomMargin > list.height
        }
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: false
        Accessible.role: Accessible.List
        ScrollBar.vertical: ScrollBar { id: scrollBar }

        footer: Item {
            width: root.rowWidth
            height: root.model && root.model.loadingMore ? 12 + 88 : 0
            visible: height > 0
            ListSkeleton {
                objectName: "pagedListFooter"
                y: 12 - 16
                x: -16
                width: parent.width + 32
                count: 1
                rowHeight: 88
            }
        }

        // Only the first rows animate in; later ones and appended pages just appear.
        populate: Transition {
            id: intro
            SequentialAnimation {
                PauseAnimation { duration: Motion.reducedMotion || intro.ViewTransition.index >= 6 ? 0 : Motion.entranceDelay(intro.ViewTransition.index) }
                NumberAnimation {
                    property: "opacity"
                    from: Motion.reducedMotion || intro.ViewTransition.index >= 6 ? 1 : 0
                    to: 1
                    duration: Motion.reducedMotion || intro.ViewTransition.index >= 6 ? 0 : 300
                    easing.type: Easing.OutCubic
                }
            }
        }

        onContentYChanged: {
            if (!root.model || root.state_ !== "rows")
                return
            const position = contentY - originY + topMargin
            const maxPosition = Math.max(0, contentHeight + topMargin + bottomMargin - height)
            // Laying out the first page puts the list at its top; that is no scrolling by the reader.
            if (position === 0 && !moving)
                return
            if (trigger.shouldLoadMore(position, maxPosition, root.model.count, root.model.hasMore, root.model.loadingMore))
                root.loadMore()
        }
        onDraggingChanged: if (!dragging && verticalOvershoot < -pull.threshold) root._refresh()
    }

    // The pull indicator: follows the pull and turns once it would refresh.
    Item {
        id: pull
        readonly property real threshold: 72
        readonly property real overshoot: list.visible ? -list.verticalOvershoot
                                          : emptyScroller.visible ? -emptyScroller.verticalOvershoot
                                          : errorState.visible ? -errorState.verticalOvershoot : 0
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        readonly property bool refreshing: root.model !== null && root.model.loading && root.model.hasValue
        y: refreshing ? 16 : Math.min(overshoot, threshold) - 40
        width: 40
        height: 40
        visible: overshoot > 4 || refreshing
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
