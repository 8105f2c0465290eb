import QtQuick
import Tavrin

// Shows the router's top-level stack: pages beside the shell and the shell with its branches. Every
// layer stays alive while it is on the stack; only the top one is shown (and the one beneath while
// the top one arrives). Also turns the desktop's
// back gestures (Alt+Left, the mouse's back button, Esc) into the router's back request.
FocusScope {
    id: root
    focus: true

    readonly property Navigation navigation: nav
    // The item of the shown layer (a screen, or the shell).
    readonly property Item topItem: nav.revision, layers.count > 0 && layers.itemAt(layers.count - 1)
                                    ? layers.itemAt(layers.count - 1).item : null

    Navigation { id: nav }

    // The first layers of a run appear without an arrival; later ones arrive.
    property bool _settled: false
    Component.onCompleted: Qt.callLater(() => root._settled = true)
    // The top layer while it is being pushed in (the layer beneath follows it out).
    readonly property Item _arrivingTop: layers.count > 1 && !!layers.itemAt(layers.count - 1)
                                         && layers.itemAt(layers.count - 1).arrivingPushed
                                         ? layers.itemAt(layers.count - 1) : null

    // Popups take their own Esc (they hold the focus); then the shell's drawer, then the router:
    // a page, then a branch root. At the assistant's root nothing happens.
    function backRequest() {
        const shell = nav.shellOnTop ? topItem : null
        if (shell && shell.drawerOpen === true && typeof shell.closeDrawer === "function") {
            shell.closeDrawer()
            return true
        }
        if (nav.back())
            return true
        // A lone page opened first has nothing beneath it: back leads into the app.
        if (nav.leadsToShell) {
            nav.leaveToShell()
            return true
        }
        return false
    }

    Repeater {
        id: layers
        model: nav.layers
        delegate: PageLayer {
            id: layer
            required property int index
            required property string kind
            required property url screenUrl
            required property var route

            width: root.width
            height: root.height
            z: index
            onTop: index === layers.count - 1
            hasPageBeneath: index > 0
            beneathArrival: index === layers.count - 2 && !!root._arrivingTop
            coverProgress: beneathArrival ? root._arrivingTop.progress : 0

            Component.onCompleted: {
                if (kind === "shell")
                    show(screenUrl, { navigation: nav })
                else
                    show(screenUrl, { route: route })
                if (onTop && index > 0 && root._settled)
                    arrivePushed()
            }
            onRouteChanged: {
                if (item && kind !== "shell" && "route" in item)
                    item.route = route
                else if (kind !== "shell")
                    updatePendingRoute(route)
            }
        }
    }

    Keys.onPressed: (event) => {
        const altLeft = event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)
        if (altLeft || event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            backRequest()
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        z: 100000
        acceptedButtons: Qt.BackButton
        onClicked: root.backRequest()
    }
}
