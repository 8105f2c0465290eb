import QtQuick
import QtQuick.Controls
import Tavrin

// What the window shows before the first screen of the router.
Item {
    id: page

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 480)
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L.appTitle
            color: Theme.onSurface
            font: Theme.headlineMedium.font
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: page.visible
            Accessible.name: L.appStarting
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L.appStarting
            color: Theme.onSurfaceVariant
            font: Theme.bodyLarge.font
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
