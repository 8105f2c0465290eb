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
            ]
        }
        function test_swipe(data) {
            const card = createTemporaryObject(swipe, host, { enabled: data.enabled })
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
