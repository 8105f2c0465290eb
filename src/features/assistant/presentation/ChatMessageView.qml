import QtQuick
import QtQuick.Window
import Tavrin

// One message of the conversation: the user's own bubble at the end side, someone else's message as
// a marked card at the start side, or the assistant's reply (Markdown, a failure notice, a dashboard
// card and the badge of answers that came without a language model). `message` is a row map of
// chatMessageRow (C++). Followed by a gap of 24.
Item {
    id: root
    property var message: ({})

    readonly property string role: message.role || "assistant"
    readonly property bool isAssistant: role !== "user"
    readonly property bool isExternal: !isAssistant && !!message.external
    readonly property string body: message.body || ""
    readonly property string failure: message.failure || ""
    readonly property string card: message.card || ""
    readonly property bool unrecognised: !!message.unrecognised
    readonly property bool fromFallback: !!message.fromFallback
    readonly property real windowWidth: Window.width > 0 ? Window.width : width

    // The no-answer text: the sentence and the four example questions as a Markdown list.
    readonly property string cannotAnswer: L.messageCannotAnswer + "\n\n- " + L.messageSuggestionDeals
        + "\n- " + L.messageSuggestionAttention + "\n- " + L.messageSuggestionOverdue
        + "\n- " + L.messageSuggestionProduction
    readonly property string shownText: failure !== "" ? "" : unrecognised ? cannotAnswer : body
    readonly property bool showsBadge: fromFallback && failure === "" && !unrecognised && (body !== "" || card !== "")

    // Text, icon and whether the icon takes the error colour, by failure kind.
    readonly property var failures: ({
        notConfigured: { text: L.messageFailureNotConfigured, icon: Icon.Info, error: false },
        providerUnavailable: { text: L.messageFailureProviderUnavailable, icon: Icon.WifiOff, error: false },
        rateLimited: { text: L.messageFailureRateLimited, icon: Icon.Schedule, error: false },
        toolError: { text: L.messageFailureToolError, icon: Icon.Error, error: true },
        timedOut: { text: L.messageFailureTimedOut, icon: Icon.Schedule, error: false },
        modelNotFound: { text: L.messageFailureModelNotFound, icon: Icon.Info, error: false },
        contextTooLarge: { text: L.messageFailureContextTooLarge, icon: Icon.Info, error: false },
        offline: { text: L.messageFailureOffline, icon: Icon.WifiOff, error: false },
        refused: { text: L.messageFailureRefused, icon: Icon.Lock, error: false },
        unknown: { text: L.messageFailureUnknown, icon: Icon.Error, error: true }
    })
    readonly property var failureShown: failure === "" ? null : (failures[failure] || failures.unknown)

    implicitHeight: entrance.implicitHeight + Theme.space.xxl

    Entrance {
        id: entrance
        width: root.width
        index: 0

        Column {
            width: entrance.width

            // The user's own message: a plain bubble at the end side.
            Item {
                objectName: "userTurn"
                visible: !root.isAssistant && !root.isExternal
                width: parent.width
                height: visible ? bubble.height : 0
                Rectangle {
                    id: bubble
                    anchors.right: parent.right
                    width: Math.min(Math.min(root.windowWidth * 0.82, parent.width), userText.implicitWidth + 2 * Theme.space.l)
                    height: userText.height + 2 * Theme.space.m
                    radius: 16
                    color: Theme.surfaceContainerHighest
                    AppText {
                        id: userText
                        x: Theme.space.l
                        y: Theme.space.m
                        width: parent.width - 2 * Theme.space.l
                        text: root.isAssistant ? "" : root.body
                        textStyle: Theme.bodyLarge
                    }
                }
            }

            // Someone else's words, marked so that nobody takes them for the user's.
            Rectangle {
                objectName: "externalTurn"
                visible: root.isExternal
                width: Math.min(root.windowWidth * 0.88, parent.width)
                height: visible ? externalColumn.height + 2 * Theme.space.m : 0
                radius: 12
                color: Theme.status.info
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.xs
                    radius: 12
                    color: Theme.surfaceContainerLow
                }
                Column {
                    id: externalColumn
                    x: 4 + Theme.space.m
                    y: Theme.space.m
                    width: parent.width - x - Theme.space.m
                    spacing: Theme.space.s
                    Column {
                        width: parent.width
                        Row {
                            spacing: Theme.space.xs
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: Icon.Forum
                                size: 14
                                color: Theme.status.info
                            }
                            AppText {
                                objectName: "externalLabel"
                                text: {
                                    const label = (root.message.sourceLabel || "").trim()
                                    return label !== "" ? label : L.messageCustomerLabel
                                }
                                textStyle: Theme.labelMedium
                                font.weight: Font.DemiBold
                                color: Theme.status.info
                            }
                        }
                        AppText {
                            width: parent.width
                            text: L.messageExternalNote
                            textStyle: Theme.labelSmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                    AppText {
                        width: parent.width
                        text: root.isExternal ? root.body : ""
                        textStyle: Theme.bodyLarge
                    }
                }
            }

            // The assistant's reply.
            Column {
                objectName: "assistantTurn"
                visible: root.isAssistant
                width: parent.width
                AssistantLabel { }
                Item { width: 1; height: Theme.space.s }
                Row {
                    objectName: "failureNotice"
                    visible: root.failureShown !== null
                    width: parent.width
                    spacing: Theme.space.s
                    AppIcon {
                        icon: root.failureShown ? root.failureShown.icon : Icon.Error
                        size: 20
                        color: root.failureShown && root.failureShown.error ? Theme.error : Theme.onSurfaceVariant
                    }
                    AppText {
                        objectName: "failureText"
                        width: parent.width - 20 - parent.spacing
                        text: root.failureShown ? root.failureShown.text : ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                    }
                }
                AppText {
                    objectName: "replyText"
                    visible: root.isAssistant && root.shownText !== ""
                    width: parent.width
                    // Untrusted text: rendered without raw HTML, images or link targets (AssistantMarkdown).
                    textFormat: Text.RichText
                    text: visible ? AssistantMarkdown.html(root.shownText, Theme.surfaceContainerHighest, Theme.primary,
                                                           Theme.outlineVariant, Theme.textScale) : ""
                    textStyle: Theme.bodyLarge
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.0
                    verticalAlignment: Text.AlignTop
                    Accessible.name: visible ? AssistantMarkdown.plainText(root.shownText) : ""
                }
                Item {
                    width: 1
                    height: root.card !== "" && (root.body !== "" || root.unrecognised) ? Theme.space.m : 0
                }
                ContextCard {
                    visible: root.isAssistant && root.card !== ""
                    kind: root.card !== "" ? root.card : "attention"
                    width: Math.min(parent.width, 320)
                }
                Item { width: 1; height: root.showsBadge ? Theme.space.s : 0 }
                Row {
                    objectName: "fallbackBadge"
                    visible: root.isAssistant && root.showsBadge
                    spacing: Theme.space.xs
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: Icon.Info
                        size: 14
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        text: L.messageFallbackBadge
                        textStyle: Theme.labelSmall
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
