import QtQuick
import QtTest
import Tavrin

// A card swiped towards the end edge completes past 40 % of its width and springs back otherwise;
// a locked one does not move.
Item {
    id: host
    width: 400
    height: 200

    Component {
        id: swipe
        SwipeToComplete {
            width: 300
            height: 80
            Rectangle { width: 300; height: 80; color: "white" }
        }
    }
    // A card of the kit that does not react to taps (as a task card), and one that does.
    Component {
        id: swipeCard
        SwipeToComplete {
            id: row
            property bool tappable: false
            width: 300
            height: 80
            EntityCard { width: row.width; title: "Measure the wardrobe"; tappable: row.tappable }
        }
    }
    SignalSpy { id: spy; signalName: "completed" }

    TestCase {
        name: "SwipeToComplete"
        when: windowShown

        function init() { Motion.reducedMotion = true }
        function cleanup() { Motion.reducedMotion = false }

        function test_swipe_data() {
            return [
                { tag: "past 40 %: completes", dx: 200, enabled: true, completed: 1 },
                { tag: "short: springs back", dx: 60, enabled: true, completed: 0 },
                { tag: "towards the start edge: nothing", dx: -200, enabled: true, completed: 0 },
                { tag: "locked: does not move", dx: 200, enabled: false, completed: 0 },
                { tag: "a card that takes no taps", card: "plain", dx: 200, enabled: true, completed: 1 },
                { tag: "a card that takes taps", card: "tappable", dx: 200, enabled: true, completed: 1 },
            ]
        }
        function test_swipe(data) {
            const card = createTemporaryObject(data.card === undefined ? swipe : swipeCard, host,
                                               data.card === undefined ? { enabled: data.enabled }
                                                                       : { enabled: data.enabled, tappable: data.card === "tappable" })
            spy.clear()
            spy.target = card
            const start = data.dx > 0 ? 20 : 280
            mousePress(card, start, 40)
            for (let i = 1; i <= 10; ++i)
                mouseMove(card, start + data.dx * i / 10, 40, 10, Qt.LeftButton)
            if (data.enabled && data.dx > 0)
                verify(card.progress > 0)
            else
                compare(card.progress, 0)
            mouseRelease(card, start + data.dx, 40)
            compare(spy.count, data.completed)
            tryCompare(card, "progress", 0)
        }
    }
}
