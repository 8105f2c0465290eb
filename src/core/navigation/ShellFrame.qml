import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// A plain frame around the branches until the adaptive shell with its sidebar and drawer replaces it:
// a strip of the five branches above the current branch's stack.
Rectangle {
    id: frame
    required property Navigation navigation
    readonly property bool drawerOpen: false
    function closeDrawer() {}

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flow {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 4
            Repeater {
                model: frame.navigation.destinations
                delegate: Button {
                    required property var modelData
                    required property int index
                    text: L[modelData.labelKey]
                    flat: frame.navigation.currentBranch !== index
                    highlighted: frame.navigation.currentBranch === index
                    onClicked: frame.navigation.switchBranch(index)
                    Accessible.name: text
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.divider
        }

        BranchContainer {
            Layout.fillWidth: true
            Layout.fillHeight: true
            navigation: frame.navigation
        }
    }
}
