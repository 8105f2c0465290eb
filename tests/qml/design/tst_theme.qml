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

    function test_typeScale_data() {
        return [
            { tag: "display small", style: "displaySmall", family: "Inter Tabular", size: 36, weight: 600, line: 44 },
            { tag: "body medium", style: "bodyMedium", family: "Inter", size: 14, weight: 400, line: 20 },
            { tag: "label small", style: "labelSmall", family: "Inter", size: 11, weight: 500, line: 16 },
        ]
    }
    function test_typeScale(data) {
        var s = Theme[data.style]
        compare(s.font.family, data.family)
        compare(s.font.pixelSize, data.size)
        compare(s.font.weight, data.weight)
        compare(s.lineHeight, data.line)
    }

    function test_overlineAndTabular() {
        compare(Theme.overline(Theme.labelSmall).letterSpacing, 0.8)
        compare(Theme.overline(Theme.labelSmall).size, 11)
        verify(Theme.tabular(Theme.bodyMedium).tabular)
        compare(Theme.tabular(Theme.bodyMedium).font.family, "Inter Tabular")
        compare(Theme.tabular(Theme.bodyMedium).size, 14)
    }

    function test_statusFollowsTheSwitch() {
        Motion.reducedMotion = true
        compare(Theme.status["danger"].toString(), "#b3261e")
        compare(Theme.status["2"].toString(), "#b3261e")
        Theme.dark = true
        compare(Theme.status["danger"].toString(), "#ff897d")
    }
}
