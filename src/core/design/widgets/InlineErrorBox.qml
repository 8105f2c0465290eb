import QtQuick
import QtQuick.Layouts
import Tavrin

// A failure told where it happened (a form, a dialog, a card): the error glyph and the message on the
// error container colour, in as many lines as the message takes. The message is often the server's,
// so it is plain text. Screen readers are told it as an alert, and find it again as a line of the
// form or dialog it stands in. Without a message it is hidden.
//
//   InlineErrorBox { Layout.fillWidth: true; message: request.errorText }
Rectangle {
    id: box
    property string message

    visible: message.length > 0
    implicitHeight: row.implicitHeight + 2 * Theme.space.m
    radius: 12
    color: Theme.errorContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.space.m
        spacing: Theme.space.s
        AppIcon {
            Layout.alignment: Qt.AlignTop
            icon: Icon.Error
            size: 20
            color: Theme.onErrorContainer
        }
        AppText {
            objectName: "inlineErrorText"
            Layout.fillWidth: true
            text: box.message
            textStyle: Theme.bodySmall
            color: Theme.onErrorContainer
        }
    }
}
