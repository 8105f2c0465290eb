import QtQuick
import QtQuick.Layouts
import Tavrin

// One previewed product of a Bazis export: its name, the line of its article, order, quantity and
// price, and one of its three lists (parts, materials, operations) chosen by the segments. The
// texts come from BazisProductCard (C++); the choice of list belongs to this card alone and starts
// at the parts. The lists take their full height: the screen scrolls, not the card.
AppCard {
    id: card
    // BazisProductCard::toMap: {name, meta, segments, sections: [{rows, empty}, ...]}
    property var content: ({})
    property int section: 0

    readonly property var sections: content.sections || []
    readonly property var shownRows: rowsOf(section)

    // Each list reads its own rows, never the chosen ones: while the choice changes, a list must not
    // be handed another list's rows.
    function rowsOf(index) {
        return sections.length > index ? (sections[index].rows || []) : []
    }

    objectName: "bazisProductCard"
    Layout.fillWidth: true

    // A second line of small figures: muted, in equal-width digits where they stand in a column.
    component Muted: AppText {
        textStyle: Theme.bodySmall
        color: Theme.onSurfaceVariant
    }
    component Figure: AppText {
        textStyle: Theme.tabular(Theme.bodySmall)
        color: Theme.onSurfaceVariant
        wrapMode: Text.NoWrap
    }
    component RowName: AppText {
        textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
        color: Theme.onSurface
    }
    // Rows of one list are set apart by a thin line.
    component RowFrame: ColumnLayout {
        required property int index
        Layout.fillWidth: true
        spacing: 0
        AppDivider {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.s
            visible: parent.index > 0
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xs
            AppText {
                objectName: "bazisProductName"
                Layout.fillWidth: true
                text: card.content.name || ""
                textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                color: Theme.onSurface
            }
            Flow {
                id: meta
                objectName: "bazisProductMeta"
                Layout.fillWidth: true
                visible: metaRepeater.count > 0
                spacing: Theme.space.m
                Repeater {
                    id: metaRepeater
                    model: card.content.meta || []
                    Muted {
                        required property string modelData
                        width: Math.min(implicitWidth, meta.width)
                        text: modelData
                    }
                }
            }
        }

        AppSegmentedButton {
            objectName: "bazisProductSections"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            model: card.content.segments || []
            icons: [Icon.Checklist, Icon.Inventory2, Icon.PrecisionManufacturing]
            fitsWidth: true
            currentIndex: card.section
            onActivated: index => card.section = index
        }

        AppText {
            objectName: "bazisSectionEmpty"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            Layout.bottomMargin: Theme.space.s
            visible: card.shownRows.length === 0
            horizontalAlignment: Text.AlignHCenter
            text: card.sections.length > card.section ? card.sections[card.section].empty : ""
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
        }

        ColumnLayout {
            objectName: "bazisSectionRows"
            Layout.fillWidth: true
            visible: card.shownRows.length > 0
            spacing: Theme.space.s

            // Parts: the name and the pieces; the block, the code and the size; the edges.
            Repeater {
                model: card.section === 0 ? card.rowsOf(0) : []
                RowFrame {
                    id: part
                    required property var modelData
                    objectName: "bazisPartRow"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.m
                        RowName {
                            Layout.fillWidth: true
                            text: part.modelData.name
                        }
                        Figure {
                            Layout.alignment: Qt.AlignTop
                            visible: text.length > 0
                            text: part.modelData.qty
                            textStyle: Theme.tabular(Theme.bodyMedium)
                            color: Theme.onSurface
                        }
                    }
                    Flow {
                        id: partLine
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.xs
                        spacing: Theme.space.s
                        StatusChip {
                            visible: part.modelData.block.length > 0
                            label: part.modelData.block
                            announcesStatus: false
                            intent: "neutral"
                        }
                        Muted {
                            visible: text.length > 0
                            width: Math.min(implicitWidth, partLine.width)
                            text: part.modelData.code
                        }
                        Figure {
                            text: part.modelData.size
                        }
                    }
                    Muted {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.xs
                        visible: text.length > 0
                        text: part.modelData.edges
                    }
                }
            }

            // Materials: the name over its sync id and owner; the quantity with its unit at the end.
            Repeater {
                model: card.section === 1 ? card.rowsOf(1) : []
                RowFrame {
                    id: material
                    required property var modelData
                    objectName: "bazisMaterialRow"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.m
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.xxs
                            RowName {
                                Layout.fillWidth: true
                                text: material.modelData.name
                            }
                            Flow {
                                id: tags
                                Layout.fillWidth: true
                                visible: material.modelData.tags.length > 0
                                spacing: Theme.space.m
                                Repeater {
                                    model: material.modelData.tags
                                    Muted {
                                        required property string modelData
                                        width: Math.min(implicitWidth, tags.width)
                                        text: modelData
                                    }
                                }
                            }
                        }
                        AppText {
                            Layout.alignment: Qt.AlignTop
                            text: material.modelData.qty
                            textStyle: { const s = Theme.tabular(Theme.bodyMedium); s.weight = 600; return s }
                            color: Theme.onSurface
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }

            // Operations: the name and its minutes; neither quantity nor price.
            Repeater {
                model: card.section === 2 ? card.rowsOf(2) : []
                RowFrame {
                    id: operation
                    required property var modelData
                    objectName: "bazisOperationRow"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.m
                        RowName {
                            Layout.fillWidth: true
                            text: operation.modelData.name
                        }
                        Figure {
                            Layout.alignment: Qt.AlignTop
                            visible: text.length > 0
                            text: operation.modelData.minutes
                        }
                    }
                }
            }
        }
    }
}
