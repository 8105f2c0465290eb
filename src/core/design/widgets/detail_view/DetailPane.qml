import QtQuick
import QtQuick.Controls
import Tavrin

// The frame of one record's detail: the pane beside its list (`framed: false`, the default; the
// list's ListDetailLayout turns `refreshShortcut` off and calls `refresh()` on its own F5) or the
// record's own page (`framed: true`, with `title` and `subtitle` in the app bar and the body at the
// readable width). The view model decides `phase`; a StateView shows its slot: `loading` (a turning
// ring unless given), `error` (the error view of `state` with "Try again" unless given), `empty` and
// `content`, the scroller of the record's page. Pulling `pullTarget` (the content unless given; null
// for a pane that draws its own) down past 72 reads again, and so do F5 and Ctrl+R while the pane
// shows.
//   DetailPane {
//       objectName: "stockDetailView"; partName: "stockDetail"
//       phase: item.phase; state: item.state; refreshing: item.state.loading && item.state.hasValue
//       refreshAction: function() { item.refresh() }
//       StockDetailViewModel { id: item; itemCode: root.itemCode }
//       content: AppScrollPage { boundsBehavior: Flickable.DragOverBounds; flickableDirection: Flickable.VerticalFlick ... }
//   }
AppScreen {
    id: root
    // The StateView's phase, decided in C++: "loading", "error", "empty" or "content".
    property string phase: "loading"
    // The read's failure for the default error view: error and errorKind (an AsyncState).
    property var state: null
    // Reads the record again: a pull, F5 and Ctrl+R; a function, or null.
    property var refreshAction: null
    // The default error view's "Try again"; the refresh unless given.
    property var retryAction: function() { root.refresh() }
    // F5 and Ctrl+R read again while the pane shows.
    property bool refreshShortcut: true
    // A read runs behind what shows: the pull indicator stays while it does.
    property bool refreshing: false
    // Names the default views for tests and tools: "<partName>Loading", "<partName>Error".
    property string partName: "detailPane"
    property Item loading: null
    property Item error: null
    property Item empty: null
    property Flickable content: null
    property Flickable pullTarget: content
    // The slot shown now; null when the phase has none.
    readonly property alias shown: states.shown

    objectName: "detailPane"
    framed: false
    // Beside a list the pane fills its box and its page keeps its own width; a page of its own is
    // held at the readable width.
    fullWidth: !framed
    title: ""

    function refresh() {
        if (typeof refreshAction !== "function")
            return
        try {
            refreshAction()
        } catch (e) {
            console.warn("detail refresh failed:", e)
        }
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: root.refreshShortcut && root.visible
        onActivated: root.refresh()
    }

    StateView {
        id: states
        anchors.fill: parent
        phase: root.phase
        loading: root.loading ? root.loading : busyView
        error: root.error ? root.error : errorView
        empty: root.empty
        content: root.content
    }

    AppBusyIndicator {
        id: busyView
        objectName: root.partName + "Loading"
        anchors.centerIn: parent
        visible: false
        color: Theme.primary
    }

    ErrorView {
        id: errorView
        objectName: root.partName + "Error"
        anchors.fill: parent
        visible: false
        errorKind: root.state ? root.state.errorKind : ""
        error: root.state ? root.state.error : ""
        retryAction: root.retryAction
    }

    PullToRefresh {
        anchors.fill: states
        target: root.pullTarget
        shortcut: false
        refreshing: root.refreshing
        onRefresh: root.refresh()
    }
}
