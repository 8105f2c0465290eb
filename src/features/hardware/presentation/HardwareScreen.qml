import QtQuick
import Tavrin

// "Hardware" at "/hardware": hinges, runners, handles, legs and shelf supports, searched by model,
// brand or name and filtered by type and, for hinges, by overlay. Filter and rows live in the
// container, so leaving and reopening the screen shows them again without a read.
// HardwareViewModel decides what shows; the list kit's ListTab lays it out, chips included.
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

    ListTab {
        id: tab
        anchors.fill: parent
        viewModel: hardware
        historyKey: "hardware"
        searchHint: L.hardwareSearchHint
        emptyIcon: Icon.Hardware
        delegate: Component {
            HardwareCard { width: tab.rowWidth }
        }
    }
}
