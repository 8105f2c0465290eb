import QtQuick
import QtQuick.Layouts
import Tavrin

// A member dialog's failure: the server's words (or the failure's own) in the danger colours.
Rectangle {
    id: box
    property string message
    objectName: "memberErrorBox"
    visible: message.length > 0
    implicitHeight: boxRow.implicitHeight + 2 * Theme.space.m
    radius: 12
    color: Theme.errorContainer
    RowLayout {
        id: boxRow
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
            objectName: "memberErrorText"
            Layout.fillWidth: true
            text: box.message
            textStyle: Theme.bodySmall
            color: Theme.onErrorContainer
        }
    }
}
