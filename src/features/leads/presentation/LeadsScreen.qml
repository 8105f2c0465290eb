import QtQuick
import Tavrin

// The leads tab of the sales screen: the leads not yet converted, searched by lead name, filtered by
// stage, paged, each opening its page.
Item {
    id: root
    objectName: "LeadsScreen"

    LeadsViewModel { id: leads }

    ListTab {
        id: tab
        anchors.fill: parent
        viewModel: leads
        historyKey: "leads"
        emptyIcon: Icon.PersonSearch
        filterTitle: L.filterTitle
        delegate: Component {
            CrmCard {
                width: tab.rowWidth
                heroId: Routes.heroTag(Routes.lead(model.name))
                tappable: true
                onTapped: root.Navigation.push(Routes.lead(model.name))
            }
        }
    }
}
