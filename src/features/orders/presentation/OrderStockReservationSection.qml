import QtQuick
import QtQuick.Layouts
import Tavrin

// The order's fixed stock reservation card: the warehouse's Russian wording in every language, a
// chip chosen by the order's status alone; it reads nothing and offers no control.
//   OrderStockReservationSection { orderName: "SO-2026-00031"; chipLabel: order.stockChipLabel
//                                  chipIntent: order.stockChipIntent }
Column {
    id: section
    property string orderName
    property string chipLabel
    property string chipIntent: "info"

    objectName: "orderStockReservation"
    spacing: Theme.space.s

    RowLayout {
        width: section.width
        spacing: Theme.space.s
        SectionLabel {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: L.ordersStockReservationLabel
        }
        StatusChip {
            objectName: "orderStockChip"
            Layout.alignment: Qt.AlignVCenter
            visible: section.chipLabel.length > 0
            label: section.chipLabel
            intent: section.chipIntent
        }
    }

    AppCard {
        width: section.width
        Column {
            width: parent.width
            RowLayout {
                width: parent.width
                spacing: Theme.space.s
                AppIcon {
                    icon: Icon.Layers
                    size: 14
                    color: Theme.primary
                    Accessible.ignored: true
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.ordersStockCuttingTitle
                    textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
            }
            AppText {
                objectName: "orderStockNote"
                width: parent.width
                text: L.ordersStockCuttingNote({name: section.orderName})
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Item {
                width: parent.width
                height: Theme.space.l
                AppDivider {
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            RowLayout {
                width: parent.width
                spacing: Theme.space.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.xs
                    AppIcon {
                        icon: Icon.Check
                        size: 14
                        color: Theme.tertiary
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.ordersStockOffcut
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                }
                AppText {
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    text: L.ordersStockLabelsReady
                    textStyle: Theme.labelSmall
                    color: Theme.outline
                }
            }
        }
    }
}
