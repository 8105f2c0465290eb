import QtQuick
import QtTest
import Tavrin

// The rows of the conversation from fixed messages and previews (no server, English).
Item {
    id: host
    width: 420
    height: 800

    Component { id: messageView; ChatMessageView { width: 400 } }
    Component { id: typingLine; ChatTypingIndicator { width: 400 } }
    Component { id: confirmationCard; ConfirmationCard { width: 400 } }
    Component { id: contextCard; ContextCard { width: 200 } }

    TestCase {
        name: "MessageRows"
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
                out.push(item.textFormat === Text.RichText ? "rich:" + item.Accessible.name : item.text)
            for (let i = 0; i < item.children.length; ++i)
                shown(item.children[i], out)
            return out
        }
        function make(component, properties) {
            const item = createTemporaryObject(component, host, properties)
            verify(item)
            waitForRendering(item)
            return item
        }
        function visibleChild(item, name) {
            const found = findChild(item, name)
            return found !== null && found.visible
        }

        function test_failures_data() {
            return [
                { tag: "notConfigured", text: "AI is not set up on the server yet. Ask your TAVRIN administrator." },
                { tag: "providerUnavailable", text: "The AI service is not responding. Try again shortly." },
                { tag: "rateLimited", text: "The AI service is busy. Wait a moment and try again." },
                { tag: "toolError", text: "Could not complete that action in TAVRIN." },
                { tag: "timedOut", text: "The AI service took too long. Try again." },
                { tag: "modelNotFound", text: "The selected AI model is unavailable. Choose another in AI Settings." },
                { tag: "contextTooLarge", text: "This conversation is too long. Start a new chat." },
                { tag: "offline", text: "Could not reach TAVRIN. Check your connection." },
                { tag: "refused", text: "You do not have permission for that." },
                { tag: "unknown", text: "Could not answer just now. Try again." }
            ]
        }
        function test_failures(data) {
            // Text streamed before the failure is not shown, nor the badge.
            const row = make(messageView, { message: { role: "assistant", body: "Half an answer", failure: data.tag, fromFallback: true } })
            compare(shown(row), ["TAVRIN AI", data.text])
            verify(!visibleChild(row, "fallbackBadge"))
        }

        function test_aFailureKeepsItsCard() {
            const row = make(messageView, { message: { role: "assistant", failure: "offline", card: "deals" } })
            compare(shown(row).slice(0, 3), ["TAVRIN AI", "Could not reach TAVRIN. Check your connection.", "Open deals"])
        }

        function test_unrecognisedReplyListsTheExamples() {
            const row = make(messageView, { message: { role: "assistant", unrecognised: true, fromFallback: true } })
            compare(shown(row), ["TAVRIN AI", "rich:I'm not connected to a language model yet, so I can't answer that. "
                                 + "I can show you data from TAVRIN:\n\u2022 Show my deals\n\u2022 What needs attention?\n"
                                 + "\u2022 What is overdue?\n\u2022 What's in production?"])
            verify(findChild(row, "replyText").text.split("\u2022 ").length === 5)
            verify(!visibleChild(row, "fallbackBadge"))
        }

        function test_localReplyWithACardCarriesTheBadge() {
            const row = make(messageView, { message: { role: "assistant", card: "deals", fromFallback: true } })
            compare(shown(row), ["TAVRIN AI", "Open deals", "—", "Open", "Not AI — direct data"])
            // A reply of the server's assistant has no badge.
            const remote = make(messageView, { message: { role: "assistant", card: "deals" } })
            verify(!visibleChild(remote, "fallbackBadge"))
            const empty = make(messageView, { message: { role: "assistant", body: "" } })
            compare(shown(empty), ["TAVRIN AI"])
        }

        function test_userAndExternalMessages_data() {
            return [
                { tag: "own", message: { role: "user", body: "**Hi**" }, texts: ["**Hi**"] },
                { tag: "external, blank label", message: { role: "user", body: "Call me", external: true, sourceLabel: "  " },
                  texts: ["Customer message", "Someone else’s text — the assistant does not act on it", "Call me"] },
                { tag: "external, labelled", message: { role: "user", body: "Call me", external: true, sourceLabel: " WhatsApp " },
                  texts: ["WhatsApp", "Someone else’s text — the assistant does not act on it", "Call me"] }
            ]
        }
        function test_userAndExternalMessages(data) {
            const row = make(messageView, { message: data.message })
            compare(shown(row), data.texts)
        }

        function test_typingLine_data() {
            return [
                { tag: "deal", activity: "crm.get_deal", label: "Searching deals…" },
                { tag: "organisations", activity: "crm.search_organizations", label: "Searching customers…" },
                { tag: "bom", activity: "manufacturing.get_bom_materials", label: "Checking production…" },
                { tag: "shortage", activity: "inventory.material_shortage", label: "Working out the shortage…" },
                { tag: "purchase", activity: "inventory.create_material_request", label: "Preparing the purchase request…" },
                { tag: "unknown tool", activity: "crm.delete_everything", label: "Working…" },
                { tag: "empty tool", activity: "", label: "Working…" },
                { tag: "no activity", activity: null, label: "" }
            ]
        }
        function test_typingLine(data) {
            const line = make(typingLine, { activity: data.activity })
            const label = findChild(line, "activityLabel")
            compare(label.visible, data.label !== "")
            if (data.label !== "") {
                compare(label.text, data.label)
                verify(label.text.endsWith("\u2026"))
            }
            compare(line.Accessible.name, data.label !== "" ? data.label : "Thinking")
        }

        function test_confirmationLines() {
            const card = make(confirmationCard, { preview: {
                calls: '[{"id":"c1","tool":"inventory.create_material_request","arguments":{"warehouse":"Main",'
                     + '"items":[{"code":"EGG","qty":3,"note":""},{"code":"KR"}],"urgent":true,"notes":[]}}]' } })
            compare(shown(card), ["Confirm this action", "The assistant wants to make a change. Nothing has happened yet.",
                                  "inventory.create_material_request", "warehouse: Main", "items:", "EGG · 3", "KR",
                                  "urgent: true", "notes: []", "Cancel", "Approve"])
        }

        function test_confirmationButtons() {
            const idle = make(confirmationCard, { preview: { calls: '[]' } })
            compare(shown(idle), ["Confirm this action", "The assistant wants to make a change. Nothing has happened yet.",
                                  "Cancel", "Approve"])
            const decided = signalSpy.createObject(idle, { target: idle.confirmation, signalName: "previewDecided" })
            mouseClick(findChild(idle, "confirmationApprove"))
            compare(decided.count, 1)
            compare(decided.signalArguments[0][0], true)
            findChild(idle, "confirmationCancel").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(decided.count, 2)
            compare(decided.signalArguments[1][0], false)

            const busy = make(confirmationCard, { preview: { calls: '[]', busy: true } })
            verify(!findChild(busy, "confirmationApprove").enabled)
            verify(!findChild(busy, "confirmationCancel").enabled)
        }

        function test_contextCards_data() {
            return [
                { tag: "attention, one present", kind: "attention", metrics: { overdue_tasks: 2 }, texts: ["Needs attention", "2", "Open"] },
                { tag: "attention, none", kind: "attention", metrics: {}, texts: ["Needs attention", "—", "Open"] },
                { tag: "deals, numeric text", kind: "deals", metrics: { open_deals: "14" }, texts: ["Open deals", "14", "Open"] },
                { tag: "tasks, missing", kind: "tasks", metrics: { open_deals: 3 }, texts: ["My tasks", "—", "Open"] },
                { tag: "production", kind: "production", metrics: { work_orders_in_progress: 6 }, texts: ["In production", "6", "Open"] }
            ]
        }
        function test_contextCards(data) {
            const card = make(contextCard, { kind: data.kind, preview: { metrics: data.metrics } })
            tryCompare(findChild(card, "contextCardCount"), "text", data.texts[1])
            compare(shown(card), data.texts)
            compare(card.Accessible.name, data.texts[0] + ": " + data.texts[1])
        }

        Component { id: signalSpy; SignalSpy { } }
    }
}
