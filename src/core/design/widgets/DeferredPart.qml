import QtQuick
import Tavrin

// A part of a page that lies below its first screenful on an ordinary window: made just after the
// window's next frame, so that the frame that first shows the page comes sooner, and there before
// anyone can scroll to it. Placed inside the window by the page's first layout (a tall window), it is
// made at once, for that frame. Outside a window it is made at once. Put it below other parts: it
// knows where it stands only once they have placed it.
//   DeferredPart { width: page.width; sourceComponent: Column { ... } }
Loader {
    id: root
    active: false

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
