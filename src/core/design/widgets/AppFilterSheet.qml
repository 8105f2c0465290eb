import QtQuick
import QtQuick.Controls
import Tavrin

// The single-choice filter sheet of the list screens and the stage pickers. Place one and call
//   sheet.showFilterSheet(title, options, current, function(choice) { ... })
// `options` are FilterOptions ({value, label}); `current` is the active value, undefined or null for
// none. The callback gets a FilterChoice ({value}, without a value for "All") or null when the sheet
// was closed without a choice (close button, a tap outside, Esc): the caller then keeps its filter.
AppBottomSheet {
    id: sheet
    focus: true
    property string title
    property var options: []
    property var current: undefined
    readonly property bool hasCurrent: current !== undefined && current !== null

    property var _onResult: null
    property var _result: null

    // Rows of the sheet: "All" first, then every option in the given order.
    readonly property var rows: {
        const out = [{ label: L.filterSheetAll, all: true, selected: !hasCurrent }]
        for (let i = 0; i < (options ? options.length : 0); ++i) {
            const o = options[i]
            out.push({ label: String(o.label), all: false, value: o.value,
                       selected: hasCurrent && o.value === current })
        }
        return out
    }

    function showFilterSheet(title, options, current, onResult) {
        sheet.title = title
        sheet.options = options || []
        sheet.current = current
        sheet._onResult = onResult || null
        sheet._result = null
        sheet.open()
    }
    function choose(index) {
        const row = rows[index]
        if (!row)
            return
        sheet._result = row.all ? {} : { value: row.value }
        sheet.close()
    }

    onClosed: {
        const callback = sheet._onResult
        const result = sheet._result
        sheet._onResult = null
        sheet._result = null
        if (typeof callback === "function") {
            try {
                callback(result)
            } catch (e) {
                console.warn("filter sheet result handler failed:", e)
            }
        }
    }

    Column {
        width: parent.width
        readonly property real maxHeight: (sheet.parent ? sheet.parent.height : 600) * 0.7 - 36

        Item {
            id: header
            width: parent.width
            height: headerRow.implicitHeight + 8 + 12
            Row {
                id: headerRow
                x: 16
                y: 8
                width: parent.width - 16 - 8
                AppText {
                    width: parent.width - close.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.title
                    textStyle: Theme.titleLarge
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                }
                AppIconButton {
                    id: close
                    objectName: "filterSheetClose"
                    iconGlyph: Icon.Close
                    tooltip: L.filterSheetClose
                    onClicked: sheet.close()
                }
            }
        }
        ListView {
            id: list
            objectName: "filterSheetList"
            width: parent.width
            height: Math.min(contentHeight, Math.max(48, parent.maxHeight - header.height - 16))
            interactive: contentHeight > height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.rows
            delegate: ItemDelegate {
                id: tile
                required property var modelData
                required property int index
                objectName: "filterTile"
                width: list.width
                implicitHeight: Math.max(48, contentItem.implicitHeight + topPadding + bottomPadding)
                leftPadding: 16
                rightPadding: 16
                highlighted: modelData.selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                contentItem: Row {
                    spacing: 12
                    AppText {
                        width: tile.availableWidth - check.width - 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.modelData.label
                        textStyle: Theme.bodyLarge
                        color: tile.modelData.selected ? Theme.primary : Theme.onSurface
                        Accessible.ignored: true
                    }
                    AppIcon {
                        id: check
                        anchors.verticalCenter: parent.verticalCenter
                        icon: Icon.Check
                        size: 24
                        color: Theme.primary
                        opacity: tile.modelData.selected ? 1 : 0
                    }
                }
                background: Rectangle {
                    color: tile.modelData.selected ? Theme.alpha(Theme.primary, tile.down ? 0.16 : 0.12)
                         : tile.down ? Theme.alpha(Theme.onSurface, 0.12)
                         : tile.hovered ? Theme.alpha(Theme.onSurface, 0.08) : "transparent"
                }
                onClicked: sheet.choose(index)
            }
        }
        Item { width: 1; height: 16 }
    }
}
