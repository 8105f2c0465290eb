import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One stock item: its name, code and unit, a deficit warning, the totals across all warehouses, the
// receiving and ordering actions and a card per warehouse. Framed on its route with the code as the
// title and the item's name under it once read (it stays while the item is read again); without a
// frame in the warehouse tab's wide pane. Pulling down or F5 reads the item again;
// StockDetailViewModel decides every text and tone.
DetailPane {
    id: root
    property string itemCode
    // The page's title line follows the detail the view holds.
    readonly property alias itemName: item.itemName

    objectName: "stockDetailView"
    partName: "stockDetail"
    title: itemCode
    subtitle: item.itemName
    phase: item.phase
    state: item.state
    refreshing: item.state.loading && item.state.hasValue
    refreshAction: function() { item.refresh() }

    StockDetailViewModel {
        id: item
        itemCode: root.itemCode
    }

    content: AppScrollPage {
        id: page
        objectName: "stockDetailBody"
        anchors.fill: parent
        spacing: Theme.space.m
        bottomMargin: Theme.space.xxl
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        // The header: name, code and unit, the deficit warning and the totals.
        AppCard {
            objectName: "stockDetailHeader"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Theme.space.s
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.xxs
                        AppText {
                            objectName: "stockDetailName"
                            Layout.fillWidth: true
                            text: item.itemName
                            textFormat: Text.PlainText
                            textStyle: Theme.titleLarge
                            color: Theme.onSurface
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            Accessible.role: Accessible.Heading
                        }
                        AppText {
                            objectName: "stockDetailCode"
                            Layout.fillWidth: true
                            text: root.itemCode
                            textFormat: Text.PlainText
                            textStyle: Theme.bodySmall
                            color: Theme.onSurfaceVariant
                            maximumLineCount: 1
                        }
                    }
                    StatusChip {
                        objectName: "stockDetailUnit"
                        Layout.alignment: Qt.AlignTop
                        visible: item.unit !== null && item.unit !== undefined
                        label: visible ? item.unit : ""
                        announcesStatus: false
                        intent: "neutral"
                    }
                }
                RowLayout {
                    objectName: "stockDetailDeficit"
                    Layout.fillWidth: true
                    visible: item.hasDeficit
                    spacing: Theme.space.xs
                    AppIcon {
                        icon: Icon.Warehouse
                        size: 18
                        color: Theme.status.danger
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.stockDetailDeficit
                        textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                        color: Theme.status.danger
                    }
                }
                AppDivider { Layout.fillWidth: true }
                AppText {
                    Layout.fillWidth: true
                    text: L.stockDetailTotals
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    SummaryMetric {
                        objectName: "stockDetailTotalActual"
                        label: L.stockDetailActual
                        value: item.totalActual
                    }
                    SummaryMetric {
                        objectName: "stockDetailTotalReserved"
                        label: L.stockDetailReserved
                        value: item.totalReserved
                    }
                    SummaryMetric {
                        objectName: "stockDetailTotalProjected"
                        label: L.stockDetailProjected
                        value: item.totalProjected
                        tone: item.projectedTone
                    }
                }
            }
        }

        // The warehouse actions side by side, the second under the first where both do not fit: a
        // row that scrolled sideways hid half a button on a narrow window, and no wheel moves it.
        Flow {
            id: actionsRow
            objectName: "stockDetailActions"
            Layout.fillWidth: true
            spacing: Theme.space.s
            ReceiveDeliveryButton {
                objectName: "receiveDeliveryButton"
                onDone: item.refresh()
            }
            // No initial request: the page knows an item code, and the dialog orders material requests.
            CreatePurchaseOrderButton {
                objectName: "purchaseOrderButton"
                onDone: item.refresh()
            }
        }

        SectionLabel {
            objectName: "stockDetailBalancesLabel"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            text: L.stockDetailBalances
        }

        Repeater {
            model: item.balances
            delegate: AppCard {
                id: card
                required property string warehouse
                required property bool isShort
                required property string actual
                required property string reserved
                required property string projected
                objectName: "stockBalanceCard"
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: Theme.space.s
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.s
                        AppIcon {
                            icon: Icon.Warehouse
                            size: 20
                            color: card.isShort ? Theme.status.danger : Theme.primary
                            Accessible.ignored: true
                        }
                        AppText {
                            objectName: "stockBalanceWarehouse"
                            Layout.fillWidth: true
                            text: card.warehouse
                            textFormat: Text.PlainText
                            textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                            color: Theme.onSurface
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        StatusChip {
                            objectName: "stockBalanceDeficit"
                            visible: card.isShort
                            label: L.stockDetailDeficit
                            intent: "danger"
                            hideIcon: true
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.s
                        DetailMetric { label: L.stockDetailActual; value: card.actual }
                        DetailMetric { label: L.stockDetailReserved; value: card.reserved }
                        DetailMetric {
                            objectName: "stockBalanceProjected"
                            label: L.stockDetailProjected
                            value: card.projected
                            danger: card.isShort
                        }
                    }
                }
            }
        }
    }

    // One total of the header: the label above the value, in the tone's colour when it has one.
    component SummaryMetric: ColumnLayout {
        id: metric
        property string label
        property string value
        property string tone
        // Three of equal width, whatever their texts.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        spacing: Theme.space.xxs
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value
        AppText {
            Layout.fillWidth: true
            text: metric.label
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        AppText {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: metric.value
            textStyle: Theme.tabular((function() { const s = Theme.titleLarge; s.weight = 700; return s })())
            color: metric.tone.length > 0 ? Theme.status[metric.tone] : Theme.onSurface
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    // One quantity of a warehouse card: danger and semi-bold for a short row, else muted.
    component DetailMetric: ColumnLayout {
        id: detail
        property string label
        property string value
        property bool danger: false
        // Three of equal width, whatever their texts.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        spacing: Theme.space.xxs
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value
        AppText {
            Layout.fillWidth: true
            text: detail.label
            textStyle: Theme.bodySmall
            color: Theme.outline
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        AppText {
            objectName: "metricValue"
            Layout.fillWidth: true
            text: detail.value
            textStyle: { const s = Theme.tabular(Theme.bodyMedium); s.weight = detail.danger ? 600 : 500; return s }
            color: detail.danger ? Theme.status.danger : Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
