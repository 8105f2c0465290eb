import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Home: what needs the user now (the hero or the all-clear view, then the attention cards), six
// figures in three groups with the workload bar, and the bell that opens the notifications.
AppScreen {
    id: screen
    objectName: "DashboardScreen"
    property var route
    title: L.dashboardTitle

    DashboardViewModel { id: home }

    function openTasks() { screen.Navigation.switchBranch(screen.Navigation.branchIndexOf("/tasks")) }
    function openApprovals() { screen.Navigation.push("/dashboard/approvals") }

    actions: [
        Item {
            implicitWidth: bell.implicitWidth
            implicitHeight: bell.implicitHeight
            AppIconButton {
                id: bell
                objectName: "notificationsButton"
                iconGlyph: Icon.Notifications
                tooltip: L.notificationsTooltip
                onClicked: screen.Navigation.push("/dashboard/notifications")
            }
            Rectangle {
                objectName: "notificationsBadge"
                visible: home.badge.length > 0
                // Over the bell's upper end corner, never past the button's edge.
                x: LayoutMirroring.enabled ? Math.max(0, bell.width / 2 - 2 - width) : Math.min(bell.width / 2 + 2, bell.width - width)
                y: 6
                height: 16
                width: Math.max(16, badgeText.implicitWidth + 8)
                radius: 8
                color: Theme.error
                AppText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: home.badge
                    textStyle: Theme.labelSmall
                    color: Theme.onError
                    wrapMode: Text.NoWrap
                }
            }
        }
    ]

    // The page shows its own skeletons while the summary loads; a failure replaces it.
    StateView {
        anchors.fill: parent
        phase: home.phase

        error: ErrorView {
            id: failure
            anchors.fill: parent
            errorKind: home.state.errorKind
            error: home.state.error
            retryAction: function() { home.refresh() }
            // A failure can be pulled down to try again, like the figures.
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
        }

        content: AppScrollPage {
            id: page
            objectName: "dashboardBody"
            anchors.fill: parent
            topMargin: Theme.space.s
            bottomMargin: Theme.space.xxl
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds

            StateView {
                Layout.fillWidth: true
                phase: home.headPhase

                // The skeleton's own margins would double the page's.
                loading: Item {
                    width: parent.width
                    implicitHeight: headSkeleton.implicitHeight - 2 * Theme.space.l
                    ListSkeleton {
                        id: headSkeleton
                        objectName: "dashboardHeadSkeleton"
                        x: -Theme.space.l
                        y: -Theme.space.l
                        width: parent.width + 2 * Theme.space.l
                        count: 1
                        rowHeight: 88
                    }
                }
                empty: SuccessView {
                    objectName: "dashboardAllClear"
                    width: parent.width
                    height: implicitHeight
                    interactive: false
                    title: L.dashboardAllClearTitle
                    message: L.dashboardAllClearMessage
                }
                content: AttentionHero {
                    width: parent.width
                    overdue: home.overdue
                    pending: home.pending
                    total: home.heroTotal
                    onTapped: home.heroOpensApprovals ? screen.openApprovals() : screen.openTasks()
                }
            }

            Repeater {
                model: home.attention
                EntityCard {
                    id: card
                    required property var model
                    required property int index
                    objectName: "attentionCard" + index
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.m
                    tappable: true
                    title: card.model.title
                    subtitle: card.model.subtitle
                    statusLabel: card.model.kind === "overdueTask" ? L.attentionOverdueTask : L.attentionDecisionRequired
                    statusIntent: card.model.kind === "overdueTask" ? "danger" : "warning"
                    statusPlacement: StatusPlacement.Metadata
                    metaData: card.model.due ? [{icon: Icon.Schedule,
                                                 text: L.formatDate(card.model.due, "MMMd") + " " + L.formatDate(card.model.due, "Hm")}]
                                             : []
                    onTapped: card.model.opensApprovals ? screen.openApprovals() : screen.openTasks()
                }
            }

            Item {
                implicitHeight: 24 + (home.attention.count > 0 ? 12 : 0)
            }

            DashboardMetricGroup {
                Layout.fillWidth: true
                title: L.dashboardMyWork
                figures: home.figures
                loading: home.loading
                metrics: [
                    {key: "my_open_tasks", label: L.dashboardMyTasks, icon: Icon.Checklist, intent: null, route: ""},
                    {key: "overdue_tasks", label: L.overdueLabel, icon: Icon.Schedule, intent: "danger", route: ""}
                ]
                footer: home.workloadShown ? workload : null
            }
            DashboardMetricGroup {
                Layout.fillWidth: true
                title: L.salesTitle
                figures: home.figures
                loading: home.loading
                metrics: [
                    {key: "open_deals", label: L.dashboardOpenDeals, icon: Icon.Handshake, intent: null, route: ""},
                    {key: "open_leads", label: L.salesTabLeads, icon: Icon.PersonSearch, intent: null, route: ""}
                ]
            }
            DashboardMetricGroup {
                Layout.fillWidth: true
                title: L.dashboardProduction
                figures: home.figures
                loading: home.loading
                metrics: [
                    {key: "work_orders_in_progress", label: L.dashboardInProduction, icon: Icon.PrecisionManufacturing,
                     intent: null, route: "/dashboard/production"},
                    {key: "pending_actions", label: L.awaitingApprovalLabel, icon: Icon.Approval, intent: "warning",
                     route: "/dashboard/approvals"}
                ]
            }
        }
    }

    Component {
        id: workload
        WorkloadBar {
            fraction: home.workloadFraction
            open: home.workloadOpen
            overdue: home.workloadOverdue
        }
    }

    PullToRefresh {
        anchors.fill: parent
        target: failure.visible ? failure : page
        refreshing: home.loading && home.state.hasValue
        onRefresh: home.refresh()
    }
}
