import QtQuick
import QtTest
import Tavrin

Item {
    id: host
    width: 480
    height: 640

    Component {
        id: cardTitle
        HeroTitle { x: 24; y: 300; width: 300; textStyle: Theme.titleMedium; lineLimit: 2 }
    }
    Component {
        id: headerTitle
        HeroTitle { x: 16; y: 16; width: 440; textStyle: Theme.headlineMedium }
    }

    TestCase {
        name: "HeroTitle"
        when: windowShown

        function cleanup() { Motion.reducedMotion = false }

        // Flights landing in `target` (titles of earlier cases may still be landing in their own).
        function flights(target) {
            const found = []
            const items = host.Window.contentItem.children
            for (let i = 0; i < items.length; ++i)
                if (items[i].objectName === "heroFlight" && items[i].target === target)
                    found.push(items[i])
            return found
        }

        function test_titleFliesFromTheCardIntoTheHeader() {
            const card = createTemporaryObject(cardTitle, host, { tag: Routes.heroTag("CRM-LEAD-1"), text: "Asel" })
            const header = createTemporaryObject(headerTitle, host,
                                                 { tag: Routes.heroTag("CRM-LEAD-1"), text: "Asel Nurlanovna" })
            tryVerify(function() { return header.flying }, 5000)
            const flight = flights(header)
            compare(flight.length, 1)
            compare(flight[0].text, "Asel Nurlanovna")
            verify(flight[0].y <= 300 && flight[0].y >= 16)
            compare(findChild(header, "heroTitleText").opacity, 0)
            tryVerify(function() { return !header.flying }, 5000)
            compare(flights(header).length, 0)
            compare(findChild(header, "heroTitleText").opacity, 1)
            verify(!card.flying)
        }

        function test_titleFliesBackWhenThePageGoes() {
            const card = createTemporaryObject(cardTitle, host, { tag: Routes.heroTag("D-2"), text: "Deal" })
            Motion.reducedMotion = true
            const header = createTemporaryObject(headerTitle, host, { tag: Routes.heroTag("D-2"), text: "Deal" })
            wait(0)
            Motion.reducedMotion = false
            header.destroy()
            tryVerify(function() { return card.flying }, 5000)
            tryVerify(function() { return !card.flying }, 5000)
            compare(flights(card).length, 0)
        }

        function test_noFlight_data() {
            return [
                { tag: "reduced motion", reduced: true, other: "title:A" },
                { tag: "other record", reduced: false, other: "title:B" },
                { tag: "no tag", reduced: false, other: "" },
            ]
        }
        function test_noFlight(data) {
            Motion.reducedMotion = data.reduced
            createTemporaryObject(cardTitle, host, { tag: "title:A", text: "A" })
            const header = createTemporaryObject(headerTitle, host, { tag: data.other, text: "A" })
            wait(20)
            verify(!header.flying)
            compare(flights(header).length, 0)
            compare(findChild(header, "heroTitleText").opacity, 1)
        }

        function test_lineLimit() {
            const card = createTemporaryObject(cardTitle, host, { text: "A very long title ".repeat(20) })
            compare(findChild(card, "heroTitleText").lineCount, 2)
            verify(findChild(card, "heroTitleText").truncated)
            const header = createTemporaryObject(headerTitle, host, { text: "A very long title ".repeat(20) })
            verify(findChild(header, "heroTitleText").lineCount > 2)
            compare(header.Accessible.name, header.text)
        }
    }
}
