import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Notifications" at "/settings/deliveries": what the system sent people over the chat channels,
// filtered by status with a count per status. A delivery opens for its text, attempts, error and
// key, and can be cancelled or retried; "Retry all" has the server try every one again. While a
// command runs every action button is off. DeliveryCentreViewModel decides what shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "DeliveryCentreScreen"
    title: L.deliveryCentreTitle
    subtitle: L.deliveryCentreSubtitle

    DeliveryCentreViewModel { id: centre }

    actions: [
        AppButton {
            objectName: "retryAll"
            variant: "text"
            text: L.deliveryCentreRetryAll
            enabled: !centre.busy
            onClicked: centre.retryAll()
        }
    ]

    StateView {
        anchors.fill: parent
        phase: centre.phase

        // The first read of a filter: the placeholder stands for the chips and the list alike.
        loading: ListSkeleton {
            objectName: "deliveriesSkeleton"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "deliveriesError"
            anchors.fill: parent
            errorKind: centre.errorKind
            error: centre.error
            retryAction: function() { centre.reload() }
        }

        content: ColumnLayout {
            objectName: "deliveriesBoard"
            anchors.fill: parent
            spacing: Theme.space.m

            ChipRow {
                objectName: "deliveryFilters"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.s
                Layout.preferredHeight: implicitHeight
                topPadding: 0
                bottomPadding: 0
                edgeMargin: Theme.space.l
                spacing: Theme.space.s
                Repeater {
                    model: centre.chips
                    delegate: SelectableChip {
                        // The row's `selected` would collide with the chip's own property.
                        required property var model
                        objectName: "filter:" + model.status
                        text: model.label
                        selected: model.selected
                        onClicked: centre.selectFilter(model.status)
                    }
                }
            }

            ListView {
                id: list
                objectName: "deliveryList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !centre.empty
                leftMargin: Theme.space.l
                rightMargin: Theme.space.l
                bottomMargin: Theme.space.l
                spacing: Theme.space.m
                clip: true
                model: centre.deliveries
                Accessible.role: Accessible.List
                ScrollBar.vertical: ScrollBar {}
                delegate: DeliveryTile {
                    width: list.width - list.leftMargin - list.rightMargin
                    viewModel: centre
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: centre.empty
                AppText {
                    objectName: "deliveriesEmpty"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * Theme.space.l)
                    horizontalAlignment: Text.AlignHCenter
                    text: L.deliveryCentreEmpty
                    textStyle: Theme.bodyLarge
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
