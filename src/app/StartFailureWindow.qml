import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Why the app cannot start, before anything else could be made: no container, no theme choice,
// only the reason and a way to close.
ApplicationWindow {
    id: window
    required property string heading
    required property string reason
    required property string closeText

    title: heading
    width: 480
    height: 240
    minimumWidth: 320
    visible: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            objectName: "startFailureHeading"
            Layout.fillWidth: true
            text: window.heading
            textFormat: Text.PlainText
            font.pixelSize: 20
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "startFailureReason"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: window.reason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            objectName: "startFailureClose"
            Layout.alignment: Qt.AlignRight
            text: window.closeText
            focus: true
            Accessible.name: text
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEscapePressed: window.close()
        }
    }
}
