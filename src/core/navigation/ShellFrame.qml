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
            Layout.margins: Theme.space.s
            spacing: Theme.space.xs
            Repeater {
                model: frame.navigation.destinations
                delegate: AppButton {
                    required property var modelData
                    required property int index
                    text: L[modelData.labelKey]
                    iconGlyph: modelData.icon
                    variant: frame.navigation.currentBranch === index ? "tonal" : "text"
                    onClicked: frame.navigation.switchBranch(index)
                }
            }
        }

        AppDivider {
            Layout.fillWidth: true
        }

        BranchContainer {
            Layout.fillWidth: true
            Layout.fillHeight: true
            navigation: frame.navigation
        }
    }
}
