import QtQuick
import Tavrin

// A part of a page below its first screenful, made just after the window's next frame: the frame that
// first shows the page comes sooner, and the part is there before anyone can scroll to it. Outside a
// window it is made at once.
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

    Component.onCompleted: {
        if (root.Window.window)
            root._window = root.Window.window
        else
            root.active = true
    }
}
