import QtQuick
import QtQuick.Layouts
import Tavrin

// One delivery of the delivery centre: a card holding an expanding tile with the event, the
// recipient and channel and the status; open, the text, the attempts, the next attempt, the error,
// the event key (selectable, to be searched for in the server's log) and the delivery's buttons.
// Every text from the channels is plain text.
AppCard {
    id: tile
    required property DeliveryCentreViewModel viewModel
    required property string name
    required property string title
    required property string subtitle
    required property string status
    required property string statusTone
    required property string body
    required property string attemptsLine
    required property string nextAttemptLine
    required property string errorText
    required property string eventKey
    required property bool canCancel
    required property bool canRetry
    required property bool expanded

    padding: 0

    ExpandingTile {
        objectName: "delivery:" + tile.name
        width: parent.width
        title: tile.title
        subtitle: tile.subtitle
        titleStyle: Theme.titleSmall
        expanded: tile.expanded
        onToggleRequested: tile.viewModel.toggle(tile.name)
        trailing: Component {
            AppText {
                objectName: "deliveryStatus"
                text: tile.status
                textStyle: Theme.labelSmall
                color: tile.statusTone === "muted" ? Theme.onSurfaceVariant : Theme.status[tile.statusTone]
                wrapMode: Text.NoWrap
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: 0

            AppText {
                objectName: "deliveryBody"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.s
                visible: tile.body.length > 0
                text: tile.body
                textStyle: Theme.bodyMedium
                color: Theme.onSurface
            }
            AppText {
                objectName: "deliveryAttempts"
                Layout.fillWidth: true
                text: tile.attemptsLine
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "deliveryNextAttempt"
                Layout.fillWidth: true
                visible: tile.nextAttemptLine.length > 0
                text: tile.nextAttemptLine
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "deliveryError"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: tile.errorText.length > 0
                text: tile.errorText
                textStyle: Theme.bodySmall
                color: Theme.status["danger"]
            }
            // Selectable, so the key can be copied into a search of the server's log; plain text like
            // every text that comes from a channel.
            TextEdit {
                objectName: "deliveryEventKey"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: tile.eventKey.length > 0
                text: tile.eventKey
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                font: Theme.labelSmall.font
                color: Theme.onSurfaceVariant
                selectionColor: Theme.alpha(Theme.primary, 0.3)
                selectedTextColor: Theme.onSurface
                activeFocusOnTab: false
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.s
                visible: tile.canCancel || tile.canRetry
                spacing: Theme.space.s
                Item { Layout.fillWidth: true }
                AppButton {
                    objectName: "cancel:" + tile.name
                    visible: tile.canCancel
                    variant: "text"
                    text: L.deliveryCancel
                    enabled: !tile.viewModel.busy
                    onClicked: tile.viewModel.cancel(tile.name)
                }
                AppButton {
                    objectName: "retry:" + tile.name
                    visible: tile.canRetry
                    variant: "filled"
                    text: L.deliveryRetry
                    enabled: !tile.viewModel.busy
                    onClicked: tile.viewModel.retry(tile.name)
                }
            }
        }
    }
}
