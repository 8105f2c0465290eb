import QtQuick
import QtQuick.Controls
import Tavrin

ApplicationWindow {
    id: window
    title: L.appTitle
    width: 1280
    height: 800
    visible: true

    Label {
        anchors.centerIn: parent
        text: L.appStarting
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
