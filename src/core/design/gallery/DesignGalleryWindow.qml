import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavrin

// The dev build's window for the component gallery ("--gallery"): every kit component, with the
// gallery's own switches for the theme and reduced motion.
ApplicationWindow {
    id: window
    title: "TAVRIN Zazi — components"
    width: 1280
    height: 900
    visible: true
    color: Theme.background

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    Material.primary: Theme.primary
    Material.accent: Theme.primary

    DesignGallery {
        anchors.fill: parent
        dark: Theme.dark
    }
}
