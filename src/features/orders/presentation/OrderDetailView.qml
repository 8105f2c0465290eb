import QtQuick
import QtQuick.Layouts
import Tavrin

// One sales order: its header, then its work orders and delivery notes, each block with its own
// loading, error and empty states. Without a frame it is the orders list's right pane; the route's
// screen frames it. Everything read stays on screen while it is read again and when that fails; a
// pull that failed says so in a notice.
//   OrderDetailView { orderName: "SO-2026-00031" }
DetailScaffold {
    id: root
    property string orderName

    objectName: "orderDetailView"
    framed: false
    title: framed ? orderName : ""
    subtitle: framed ? order.customer : ""
    keepsShownData: true
    refreshShortcut: true

    OrderDetailViewModel {
        id: order
        name: root.orderName
        onRefreshFailed: (error, kind) => AppFeedback.showFailure(error, kind)
    }

    value: order.state
    record: order
    refreshAction: function() { order.refresh() }

    // A block of the page read on its own (the work orders, the delivery notes): its label, then its
    // state: a ring while loading, the error with "Try again", the empty view with the block's
    // action, or its rows (the block's children).
    component Block: Column {
        id: block
        default property alias rows: rowColumn.data
        property string label
        property string phase
        // The block's read, for the error view.
        property var failure
        property var retryAction
        property string emptyName
        property string emptyTitle
        property string emptyMessage
        property int emptyIcon
        property string emptyActionName
        property Component emptyAction
        spacing: Theme.space.m

        SectionLabel { width: parent.width; text: block.label }
        StateView {
            width: parent.width
            phase: block.phase
            loading: BlockBusy {}
            error: ErrorView {
                width: parent.width
                height: implicitHeight
                compact: true
                errorKind: block.failure.errorKind
                error: block.failure.error
                retryAction: block.retryAction
            }
            empty: Column {
                width: parent.width
                spacing: Theme.space.m
                EmptyView {
                    objectName: block.emptyName
                    width: parent.width
                    height: implicitHeight
                    compact: true
                    title: block.emptyTitle
                    message: block.emptyMessage
                    icon: block.emptyIcon
                    tone: StateTone.Neutral
                }
                // Made only while the block is empty: a button that leaves says nothing of a late answer.
                Loader {
                    objectName: block.emptyActionName
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: block.phase === "empty"
                    sourceComponent: block.emptyAction
                }
            }
            content: Column {
                id: rowColumn
                width: parent.width
                spacing: Theme.space.m
            }
        }
    }

    builder: Component {
        Column {
            id: page
            property var record
            spacing: Theme.space.xxl

            AppCard {
                objectName: "orderHeader"
                width: page.width
                ColumnLayout {
                    width: parent.width
                    spacing: Theme.space.m
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.space.s
                        StatusChip {
                            objectName: "orderStatusChip"
                            label: order.statusLabel
                            intent: order.statusIntent
                        }
                        StatusChip {
                            objectName: "orderPaidChip"
                            visible: !!order.paidChip
                            label: order.paidChip || ""
                            intent: "success"
                        }
                        StatusChip {
                            objectName: "orderRemainderChip"
                            visible: !!order.remainderChip
                            label: order.remainderChip || ""
                            intent: "warning"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.xs
                        IconTextRow { Layout.fillWidth: true; icon: Icon.RequestQuote; text: order.total }
                        IconTextRow {
                            Layout.fillWidth: true
                            visible: !!order.transactionDate
                            icon: Icon.Schedule
                            text: order.transactionDate || ""
                        }
                        IconTextRow {
                            objectName: "orderDeliveryDate"
                            Layout.fillWidth: true
                            visible: !!order.deliveryDate
                            icon: Icon.Schedule
                            text: order.deliveryDate || ""
                            danger: order.deliveryLate
                        }
                        IconTextRow { Layout.fillWidth: true; icon: Icon.Warehouse; text: order.delivered }
                    }
                }
            }

            OrderDesignSection {
                width: page.width
                orderName: root.orderName
            }

            OrderStockReservationSection {
                width: page.width
                orderName: root.orderName
                chipLabel: order.stockChipLabel
                chipIntent: order.stockChipIntent
            }

            Block {
                objectName: "orderJobs"
                width: page.width
                label: L.ordersProductionLabel
                phase: order.jobsPhase
                failure: order.jobsState
                retryAction: function() { order.retryJobs() }
                emptyName: "orderJobsEmpty"
                emptyTitle: L.ordersJobsEmptyTitle
                emptyMessage: L.ordersJobsEmptyMessage
                emptyIcon: Icon.PrecisionManufacturing
                emptyActionName: "orderStartProduction"
                // A start reads the order and its work orders again itself.
                emptyAction: Component { StartProductionButton { orderName: root.orderName } }
                Repeater {
                    model: order.jobs
                    delegate: AppCard {
                        id: job
                        required property string name
                        required property string title
                        required property string statusLabel
                        required property string statusIntent
                        required property string quantity
                        required property string plannedEnd
                        required property bool late
                        required property string path
                        width: page.width
                        tappable: true
                        Accessible.role: Accessible.Button
                        Accessible.name: [title, statusLabel, quantity, plannedEnd]
                                         .filter(function(t) { return t.length > 0 }).join(", ")
                        onTapped: root.Navigation.push(job.path)
                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.space.s
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.space.s
                                AppText {
                                    Layout.fillWidth: true
                                    text: job.title
                                    textStyle: Theme.titleMedium
                                    color: Theme.onSurface
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    wrapMode: Text.NoWrap
                                    Accessible.ignored: true
                                }
                                StatusChip {
                                    label: job.statusLabel
                                    intent: job.statusIntent
                                    Accessible.ignored: true
                                }
                            }
                            IconTextRow {
                                Layout.fillWidth: true
                                icon: Icon.PrecisionManufacturing
                                text: job.quantity
                                Accessible.ignored: true
                            }
                            IconTextRow {
                                Layout.fillWidth: true
                                visible: job.plannedEnd.length > 0
                                icon: Icon.Schedule
                                text: job.plannedEnd
                                danger: job.late
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            Block {
                objectName: "orderDeliveries"
                width: page.width
                label: L.ordersDeliveriesLabel
                phase: order.deliveriesPhase
                failure: order.deliveriesState
                retryAction: function() { order.retryDeliveries() }
                emptyName: "orderDeliveriesEmpty"
                emptyTitle: L.ordersDeliveriesEmptyTitle
                emptyMessage: L.ordersDeliveriesEmptyMessage
                emptyIcon: Icon.Warehouse
                emptyActionName: "orderCreateDelivery"
                // A delivery reads the order and its notes again itself.
                emptyAction: Component { CreateDeliveryButton { orderName: root.orderName } }
                Repeater {
                    model: order.deliveries
                    delegate: AppCard {
                        id: note
                        required property string name
                        required property string status
                        required property string date
                        required property string total
                        required property var lines
                        width: page.width
                        // A plain column: each part stands below the last by its own height.
                        Column {
                            width: parent.width
                            RowLayout {
                                width: parent.width
                                spacing: Theme.space.s
                                AppText {
                                    Layout.fillWidth: true
                                    text: note.name
                                    textStyle: Theme.titleMedium
                                    color: Theme.onSurface
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    wrapMode: Text.NoWrap
                                }
                                StatusChip {
                                    visible: note.status.length > 0
                                    label: note.status
                                    intent: "info"
                                }
                            }
                            Item {
                                width: 1
                                height: Theme.space.s
                                visible: note.date.length > 0 || note.total.length > 0
                            }
                            IconTextRow {
                                width: parent.width
                                visible: note.date.length > 0
                                icon: Icon.Schedule
                                text: note.date
                            }
                            Item {
                                width: 1
                                height: Theme.space.xs
                                visible: note.date.length > 0 && note.total.length > 0
                            }
                            IconTextRow {
                                width: parent.width
                                visible: note.total.length > 0
                                icon: Icon.RequestQuote
                                text: note.total
                            }
                            Item {
                                width: 1
                                height: Theme.space.xs
                                visible: note.lines.length > 0
                            }
                            Repeater {
                                model: note.lines
                                AppText {
                                    required property string modelData
                                    x: Theme.space.m
                                    width: parent.width - Theme.space.m
                                    bottomPadding: Theme.space.xxs
                                    text: modelData
                                    textStyle: Theme.bodySmall
                                    color: Theme.onSurfaceVariant
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }

            // Below the first screenful of an ordinary window: made just after the first frame.
            DeferredPart {
                width: page.width
                sourceComponent: Column {
                    width: page.width
                    spacing: Theme.space.xxl
                    OrderInstallationSection {
                        width: page.width
                        orderName: root.orderName
                    }

                    OrderWarrantySection {
                        width: page.width
                        orderName: root.orderName
                    }

                    OrderInvoicingSection {
                        width: page.width
                        orderName: root.orderName
                    }
                }
            }
        }
    }
}
