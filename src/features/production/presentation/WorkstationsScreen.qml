import QtQuick
import QtQuick.Layouts
import Tavrin

// The shop floor by workstation at "/workstations" and "/workstations/<name>" (reached by path
// only): the workstations with what waits at each and the queue of the selected one, where every
// queued operation can be completed. On a window at least 1024x600 list and queue stand side by
// side, the first workstation selected by itself; on a smaller one the queue takes the list's
// place, titled by the workstation, until "Close". Choosing a workstation pushes no route, so back
// leaves the whole screen. F5 or Ctrl+R read the workstations and the open queue again.
AppScreen {
    id: screen
    property var route

    readonly property bool queueInPlace: !stations.wide && stations.selection.length > 0

    objectName: "WorkstationsScreen"
    title: queueInPlace ? stations.selection : L.workstationsTitle
    fullWidth: stations.wide

    actions: [
        AppIconButton {
            objectName: "workstationsClose"
            visible: screen.queueInPlace
            iconGlyph: Icon.Close
            tooltip: L.workstationsClose
            onClicked: stations.clearSelection()
        }
    ]

    WorkstationsViewModel {
        id: stations
        routeWorkstation: screen.route && screen.route.args && screen.route.args.workstation
                          ? String(screen.route.args.workstation) : ""
        windowSize: Qt.size(screen.Window.width, screen.Window.height)
        shown: screen.visible
    }

    // The open queue reads itself and the workstations; without one, the workstations alone.
    function refreshAll() {
        const queue = queues.count > 0 ? queues.itemAt(0) : null
        if (queue)
            queue.refresh()
        else
            stations.refresh()
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: screen.visible
        onActivated: screen.refreshAll()
    }

    Item {
        id: listBox
        objectName: "workstationsList"
        width: stations.wide ? 380 : parent.width
        height: parent.height
        visible: !screen.queueInPlace

        StateView {
            id: listStates
            anchors.fill: parent
            phase: stations.phase

            loading: AppBusyIndicator {
                objectName: "workstationsLoading"
                anchors.centerIn: parent
                color: Theme.primary
            }

            error: ErrorView {
                objectName: "workstationsError"
                anchors.fill: parent
                errorKind: stations.state.errorKind
                error: stations.state.error
                retryAction: function() { stations.retry() }
            }

            empty: EmptyView {
                objectName: "workstationsEmpty"
                anchors.fill: parent
                title: L.workstationsEmptyTitle
                message: L.workstationsEmptyMessage
                icon: Icon.PrecisionManufacturing
                tone: StateTone.Neutral
                actionLabel: L.workstationsRefresh
                action: function() { stations.refresh() }
            }

            content: AppScrollPage {
                id: listPage
                objectName: "workstationsListPage"
                anchors.fill: parent
                spacing: Theme.space.s
                // Pulled like the lists, also when everything fits the window.
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds

                Repeater {
                    model: stations.stations
                    AppCard {
                        id: stationCard
                        required property string name
                        required property string waitingText
                        objectName: "workstation_" + name
                        Layout.fillWidth: true
                        tappable: true
                        selected: stations.wide && name === stations.selection
                        Accessible.role: Accessible.Button
                        Accessible.name: name + ", " + waitingText
                        onTapped: stations.select(name)
                        // Up and Down walk the cards as Tab does, on into the queue beside them.
                        Keys.onDownPressed: event => { event.accepted = true; stationCard.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                        Keys.onUpPressed: event => { event.accepted = true; stationCard.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }

                        RowLayout {
                            width: parent.width
                            spacing: Theme.space.m
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.space.xs
                                AppText {
                                    Layout.fillWidth: true
                                    text: stationCard.name
                                    textFormat: Text.PlainText
                                    textStyle: { const s = Theme.titleMedium; s.weight = Font.Bold; return s }
                                    color: Theme.onSurface
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    Accessible.ignored: true
                                }
                                StatusChip {
                                    objectName: "workstationWaiting"
                                    label: stationCard.waitingText
                                    announcesStatus: false
                                    intent: "warning"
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
        }

        PullToRefresh {
            objectName: "workstationsPull"
            anchors.fill: listStates
            target: listPage
            // The screen's own F5 reads the queue and the workstations; the pull's shortcut stays off (the
            // drag still works), or the shortcuts would clash and none would fire.
            enabled: false
            refreshing: stations.state.loading
            onRefresh: stations.refresh()
        }
    }

    Rectangle {
        objectName: "workstationsDivider"
        visible: stations.wide
        x: listBox.width
        width: 1
        height: parent.height
        color: Theme.outlineVariant
    }

    Item {
        id: pane
        objectName: "workstationsPane"
        visible: stations.wide || screen.queueInPlace
        x: stations.wide ? listBox.width + 1 : 0
        width: Math.max(0, parent.width - x)
        height: parent.height

        // Keyed by the selection: each workstation gets a queue view of its own.
        Repeater {
            id: queues
            model: stations.selection.length > 0 ? [stations.selection] : []
            StationQueueView {
                required property string modelData
                width: pane.width
                height: pane.height
                workstation: modelData
                stationsLoading: stations.state.loading
            }
        }

        EmptyView {
            objectName: "workstationsPlaceholder"
            anchors.fill: parent
            visible: stations.wide && stations.selection.length === 0
            title: L.workstationsTitle
            message: L.workstationsPaneMessage
            icon: Icon.Checklist
            tone: StateTone.Neutral
        }
    }
}
