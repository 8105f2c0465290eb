import QtQuick
import Tavrin

// A part of a page that lies below its first screenful on an ordinary window: made just after the
// window's next frame, so that the frame that first shows the page comes sooner, and there before
// anyone can scroll to it. Placed inside the window by the layout of that frame (a tall window), it is
// made within that layout, for the frame. Outside a window it is made at once. Put it in a positioner
// below parts that learn their size as the page completes (a state view, a layout): the positioner places
// it again in the frame's layout pass, where it learns where it stands; its places until then are
// provisional.
//   DeferredPart { width: page.width; sourceComponent: Column { ... } }
Loader {
    id: root
    active: false
    // A pixel high until made: positioners leave out an item of no height, and it would not learn where
    // it stands.
    height: item ? item.implicitHeight : 1

    property var _window: null
    Connections {
        target: root._window
        function onFrameSwapped() {
            root._window = null
            later.start()
        }
    }
    // Its own timer, not a queued call: that would still run after the page is gone.
    Timer {
        id: later
        interval: 0
        onTriggered: root.active = true
    }

    // Where it stands is known from the layout of the frame on: the places given while the page is made
    // are provisional (a layout above it learns its size in that pass).
    onYChanged: {
        if (!active && _window && mapToItem(null, 0, 0).y < _window.height) {
            _window = null
            active = true
        }
    }

    Component.onCompleted: {
        if (root.Window.window)
            root._window = root.Window.window
        else
            root.active = true
    }
}
