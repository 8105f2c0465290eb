import QtQuick
import QtQuick.Layouts
import Tavrin

// One item of the catalogue: its name, code and unit, its description, and its sale price with the
// button that changes it. ItemsViewModel decides every line of it.
AppCard {
    id: tile
    required property var model
    // The screen opens the price dialog: the tile only says it was asked.
    signal changePriceRequested()
    objectName: "itemTile"
    padding: 0
    Layout.fillWidth: true
    Layout.bottomMargin: Theme.space.m

    ColumnLayout {
        width: parent.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.l
            Layout.rightMargin: Theme.space.l
            Layout.topMargin: Theme.space.l
            spacing: Theme.space.m
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.space.xxs
                AppText {
                    objectName: "itemName"
                    Layout.fillWidth: true
                    text: tile.model.name
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "itemCode"
                    Layout.fillWidth: true
                    visible: tile.model.codeLine.length > 0
                    text: tile.model.codeLine
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }
            StatusChip {
                objectName: "itemUnit"
                Layout.alignment: Qt.AlignTop
                label: tile.model.unitLabel
                intent: "neutral"
                announcesStatus: false
            }
        }
        AppText {
            objectName: "itemDescription"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.l
            Layout.rightMargin: Theme.space.l
            Layout.topMargin: Theme.space.s
            visible: tile.model.description.length > 0
            text: tile.model.description
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        AppDivider {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.m
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.l
            Layout.rightMargin: Theme.space.xs
            Layout.topMargin: Theme.space.xxs
            Layout.bottomMargin: Theme.space.xxs
            spacing: 0
            AppText {
                Layout.alignment: Qt.AlignVCenter
                text: L.itemsPrice + ": "
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.NoWrap
            }
            AppText {
                objectName: "itemPrice"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                visible: tile.model.hasPrice
                text: tile.model.hasPrice ? tile.model.price : ""
                textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                color: Theme.primary
                elide: Text.ElideRight
                maximumLineCount: 1
                wrapMode: Text.NoWrap
            }
            AppText {
                objectName: "itemPriceOnRequest"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                visible: !tile.model.hasPrice
                text: tile.model.hasPrice ? "" : tile.model.price
                textStyle: Theme.bodyMedium
                font.italic: true
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
                wrapMode: Text.NoWrap
            }
            AppIconButton {
                objectName: "itemChangePrice"
                iconGlyph: Icon.Edit
                iconSize: 20
                tooltip: L.itemsChangePrice
                Accessible.description: tile.model.name
                onClicked: tile.changePriceRequested()
            }
        }
    }
}
