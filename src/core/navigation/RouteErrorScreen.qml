import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// What a location shows when its redirects did not come to an end.
Rectangle {
    id: screen
    property var route: ({})
    readonly property var args: route && route.args ? route.args : ({})

    color: Theme.background

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: L.routeErrorTitle
            textFormat: Text.PlainText
            font: Theme.headlineMedium.font
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: L.routeErrorMessage({ location: screen.args.location || "" })
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: (screen.args.redirects || []).join(" \u2192 ")
            textFormat: Text.PlainText
            font: Theme.bodySmall.font
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            text: L.routeBackToStart
            highlighted: true
            onClicked: screen.Navigation.go("/")
            Accessible.name: text
        }
    }
}
