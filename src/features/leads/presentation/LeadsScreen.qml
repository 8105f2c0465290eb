import QtQuick
import Tavrin

// The leads tab of the sales screen: the leads not yet converted, searched by lead name, filtered by
// stage, paged, each opening its page.
Item {
    id: root
    objectName: "LeadsScreen"

    LeadsViewModel { id: leads }

    CrmListTab {
        anchors.fill: parent
        viewModel: leads
        historyKey: "leads"
        emptyIcon: Icon.PersonSearch
        pathOf: function(name) { return Routes.lead(name) }
    }
}
