import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The message field with the dictation button and the send slot. Enter starts a new line; Ctrl+Enter
// sends. While a turn runs the field is disabled and the slot shows the busy dots; the dictation
// button stays usable, and recognised words then wait in the field.
Rectangle {
    id: composer
    // False while a turn runs.
    property bool sendEnabled: true
    required property SpeechDictation dictation
    readonly property bool canSend: sendEnabled && field.text.trim().length > 0
    signal send(string text)

    objectName: "chatComposer"
    implicitHeight: box.implicitHeight + 2 * Theme.space.s
    radius: 16
    color: Theme.surfaceContainer
    border.width: 1
    border.color: field.activeFocus ? Theme.primary : Theme.outlineVariant

    function submit() {
        if (!composer.canSend)
            return
        const text = field.text
        composer.send(text)
        field.clear()
        field.forceActiveFocus()
    }

    Connections {
        target: composer.dictation
        function onWordsRecognised(words) {
            field.text = words
            field.cursorPosition = field.length
        }
        function onUnavailable() {
            AppFeedback.showFailure(L.composerDictationUnavailable, "dictation")
        }
    }

    ColumnLayout {
        id: box
        anchors.fill: parent
        anchors.margins: Theme.space.s
        spacing: 0

        ScrollView {
            clip: true
            id: scroller
            Layout.fillWidth: true
            // One line at first, growing to six, then scrolling.
            readonly property real lineHeight: Math.ceil(field.font.pixelSize * 1.5)
            Layout.preferredHeight: Math.min(field.implicitHeight,
                                             6 * lineHeight + field.topPadding + field.bottomPadding)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: field
                objectName: "chatComposerField"
                enabled: composer.sendEnabled
                placeholderText: L.composerHint
                font: Theme.bodyLarge.font
                color: Theme.onSurface
                placeholderTextColor: Theme.onSurfaceVariant
                selectionColor: Theme.alpha(Theme.primary, 0.3)
                selectedTextColor: Theme.onSurface
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                leftPadding: Theme.space.s
                rightPadding: Theme.space.s
                topPadding: Theme.space.s
                bottomPadding: Theme.space.s
                background: null
                Accessible.role: Accessible.EditableText
                Accessible.name: L.composerHint
                // Tab moves on, as in every other field; a tab character is not part of a question.
                Keys.onTabPressed: event => {
                    event.accepted = true
                    field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                }
                Keys.onBacktabPressed: event => {
                    event.accepted = true
                    field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                }
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                            && (event.modifiers & Qt.ControlModifier)) {
                        event.accepted = true
                        composer.submit()
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xs
            Item { Layout.fillWidth: true }

            AppIconButton {
                objectName: "chatDictate"
                readonly property bool listening: composer.dictation.listening
                iconGlyph: listening ? Icon.Close : Icon.Mic
                iconColor: listening ? Theme.error : Theme.onSurfaceVariant
                tooltip: listening ? L.composerStopDictating : L.composerDictate
                onClicked: composer.dictation.toggle()
            }

            // Busy dots, the send button or an empty square, switching with a scale transition.
            Item {
                id: slot
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                readonly property int state: !composer.sendEnabled ? 0 : composer.canSend ? 1 : 2

                component Scaled: Item {
                    property bool shown
                    anchors.fill: parent
                    scale: shown ? 1 : 0
                    visible: scale > 0
                    Behavior on scale {
                        NumberAnimation {
                            duration: Motion.motionOf(200)
                            easing.type: Easing.OutCubic
                        }
                    }
                }

                Scaled {
                    shown: slot.state === 0
                    AppBusyIndicator {
                        objectName: "chatComposerBusy"
                        anchors.centerIn: parent
                        Accessible.name: L.composerThinking
                    }
                }
                Scaled {
                    shown: slot.state === 1
                    AppIconButton {
                        id: sendButton
                        objectName: "chatSend"
                        anchors.centerIn: parent
                        enabled: composer.canSend
                        iconGlyph: Icon.ArrowUpward
                        iconColor: Theme.onPrimary
                        tooltip: L.composerSend
                        background: Rectangle {
                            implicitWidth: 40
                            implicitHeight: 40
                            radius: 20
                            color: Theme.primary
                            border.width: sendButton.visualFocus ? 2 : 0
                            border.color: Theme.onSurface
                        }
                        onClicked: composer.submit()
                    }
                }
            }
        }
    }
}
