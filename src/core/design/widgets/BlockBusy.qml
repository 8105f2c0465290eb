import QtQuick
import Tavrin

// The loading slot of a block in a column (a section of a page): the busy indicator, centred, with
// room above and below; as wide as the StateView it stands in.
//   StateView { width: parent.width; phase: order.jobsPhase; loading: BlockBusy {} ... }
Item {
    id: root
    property alias color: busy.color

    width: parent ? parent.width : 0
    implicitHeight: busy.implicitHeight + 2 * Theme.space.l

    AppBusyIndicator {
        id: busy
        anchors.centerIn: parent
    }
}
