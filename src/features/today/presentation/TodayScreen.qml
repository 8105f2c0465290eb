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
        centred: today.phase === "empty"
        // Pulled like the lists, also when everything fits the window.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        AppText {
            objectName: "todayHeading"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            visible: today.phase === "content"
            text: today.heading
            textStyle: { const s = Theme.headlineMedium; s.weight = 700; return s }
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }

        EventsFeed {
            Layout.fillWidth: true
            Layout.bottomMargin: today.phase === "content" ? 0 : Theme.space.m
            visible: today.showsEvents
        }

        StateView {
            Layout.fillWidth: true
            phase: today.phase

            loading: Item {
                width: parent.width
                implicitHeight: skeleton.implicitHeight - 2 * Theme.space.l
                ListSkeleton {
                    id: skeleton
                    objectName: "todaySkeleton"
                    x: -Theme.space.l
                    y: -Theme.space.l
                    width: parent.width + 2 * Theme.space.l
                    count: 5
                    rowHeight: 88
                }
            }

            error: ErrorView {
                objectName: "todayFailure"
                width: parent.width
                height: implicitHeight
                interactive: false
                errorKind: today.errorKind
                error: today.error
                retryAction: function() { today.retry() }
            }

            content: ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: today.rows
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
            }

            empty: ColumnLayout {
                objectName: "todayAllClear"
                width: parent.width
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
    }

    PullToRefresh {
        anchors.fill: parent
        target: page
        refreshing: today.refreshing
        onRefresh: today.refresh()
    }
}
