import QtQuick
import Tavrin

// The deals tab of the sales screen: search by organization, filter by stage, page through the
// deals the server lets the user see, open one.
Item {
    id: root
    objectName: "DealsScreen"

    DealsViewModel { id: deals }

    CrmListTab {
        anchors.fill: parent
        viewModel: deals
        historyKey: "deals"
        emptyIcon: Icon.Handshake
        pathOf: function(name) { return Routes.deal(name) }
    }
}
