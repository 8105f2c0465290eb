import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavrin

// Developer aid: the rows of the conversation in a window of their own, in the application's
// language (tools/screenshot --root=qrc:/Tavrin/features/assistant/presentation/ChatGalleryWindow.qml).
ApplicationWindow {
    id: window
    title: "TAVRIN Zazi — conversation rows"
    width: 400
    height: 2600
    visible: true
    color: Theme.background

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    Material.primary: Theme.primary
    Material.accent: Theme.primary

    ChatGallery {
        anchors.fill: parent
        dark: Theme.dark
    }
}
