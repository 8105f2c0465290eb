import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Digital administrator" at "/admin-stats": what the server's assistant did with the customer
// requests of a period (a week, a month or three months). Reached by its address only. The view
// model decides the state, the banner's look and every text; this file lays them out.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "AdminStatsScreen"
    title: L.adminStatsTitle
    subtitle: L.adminStatsSubtitle

    AdminStatsViewModel { id: stats }

    actions: [
        AppIconButton {
            objectName: "adminStatsRefreshAction"
            iconGlyph: Icon.Refresh
            tooltip: L.adminStatsRetry
            onClicked: stats.refresh()
        }
    ]

    component StaleBanner: Rectangle {
        id: banner
        readonly property color foreground: stats.attention ? Theme.onErrorContainer : Theme.onPrimaryContainer

        objectName: stats.attention ? "adminStatsAttentionBanner" : "adminStatsGoodBanner"
        implicitHeight: bannerColumn.implicitHeight + 2 * Theme.space.l
        radius: Theme.space.l
        color: stats.attention ? Theme.errorContainer : Theme.primaryContainer
        border.width: 2
        border.color: stats.attention ? Theme.error : Theme.primary

        ColumnLayout {
            id: bannerColumn
            x: Theme.space.l
            y: Theme.space.l
            width: parent.width - 2 * Theme.space.l
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.m
                spacing: Theme.space.s
                AppIcon {
                    icon: stats.attention ? Icon.Error : Icon.CheckCircle
                    size: 24
                    color: banner.foreground
                }
                AppText {
                    objectName: "adminStatsBannerHeading"
                    Layout.fillWidth: true
                    text: stats.heading
                    textStyle: { const s = Theme.labelLarge; s.weight = 700; s.letterSpacing = 1.1; return s }
                    color: banner.foreground
                }
            }

            // Attention: the count and its message, on one baseline.
            RowLayout {
                Layout.fillWidth: true
                visible: stats.attention
                spacing: Theme.space.m
                AnimatedCounter {
                    id: staleCount
                    objectName: "adminStatsStaleCount"
                    Layout.alignment: Qt.AlignBaseline
                    value: stats.stale
                    textStyle: { const s = Theme.displaySmall; s.weight = 700; return s }
                    color: Theme.error
                    // The message beside it holds the count too.
                    Accessible.ignored: true
                }
                AppText {
                    objectName: "adminStatsStaleMessage"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                    text: stats.staleMessage
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: banner.foreground
                }
            }

            // Good: nothing lost over the period the answer names.
            ColumnLayout {
                Layout.fillWidth: true
                visible: !stats.attention
                spacing: Theme.space.xs
                AppText {
                    objectName: "adminStatsGoodTitle"
                    Layout.fillWidth: true
                    text: stats.goodTitle
                    textStyle: { const s = Theme.titleLarge; s.weight = 700; return s }
                    color: banner.foreground
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.adminStatsGoodMessage
                    textStyle: Theme.bodyMedium
                    color: banner.foreground
                }
            }
        }
    }

    component FunnelGrid: GridLayout {
        id: grid
        objectName: "adminStatsGrid"
        KitRules { id: rules }
        readonly property real rowHeight: rules.kpiTileHeightFor(Theme.textScale)

        columns: stats.columnsFor(width)
        columnSpacing: Theme.space.s
        rowSpacing: Theme.space.s

        Repeater {
            model: [
                {key: "caught", label: L.adminStatsCaught, value: stats.caught, icon: Icon.Forum, intent: null},
                {key: "handedOver", label: L.adminStatsHandedOver, value: stats.handedOver, icon: Icon.Checklist, intent: "info"},
                {key: "converted", label: L.adminStatsConverted, value: stats.converted, icon: Icon.Handshake, intent: "success"},
                {key: "dismissed", label: L.adminStatsDismissed, value: stats.dismissed, icon: Icon.Inventory2, intent: "neutral"}
            ]
            KpiTile {
                required property var modelData
                objectName: "adminStatsTile_" + modelData.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                // A row is as high as its tallest tile: a label that needs a second line on a narrow
                // window (Kazakh's are long) makes its tile, and so the row, a line higher.
                Layout.preferredHeight: Math.max(grid.rowHeight, implicitHeight)
                labelLines: 2
                label: modelData.label
                value: modelData.value
                icon: modelData.icon
                intent: modelData.intent
            }
        }
    }

    component SummaryCard: AppCard {
        objectName: "adminStatsSummaryCard"
        padding: Theme.space.l
        ColumnLayout {
            width: parent.width
            spacing: Theme.space.s
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppIcon {
                    icon: Icon.Info
                    size: 20
                    color: Theme.primary
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.adminStatsSummaryTitle
                    textStyle: { const s = Theme.titleSmall; s.weight = 700; return s }
                    color: Theme.onSurface
                }
            }
            AppText {
                objectName: "adminStatsSummary"
                Layout.fillWidth: true
                text: stats.summary
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
        }
    }

    AppScrollPage {
        id: page
        objectName: "adminStatsBody"
        anchors.fill: parent
        topMargin: Theme.space.m
        bottomMargin: Theme.space.m
        maximumContentWidth: 720
        // Pulled down at any time, also when everything fits.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        AppSegmentedButton {
            id: period
            objectName: "adminStatsPeriod"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            model: stats.periods.map(choice => choice.label)
            currentIndex: stats.periods.findIndex(choice => choice.days === stats.days)
            onActivated: (index) => stats.selectDays(stats.periods[index].days)
        }

        StateView {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            phase: stats.phase
            loading: Column {
                objectName: "adminStatsLoading"
                width: parent ? parent.width : 0
                Item { width: 1; height: 44 }
                ListSkeleton {
                    width: parent.width
                    count: 3
                    rowHeight: 88
                }
            }
            error: ErrorView {
                objectName: "adminStatsError"
                width: parent ? parent.width : 0
                interactive: false
                errorKind: stats.errorKind
                error: stats.error
                retryAction: function() { stats.refresh() }
            }
            // Made when the figures first arrive, so their entrance plays then.
            content: Loader {
                width: parent ? parent.width : 0
                active: stats.phase === "content"
                sourceComponent: statsContent
            }
        }
    }

    Component {
        id: statsContent
        Entrance {
            id: content
            objectName: "adminStatsContent"
            width: parent ? parent.width : 0
            index: 0
            implicitHeight: stats.empty ? emptyColumn.implicitHeight + 2 * Theme.space.xxxl : figures.implicitHeight

            // Nothing captured in the period, whatever the other counters say.
            ColumnLayout {
                id: emptyColumn
                objectName: "adminStatsEmpty"
                y: Theme.space.xxxl
                width: content.width
                visible: stats.empty
                spacing: 0
                StateIllustration {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: Theme.space.l
                    icon: Icon.Inbox
                    compact: true
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.xs
                    horizontalAlignment: Text.AlignHCenter
                    text: L.adminStatsEmptyTitle
                    textStyle: { const s = Theme.titleLarge; s.weight = 700; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L.adminStatsEmptyMessage
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                }
            }

            ColumnLayout {
                id: figures
                objectName: "adminStatsFigures"
                width: content.width
                visible: !stats.empty
                spacing: 0
                StaleBanner {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.xxl
                }
                SectionLabel {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.s
                    text: L.adminStatsMyWork
                }
                FunnelGrid {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.xxl
                }
                SummaryCard {
                    Layout.fillWidth: true
                }
            }
        }
    }

    PullToRefresh {
        target: page
        anchors.fill: page
        refreshing: stats.refreshing
        onRefresh: stats.refresh()
    }
}
