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
    Component {
        id: chipRowComponent
        Row {
            property alias first: first
            property alias second: second
            SelectableChip { id: first; text: "Boards"; icon: Icon.Layers; toggles: true }
            SelectableChip { id: second; text: "Edges"; icon: Icon.BorderStyle; toggles: true }
        }
    }
    // A row whose chips go away when one is chosen (the owner's rows read again).
    Component {
        id: vanishingRowComponent
        ListView {
            id: vanishing
            property bool toggling: false
            property var rows: [{label: "Failed"}, {label: "Sent"}]
            width: 400
            height: 60
            orientation: ListView.Horizontal
            model: vanishing.rows
            delegate: SelectableChip {
                required property var modelData
                objectName: "vanishing" + modelData.label
                text: modelData.label
                toggles: vanishing.toggling
                onClicked: vanishing.rows = []
                onToggled: vanishing.rows = []
            }
        }
    }
    // A chip row on a page that scrolls, as the filter rows of the catalogue screens stand.
    Component {
        id: pagedChipRowComponent
        Flickable {
            id: page
            property alias row: chips
            property int chipCount: 12
            width: 400
            height: 300
            contentHeight: 1200
            ChipRow {
                id: chips
                width: page.width
                Repeater {
                    model: page.chipCount
                    SelectableChip {
                        required property int index
                        objectName: "rowChip" + index
                        text: "Thickness " + index
                    }
                }
            }
        }
    }
    SignalSpy { id: spy }
    SignalSpy { id: toggledSpy }

    TestCase {
        name: "ExpandingTileAndChip"
        when: windowShown

        function init() { spy.clear(); toggledSpy.clear() }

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

        // A toggling chip asks for the opposite of its state, whether it was on or off, and emits no
        // `clicked`; a plain chip never emits `toggled`. Either way the owner keeps `selected`.
        function test_chipTogglesOnRequest_data() {
            const rows = []
            for (const how of [{name: "Enter", key: Qt.Key_Return}, {name: "Space", key: Qt.Key_Space},
                               {name: "click", key: 0}, {name: "press action", key: -1}]) {
                rows.push({tag: how.name + ", on, toggling", key: how.key, toggles: true, selected: true,
                           expected: [false]})
                rows.push({tag: how.name + ", off, toggling", key: how.key, toggles: true, selected: false,
                           expected: [true]})
                rows.push({tag: how.name + ", on, plain", key: how.key, toggles: false, selected: true,
                           expected: []})
            }
            return rows
        }
        function test_chipTogglesOnRequest(data) {
            const chip = createTemporaryObject(chipComponent, host,
                                               {selected: data.selected, toggles: data.toggles})
            spy.signalName = "clicked"
            spy.target = chip
            toggledSpy.signalName = "toggled"
            toggledSpy.target = chip
            chip.forceActiveFocus()
            if (data.key === 0)
                mouseClick(chip)
            else if (data.key === -1)
                chip.Accessible.pressAction()
            else
                keyClick(data.key)
            compare(spy.count, data.toggles ? 0 : 1)
            compare(toggledSpy.count, data.expected.length)
            if (data.expected.length)
                compare(toggledSpy.signalArguments[0][0], data.expected[0])
            compare(chip.selected, data.selected)
        }

        function test_chipLeadingIconGivesWayToTheCheck_data() {
            return [{tag: "icon, off", icon: Icon.Layers, selected: false, iconShown: true, checkShown: false},
                    {tag: "icon, on", icon: Icon.Layers, selected: true, iconShown: false, checkShown: true},
                    {tag: "no icon, off", icon: 0, selected: false, iconShown: false, checkShown: false},
                    {tag: "no icon, on", icon: 0, selected: true, iconShown: false, checkShown: true}]
        }
        function test_chipLeadingIconGivesWayToTheCheck(data) {
            const chip = createTemporaryObject(chipComponent, host, {icon: data.icon, selected: data.selected})
            compare(findChild(chip, "selectableChipIcon").visible, data.iconShown)
            compare(findChild(chip, "selectableChipCheck").visible, data.checkShown)
            if (data.iconShown)
                compare(findChild(chip, "selectableChipIcon").icon, data.icon)
        }

        // Tab walks the row chip by chip, and each is heard as a checkable item in its current state.
        function test_toggleChipsAreReachedWithTab() {
            const row = createTemporaryObject(chipRowComponent, host)
            row.second.selected = true
            row.first.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(row.second.activeFocus)
            compare(row.second.Accessible.name, "Edges")
            verify(row.second.Accessible.checkable)
            verify(row.second.Accessible.checked)
            verify(!row.first.Accessible.checked)
            toggledSpy.signalName = "toggled"
            toggledSpy.target = row.second
            keyClick(Qt.Key_Space)
            compare(toggledSpy.count, 1)
            compare(toggledSpy.signalArguments[0][0], false)
        }

        // A row wider than its place: the mouse wheel scrolls it sideways (down towards its end) and
        // not the page, the fades show where it is cut, and a chip reached with Tab comes into view.
        function test_overflowingChipRowTakesTheWheel() {
            const page = createTemporaryObject(pagedChipRowComponent, host)
            const row = page.row
            tryVerify(() => row.flickable.contentWidth > row.width)
            verify(row.overflows)
            const end = findChild(row, "chipRowFadeEnd")
            const start = findChild(row, "chipRowFadeStart")
            verify(end.visible)
            verify(!start.visible)
            mouseWheel(row, 200, row.height / 2, 0, -120)
            tryVerify(() => row.flickable.contentX > 0)
            verify(start.visible)
            for (let i = 0; i < 40; ++i)
                mouseWheel(row, 200, row.height / 2, 0, -120)
            tryCompare(row.flickable, "contentX", row.flickable.contentWidth - row.width)
            verify(!end.visible)
            wait(100)
            compare(page.contentY, 0)
            mouseWheel(row, 200, row.height / 2, 0, 120)
            tryVerify(() => row.flickable.contentX < row.flickable.contentWidth - row.width)

            row.flickable.contentX = 0
            const last = findChild(row, "rowChip11")
            last.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => last.mapToItem(row, last.width, 0).x <= row.width)
            verify(last.mapToItem(row, 0, 0).x >= 0)
        }

        // A row that fits leaves the wheel to the page it stands on, and shows no fade.
        function test_chipRowThatFitsLeavesTheWheel() {
            const page = createTemporaryObject(pagedChipRowComponent, host, { chipCount: 2 })
            const row = page.row
            tryVerify(() => row.flickable.contentWidth > 0)
            verify(!row.overflows)
            verify(!findChild(row, "chipRowFadeEnd").visible)
            mouseWheel(row, 50, row.height / 2, 0, -120)
            tryVerify(() => page.contentY > 0)
            compare(row.flickable.contentX, 0)
        }

        // The chip's signal may take the chip itself away; nothing of it may be touched afterwards.
        function test_chipRemovedByItsOwnSignal_data() {
            const rows = []
            for (const how of [{name: "Enter", key: Qt.Key_Return}, {name: "Space", key: Qt.Key_Space},
                               {name: "click", key: 0}])
                for (const toggling of [false, true])
                    rows.push({tag: how.name + (toggling ? ", toggling" : ", plain"), key: how.key, toggling: toggling})
            return rows
        }
        function test_chipRemovedByItsOwnSignal(data) {
            const row = createTemporaryObject(vanishingRowComponent, host, {toggling: data.toggling})
            tryVerify(() => findChild(row, "vanishingFailed") !== null)
            const chip = findChild(row, "vanishingFailed")
            chip.forceActiveFocus()
            if (data.key === 0)
                mouseClick(chip)
            else
                keyClick(data.key)
            tryCompare(row, "count", 0)
            wait(20)
        }
    }
}
