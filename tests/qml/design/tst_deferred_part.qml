import QtQuick
import QtTest
import Tavrin

Item {
    id: host
    width: 400
    height: 600

    // A page of a column, as the order page is: a part that learns its height as the page completes (as
    // a state view does once it has placed its slots), `above` pixels high, then the deferred part.
    Component {
        id: page
        Column {
            id: column
            property real above: 100
            property alias part: part
            width: host.width
            spacing: 8
            Rectangle {
                width: column.width
                Component.onCompleted: height = column.above
            }
            DeferredPart {
                id: part
                width: parent.width
                sourceComponent: Rectangle { objectName: "lowerPart"; implicitHeight: 50; color: "grey" }
            }
        }
    }
    Component {
        id: alone
        DeferredPart { sourceComponent: Rectangle { objectName: "lowerPart"; implicitHeight: 50 } }
    }

    TestCase {
        name: "DeferredPart"
        when: windowShown

        // Whether the part existed when the next frame was drawn.
        function madeByTheFirstFrame(part) {
            let made = null
            const window = host.Window.window
            const check = function() { if (made === null) made = part.item !== null }
            window.frameSwapped.connect(check)
            tryVerify(function() { return made !== null }, 3000)
            window.frameSwapped.disconnect(check)
            return made
        }

        function test_belowTheWindowItIsMadeAfterTheFirstFrame() {
            const p = createTemporaryObject(page, host, { above: 2000 })
            compare(p.part.item, null)
            verify(!madeByTheFirstFrame(p.part))
            tryVerify(function() { return p.part.item !== null })
            compare(p.part.height, 50)
        }

        function test_insideTheWindowItIsMadeForTheFirstFrame() {
            const p = createTemporaryObject(page, host, { above: 100 })
            verify(madeByTheFirstFrame(p.part))
            compare(p.part.item.objectName, "lowerPart")
        }

        function test_outsideAWindowItIsMadeAtOnce() {
            const part = createTemporaryObject(alone, null)
            verify(part.item !== null)
        }
    }
}
