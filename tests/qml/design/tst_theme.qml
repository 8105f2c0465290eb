import QtQuick
import QtTest
import Tavrin

TestCase {
    name: "Theme"

    function cleanup() {
        Motion.reducedMotion = true
        Theme.dark = false
        Motion.reducedMotion = false
    }

    function test_exactPageColours() {
        Motion.reducedMotion = true
        compare(Theme.background.toString(), "#f7f5ee")
        Theme.dark = true
        compare(Theme.background.toString(), "#1b241a")
        compare(Theme.status["success"].toString(), "#7fd36b")
        compare(Theme.statusColor("success").toString(), "#7fd36b")
    }

    function test_switchAnimatesOverTime() {
        Motion.reducedMotion = false
        Theme.dark = true
        verify(Theme.mix < 1)
        tryCompare(Theme, "mix", 1, 5000)
        compare(Theme.surface.toString(), "#1b241a")
    }
}
