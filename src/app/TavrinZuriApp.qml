import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    title: "TAVRIN Zazi"
    width: 1280
    height: 800
    visible: true

    Label {
        anchors.centerIn: parent
        text: "TAVRIN Zazi"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
