import QtQuick
import QtQuick.Controls
import Tavrin

ApplicationWindow {
    id: window
    title: L.appTitle
    width: 1280
    height: 800
    visible: true

    // Every screen comes from the router: the splash at "/" while the session is restored.
    RouterView {
        anchors.fill: parent
    }
}
