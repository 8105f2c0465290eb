import QtQuick
import QtTest
import Tavrin

TestCase {
    id: testCase
    name: "MotionKit"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: entrance; Entrance { width: 100; height: 40; Rectangle { width: 100; height: 40 } } }
    Component { id: counter; AnimatedCounter {} }
    Component { id: busy; AppBusyIndicator {} }
    Component { id: swipe; SwipeActionBackground { width: 200; height: 56 } }
    Component { id: icon; AppIcon { icon: Icon.Home } }
    Component { id: illustration; StateIllustration {} }
    Component {
        id: pressable
        AppPressable { width: 100; height: 100; Rectangle { width: 100; height: 100 } }
    }

    function init() { Motion.reducedMotion = false }
    function cleanup() { Motion.reducedMotion = false }

    function test_entranceDelay_data() {
        return [
            { tag: "first", index: 0, delay: 0 },
            { tag: "fourth", index: 3, delay: 60 },
            { tag: "seventh", index: 6, delay: 120 },
            { tag: "tenth", index: 10, delay: 120 },
            { tag: "negative", index: -1, delay: 0 },
        ]
    }
    function test_entranceDelay(data) {
        var e = createTemporaryObject(entrance, testCase, { index: data.index })
        compare(e.startDelay, data.delay)
    }

    function test_entranceFadesInOnce() {
        var e = createTemporaryObject(entrance, testCase, { index: 2 })
        verify(!e.settled)
        tryVerify(function() { return e.settled }, 5000)
    }

    function test_entranceShowsAtOnceWithReducedMotion() {
        Motion.reducedMotion = true
        var e = createTemporaryObject(entrance, testCase, { index: 5 })
        verify(e.settled)
    }

    function test_counterPlaceholderAndFigure() {
        Motion.reducedMotion = true
        var c = createTemporaryObject(counter, testCase)
        compare(c.text, "—")
        c.value = 1234
        compare(c.text, "1234")
        compare(c.Accessible.name, "1234")
    }

    function test_counterCountsUp() {
        var c = createTemporaryObject(counter, testCase, { value: 50 })
        verify(c.text !== "50")
        tryCompare(c, "text", "50", 5000)
    }

    function test_busyDotsStillAndOpaqueWithReducedMotion() {
        Motion.reducedMotion = true
        var b = createTemporaryObject(busy, testCase)
        verify(!b.running)
        compare(b.implicitWidth, 20)
        compare(b.implicitHeight, 4)
        var row = b.children[0]
        var dots = 0
        for (var i = 0; i < row.children.length; ++i) {
            if (row.children[i].radius === 2) {
                compare(row.children[i].opacity, 1)
                ++dots
            }
        }
        compare(dots, 3)
    }

    function test_busyDotsRunOtherwise() {
        var b = createTemporaryObject(busy, testCase)
        verify(b.running)
        Motion.reducedMotion = true
        verify(!b.running)
    }

    function test_swipeOpacities_data() {
        return [
            { tag: "half", progress: 0.5, fill: 0.06, icon: 0.5 },
            { tag: "beyond", progress: 1.6, fill: 0.12, icon: 1 },
        ]
    }
    function test_swipeOpacities(data) {
        var s = createTemporaryObject(swipe, testCase, { progress: data.progress })
        fuzzyCompare(s.fillOpacity, data.fill, 1e-9)
        fuzzyCompare(s.iconOpacity, data.icon, 1e-9)
    }

    function test_iconFillAnimatesOnlyWhenShownAndAllowed() {
        var i = createTemporaryObject(icon, testCase, { filled: true })
        compare(i.fill, 1)  // first appearance: no animation
        i.filled = false
        verify(i.fill > 0)
        tryCompare(i, "fill", 0, 5000)
        Motion.reducedMotion = true
        i.filled = true
        compare(i.fill, 1)
    }

    // The faces an icon draws, by font family.
    function drawnFaces(icon) {
        var faces = []
        for (var k = 0; k < icon.children.length; ++k) {
            var face = icon.children[k]
            if (face.visible && face.opacity > 0)
                faces.push(face.font.family)
        }
        return faces
    }

    // Whatever the fill, one face is drawn; an icon whose fill never moves on screen is one text.
    function test_iconDrawsTheFaceOfItsFill() {
        Motion.reducedMotion = true
        var i = createTemporaryObject(icon, testCase, { filled: true })
        compare(drawnFaces(i), [Theme.iconFontFilled])
        i.filled = false
        compare(drawnFaces(i), [Theme.iconFont])
        i.filled = true
        compare(drawnFaces(i), [Theme.iconFontFilled])
        compare(i.children.length, 1)
    }

    // Exactly filled: the move's last frames come within compare's tolerance of 1 while the face it
    // leaves still shows, faintly.
    function waitUntilFilled(icon) {
        tryVerify(function() { return icon.fill === 1 }, 5000)
    }

    // While the fill moves both faces show, the one it leaves fading out; once it stands, one again.
    function test_iconCrossFadesBetweenFaces() {
        var i = createTemporaryObject(icon, testCase, { filled: false })
        i.filled = true
        tryVerify(function() { return i.fill > 0.2 && i.fill < 0.8 }, 5000)
        compare(drawnFaces(i).sort(), [Theme.iconFont, Theme.iconFontFilled].sort())
        waitUntilFilled(i)
        compare(drawnFaces(i), [Theme.iconFontFilled])
        // Back before the move ends: the faces swap roles and the fill turns from where it stood.
        i.filled = false
        tryVerify(function() { return i.fill < 0.9 }, 5000)
        i.filled = true
        verify(i.fill < 1)
        waitUntilFilled(i)
        compare(drawnFaces(i), [Theme.iconFontFilled])
    }

    function test_illustrationAtOnceWithReducedMotion() {
        Motion.reducedMotion = true
        var s = createTemporaryObject(illustration, testCase)
        compare(s.children[0].opacity, 1)
        compare(s.children[0].scale, 1)
        compare(s.width, 148)
    }

    function test_illustrationGrowsIn() {
        var s = createTemporaryObject(illustration, testCase, { compact: true })
        compare(s.width, 84)
        verify(s.children[0].scale < 1)
        tryCompare(s.children[0], "scale", 1, 5000)
    }

    function test_pressableScalesWhilePressed() {
        Motion.reducedMotion = true
        var p = createTemporaryObject(pressable, testCase, { interactive: true })
        mousePress(p, 50, 50)
        verify(p.pressed)
        compare(p.children[0].scale, 0.97)
        mouseRelease(p, 50, 50)
        verify(!p.pressed)
        compare(p.children[0].scale, 1)
    }

    function test_pressableWithoutTapWatchesNothing() {
        var p = createTemporaryObject(pressable, testCase)
        mousePress(p, 50, 50)
        verify(!p.pressed)
        mouseRelease(p, 50, 50)
    }
}
