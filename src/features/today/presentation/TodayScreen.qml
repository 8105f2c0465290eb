import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The day at "/today": the dated heading, the pending events and one row for each figure above
// zero, each leading to where the matter is handled; or "Everything is under control". Pull, F5
// or Ctrl+R reads figures and events again.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "TodayScreen"
    title: today.heading

    TodayViewModel { id: today }

    component MetricRow: AppCard {
        id: row
        property string label
        property string value
        property string unit
        property string path

        horizontalPadding: Theme.space.l
        verticalPadding: Theme.space.m
        tappable: true
        Accessible.role: Accessible.Button
        Accessible.name: unit.length > 0 ? label + ": " + value + " " + unit : label + ": " + value
        onTapped: screen.Navigation.push(row.path)


        RowLayout {
            width: parent.width
            spacing: Theme.space.s
            AppText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: row.label
                textStyle: { const s = Theme.bodyLarge; s.weight = 500; return s }
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            // Value and unit share their baseline.
            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.space.xs
                AppText {
                    id: valueText
                    objectName: "todayRowValue"
                    text: row.value
                    textStyle: { const s = Theme.headlineMedium; s.weight = 700; return s }
                    color: Theme.onSurface
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
                AppText {
                    objectName: "todayRowUnit"
                    anchors.baseline: valueText.baseline
                    visible: row.unit.length > 0
                    text: row.unit
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                icon: Icon.ChevronRight
                mirrored: true
                size: 14
                color: Theme.outline
            }
        }
    }

    AppScrollPage {
        id: page
        objectName: "todayPage"
        anchors.fill: parent
        centred: today.view === "allClear"
        // Pulled like the lists, also when everything fits the window.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        AppText {
            objectName: "todayHeading"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            visible: today.view === "figures"
            text: today.heading
            textStyle: { const s = Theme.headlineMedium; s.weight = 700; return s }
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }

        // The feed stands above the placeholder and the failure, and above the rows when events wait.
        EventsFeed {
            Layout.fillWidth: true
            Layout.bottomMargin: today.view === "figures" ? 0 : Theme.space.m
            visible: today.view === "loading" || today.view === "failure"
                     || (today.view === "figures" && today.hasEvents)
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: skeleton.implicitHeight - 32
            visible: today.view === "loading"
            ListSkeleton {
                id: skeleton
                objectName: "todaySkeleton"
                x: -16
                y: -16
                width: parent.width + 32
                count: 5
                rowHeight: 88
            }
        }

        ErrorView {
            objectName: "todayFailure"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: today.view === "failure"
            interactive: false
            errorKind: today.errorKind
            error: today.error
            retryAction: function() { today.retry() }
        }

        Repeater {
            model: today.view === "figures" ? today.rows : null
            MetricRow {
                required property var model
                required property int index
                objectName: "todayRow" + index
                Layout.fillWidth: true
                Layout.topMargin: model.spaceBefore
                Layout.bottomMargin: Theme.space.s
                label: model.label
                value: model.value
                unit: model.unit
                path: model.path
            }
        }

        ColumnLayout {
            objectName: "todayAllClear"
            Layout.fillWidth: true
            visible: today.view === "allClear"
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                icon: Icon.CheckCircle
                size: 48
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L.todayAllClearTitle
                textStyle: { const s = Theme.titleLarge; s.weight = 700; return s }
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L.todayAllClearMessage
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    PullToRefresh {
        anchors.fill: parent
        target: page
        refreshing: today.refreshing
        onRefresh: today.refresh()
    }
}
