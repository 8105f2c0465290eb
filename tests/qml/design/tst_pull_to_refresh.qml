import QtQuick
import QtTest
import Tavrin

// A scroller pulled down past 72 and let go refreshes, a short pull does not; F5 and Ctrl+R refresh.
Item {
    id: host
    width: 400
    height: 400

    Component {
        id: page
        Item {
            anchors.fill: parent
            property int refreshes: 0
            property alias scroller: scroller
            Flickable {
                id: scroller
                anchors.fill: parent
                contentHeight: 100
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds
            }
            PullToRefresh {
                anchors.fill: parent
                target: scroller
                onRefresh: parent.refreshes++
            }
        }
    }

    TestCase {
        name: "PullToRefresh"
        when: windowShown

        function pullDown(item, distance) {
            mousePress(item, 200, 40)
            for (let moved = 0; moved < distance; moved += 10)
                mouseMove(item, 200, 40 + moved + 10, 10, Qt.LeftButton)
            mouseRelease(item, 200, 40 + distance)
        }

        function test_pullAndKeys() {
            const p = createTemporaryObject(page, host)
            pullDown(p.scroller, 30)
            tryVerify(function() { return !p.scroller.moving }, 5000)
            compare(p.refreshes, 0)
            pullDown(p.scroller, 200)
            compare(p.refreshes, 1)
            tryVerify(function() { return !p.scroller.moving }, 5000)
            keyClick(Qt.Key_F5)
            compare(p.refreshes, 2)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            compare(p.refreshes, 3)
        }
    }
}
