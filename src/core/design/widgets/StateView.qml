import QtQuick
import Tavrin

// One state of a screen or a block at a time. `phase`, which the view model decides, names the slot
// that shows: "loading", "error", "empty" or "content", and "start" where a screen has a state before
// anything was asked (the search before a query). A slot is any item: the view becomes its parent and
// shows it only in its phase, so a slot out of phase keeps what it holds (a scroll position) without
// being drawn. A slot lays itself out against its parent, the view (`anchors.fill: parent`, or
// `width: parent.width` for a block in a column, where the view takes the height of the slot shown).
// A phase without a slot shows nothing, and the view takes no room in a layout then. The phases
// are AsyncState's (`AsyncState::decide` in C++); QML outside the kit never compares them to pick
// what shows (the tree rule `qmlSwitchesStatesThroughStateView`).
//   StateView {
//       anchors.fill: parent
//       phase: tasks.phase
//       loading: ListSkeleton { anchors.left: parent.left; anchors.right: parent.right }
//       error: ErrorView { anchors.fill: parent; ... }
//       empty: ListEmptyView { anchors.fill: parent; ... }
//       content: ListView { anchors.fill: parent; ... }
//   }
Item {
    id: root
    property string phase: "loading"
    property Item start: null
    property Item loading: null
    property Item error: null
    property Item empty: null
    property Item content: null
    // The slot of the current phase; null when the screen gave none for it.
    readonly property Item shown: phase === "start" ? start
                                  : phase === "loading" ? loading
                                  : phase === "error" ? error
                                  : phase === "empty" ? empty
                                  : phase === "content" ? content : null

    objectName: "stateView"
    visible: shown !== null
    implicitWidth: shown ? shown.implicitWidth : 0
    implicitHeight: shown ? shown.implicitHeight : 0
    // The item each phase placed, so that a slot given anew hides the one it replaces.
    property var _placed: ({})

    onStartChanged: _place(start, "start")
    onLoadingChanged: _place(loading, "loading")
    onErrorChanged: _place(error, "error")
    onEmptyChanged: _place(empty, "empty")
    onContentChanged: _place(content, "content")
    Component.onCompleted: {
        _place(start, "start")
        _place(loading, "loading")
        _place(error, "error")
        _place(empty, "empty")
        _place(content, "content")
    }

    function _place(item, phase) {
        if (!_placed)
            _placed = {}
        const before = _placed[phase]
        if (before && before !== item)
            before.visible = false
        _placed[phase] = item
        if (!item)
            return
        item.parent = root
        item.visible = Qt.binding(function() { return root.phase === phase })
    }
}
