import QtQuick
import QtQuick.Controls
import Tavrin

// Developer aid (not reachable from the product): the rows of the conversation in the theme chosen by
// `dark`. Loaded by qml_grab and the design gallery.
Rectangle {
    id: root
    property bool dark: false
    property bool showPopups: false

    color: Theme.background
    onDarkChanged: Theme.dark = dark
    Component.onCompleted: {
        Theme.dark = dark
        Motion.reducedMotion = true
    }

    Flickable {
        clip: true
        anchors.fill: parent
        contentHeight: samples.height + 2 * Theme.space.l
        ScrollBar.vertical: ScrollBar { }
        ChatSamples {
            id: samples
            x: Theme.space.l
            y: Theme.space.l
            width: Math.min(root.width - 2 * Theme.space.l, 720)
        }
    }
}
