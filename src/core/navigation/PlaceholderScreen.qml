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

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: screen.route.screen || ""
            textFormat: Text.PlainText
            font: Theme.headlineMedium.font
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: screen.route.location || ""
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: Theme.primary
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: screen.argNames
            delegate: Text {
                required property string modelData
                readonly property var value: screen.args[modelData]
                Layout.fillWidth: true
                text: modelData + ": " + (value === null || value === undefined ? "\u2014" : "\u201C" + value + "\u201D")
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.onSurfaceVariant
                wrapMode: Text.WrapAnywhere
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: L.placeholderMessage
            textFormat: Text.PlainText
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            visible: screen.Navigation.canPop
            text: L.navigationBack
            onClicked: screen.Navigation.pop()
            Accessible.name: text
        }
    }
}
