import QtQuick
import QtQuick.Layouts
import Tavrin

// What one import made for one product: the item and the bill of materials with whether the draft
// was created or updated, then what the server left out of the bill or the routing, then how many
// materials and operations went in. The texts come from BazisImportedCard (C++).
AppCard {
    id: card
    // BazisImportedCard::toMap: {product, item, bom, status, intent, materialsWithoutQuantity,
    // operationsAwaitingWorkstation, counts}
    property var content: ({})

    readonly property var missingMaterials: content.materialsWithoutQuantity || []
    readonly property var awaitingOperations: content.operationsAwaitingWorkstation || []
    // The chip goes under the names when beside them it would leave the names too little room.
    readonly property bool chipBelow: chip.implicitWidth > width * 0.4

    objectName: "bazisImportedCard"
    Layout.fillWidth: true

    // A box of names the server left out: a heading with its icon, then one "• name" line each.
    component LeftOutBox: Rectangle {
        id: box
        property string heading
        property var lines: []
        property int glyph
        property color glyphColor
        property color headingColor
        property color lineColor
        Layout.fillWidth: true
        visible: lines.length > 0
        implicitHeight: boxColumn.implicitHeight + 2 * Theme.space.m
        radius: Theme.space.s
        ColumnLayout {
            id: boxColumn
            x: Theme.space.m
            y: Theme.space.m
            width: box.width - 2 * Theme.space.m
            spacing: Theme.space.xs
            // Placed by hand, not by a RowLayout: under Qt 6.4 a RowLayout kept the heading at the
            // height of its first, narrower layout once the card widened, and the text drew below
            // its lines.
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(glyphIcon.height, headingText.implicitHeight)
                AppIcon {
                    id: glyphIcon
                    icon: box.glyph
                    size: 20
                    color: box.glyphColor
                }
                AppText {
                    id: headingText
                    objectName: "bazisLeftOutHeading"
                    x: glyphIcon.width + Theme.space.s
                    width: parent.width - x
                    text: box.heading
                    textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                    color: box.headingColor
                }
            }
            Repeater {
                model: box.lines
                AppText {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xxl
                    text: modelData
                    textStyle: Theme.bodyMedium
                    color: box.lineColor
                }
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        GridLayout {
            Layout.fillWidth: true
            columns: card.chipBelow ? 1 : 2
            columnSpacing: Theme.space.m
            rowSpacing: Theme.space.s
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xxs
                AppText {
                    objectName: "bazisImportedName"
                    Layout.fillWidth: true
                    text: card.content.product || ""
                    textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    text: card.content.item || ""
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    Layout.fillWidth: true
                    text: card.content.bom || ""
                    textStyle: { const s = Theme.bodySmall; s.weight = 600; return s }
                    color: Theme.onSurfaceVariant
                }
            }
            StatusChip {
                id: chip
                objectName: "bazisImportedStatus"
                Layout.alignment: Qt.AlignTop | (card.chipBelow ? Qt.AlignLeft : Qt.AlignRight)
                label: card.content.status || ""
                intent: card.content.intent || "success"
            }
        }

        LeftOutBox {
            objectName: "bazisMaterialsWithoutQuantity"
            heading: L.bazisMaterialsWithoutQuantity
            lines: card.missingMaterials
            glyph: Icon.Error
            glyphColor: Theme.error
            headingColor: Theme.error
            lineColor: Theme.error
            color: Theme.alpha(Theme.error, 0.12)
            border.width: 1
            border.color: Theme.alpha(Theme.error, 0.24)
        }

        LeftOutBox {
            objectName: "bazisOperationsAwaitingWorkstation"
            heading: L.bazisOperationsAwaitingWorkstation
            lines: card.awaitingOperations
            glyph: Icon.Info
            glyphColor: Theme.primary
            headingColor: Theme.onSurface
            lineColor: Theme.onSurfaceVariant
            color: Theme.surfaceContainerHighest
            border.width: 1
            border.color: Theme.outlineVariant
        }

        Flow {
            id: counts
            objectName: "bazisImportedCounts"
            Layout.fillWidth: true
            spacing: Theme.space.s
            Repeater {
                model: card.content.counts || []
                Row {
                    required property string modelData
                    required property int index
                    spacing: Theme.space.s
                    AppText {
                        visible: parent.index > 0
                        text: "·"
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                    AppText {
                        text: parent.modelData
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.NoWrap
                    }
                }
            }
        }
    }
}
