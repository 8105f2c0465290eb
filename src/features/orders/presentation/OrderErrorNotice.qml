import QtQuick
import QtQuick.Layouts
import Tavrin

// A card's failure or a form's unmet check: the error glyph and the message in the error colour on
// a faint error tint. The message may be the server's, so it is plain text.
//   OrderErrorNotice { Layout.fillWidth: true; visible: vm.error.length > 0; message: vm.error }
Rectangle {
    id: notice
    property string message

    objectName: "orderErrorNotice"
    implicitHeight: row.implicitHeight + 2 * Theme.space.m
    radius: 8
    color: Theme.alpha(Theme.errorContainer, 0.12)
    border.width: 1
    border.color: Theme.alpha(Theme.error, 0.24)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.message

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.space.m
        spacing: Theme.space.s
        AppIcon {
            Layout.alignment: Qt.AlignTop
            icon: Icon.Error
            size: 20
            color: Theme.error
            Accessible.ignored: true
        }
        AppText {
            Layout.fillWidth: true
            text: notice.message
            textStyle: Theme.bodyMedium
            color: Theme.error
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
