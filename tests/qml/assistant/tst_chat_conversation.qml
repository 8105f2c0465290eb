import QtQuick
import QtQuick.Controls
import QtTest
import Tavrin

// The conversation column without a server: the jump button's 240 px rule, and the composer's send
// slot, Enter and Ctrl+Enter.
Item {
    id: host
    width: 400
    height: 600

    ListModel { id: rows }
    QtObject {
        id: fakeChat
        property var rows: rows
        property bool hasMessages: rows.count > 0
        property bool busy: false
    }
    SpeechDictation { id: speech }

    Component {
        id: conversationComponent
        ChatConversation {
            anchors.fill: parent
            chat: fakeChat
            dictation: speech
        }
    }

    SignalSpy { id: sent; signalName: "sendRequested" }

    TestCase {
        name: "ChatConversation"
        when: windowShown

        function init() {
            Motion.reducedMotion = true
            rows.clear()
            fakeChat.busy = false
            sent.clear()
        }
        function cleanup() { Motion.reducedMotion = false }

        function fill(count) {
            for (let i = 0; i < count; ++i)
                rows.append({ kind: "message", key: "m" + i, messageId: "m" + i, role: i % 2 ? "assistant" : "user",
                              body: "Line of conversation number " + i, card: "", failure: "", unrecognised: false,
                              fromFallback: false, source: "", sourceLabel: "", activity: "", hasActivity: false,
                              message: { role: i % 2 ? "assistant" : "user", body: "Line of conversation number " + i } })
        }
        function make() {
            const c = createTemporaryObject(conversationComponent, host)
            verify(c)
            sent.target = c
            waitForRendering(c)
            return c
        }

        function test_jumpButtonBeyond240() {
            fill(60)
            const c = make()
            const list = findChild(c, "chatMessageList")
            const jump = findChild(c, "chatJumpToLatest")
            list.positionViewAtEnd()
            wait(50)
            list.positionViewAtEnd()
            wait(50)
            compare(c.showJump, false)
            const end = c.endY()
            list.contentY = end - 240
            compare(c.showJump, false)
            list.contentY = end - 241
            compare(c.showJump, true)
            tryCompare(jump, "opacity", 1)
            // A row added below does not show it by itself; the next scroll does.
            list.contentY = end
            compare(c.showJump, false)
            fill(1)
            compare(c.showJump, false)

            list.contentY = 0
            compare(c.showJump, true)
            mouseClick(jump)
            tryCompare(c, "showJump", false, 3000)
        }

        function test_emptyConversationShowsSuggestions() {
            const c = make()
            const empty = findChild(c, "chatEmptyView")
            verify(empty.visible)
            compare(findChild(c, "chatMessageList").visible, false)
            fill(1)
            compare(empty.visible, false)
        }

        function test_tabLeavesTheField() {
            const c = make()
            const field = findChild(c, "chatComposerField")
            field.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(!field.activeFocus, "Tab stayed in the field")
            compare(field.text, "")
            verify(findChild(c, "chatDictate").activeFocus, "Tab went to " + host.Window.activeFocusItem)
            keyClick(Qt.Key_Backtab)
            verify(field.activeFocus)
        }

        function test_composerSendsOnCtrlEnterOnly() {
            const c = make()
            const field = findChild(c, "chatComposerField")
            const send = findChild(c, "chatSend")
            field.forceActiveFocus()
            // Blanks and line breaks alone cannot be sent.
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(send.enabled, false)
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(sent.count, 0)

            field.text = ""
            keySequence("h,i")
            keyClick(Qt.Key_Return)
            compare(field.text, "hi\n")
            compare(sent.count, 0)
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "hi\n")
            compare(field.text, "")
            verify(field.activeFocus)

            // While a turn runs: field disabled, busy dots in the slot; after it, the send button.
            fill(1)
            field.text = "next"
            fakeChat.busy = true
            compare(field.enabled, false)
            verify(findChild(c, "chatComposerBusy").parent.visible)
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(sent.count, 1)
            fakeChat.busy = false
            tryVerify(() => send.parent.visible && send.enabled)
        }
    }
}
