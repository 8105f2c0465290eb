import QtQuick
import Tavrin

// "Hardware" at "/hardware": hinges, runners, handles, legs and shelf supports, searched by model,
// brand or name and filtered by type and, for hinges, by overlay. Filter and rows live in the
// container, so leaving and reopening the screen shows them again without a read.
// HardwareViewModel decides what shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "HardwareScreen"
    title: L.hardwareTitle
    subtitle: L.hardwareSubtitle
    actions: [
        AppIconButton {
            objectName: "hardwareRefreshButton"
            iconGlyph: Icon.Refresh
            tooltip: L.hardwareRefresh
            onClicked: hardware.rows.refresh()
        }
    ]

    HardwareViewModel { id: hardware }

    // A chip of either row, handing its new state to the view model ("All types" and "Any overlay"
    // stay on). The row's `selected` would collide with the chip's own property.
    component FilterChip: SelectableChip {
        id: chip
        required property var modelData
        objectName: modelData.key
        text: modelData.label
        icon: modelData.icon
        selected: modelData.selected
        toggles: true
        onToggled: (checked) => hardware.tapChip(modelData.key, checked)
    }

    CrmListSection {
        id: section
        anchors.fill: parent
        query: hardware.query
        historyKey: "hardware"
        onQueryEdited: (text) => hardware.setQuery(text)

        Binding {
            target: section.searchField
            property: "hint"
            value: L.hardwareSearchHint
        }

        list: Item {
            ChipRow {
                id: chipStrip
                objectName: "hardwareFilters"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                topPadding: Theme.space.xs
                bottomPadding: Theme.space.xs
                edgeMargin: Theme.space.l
                spacing: Theme.space.m
                Row {
                    spacing: Theme.space.s
                    Repeater {
                        model: hardware.typeChips
                        FilterChip {}
                    }
                }
                Row {
                    objectName: "hardwareOverlayFilters"
                    visible: hardware.overlayChips.length > 0
                    spacing: Theme.space.s
                    Repeater {
                        model: hardware.overlayChips
                        FilterChip {}
                    }
                }
            }

            PagedListView {
                id: listView
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: chipStrip.bottom
                anchors.topMargin: Theme.space.xs
                anchors.bottom: parent.bottom
                model: hardware.rows
                onRefresh: hardware.rows.refresh()
                onLoadMore: hardware.rows.loadMore()
                delegate: Component {
                    HardwareCard { width: listView.rowWidth }
                }
                emptyView: Component {
                    ListEmptyView {
                        icon: Icon.Hardware
                        title: hardware.emptyTitle
                        message: hardware.emptyMessage
                        tone: StateTone.Neutral
                        refreshAction: function() { hardware.rows.refresh() }
                        clearFilterAction: hardware.canClearFilter ? function() { hardware.clearFilter() } : null
                    }
                }
            }
        }
    }
}
