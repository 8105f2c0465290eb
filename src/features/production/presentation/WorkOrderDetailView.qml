import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The page of one work order: beside the wide production list without a frame, or framed on its
// route with its name as the title and what it makes under it. The header with status, progress and
// dates, the operations with their "Complete" buttons, and the sales order it serves. Pull, F5 or
// Ctrl+R read the work order and its operations again.
DetailPane {
    id: root
    property string name

    objectName: "workOrderDetailView"
    partName: "workOrder"
    title: name
    // What the work order makes; empty while loading and after a failure.
    subtitle: page.subtitle
    phase: page.phase
    state: page.state
    refreshing: page.state.loading || page.operationsState.loading
    refreshAction: function() { page.refresh() }
    retryAction: function() { page.retry() }

    WorkOrderDetailViewModel {
        id: page
        name: root.name
    }

    content: AppScrollPage {
        id: scroller
        objectName: "workOrderPage"
        anchors.fill: parent
        maximumContentWidth: 720
        spacing: Theme.space.s
        // Pulled like the lists, also when everything fits the window.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        AppCard {
            id: header
            objectName: "workOrderHeader"
            Layout.fillWidth: true
            readonly property var content: page.header

            ColumnLayout {
                width: parent.width
                spacing: Theme.space.s

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    AppText {
                        objectName: "workOrderTitle"
                        Layout.fillWidth: true
                        text: header.content.title || ""
                        textFormat: Text.PlainText
                        textStyle: Theme.titleMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.role: Accessible.Heading
                    }
                    StatusChip {
                        objectName: "workOrderStatus"
                        Layout.alignment: Qt.AlignTop
                        label: header.content.statusLabel || ""
                        intent: header.content.statusIntent || "neutral"
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.m
                    Rectangle {
                        objectName: "workOrderProgress"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        implicitHeight: 8
                        radius: 4
                        color: Theme.alpha(Theme.onSurface, 0.1)
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: header.content.quantityText || ""
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, header.content.progress || 0))
                            height: parent.height
                            radius: 4
                            color: header.content.late ? Theme.status.danger : Theme.status.success
                        }
                    }
                    AppText {
                        objectName: "workOrderQuantity"
                        text: header.content.quantityText || ""
                        textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                        color: Theme.onSurface
                        // One figure pair: a row that hands it a hair less than its width must not
                        // wrap "0 / 1" into "0 /" over a hidden "1".
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }

                Repeater {
                    model: header.content.lines || []
                    IconTextRow {
                        required property var modelData
                        Layout.fillWidth: true
                        icon: modelData.icon
                        text: modelData.text
                        danger: modelData.danger === true
                    }
                }

                AppText {
                    objectName: "workOrderOverdue"
                    visible: header.content.late === true
                    text: L.overdueLabel
                    textStyle: Theme.bodySmall
                    color: Theme.status.danger
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            text: L.operationsTitle
        }

        StateView {
            Layout.fillWidth: true
            phase: page.operationsPhase

            loading: Item {
                width: parent.width
                implicitHeight: operationsLoading.implicitHeight + 2 * Theme.space.l
                AppBusyIndicator {
                    id: operationsLoading
                    objectName: "operationsLoading"
                    anchors.centerIn: parent
                    color: Theme.primary
                }
            }

            error: ErrorView {
                objectName: "operationsError"
                width: parent.width
                interactive: false
                errorKind: page.operationsState.errorKind
                error: page.operationsState.error
                retryAction: function() { page.retryOperations() }
            }

            empty: EmptyView {
                objectName: "operationsEmpty"
                width: parent.width
                interactive: false
                title: L.workOrderNoOperations
                message: L.workOrderNoOperationsMessage
                icon: Icon.Checklist
                tone: StateTone.Neutral
            }

            content: ColumnLayout {
                width: parent.width
                spacing: scroller.spacing

                Repeater {
                    model: page.operationsPhase === "content" ? page.operations : null
                    AppCard {
                        id: card
                        required property string name
                        required property string title
                        required property string sequenceTag
                        required property string statusLabel
                        required property string statusIntent
                        required property var lines
                        required property bool canComplete
                        required property double completedQty
                        objectName: "operationCard_" + name
                        Layout.fillWidth: true

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.space.s

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.space.s
                                Rectangle {
                                    objectName: "operationSequence"
                                    visible: card.sequenceTag.length > 0
                                    Layout.alignment: Qt.AlignTop
                                    implicitWidth: tag.implicitWidth + 2 * Theme.space.s
                                    implicitHeight: tag.implicitHeight + 2 * Theme.space.xxs
                                    radius: 4
                                    color: Theme.surfaceContainerHighest
                                    AppText {
                                        id: tag
                                        anchors.centerIn: parent
                                        text: card.sequenceTag
                                        textStyle: { const s = Theme.labelSmall; s.weight = 600; return s }
                                        color: Theme.onSurface
                                    }
                                }
                                AppText {
                                    objectName: "operationTitle"
                                    Layout.fillWidth: true
                                    text: card.title
                                    textFormat: Text.PlainText
                                    textStyle: Theme.titleSmall
                                    color: Theme.onSurface
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    Accessible.role: Accessible.Heading
                                }
                                StatusChip {
                                    Layout.alignment: Qt.AlignTop
                                    label: card.statusLabel
                                    intent: card.statusIntent
                                    hideIcon: true
                                }
                            }

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.space.m
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    spacing: Theme.space.xs
                                    Repeater {
                                        model: card.lines
                                        IconTextRow {
                                            required property var modelData
                                            Layout.fillWidth: true
                                            icon: modelData.icon
                                            text: modelData.text
                                            danger: modelData.danger === true
                                        }
                                    }
                                }
                                CompleteOperationButton {
                                    objectName: "completeOperation_" + card.name
                                    Layout.alignment: Qt.AlignBottom
                                    visible: card.canComplete
                                    workOrder: page.name
                                    label: card.title
                                    completedQty: card.completedQty
                                    orderQty: page.orderQty
                                }
                            }
                        }
                    }
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: page.salesOrder.length > 0
            text: L.workOrderLinkedSalesOrder
        }

        AppCard {
            objectName: "linkedSalesOrder"
            Layout.fillWidth: true
            visible: page.salesOrder.length > 0
            tappable: true
            Accessible.role: Accessible.Button
            Accessible.name: L.workOrderLinkedSalesOrder + ": " + page.salesOrder
            onTapped: root.Navigation.push(Routes.order(page.salesOrder))

            RowLayout {
                width: parent.width
                spacing: Theme.space.m
                AppIcon {
                    icon: Icon.RequestQuote
                    size: 24
                    color: Theme.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.xxs
                    AppText {
                        Layout.fillWidth: true
                        text: page.salesOrder
                        textFormat: Text.PlainText
                        textStyle: Theme.bodyLarge
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.workOrderLinkedSalesOrder
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
                AppIcon {
                    icon: Icon.ChevronRight
                    size: 20
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
