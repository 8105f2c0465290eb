import QtQuick
import QtQuick.Layouts
import Tavrin

// A step card's failure: the error icon and the message on the error container colour. The message
// often comes from the server, so it is plain text.
Rectangle {
    id: banner
    property string message
    objectName: "stepErrorBanner"
    implicitHeight: row.implicitHeight + 2 * Theme.space.m
    radius: 12
    color: Theme.errorContainer

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.space.m
        spacing: Theme.space.s
        AppIcon {
            Layout.alignment: Qt.AlignTop
            icon: Icon.Error
            size: 20
            color: Theme.onErrorContainer
        }
        AppText {
            Layout.fillWidth: true
            text: banner.message
            textStyle: Theme.bodySmall
            color: Theme.onErrorContainer
            wrapMode: Text.Wrap
        }
    }
}
