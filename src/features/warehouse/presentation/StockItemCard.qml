import QtQuick
import QtQuick.Layouts
import Tavrin

// One stock item of the warehouse tab: its name above its code, and its stock unit. Beside the
// item page (`wide`) a tap selects the item; otherwise a tap, Enter or Space unfolds the card to
// show the item's quantity in each warehouse and "Open", which opens the item's page. A card
// unfolded on a narrow window shows no lines on a wide one.
AppCard {
    id: card
    // The row's roles (warehouse_list_content.h).
    required property var model
    property bool wide: false
    property bool expanded: false
    // A tap beside the item page: select this item.
    signal selectRequested()
    // A tap on a narrow window: unfold or fold.
    signal toggleRequested()

    readonly property bool _showsLines: card.expanded && !card.wide

    objectName: "stockItemCard"
    tappable: true
    onTapped: card.wide ? card.selectRequested() : card.toggleRequested()
    Accessible.role: Accessible.Button
    Accessible.name: [model.name, model.code, model.unit].filter(function(t) { return t.length > 0 }).join(", ")
    // Heard as expandable, and as expanded or collapsed, where a tap unfolds it
    // (core/design/accessible_enabled_state.h).
    readonly property bool accessibleExpandable: !card.wide
    readonly property bool accessibleExpanded: card._showsLines

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.space.xxs
                AppText {
                    objectName: "stockItemCardName"
                    Layout.fillWidth: true
                    text: card.model.name
                    textFormat: Text.PlainText
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                AppText {
                    objectName: "stockItemCardCode"
                    Layout.fillWidth: true
                    text: card.model.code
                    textFormat: Text.PlainText
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
            AppIcon {
                objectName: "stockItemCardIndicator"
                visible: !card.wide
                Layout.alignment: Qt.AlignVCenter
                icon: card.expanded ? Icon.Close : Icon.ChevronRight
                mirrored: !card.expanded
                size: 20
                color: Theme.outline
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.space.m
            visible: card.model.unit.length > 0
            Meta {
                objectName: "stockItemCardUnit"
                icon: Icon.Warehouse
                text: card.model.unit
            }
        }

        AppDivider {
            Layout.fillWidth: true
            visible: card._showsLines
        }

        Loader {
            objectName: "stockItemCardLines"
            Layout.fillWidth: true
            active: card._showsLines
            visible: active
            sourceComponent: Balances {
                itemCode: card.model.code
                unit: card.model.unit
                path: card.model.path
            }
        }
    }

    // One small line under the title: an icon and a text, as wide as they need.
    component Meta: Row {
        id: meta
        property int icon
        property string text
        spacing: Theme.space.xs
        Accessible.ignored: true
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: meta.icon
            size: 14
            color: Theme.outline
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: meta.text
            textFormat: Text.PlainText
            textStyle: Theme.labelSmall
            color: Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
        }
    }

    // The unfolded card's lines: one per warehouse in the server's order, then "Open".
    component Balances: ColumnLayout {
        id: block
        property string itemCode
        property string unit
        property string path
        spacing: Theme.space.s

        StockBalancesViewModel {
            id: balances
            itemCode: block.itemCode
            unit: block.unit
            active: true
        }

        // Indeterminate: the read gives no progress of its own.
        Rectangle {
            objectName: "stockLinesLoading"
            visible: balances.state.loading
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            clip: true
            color: Theme.alpha(Theme.primary, 0.16)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: block.itemCode
            Rectangle {
                id: sweep
                width: parent.width * 0.35
                height: parent.height
                radius: 2
                color: Theme.primary
                NumberAnimation on x {
                    from: -sweep.width
                    to: sweep.parent.width
                    duration: 1400
                    loops: Animation.Infinite
                    running: balances.state.loading && !Motion.reducedMotion
                }
            }
        }

        // The read's own state; the line above turns while any read runs, also over lines read before.
        StateView {
            Layout.fillWidth: true
            phase: balances.phase

            error: ErrorView {
                objectName: "stockLinesError"
                width: parent.width
                height: implicitHeight
                errorKind: balances.state.errorKind
                error: balances.state.error
            }

            empty: AppText {
                objectName: "stockLinesNone"
                width: parent.width
                text: L.stockListNotStocked
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }

            // A table: the warehouse takes the free width, the quantities line up in their columns.
            content: GridLayout {
                objectName: "stockLines"
                width: parent.width
                columns: 3
                columnSpacing: Theme.space.s
                rowSpacing: Theme.space.xs

                Repeater {
                    model: balances.lines
                    delegate: AppText {
                        required property int index
                        required property string warehouse
                        required property string available
                        required property string reserved
                        objectName: "stockLineWarehouse"
                        Layout.row: index
                        Layout.column: 0
                        Layout.fillWidth: true
                        text: warehouse
                        textFormat: Text.PlainText
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        wrapMode: Text.NoWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: [warehouse, available, reserved].filter(function(t) { return t.length > 0 }).join(", ")
                    }
                }
                Repeater {
                    model: balances.lines
                    delegate: AppText {
                        required property int index
                        required property string available
                        required property bool availableShort
                        objectName: "stockLineAvailable"
                        Layout.row: index
                        Layout.column: 1
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        text: available
                        textFormat: Text.PlainText
                        textStyle: Theme.tabular(Theme.titleSmall)
                        color: availableShort ? Theme.status.danger : Theme.onSurface
                        wrapMode: Text.NoWrap
                        horizontalAlignment: Text.AlignRight
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: balances.lines
                    delegate: AppText {
                        required property int index
                        required property string reserved
                        objectName: "stockLineReserved"
                        Layout.row: index
                        Layout.column: 2
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        text: reserved
                        textFormat: Text.PlainText
                        textStyle: Theme.tabular(Theme.labelSmall)
                        color: Theme.outline
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
        }

        AppButton {
            objectName: "stockItemOpen"
            Layout.alignment: Qt.AlignRight
            variant: "text"
            text: L.stockListOpen
            iconGlyph: Icon.ChevronRight
            iconSize: 16
            Accessible.name: L.stockListOpen + ": " + block.itemCode
            onClicked: block.Navigation.push(block.path)
        }
    }
}
