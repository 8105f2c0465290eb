import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The open conversation: its rows (or the suggestions while it has no messages), the jump-to-latest
// button over them and the composer below.
Item {
    id: conversation
    // A ChatViewModel, or anything with its rows, hasMessages and busy.
    required property var chat
    required property SpeechDictation dictation
    // Whether the jump button shows; it changes only when the list scrolls.
    property bool showJump: false
    readonly property real jumpThreshold: 240
    signal sendRequested(string text)

    // After the next frame, so that rows added just now count. The list builds only the rows in
    // view, so its height is an estimate until the end is reached: the animation ends by placing
    // the view at the true end.
    function scrollToEnd() {
        Qt.callLater(function() {
            if (!list.visible)
                return
            scrollAnimation.stop()
            scrollAnimation.from = list.contentY
            scrollAnimation.to = conversation.endY()
            scrollAnimation.start()
        })
    }

    function endY() {
        return Math.max(list.originY - list.topMargin,
                        list.originY + list.contentHeight + list.bottomMargin - list.height)
    }

    function updateJump() {
        if (!list.visible)
            return
        const remaining = conversation.endY() - list.contentY
        const show = remaining > conversation.jumpThreshold
        if (show !== conversation.showJump)
            conversation.showJump = show
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ChatEmptyView {
                anchors.fill: parent
                visible: !conversation.chat.hasMessages
                onSuggestion: text => conversation.sendRequested(text)
            }

            ListView {
                id: list
                objectName: "chatMessageList"
                anchors.fill: parent
                visible: conversation.chat.hasMessages
                clip: true
                leftMargin: Theme.space.l
                rightMargin: Theme.space.l
                topMargin: Theme.space.l
                model: conversation.chat.rows
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: L.chatConversationLabel
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: conversation.updateJump()
                delegate: ConversationRow {
                    width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                }

                NumberAnimation {
                    id: scrollAnimation
                    target: list
                    property: "contentY"
                    duration: Motion.motionOf(300)
                    easing.type: Easing.OutCubic
                    onFinished: list.positionViewAtEnd()
                }
            }

            AppIconButton {
                id: jump
                objectName: "chatJumpToLatest"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: Theme.space.l
                anchors.bottomMargin: Theme.space.m
                readonly property bool shown: conversation.showJump
                visible: opacity > 0
                opacity: shown ? 1 : 0
                enabled: shown
                Behavior on opacity {
                    NumberAnimation {
                        duration: Motion.motionOf(200)
                        easing.type: jump.shown ? Easing.OutCubic : Easing.InCubic
                    }
                }
                iconGlyph: Icon.ArrowDownward
                iconColor: Theme.onSecondaryContainer
                tooltip: L.chatJumpToLatest
                background: Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 12
                    color: Theme.secondaryContainer
                    border.width: jump.visualFocus ? 2 : 0
                    border.color: Theme.primary
                }
                onClicked: conversation.scrollToEnd()
            }
        }

        ChatComposer {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.m
            Layout.rightMargin: Theme.space.m
            Layout.bottomMargin: Theme.space.m
            sendEnabled: !conversation.chat.busy
            dictation: conversation.dictation
            onSend: text => conversation.sendRequested(text)
        }
    }
}
