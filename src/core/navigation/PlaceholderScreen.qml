import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Stands in for a screen that is not built yet: shows which screen the route asked for, the location
// and the arguments the route hands it.
Rectangle {
    id: screen
    property var route: ({})
    readonly property var args: route && route.args ? route.args : ({})
    readonly property var argNames: Object.keys(args).sort()

    color: Theme.background
    objectName: route && route.screen ? route.screen : "PlaceholderScreen"

    // The small layout's way to the menu, as the screen frame offers it on finished screens. The
    // width takes part so that the lookup runs again when the shell changes layout (and so the
    // screen's parent).
    readonly property var shellScope: AppShellScope.scope
    readonly property bool canPop: parent && parent.hasPageBeneath !== undefined ? parent.hasPageBeneath
                                                                                  : Navigation.canPop

    AppIconButton {
        objectName: "menuButton"
        x: 4
        y: 4
        visible: !!screen.shellScope && !screen.canPop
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
            text: screen.route.screen || ""
            textStyle: Theme.headlineMedium
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            text: screen.route.location || ""
            textStyle: Theme.bodyLarge
            color: Theme.primary
            wrapMode: Text.WrapAnywhere
        }
        Repeater {
            model: screen.argNames
            delegate: AppText {
                required property string modelData
                readonly property var value: screen.args[modelData]
                Layout.fillWidth: true
                text: modelData + ": " + (value === null || value === undefined ? "\u2014" : "\u201C" + value + "\u201D")
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
            }
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.m
            text: L.placeholderMessage
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        AppButton {
            visible: screen.canPop
            text: L.navigationBack
            variant: "outlined"
            onClicked: screen.Navigation.pop()
        }
    }
}
