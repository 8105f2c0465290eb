import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
// Not used here: almost every screen lays out with it, and importing it with the window sets the
// module up while the window's files load, not when the first screen is made.
import QtQuick.Layouts
import Tavrin

// The root view: the window frame with its title, theme, language and text scale; screens come
// from the router.
ApplicationWindow {
    id: window
    title: L.appTitle
    width: 1280
    height: 800
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: Theme.background

    // The effective light/dark choice, the language in effect and the bounded text scale.
    property alias frame: appFrame
    AppFrameViewModel { id: appFrame }

    // The theme follows the frame; Theme blends its colours over 200 ms itself.
    Binding { target: Theme; property: "dark"; value: appFrame.dark }
    Binding { target: Theme; property: "textScale"; value: appFrame.textScale }

    Material.theme: appFrame.dark ? Material.Dark : Material.Light
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    Material.primary: Theme.primary
    Material.accent: Theme.primary

    // Every screen comes from the router: the splash at "/" while the session is restored.
    RouterView {
        anchors.fill: parent
    }
}
