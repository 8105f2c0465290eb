import QtQuick
import Tavrin

// The deals tab of the sales screen: search by organization, filter by stage, page through the
// deals the server lets the user see, open one.
Item {
    id: root
    objectName: "DealsScreen"

    DealsViewModel { id: deals }

    ListTab {
        id: tab
        anchors.fill: parent
        viewModel: deals
        historyKey: "deals"
        emptyIcon: Icon.Handshake
        filterTitle: L.filterTitle
        delegate: Component {
            CrmCard {
                width: tab.rowWidth
                heroId: Routes.heroTag(Routes.deal(model.name))
                tappable: true
                onTapped: root.Navigation.push(Routes.deal(model.name))
            }
        }
    }
}
