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

    // One line of the header or a card: an icon and a text, both in the error colour when late.
    component Field: RowLayout {
        id: field
        property int icon
        property string text
        property bool danger: false
        spacing: Theme.space.s
        Accessible.role: Accessible.StaticText
        Accessible.name: field.text
        AppIcon {
            icon: field.icon
            size: 14
            color: field.danger ? Theme.error : Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppText {
            Layout.fillWidth: true
            text: field.text
            textStyle: Theme.bodyMedium
            color: field.danger ? Theme.error : Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }

    // A block's own loading and error states; its rows or empty view stand beside it.
    component BlockState: Item {
        id: block
        property string view
        property var state
        property var retryAction
        visible: view === "loading" || view === "error"
        width: parent ? parent.width : 0
        height: visible ? (view === "loading" ? busy.height + 2 * Theme.space.l : error.implicitHeight) : 0
        AppBusyIndicator {
            id: busy
            anchors.centerIn: parent
            visible: block.view === "loading"
        }
        ErrorView {
            id: error
            width: parent.width
            height: implicitHeight
            compact: true
            visible: block.view === "error"
            errorKind: block.state ? block.state.errorKind : ""
            error: block.state ? block.state.error : ""
            retryAction: block.retryAction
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
                        Field { Layout.fillWidth: true; icon: Icon.RequestQuote; text: order.total }
                        Field {
                            Layout.fillWidth: true
                            visible: !!order.transactionDate
                            icon: Icon.Schedule
                            text: order.transactionDate || ""
                        }
                        Field {
                            objectName: "orderDeliveryDate"
                            Layout.fillWidth: true
                            visible: !!order.deliveryDate
                            icon: Icon.Schedule
                            text: order.deliveryDate || ""
                            danger: order.deliveryLate
                        }
                        Field { Layout.fillWidth: true; icon: Icon.Warehouse; text: order.delivered }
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

            Column {
                objectName: "orderJobs"
                width: page.width
                spacing: Theme.space.m
                SectionLabel { width: parent.width; text: L.ordersProductionLabel }
                BlockState {
                    view: order.jobsView
                    state: order.jobsState
                    retryAction: function() { order.retryJobs() }
                }
                EmptyView {
                    objectName: "orderJobsEmpty"
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    compact: true
                    visible: order.jobsView === "empty"
                    title: L.ordersJobsEmptyTitle
                    message: L.ordersJobsEmptyMessage
                    icon: Icon.PrecisionManufacturing
                    tone: StateTone.Neutral
                }
                // Made only while the block is empty: a button that leaves says nothing of a late answer.
                Loader {
                    objectName: "orderStartProduction"
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: order.jobsView === "empty"
                    visible: active
                    // A start reads the order and its work orders again itself.
                    sourceComponent: StartProductionButton { orderName: root.orderName }
                }
                Repeater {
                    model: order.jobsView === "rows" ? order.jobs : null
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
                            Field {
                                Layout.fillWidth: true
                                icon: Icon.PrecisionManufacturing
                                text: job.quantity
                                Accessible.ignored: true
                            }
                            Field {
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

            Column {
                objectName: "orderDeliveries"
                width: page.width
                spacing: Theme.space.m
                SectionLabel { width: parent.width; text: L.ordersDeliveriesLabel }
                BlockState {
                    view: order.deliveriesView
                    state: order.deliveriesState
                    retryAction: function() { order.retryDeliveries() }
                }
                EmptyView {
                    objectName: "orderDeliveriesEmpty"
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    compact: true
                    visible: order.deliveriesView === "empty"
                    title: L.ordersDeliveriesEmptyTitle
                    message: L.ordersDeliveriesEmptyMessage
                    icon: Icon.Warehouse
                    tone: StateTone.Neutral
                }
                Loader {
                    objectName: "orderCreateDelivery"
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: order.deliveriesView === "empty"
                    visible: active
                    // A delivery reads the order and its notes again itself.
                    sourceComponent: CreateDeliveryButton { orderName: root.orderName }
                }
                Repeater {
                    model: order.deliveriesView === "rows" ? order.deliveries : null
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
                            Field {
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
                            Field {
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
