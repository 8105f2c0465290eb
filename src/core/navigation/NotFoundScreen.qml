import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// What a location that matches no route shows.
Rectangle {
    id: screen
    property var route: ({})
    readonly property string location: route && route.args ? route.args.location || "" : ""

    color: Theme.background

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: Theme.space.m

        AppText {
            Layout.fillWidth: true
            text: L.routeNotFoundTitle
            textStyle: Theme.headlineMedium
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            text: L.routeNotFoundMessage({ location: screen.location })
            textStyle: Theme.bodyLarge
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.space.m
            spacing: Theme.space.s
            AppButton {
                visible: screen.Navigation.canPop
                text: L.navigationBack
                variant: "text"
                onClicked: screen.Navigation.pop()
            }
            AppButton {
                text: L.routeBackToStart
                variant: "filled"
                onClicked: screen.Navigation.go("/")
            }
        }
    }
}
