import QtQuick
import QtTest
import Tavrin

// The expanding tile and the selectable chip: each acts on a click, Enter and Space, and leaves its
// state to its owner; the tile's open part shows only while expanded; both tell screen readers their
// state.
Item {
    id: host
    width: 480
    height: 640

    Component {
        id: tileComponent
        ExpandingTile {
            id: tile
            width: 400
            title: "Order shipped"
            subtitle: "manager@tavrin.kz · telegram"
            onToggleRequested: expanded = !expanded
            AppText { objectName: "inside"; width: parent.width; text: "<b>Body</b>" }
        }
    }
    Component {
        id: chipComponent
        SelectableChip { text: "Failed 3" }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "ExpandingTileAndChip"
        when: windowShown

        function init() { spy.clear() }

        function header(tile) { return findChild(tile, "expandingTileHeader") }
        function openPart(tile) { return findChild(tile, "expandingTileContent") }

        function test_tileOpensAndClosesByKeyAndClick_data() {
            return [{tag: "Enter", key: Qt.Key_Return}, {tag: "keypad Enter", key: Qt.Key_Enter},
                    {tag: "Space", key: Qt.Key_Space}, {tag: "click", key: 0}]
        }
        function test_tileOpensAndClosesByKeyAndClick(data) {
            const tile = createTemporaryObject(tileComponent, host)
            spy.signalName = "toggleRequested"
            spy.target = tile
            verify(!openPart(tile).visible)
            const collapsedHeight = tile.height
            header(tile).forceActiveFocus()
            for (let i = 1; i <= 2; ++i) {
                if (data.key === 0)
                    mouseClick(header(tile))
                else
                    keyClick(data.key)
                compare(spy.count, i)
                compare(tile.expanded, i === 1)
                compare(openPart(tile).visible, i === 1)
                compare(header(tile).accessibleExpanded, i === 1)
            }
            tryCompare(tile, "height", collapsedHeight)
        }

        function test_tileIsNamedAndExpandable() {
            const tile = createTemporaryObject(tileComponent, host)
            const h = header(tile)
            compare(h.Accessible.role, Accessible.Button)
            compare(h.Accessible.name, "Order shipped")
            compare(h.Accessible.description, "manager@tavrin.kz · telegram")
            verify(h.accessibleExpandable)
            verify(h.activeFocusOnTab)
            tile.expanded = true
            tryVerify(() => tile.height > h.height + 20)
            compare(findChild(tile, "inside").textFormat, Text.PlainText)
        }

        function test_chipEmitsAndLeavesSelectionToItsOwner_data() {
            return [{tag: "Enter", key: Qt.Key_Return}, {tag: "Space", key: Qt.Key_Space}, {tag: "click", key: 0}]
        }
        function test_chipEmitsAndLeavesSelectionToItsOwner(data) {
            const chip = createTemporaryObject(chipComponent, host, {selected: true})
            spy.signalName = "clicked"
            spy.target = chip
            chip.forceActiveFocus()
            if (data.key === 0)
                mouseClick(chip)
            else
                keyClick(data.key)
            compare(spy.count, 1)
            verify(chip.selected)
            compare(chip.Accessible.name, "Failed 3")
            verify(chip.Accessible.checkable)
            verify(chip.Accessible.checked)
            chip.selected = false
            verify(!chip.Accessible.checked)
            verify(!findChild(chip, "selectableChipCheck").visible)
        }
    }
}
