import QtQuick
import QtQuick.Layouts
import Tavrin

// One work order in the production list, from a row of ProductionViewModel: the title with the
// status chip; the progress bar with "<produced> / <qty>"; the planned end, the deal and the name;
// and "Overdue" once late (the bar and the date then in the danger colour). The whole card opens
// the work order (`tapped`): beside the list it selects it, on a narrow window it opens its page.
AppCard {
    id: card
    // The row's roles (production_list_content.h); the card's own properties take some of those names.
    required property var model

    objectName: "workOrderCard"
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: [model.title, model.statusLabel, model.quantities, model.plannedEnd, model.deal,
                      model.title === model.name ? "" : model.name, model.late ? L.productionOverdue : ""]
                     .filter(function(t) { return t.length > 0 }).join(", ")

    // One item of the metadata row: its icon and text, both in the danger colour when `danger`.
    component Meta: Row {
        id: meta
        property int icon
        property string text
        property bool danger: false
        spacing: Theme.space.xs
        // With the flow's spacing, items stand 16 apart and runs 4 apart.
        rightPadding: Theme.space.m
        Accessible.ignored: true
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: meta.icon
            size: 14
            color: meta.danger ? Theme.status.danger : Theme.outline
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: meta.text
            textStyle: Theme.labelSmall
            color: meta.danger ? Theme.status.danger : Theme.onSurface
            wrapMode: Text.NoWrap
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppText {
                objectName: "workOrderCardTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: card.model.title
                textStyle: Theme.titleMedium
                color: Theme.onSurface
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            StatusChip {
                objectName: "workOrderCardChip"
                Layout.alignment: Qt.AlignTop
                label: card.model.statusLabel
                intent: card.model.statusIntent
                hideIcon: true
                Accessible.ignored: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.m
            Rectangle {
                objectName: "workOrderCardProgress"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                implicitHeight: 6
                radius: 4
                // A tint, not the highest container colour: a selected card is filled with that very
                // colour, and a hovered one comes close to it, so such a track vanished there.
                color: Theme.alpha(Theme.onSurface, 0.1)
                Accessible.ignored: true
                Rectangle {
                    objectName: "workOrderCardProgressFill"
                    width: parent.width * Math.max(0, Math.min(1, card.model.progress))
                    height: parent.height
                    radius: 4
                    color: card.model.late ? Theme.status.danger : Theme.status.success
                }
            }
            AppText {
                objectName: "workOrderCardQuantities"
                text: card.model.quantities
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.space.xs
            Meta {
                objectName: "workOrderCardPlannedEnd"
                visible: card.model.plannedEnd.length > 0
                icon: Icon.Schedule
                text: card.model.plannedEnd
                danger: card.model.late
            }
            Meta {
                objectName: "workOrderCardDeal"
                visible: card.model.deal.length > 0
                icon: Icon.Handshake
                text: card.model.deal
            }
            Meta {
                objectName: "workOrderCardName"
                icon: Icon.PrecisionManufacturing
                text: card.model.name
            }
        }

        AppText {
            objectName: "workOrderCardOverdue"
            visible: card.model.late
            text: L.productionOverdue
            textStyle: Theme.labelSmall
            color: Theme.status.danger
            Accessible.ignored: true
        }
    }
}
