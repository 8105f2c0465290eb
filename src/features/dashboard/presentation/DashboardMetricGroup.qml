import QtQuick
import QtQuick.Layouts
import Tavrin

// One titled row of figures, tiles of equal width that line up at every text scale, with an
// optional footer below the row once the figures are there.
ColumnLayout {
    id: group
    property string title
    // [{key, label, icon, intent, route}]; a tile with a route opens it when tapped.
    property var metrics: []
    // Counter key -> integer (a key without a figure shows a dash).
    property var figures: ({})
    property bool loading: false
    property Component footer: null

    spacing: 0

    SectionLabel {
        Layout.fillWidth: true
        text: group.title
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: rules.kpiTileHeightFor(Theme.textScale)
        spacing: Theme.space.m
        KitRules { id: rules }
        Repeater {
            model: group.metrics
            KpiTile {
                id: tile
                required property var modelData
                objectName: "metric_" + modelData.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                label: modelData.label
                value: group.figures[modelData.key]
                icon: modelData.icon
                intent: modelData.intent
                loading: group.loading
                tappable: modelData.route.length > 0
                onTapped: tile.Navigation.push(modelData.route)
            }
        }
    }
    Loader {
        Layout.fillWidth: true
        active: group.footer !== null && !group.loading
        visible: active
        sourceComponent: group.footer
    }
    Item {
        implicitHeight: 24
    }
}
