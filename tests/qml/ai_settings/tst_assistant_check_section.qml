import QtQuick
import QtTest
import Tavrin

// The quality-check card in each of its states, from fixed previews (no server, English).
Item {
    id: host
    width: 400
    height: 700

    Component {
        id: card
        AssistantCheckSection { width: 368 }
    }

    readonly property var finished: ({
        status: "completed", last_run_at: "2026-03-02 14:05:09.123456",
        scenarios: [
            { id: "a", name: "Order status", passed: true, duration_seconds: 2.44 },
            { id: "b", name: "Installation slot", passed: false, failure_reason: "Proposed a Sunday" },
            { id: "c", name: "Edge banding queue", status: "passed", duration_ms: 1500 }
        ]
    })

    TestCase {
        name: "AssistantCheckSection"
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
        function make(preview) {
            const c = createTemporaryObject(card, host, { preview: preview })
            verify(c)
            waitForRendering(c)
            return c
        }

        function test_notRunYet() {
            const c = make({ state: "data", report: {} })
            compare(shown(c), ["Assistant Quality Check", "Run", "Check has not been run",
                               "Run the check to verify the assistant performs correctly on typical workshop scenarios."])
            verify(findChild(c, "assistantCheckRun").enabled)
            verify(!findChild(c, "assistantCheckProgress").visible)
        }

        function test_firstReadingKeepsRunDisabled() {
            const c = make({ state: "loading" })
            verify(!findChild(c, "assistantCheckRun").enabled)
        }

        function test_finishedRun() {
            const c = make({ state: "data", report: host.finished })
            compare(shown(c), ["Assistant Quality Check", "Run",
                               "Order status", "2.4 s", "Installation slot", "— Proposed a Sunday",
                               "Edge banding queue", "1.5 s", "Passed 2 of 3", "last run 14:05"])
        }

        function test_runningAboveEarlierResults() {
            const c = make({ state: "data", report: host.finished })
            c.check.run()  // a preview only shows itself as running
            const run = findChild(c, "assistantCheckRun")
            verify(!run.enabled)
            compare(run.text, "Running check...")
            verify(findChild(c, "assistantCheckProgress").visible)
            verify(findChild(c, "assistantCheckResults").visible)
            verify(shown(c).indexOf("Passed 2 of 3") >= 0)
        }

        function test_failures_data() {
            return [
                { tag: "server reports a failed run", preview: { state: "data", report: { status: "failed", reason: "Model is down" } },
                  text: "Model is down" },
                { tag: "failed run without reason", preview: { state: "data", report: { status: "failed" } },
                  text: "Something went wrong." },
                { tag: "a read failed", preview: { state: "error", error: "Gateway timeout", report: host.finished },
                  text: "Gateway timeout" }
            ]
        }
        function test_failures(data) {
            const c = make(data.preview)
            compare(findChild(c, "assistantCheckErrorText").text, data.text)
            verify(findChild(c, "assistantCheckTryAgain").visible)
            verify(findChild(c, "assistantCheckTryAgain").enabled)
            verify(!findChild(c, "assistantCheckResults").visible)
            verify(findChild(c, "assistantCheckRun").enabled)
        }

        function test_timedOutKeepsEarlierRows() {
            const report = JSON.parse(JSON.stringify(host.finished))
            report.status = "running"
            const c = make({ state: "data", report: report, timedOut: true })
            const texts = shown(c)
            compare(texts.slice(0, 3), ["Assistant Quality Check", "Run",
                                        "The check is taking longer than usual. Please check back in a minute."])
            verify(texts.indexOf("Passed 2 of 3") >= 0)
            verify(findChild(c, "assistantCheckRun").enabled)
            verify(!findChild(c, "assistantCheckProgress").visible)
        }

        function test_keyboardRunsTheCheck() {
            const c = make({ state: "data", report: {} })
            const run = findChild(c, "assistantCheckRun")
            run.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(run.text, "Running check...")
        }
    }
}
