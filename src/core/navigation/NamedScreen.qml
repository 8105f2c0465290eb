import QtQuick
import Tavrin

// A screen found by its name in the module, as the router finds the screens of its routes, so that a
// frame holding other screens needs no change when one of them is added. The screen gets nothing from
// the frame; until it exists the placeholder stands in, handed a route that names the screen (tests
// find it by that name) and without a way back or a menu of its own: the frame's bar has both.
Loader {
    id: loader
    required property string screen
    readonly property bool found: Screens.exists(screen)

    objectName: "namedScreen:" + screen
    focus: true
    Component.onCompleted: {
        if (found)
            setSource(Screens.urlFor(screen))
        else
            setSource(Screens.placeholderUrl(), { route: { screen: screen, args: {} }, embedded: true })
    }
}
