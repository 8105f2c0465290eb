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
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: L.routeNotFoundTitle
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
            text: L.routeNotFoundMessage({ location: screen.location })
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            spacing: 8
            Button {
                visible: screen.Navigation.canPop
                text: L.navigationBack
                flat: true
                onClicked: screen.Navigation.pop()
                Accessible.name: text
            }
            Button {
                text: L.routeBackToStart
                highlighted: true
                onClicked: screen.Navigation.go("/")
                Accessible.name: text
            }
        }
    }
}
