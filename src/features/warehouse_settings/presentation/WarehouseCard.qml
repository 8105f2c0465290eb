import QtQuick
import QtQuick.Layouts
import Tavrin

// One warehouse: its avatar, name, document name and item positions, its chip and its one action
// (the menu of an active warehouse, the enable button of a disabled one). WarehousesViewModel decides
// every line of it.
AppCard {
    id: card
    required property string warehouse
    required property string name
    required property string documentLine
    required property string positionsText
    required property string chipLabel
    required property string chipIntent
    required property string action
    required property string avatar
    required property bool muted

    // The screen opens the dialogs and sends the change: the card only says what was asked.
    signal shippingDefaultRequested()
    signal disableRequested()
    signal enableRequested()

    objectName: "warehouseCard"
    Layout.fillWidth: true
    Layout.bottomMargin: Theme.space.s

    RowLayout {
        width: parent.width
        spacing: Theme.space.m
        Rectangle {
            objectName: "warehouseAvatar"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: card.avatar === "shipping" ? Theme.primaryContainer
                 : card.avatar === "disabled" ? Theme.surfaceContainerHighest : Theme.secondaryContainer
            AppIcon {
                anchors.centerIn: parent
                icon: Icon.Warehouse
                size: 22
                color: card.avatar === "shipping" ? Theme.onPrimaryContainer
                     : card.avatar === "disabled" ? Theme.onSurfaceVariant : Theme.onSecondaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs
            AppText {
                objectName: "warehouseName"
                Layout.fillWidth: true
                text: card.name
                textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                color: card.muted ? Theme.onSurfaceVariant : Theme.onSurface
            }
            AppText {
                objectName: "warehouseDocumentName"
                Layout.fillWidth: true
                visible: card.documentLine.length > 0
                text: card.documentLine
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "warehousePositions"
                Layout.fillWidth: true
                text: card.positionsText
                textStyle: Theme.tabular(Theme.bodySmall)
                color: Theme.onSurfaceVariant
            }
        }
        StatusChip {
            objectName: "warehouseChip"
            Layout.alignment: Qt.AlignVCenter
            visible: card.chipLabel.length > 0
            label: card.chipLabel
            intent: card.chipIntent.length > 0 ? card.chipIntent : "neutral"
        }
        AppIconButton {
            objectName: "warehouseEnable"
            Layout.alignment: Qt.AlignVCenter
            visible: card.action === "enable"
            iconGlyph: Icon.Refresh
            tooltip: L.warehousesEnable
            onClicked: card.enableRequested()
        }
        AppIconButton {
            id: menuButton
            objectName: "warehouseMenu"
            Layout.alignment: Qt.AlignVCenter
            visible: card.action === "menu"
            iconGlyph: Icon.MoreVert
            tooltip: L.warehousesTitle
            onClicked: cardMenu.popup(menuButton, 0, menuButton.height)
        }
    }
    AppMenu {
        id: cardMenu
        AppMenuItem {
            objectName: "warehouseMenuShippingDefault"
            readonly property string value: "shipping_default"
            iconGlyph: Icon.Check
            text: L.warehousesSetShippingDefault
            onTriggered: card.shippingDefaultRequested()
        }
        AppMenuItem {
            objectName: "warehouseMenuDisable"
            readonly property string value: "disable"
            iconGlyph: Icon.Lock
            destructive: true
            text: L.warehousesDisable
            onTriggered: card.disableRequested()
        }
    }
}
