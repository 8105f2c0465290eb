import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Stands in for a screen that is not built yet: says so in the user's words (the route's screen
// and arguments are internal names, kept for tests in `objectName` and `route`) and offers the
// way back.
Rectangle {
    id: screen
    property var route: ({})
    // Shown inside another screen's frame (a tab), whose bar already offers the menu and the way back.
    property bool embedded: false

    color: Theme.background
    objectName: route && route.screen ? route.screen : "PlaceholderScreen"

    // The small layout's way to the menu, as the screen frame offers it on finished screens. The
    // width takes part so that the lookup runs again when the shell changes layout (and so the
    // screen's parent).
    readonly property var shellScope: AppShellScope.scope
    readonly property bool canPop: parent && parent.hasPageBeneath !== undefined ? parent.hasPageBeneath
                                                                                  : Navigation.canPop
    // Opened first beside the shell, nothing is beneath: back leads into the app.
    readonly property bool leadsToShell: !canPop && !!parent && parent.hasPageBeneath === false
                                         && Navigation.leadsToShell

    AppIconButton {
        objectName: "menuButton"
        x: 4
        y: 4
        visible: !screen.embedded && !!screen.shellScope && !screen.canPop
        iconGlyph: Icon.Menu
        tooltip: L.shellMenu
        onClicked: screen.shellScope.open()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: Theme.space.m

        AppText {
            Layout.fillWidth: true
            text: L.placeholderMessage
            textStyle: Theme.bodyLarge
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppButton {
            Layout.alignment: Qt.AlignHCenter
            visible: !screen.embedded && (screen.canPop || screen.leadsToShell)
            text: L.navigationBack
            variant: "outlined"
            onClicked: screen.canPop ? screen.Navigation.pop() : screen.Navigation.leaveToShell()
        }
    }
}
