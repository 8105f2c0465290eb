import QtQuick
import QtQuick.Layouts
import Tavrin

// One work instruction: who was asked and where it stands, what was asked, who gave it (with the
// order, channel and due date), the answer in «» and how fast it came. Everything here comes from
// the chat channels and shows as plain text.
AppCard {
    id: tile
    required property string name
    required property string employee
    required property string instruction
    required property string status
    required property string statusTone
    required property string meta
    required property string response
    required property string answerTime

    objectName: "instruction:" + name
    padding: Theme.space.m

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.xs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppText {
                objectName: "instructionEmployee"
                Layout.fillWidth: true
                text: tile.employee
                textStyle: Theme.titleSmall
                color: Theme.onSurface
            }
            AppText {
                objectName: "instructionStatus"
                Layout.alignment: Qt.AlignTop
                text: tile.status
                textStyle: Theme.labelSmall
                color: tile.statusTone === "muted" ? Theme.onSurfaceVariant : Theme.status[tile.statusTone]
                wrapMode: Text.NoWrap
            }
        }
        AppText {
            objectName: "instructionText"
            Layout.fillWidth: true
            text: tile.instruction
            textStyle: Theme.bodyMedium
            color: Theme.onSurface
        }
        AppText {
            objectName: "instructionMeta"
            Layout.fillWidth: true
            text: tile.meta
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "instructionResponse"
            Layout.fillWidth: true
            visible: tile.response.length > 0
            text: tile.response
            textStyle: Theme.bodySmall
            color: Theme.onSurface
        }
        AppText {
            objectName: "instructionAnswerTime"
            Layout.fillWidth: true
            visible: tile.answerTime.length > 0
            text: tile.answerTime
            textStyle: Theme.labelSmall
            color: Theme.onSurfaceVariant
        }
    }
}
