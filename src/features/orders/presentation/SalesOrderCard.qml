import QtQuick
import QtQuick.Layouts
import Tavrin

// One sales order in the orders list, from a row of OrdersViewModel: the customer (or the order's
// name) with the name under it and the status chip; the total and the delivered share; the order
// and delivery dates, the latter in the danger tone once late; and the start-production button.
// The whole card opens the order (`tapped`); a completed start reads the list and the order's page
// again by itself.
AppCard {
    id: card
    // The row's roles (orders_list_content.h); the card's own properties take some of those names.
    required property var model

    objectName: "salesOrderCard"
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: [model.title, model.subtitle, model.statusLabel, model.total, model.delivered,
                      model.transactionDate, model.deliveryDate]
                     .filter(function(t) { return t.length > 0 }).join(", ")

    // A date line: its icon and text, in the danger tone when `late`.
    component DateLine: Row {
        id: line
        property string text
        property bool late: false
        spacing: Theme.space.xs
        visible: text.length > 0
        Accessible.ignored: true
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: Icon.Schedule
            size: 14
            color: line.late ? Theme.status.danger : Theme.outline
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: line.text
            textStyle: Theme.labelSmall
            color: line.late ? Theme.status.danger : Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.space.xxs
                AppText {
                    objectName: "salesOrderCardTitle"
                    Layout.fillWidth: true
                    text: card.model.title
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    maximumLineCount: 2
                    Accessible.ignored: true
                }
                AppText {
                    objectName: "salesOrderCardName"
                    Layout.fillWidth: true
                    visible: card.model.subtitle.length > 0
                    text: card.model.subtitle
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
            StatusChip {
                objectName: "salesOrderCardChip"
                Layout.alignment: Qt.AlignTop
                label: card.model.statusLabel
                intent: card.model.statusIntent
                hideIcon: true
                Accessible.ignored: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppText {
                objectName: "salesOrderCardTotal"
                Layout.fillWidth: true
                text: card.model.total
                textStyle: Theme.titleSmall
                // The whole font, not its weight alone: a bound weight would drop the style's font
                // binding, and with it the text scale.
                font: Qt.font({ family: textStyle.font.family, pixelSize: textStyle.font.pixelSize,
                                letterSpacing: textStyle.font.letterSpacing,
                                hintingPreference: textStyle.font.hintingPreference, weight: Font.DemiBold })
                color: Theme.onSurface
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
            AppText {
                objectName: "salesOrderCardDelivered"
                visible: card.model.delivered.length > 0
                text: card.model.delivered
                textStyle: Theme.labelMedium
                color: card.model.deliveredInFull ? Theme.status.success : Theme.onSurfaceVariant
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.space.l
            visible: card.model.transactionDate.length > 0 || card.model.deliveryDate.length > 0
            DateLine { text: card.model.transactionDate }
            DateLine {
                objectName: "salesOrderCardDelivery"
                text: card.model.deliveryDate
                late: card.model.deliveryLate
            }
        }

        StartProductionButton {
            Layout.alignment: Qt.AlignRight
            orderName: card.model.name
        }
    }
}
