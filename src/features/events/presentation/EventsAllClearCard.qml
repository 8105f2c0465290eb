import QtQuick
import QtQuick.Layouts
import Tavrin

// What the events feed shows when nothing is pending.
AppCard {
    id: card
    objectName: "eventsAllClear"
    padding: Theme.space.l
    Accessible.role: Accessible.StaticText
    Accessible.name: L.eventsAllClearTitle
    Accessible.description: L.eventsAllClearMessage

    RowLayout {
        width: parent.width
        spacing: Theme.space.m
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: Theme.alpha(Theme.success, 0.12)
            AppIcon {
                anchors.centerIn: parent
                icon: Icon.CheckCircle
                size: 24
                color: Theme.success
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs
            AppText {
                Layout.fillWidth: true
                text: L.eventsAllClearTitle
                textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                color: Theme.success
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            AppText {
                Layout.fillWidth: true
                text: L.eventsAllClearMessage
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
}
