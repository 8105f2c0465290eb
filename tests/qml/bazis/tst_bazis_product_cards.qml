import QtQuick
import QtQuick.Layouts
import QtTest
import Tavrin

// The Bazis product cards from fixed contents (as BazisProductCard and BazisImportedCard give them):
// the segments switch the list and the card keeps its choice, each empty list says so, what is
// missing is left out, markup stays as typed, and long Kazakh and Russian texts at 400 px wrap or
// move without overlapping.
Item {
    id: host
    width: 400
    height: 900

    Component {
        id: previewCard
        ColumnLayout {
            property alias card: card
            width: 368
            BazisProductPreviewCard { id: card }
        }
    }
    Component {
        id: importedCard
        ColumnLayout {
            property alias card: card
            width: 368
            BazisImportedProductCard { id: card }
        }
    }

    function kitchen() {
        return {
            name: "Кухня «Прима»",
            meta: ["Article: КХ-2400", "Order: SO-2026-00028", "1 pcs", "Price: ₸487,400"],
            segments: ["Parts (2)", "Materials (2)", "Operations (2)"],
            sections: [
                { empty: "No parts in product", rows: [
                    { name: "Бок левый", qty: "2 шт.", block: "Нижние модули", code: "1.1", size: "717 × 560 × — мм",
                      edges: "Edge: ПВХ 2 мм, ПВХ 0,4 мм" },
                    { name: "Фасад", qty: "", block: "", code: "", size: "713 × 396 × 19 мм", edges: "" }
                ] },
                { empty: "No materials in product", rows: [
                    { name: "ЛДСП Egger W1000 белый 16 мм", tags: ["M-101", "Egger"], qty: "5.76 м²" },
                    { name: "Петля Blum Clip top", tags: [], qty: "—" }
                ] },
                { empty: "No operations in product", rows: [
                    { name: "Раскрой", minutes: "35 min." },
                    { name: "Фрезеровка ручек", minutes: "" }
                ] }
            ]
        }
    }

    TestCase {
        name: "BazisProductCards"
        when: windowShown

        function init() { Motion.reducedMotion = true }
        function cleanup() { Motion.reducedMotion = false }

        // The texts a person sees, in tree order.
        function shown(item, out) {
            out = out || []
            if (!item.visible)
                return out
            if (item.text !== undefined && item.textFormat !== undefined && item.text !== ""
                    && item.font.family.indexOf("Material Symbols") < 0)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                shown(item.children[i], out)
            return out
        }
        function visibleItems(item, name, out) {
            out = out || []
            if (!item.visible)
                return out
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                visibleItems(item.children[i], name, out)
            return out
        }
        function make(component, content) {
            const holder = createTemporaryObject(component, host)
            verify(holder)
            holder.card.content = content
            waitForRendering(holder)
            return holder.card
        }
        function segment(card, index) {
            const buttons = findChild(card, "bazisProductSections")
            const segments = []
            const row = buttons.children[0]
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].selected !== undefined)
                    segments.push(row.children[i])
            return segments[index]
        }
        function choose(card, index) {
            const s = segment(card, index)
            mouseClick(s, s.width / 2, s.height / 2)
            waitForRendering(card)
        }
        // Two items overlap when their rectangles in the card share any area.
        function overlaps(a, b, within) {
            const p = a.mapToItem(within, 0, 0)
            const q = b.mapToItem(within, 0, 0)
            return p.x < q.x + b.width - 0.5 && q.x < p.x + a.width - 0.5
                && p.y < q.y + b.height - 0.5 && q.y < p.y + a.height - 0.5
        }

        function test_partsFirstThenTheChosenList() {
            const card = make(previewCard, host.kitchen())
            compare(shown(card), ["Кухня «Прима»", "Article: КХ-2400", "Order: SO-2026-00028", "1 pcs", "Price: ₸487,400",
                                  "Parts (2)", "Materials (2)", "Operations (2)",
                                  "Бок левый", "2 шт.", "Нижние модули", "1.1", "717 × 560 × — мм",
                                  "Edge: ПВХ 2 мм, ПВХ 0,4 мм",
                                  "Фасад", "713 × 396 × 19 мм"])
            compare(visibleItems(card, "bazisPartRow").length, 2)

            choose(card, 1)
            compare(card.section, 1)
            compare(shown(card).slice(8), ["ЛДСП Egger W1000 белый 16 мм", "M-101", "Egger", "5.76 м²",
                                           "Петля Blum Clip top", "—"])
            choose(card, 2)
            compare(shown(card).slice(8), ["Раскрой", "35 min.", "Фрезеровка ручек"])
            verify(segment(card, 2).checked)
            verify(!segment(card, 0).checked)
        }

        // The screen sets the same card's content again while importing or after a failed import.
        function test_theChoiceStaysWhileTheCardIsShown() {
            const card = make(previewCard, host.kitchen())
            choose(card, 1)
            card.content = host.kitchen()
            waitForRendering(card)
            compare(card.section, 1)
            compare(visibleItems(card, "bazisMaterialRow").length, 2)
        }

        function test_keyboardChoosesAList() {
            const card = make(previewCard, host.kitchen())
            segment(card, 2).forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(card.section, 2)
            compare(segment(card, 2).Accessible.name, "Operations (2)")
        }

        function test_eachEmptyListSaysSo() {
            const c = host.kitchen()
            c.segments = ["Parts (0)", "Materials (0)", "Operations (2)"]
            c.sections[0].rows = []
            c.sections[1].rows = []
            const card = make(previewCard, c)
            compare(findChild(card, "bazisSectionEmpty").text, "No parts in product")
            verify(findChild(card, "bazisSectionEmpty").visible)
            verify(!findChild(card, "bazisSectionRows").visible)
            choose(card, 1)
            compare(findChild(card, "bazisSectionEmpty").text, "No materials in product")
            choose(card, 2)
            verify(!findChild(card, "bazisSectionEmpty").visible)
            compare(visibleItems(card, "bazisOperationRow").length, 2)
        }

        // Without article, order, quantity and price the name stands right above the segments.
        function test_aBareProductShowsItsNameThenTheSegments() {
            const c = host.kitchen()
            c.meta = []
            const card = make(previewCard, c)
            verify(!findChild(card, "bazisProductMeta").visible)
            compare(shown(card).slice(0, 4), ["Кухня «Прима»", "Parts (2)", "Materials (2)", "Operations (2)"])
        }

        function test_markupIsShownAsTyped() {
            const c = host.kitchen()
            c.name = "<b>Шкаф</b> &amp; <i>тумба</i>"
            const card = make(previewCard, c)
            const name = findChild(card, "bazisProductName")
            compare(name.text, "<b>Шкаф</b> &amp; <i>тумба</i>")
            compare(name.textFormat, Text.PlainText)
            compare(name.Accessible.name, "<b>Шкаф</b> &amp; <i>тумба</i>")
        }

        // Kazakh at 400 px: the name wraps inside the card, the segments share the width without
        // running past it, and no row's figures cover its name.
        function test_longKazakhTextsFitAt400() {
            const c = host.kitchen()
            c.name = "Ас үй гарнитуры «Прима» — төменгі және жоғарғы модульдер, аралдық үстел мен бар сөресі"
            c.segments = ["Бөлшектер (12)", "Материалдар (148)", "Операциялар (37)"]
            c.sections[0].rows[0].name = "Сол жақ бүйір қабырға, төменгі модульдің ішкі бөлігі үшін ұзартылған"
            c.sections[0].rows[0].qty = "1250 шт."
            const card = make(previewCard, c)
            const name = findChild(card, "bazisProductName")
            verify(name.lineCount > 1)
            verify(name.width <= card.width)
            const buttons = findChild(card, "bazisProductSections")
            verify(buttons.width <= card.width - 2 * card.padding + 0.5)
            let right = 0
            for (let i = 0; i < 3; ++i) {
                const s = segment(card, i)
                verify(s.x >= right - 0.5, "segment " + i + " starts after the one before")
                right = s.x + s.width
                verify(s.contentItem.children[0].children[1].lineCount <= 2)
            }
            verify(right <= buttons.width + 0.5)
            const row = visibleItems(card, "bazisPartRow")[0]
            const texts = []
            for (const t of ["Сол жақ бүйір қабырға, төменгі модульдің ішкі бөлігі үшін ұзартылған", "1250 шт."])
                texts.push(findText(row, t))
            verify(texts[0] && texts[1])
            verify(!overlaps(texts[0], texts[1], card))
        }

        function findText(item, text) {
            if (item.text === text)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function imported() {
            return {
                product: "Кухня «Прима»", item: "Item: КХ-2400", bom: "BOM doc: BOM-КХ-2400-001",
                status: "Specification created", intent: "success",
                materialsWithoutQuantity: [], operationsAwaitingWorkstation: [],
                counts: ["Materials (2)", "Operations (3)"]
            }
        }

        function test_importedWithoutLeftOuts() {
            const card = make(importedCard, imported())
            compare(shown(card), ["Кухня «Прима»", "Item: КХ-2400", "BOM doc: BOM-КХ-2400-001", "Specification created",
                                  "Materials (2)", "·", "Operations (3)"])
            verify(!findChild(card, "bazisMaterialsWithoutQuantity").visible)
            verify(!findChild(card, "bazisOperationsAwaitingWorkstation").visible)
            compare(findChild(card, "bazisImportedStatus").intent, "success")
            compare(findChild(card, "bazisImportedStatus").Accessible.name, "Status: Specification created")
        }

        function test_importedWithLeftOuts() {
            const c = imported()
            c.status = "Specification draft updated"
            c.intent = "info"
            c.item = "Item: "
            c.bom = "BOM doc: "
            c.materialsWithoutQuantity = ["• Петля Blum Clip top"]
            c.operationsAwaitingWorkstation = ["• Фрезеровка ручек", "• Гравировка"]
            const card = make(importedCard, c)
            compare(shown(findChild(card, "bazisMaterialsWithoutQuantity")),
                    ["Materials without calculated quantity (omitted from BOM):", "• Петля Blum Clip top"])
            compare(shown(findChild(card, "bazisOperationsAwaitingWorkstation")),
                    ["Operations awaiting workstation assignment (added to catalog, not placed in routing):",
                     "• Фрезеровка ручек", "• Гравировка"])
            // The item and bill lines stand even when the server named neither.
            compare(shown(card).slice(0, 4), ["Кухня «Прима»", "Item: ", "BOM doc: ", "Specification draft updated"])
            compare(findChild(card, "bazisImportedStatus").intent, "info")
        }

        // A long Russian chip beside a long name at 400 px: the chip moves under the names.
        function test_aLongChipMovesUnderTheNamesAt400() {
            const c = imported()
            c.product = "Шкаф-купе трёхдверный с зеркалами и антресолью для прихожей, вариант с подсветкой"
            c.status = "Черновик спецификации обновлён"
            c.intent = "info"
            const card = make(importedCard, c)
            const chip = findChild(card, "bazisImportedStatus")
            const name = findChild(card, "bazisImportedName")
            verify(!overlaps(chip, name, card))
            verify(chip.mapToItem(card, 0, 0).x + chip.width <= card.width)
            verify(name.width <= card.width)
        }
    }
}
