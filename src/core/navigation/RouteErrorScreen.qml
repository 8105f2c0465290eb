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
        spacing: Theme.space.m

        AppText {
            Layout.fillWidth: true
            text: L.routeErrorTitle
            textStyle: Theme.headlineMedium
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            text: L.routeErrorMessage({ location: screen.args.location || "" })
            textStyle: Theme.bodyLarge
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
        AppText {
            Layout.fillWidth: true
            text: (screen.args.redirects || []).join(" \u2192 ")
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
        AppButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space.m
            text: L.routeBackToStart
            variant: "filled"
            onClicked: screen.Navigation.go("/")
        }
    }
}
