import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Tavrin

Item {
    id: host
    width: 1400
    height: 800

    Component {
        id: tabbedScreen
        AppScreen {
            anchors.fill: parent
            title: "Sales"
            tabs: [
                AppTab { label: "Deals"; Rectangle { objectName: "dealsPage" } },
                AppTab { label: "Leads"; Rectangle { objectName: "leadsPage" } },
                AppTab { label: "Customers"; Rectangle { objectName: "customersPage" } }
            ]
        }
    }
    Component {
        id: plainScreen
        AppScreen {
            anchors.fill: parent
            title: "Plain"
            subtitle: "Below"
            Rectangle { objectName: "content"; anchors.fill: parent }
        }
    }
    Component {
        id: scopedScreen
        AppShellScope {
            id: scope
            anchors.fill: parent
            property int opened: 0
            drawer: QtObject {
                function open() { scope.opened++ }
                function close() {}
            }
            AppScreen { objectName: "scoped"; anchors.fill: parent; title: "Home" }
        }
    }
    Component {
        id: entityCard
        EntityCard { width: 360; title: "SO-1" }
    }
    Component {
        id: metaCard
        EntityCard {
            title: "SO-1"
            statusLabel: "Open"
            statusIntent: "info"
            statusPlacement: StatusPlacement.Metadata
            metaData: [{ icon: Icon.Inbox, text: "Aigerim" }, { icon: Icon.Inbox, text: "12 May" }]
        }
    }
    Component {
        id: kpiTile
        KpiTile { width: 200; label: "Orders"; icon: Icon.Inbox }
    }
    Component {
        id: statusChip
        StatusChip { label: "Done"; intent: "success" }
    }
    Component {
        id: card
        AppCard { width: 200; Item { width: 10; height: 10 } }
    }
    Component {
        id: scrollPage
        AppScrollPage {
            width: 400
            height: 600
            property int cards: 10
            spacing: 12
            Repeater {
                model: cards
                AppCard {
                    required property int index
                    objectName: "pageCard" + index
                    Layout.fillWidth: true
                    Item { width: 10; height: 100 }
                }
            }
        }
    }

    TestCase {
        name: "FrameAndCards"
        when: windowShown

        function init() {
            Motion.reducedMotion = true
        }
        function cleanup() {
            Theme.dark = false
            Theme.textScale = 1.0
            host.width = 1400
            Motion.reducedMotion = false
        }

        function test_initialTab_data() {
            return [
                { tag: "first", initial: 0, current: 0, page: "dealsPage" },
                { tag: "second", initial: 1, current: 1, page: "leadsPage" },
                { tag: "beyond the end", initial: 7, current: 2, page: "customersPage" },
                { tag: "negative", initial: -1, current: 0, page: "dealsPage" }
            ]
        }
        function test_initialTab(data) {
            const screen = createTemporaryObject(tabbedScreen, host, { initialTab: data.initial })
            compare(screen.currentTab, data.current)
            const page = findChild(screen, data.page)
            verify(page !== null)
            verify(page.visible)
            // Tabs not yet shown are not made.
            for (const other of ["dealsPage", "leadsPage", "customersPage"])
                if (other !== data.page)
                    compare(findChild(screen, other), null)
        }

        function test_readableWidth_data() {
            return [
                { tag: "wide", width: 1400, content: 720, x: 340 },
                { tag: "narrow", width: 600, content: 600, x: 0 }
            ]
        }
        function test_readableWidth(data) {
            host.width = data.width
            const screen = createTemporaryObject(plainScreen, host)
            const content = findChild(screen, "content")
            compare(content.width, data.content)
            compare(content.mapToItem(screen, 0, 0).x, data.x)
            compare(findChild(screen, "appScreenTitle").text, "Plain")
            verify(findChild(screen, "appScreenSubtitle").visible)
            // Outside a shell and with nothing to go back to there is no leading control.
            verify(!findChild(screen, "appScreenLeading").visible)
        }

        function test_menuButtonInsideTheNarrowShell() {
            const scope = createTemporaryObject(scopedScreen, host)
            const leading = findChild(scope, "appScreenLeading")
            verify(leading.visible)
            compare(leading.Accessible.name, "Menu")
            mouseClick(leading)
            compare(scope.opened, 1)
        }

        function test_entityCardChip_data() {
            return [
                { tag: "label and intent", label: "Open", intent: "info", placement: StatusPlacement.Header, header: true, meta: false },
                { tag: "label without intent", label: "Open", intent: null, placement: StatusPlacement.Header, header: false, meta: false },
                { tag: "intent without label", label: "", intent: "info", placement: StatusPlacement.Header, header: false, meta: false },
                { tag: "as metadata", label: "Open", intent: "danger", placement: StatusPlacement.Metadata, header: false, meta: true }
            ]
        }
        function test_entityCardChip(data) {
            const c = createTemporaryObject(entityCard, host, {
                statusLabel: data.label, statusIntent: data.intent, statusPlacement: data.placement })
            compare(findChild(c, "entityCardHeaderChip").visible, data.header)
            compare(findChild(c, "entityCardMetaChip").visible, data.meta)
            // With no meta items the meta row exists only to hold the chip.
            compare(findChild(c, "entityCardMeta").visible, data.meta)
        }

        function test_entityCardMetaWrap() {
            const c = createTemporaryObject(metaCard, host, { width: 400 })
            const chip = findChild(c, "entityCardMetaChip")
            const first = findChild(c, "entityCardMetaItem0")
            const second = findChild(c, "entityCardMetaItem1")
            const row = findChild(c, "entityCardMeta")
            const chipBox = chip.mapToItem(row, 0, 0)
            const firstBox = first.children[0].mapToItem(row, 0, 0)
            const secondBox = second.children[0].mapToItem(row, 0, 0)
            // One run: 16 between items, every item centred on the chip's middle.
            compare(firstBox.x - (chipBox.x + chip.width), 16)
            compare(secondBox.x - (firstBox.x + first.children[0].width), 16)
            compare(firstBox.y + first.children[0].height / 2, chipBox.y + chip.height / 2)
            compare(secondBox.y + second.children[0].height / 2, chipBox.y + chip.height / 2)
            // Too narrow for two items side by side: each run starts 4 below the one before.
            c.width = 40
            tryVerify(function() { return second.mapToItem(row, 0, 0).y > 0 })
            compare(second.mapToItem(row, 0, 0).y, first.mapToItem(row, 0, 0).y + first.height + 4)
        }

        function test_titleKeepsTheBarStyleWithASubtitle() {
            const screen = createTemporaryObject(plainScreen, host)
            compare(findChild(screen, "appScreenTitle").font.pixelSize, Theme.titleLarge.font.pixelSize)
            compare(findChild(screen, "appScreenSubtitle").font.pixelSize, Theme.labelSmall.font.pixelSize)
        }

        function test_kpiTileHeight_data() {
            return [
                { tag: "1.0", scale: 1.0, height: 104 },
                { tag: "1.6", scale: 1.6, height: 136 }
            ]
        }
        function test_kpiTileHeight(data) {
            Theme.textScale = data.scale
            const tile = createTemporaryObject(kpiTile, host)
            fuzzyCompare(tile.tileHeight, data.height, 0.001)
            compare(tile.height, tile.tileHeight)
        }

        function test_kpiTileStates() {
            const tile = createTemporaryObject(kpiTile, host)
            compare(findChild(tile, "kpiTileValue").text, "\u2014")
            tile.value = 12
            tile.loading = true
            verify(findChild(tile, "kpiTilePlaceholder").visible)
            verify(!findChild(tile, "kpiTileValue").visible)
        }

        function test_statusChipReadsAsOneNode() {
            const chip = createTemporaryObject(statusChip, host)
            compare(chip.Accessible.name, "Status: Done")
            // A chip that shows no status (a position, a unit) is read as its label alone.
            chip.announcesStatus = false
            compare(chip.Accessible.name, "Done")
            verify(findChild(chip, "statusChipIcon").visible)
            chip.hideIcon = true
            verify(!findChild(chip, "statusChipIcon").visible)
        }

        // Once the page scrolls, its scroll bar has a lane of its own: no card reaches under it, also
        // while the pointer is over it (the bar is then as wide as the margin).
        function test_scrollPageKeepsCardsClearOfTheScrollBar_data() {
            return [
                { tag: "a page that scrolls", cards: 10, maximum: Infinity, scrolls: true },
                { tag: "a page that fits", cards: 2, maximum: Infinity, scrolls: false },
                { tag: "a narrow column that scrolls", cards: 10, maximum: 300, scrolls: true },
            ]
        }
        function test_scrollPageKeepsCardsClearOfTheScrollBar(data) {
            const page = createTemporaryObject(scrollPage, host, { cards: data.cards, maximumContentWidth: data.maximum })
            const first = findChild(page, "pageCard0")
            tryVerify(() => first.width > 0)
            const bar = page.ScrollBar.vertical
            verify(bar.width >= 16)
            const right = () => first.mapToItem(page, first.width, 0).x
            if (data.scrolls) {
                tryVerify(() => right() <= bar.x - 8, 1000, "the card ends at " + right() + ", the bar starts at " + bar.x)
            } else {
                wait(50)
                compare(right(), page.width - 16)
            }
            verify(first.mapToItem(page, 0, 0).x >= 16)
            if (data.maximum < Infinity)
                compare(first.width, data.maximum)
        }

        function test_cardColours() {
            Theme.dark = true
            const c = createTemporaryObject(card, host)
            const face = findChild(c, "cardFace")
            compare(face.color.toString(), "#2b382a")
            compare(face.border.width, 1)
            compare(face.border.color.toString(), "#3d4a3b")
            verify(!findChild(c, "cardShadow").visible)
            compare(Theme.background.toString(), "#1b241a")
            c.selected = true
            compare(face.border.width, 2)
            compare(face.border.color, Theme.primary)
        }
    }
}
