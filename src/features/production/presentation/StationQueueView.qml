import QtQuick
import QtQuick.Layouts
import Tavrin

// The queue of one workstation in the server's order, each operation on a card with its quantity,
// due date and minutes and the button that completes it. A completion, the empty queue's
// "Refresh" and a pull read the queue and the workstations again, so the waiting counts follow.
Item {
    id: root
    property string workstation
    // The workstations being read again: a pull waits for both.
    property bool stationsLoading: false

    objectName: "stationQueueView"

    function refresh() { queue.refresh() }

    StationQueueViewModel {
        id: queue
        workstation: root.workstation
    }

    // One fact of a card: a small icon and its text.
    component MetaItem: Item {
        id: meta
        property int icon
        property string text
        // The gap to the next fact; the flow's own spacing is the gap between runs.
        implicitWidth: metaRow.implicitWidth + Theme.space.m
        implicitHeight: metaRow.implicitHeight
        RowLayout {
            id: metaRow
            spacing: Theme.space.xs
            AppIcon {
                icon: meta.icon
                size: 14
                color: Theme.outline
            }
            AppText {
                text: meta.text
                textFormat: Text.PlainText
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
            }
        }
    }

    StateView {
        id: queueStates
        anchors.fill: parent
        phase: queue.phase

        loading: AppBusyIndicator {
            objectName: "stationQueueLoading"
            anchors.centerIn: parent
            color: Theme.primary
        }

        error: ErrorView {
            objectName: "stationQueueError"
            anchors.fill: parent
            errorKind: queue.state.errorKind
            error: queue.state.error
            retryAction: function() { queue.retry() }
        }

        empty: EmptyView {
            objectName: "stationQueueEmpty"
            anchors.fill: parent
            title: L.workstationsQueueEmptyTitle
            message: L.workstationsQueueEmptyMessage
            icon: Icon.Check
            tone: StateTone.Success
            actionLabel: L.workstationsRefresh
            action: function() { queue.refresh() }
        }

        content: AppScrollPage {
            id: page
            objectName: "stationQueuePage"
            anchors.fill: parent
            spacing: Theme.space.m
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds

            Repeater {
                model: queue.operations
                AppCard {
                    id: card
                    required property string name
                    required property string workOrder
                    required property string title
                    required property string subtitle
                    required property string status
                    required property string quantityText
                    required property string dueText
                    required property string minutesText
                    required property string label
                    required property double completedQty
                    required property double orderQty
                    objectName: "stationOperation_" + name
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.space.s

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.s
                            AppText {
                                objectName: "stationOperationTitle"
                                Layout.fillWidth: true
                                text: card.title
                                textFormat: Text.PlainText
                                textStyle: { const s = Theme.titleLarge; s.weight = Font.Bold; return s }
                                color: Theme.onSurface
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.Heading
                            }
                            StatusChip {
                                objectName: "stationOperationStatus"
                                Layout.alignment: Qt.AlignTop
                                visible: card.status.length > 0
                                label: card.status
                                intent: "info"
                            }
                        }

                        AppText {
                            objectName: "stationOperationSubtitle"
                            Layout.fillWidth: true
                            visible: card.subtitle.length > 0
                            text: card.subtitle
                            textFormat: Text.PlainText
                            textStyle: Theme.titleMedium
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                        }

                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.space.xs
                            MetaItem { icon: Icon.Inventory2; text: card.quantityText }
                            MetaItem { visible: card.dueText.length > 0; icon: Icon.Schedule; text: card.dueText }
                            MetaItem { visible: card.minutesText.length > 0; icon: Icon.Checklist; text: card.minutesText }
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.outlineVariant
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.m
                            AppText {
                                objectName: "stationOperationWorkOrder"
                                Layout.fillWidth: true
                                text: card.workOrder
                                textFormat: Text.PlainText
                                textStyle: Theme.bodySmall
                                color: Theme.onSurfaceVariant
                                elide: Text.ElideRight
                            }
                            CompleteOperationButton {
                                id: complete
                                objectName: "completeOperation_" + card.name
                                workOrder: card.workOrder
                                label: card.label
                                completedQty: card.completedQty
                                orderQty: card.orderQty
                                Keys.onDownPressed: event => { event.accepted = true; complete.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                                Keys.onUpPressed: event => { event.accepted = true; complete.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                                onOperationCompleted: queue.refresh()
                            }
                        }
                    }
                }
            }
        }
    }

    PullToRefresh {
        objectName: "stationQueuePull"
        anchors.fill: queueStates
        target: page
        // The screen's own F5 reads the queue and the workstations; the pull's shortcut stays off (the
        // drag still works), or the shortcuts would clash and none would fire.
        enabled: false
        refreshing: queue.state.loading || root.stationsLoading
        onRefresh: queue.refresh()
    }
}
