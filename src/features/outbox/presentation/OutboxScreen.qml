import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The command queue at "/outbox": the waiting commands in queue order and the refused ones, with
// "Send now", "Got it, remove" and "Remove all". Stays open when the queue empties.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "OutboxScreen"
    title: L.outboxTitle
    actions: [
        AppButton {
            objectName: "outboxSendNow"
            visible: queue.showsSendNow
            variant: "filled"
            iconGlyph: Icon.Refresh
            text: L.outboxSendNow
            onClicked: queue.sendNow()
        }
    ]

    OutboxViewModel { id: queue }

    component DetailLines: Flow {
        property var lines: []
        spacing: Theme.space.m
        visible: lines.length > 0
        Repeater {
            model: parent.lines
            AppText {
                required property string modelData
                text: modelData
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.NoWrap
            }
        }
    }

    component SectionTitle: RowLayout {
        property string text
        property alias actionVisible: action.visible
        property alias actionText: action.text
        signal actionClicked()
        spacing: Theme.space.s
        AppText {
            Layout.fillWidth: true
            text: parent.text
            textStyle: Theme.titleSmall
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
        }
        AppButton {
            id: action
            variant: "text"
            onClicked: parent.actionClicked()
        }
    }

    StateView {
        anchors.fill: parent
        phase: queue.phase

        empty: EmptyView {
            objectName: "outboxEmpty"
            anchors.fill: parent
            // An empty queue of which a part could not be read is not "all sent".
            icon: queue.unreadableTitle.length > 0 ? Icon.Error : Icon.Check
            title: queue.unreadableTitle.length > 0 ? queue.unreadableTitle : L.outboxEmptyTitle
            message: queue.unreadableTitle.length > 0 ? queue.unreadableMessage : L.outboxEmptyMessage
            tone: StateTone.Neutral
        }

        content: AppScrollPage {
            objectName: "outboxList"
            anchors.fill: parent
            topMargin: Theme.space.l
            bottomMargin: Theme.space.l
            spacing: Theme.space.m

            AppCard {
                objectName: "outboxUnreadable"
                Layout.fillWidth: true
                visible: queue.unreadableTitle.length > 0
                ColumnLayout {
                    width: parent.width
                    spacing: Theme.space.xs
                    AppText {
                        Layout.fillWidth: true
                        text: queue.unreadableTitle
                        textStyle: Theme.titleSmall
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: queue.unreadableMessage
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }
            }
            SectionTitle {
                objectName: "outboxPendingTitle"
                Layout.fillWidth: true
                visible: queue.pendingTitle.length > 0
                text: queue.pendingTitle
                actionVisible: false
            }
            Repeater {
                model: queue.pending
                AppCard {
                    id: pendingCard
                    required property int position
                    required property string title
                    required property int icon
                    required property var details
                    objectName: "outboxPending" + position
                    Layout.fillWidth: true
                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.space.s
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.m
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                width: 28
                                height: 28
                                radius: 14
                                color: Theme.primaryContainer
                                AppText {
                                    anchors.centerIn: parent
                                    text: pendingCard.position
                                    textStyle: { const s = Theme.labelMedium; s.weight = 700; return s }
                                    color: Theme.onPrimaryContainer
                                    wrapMode: Text.NoWrap
                                }
                            }
                            AppText {
                                objectName: "outboxCommandTitle"
                                Layout.fillWidth: true
                                text: pendingCard.title
                                textStyle: Theme.titleSmall
                                color: Theme.onSurface
                            }
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                icon: pendingCard.icon
                                size: 20
                                color: Theme.primary
                            }
                        }
                        DetailLines {
                            Layout.fillWidth: true
                            lines: pendingCard.details
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.s
                            AppIcon { icon: Icon.WifiOff; size: 16; color: Theme.warning }
                            AppText {
                                Layout.fillWidth: true
                                text: L.outboxWaitingNote
                                textStyle: Theme.bodySmall
                                color: Theme.warning
                            }
                        }
                    }
                }
            }

            SectionTitle {
                objectName: "outboxRefusedTitle"
                Layout.fillWidth: true
                Layout.topMargin: queue.pendingTitle.length > 0 ? Theme.space.m : 0
                visible: queue.refusedTitle.length > 0
                text: queue.refusedTitle
                actionVisible: queue.showsRemoveAll
                actionText: L.outboxRemoveAll
                onActionClicked: queue.clearRejected()
            }
            Repeater {
                model: queue.refused
                AppCard {
                    id: refusedCard
                    required property string key
                    required property string title
                    required property int icon
                    required property var details
                    required property string reason
                    objectName: "outboxRefused_" + key
                    Layout.fillWidth: true
                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.space.s
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.m
                            AppIcon { Layout.alignment: Qt.AlignTop; icon: Icon.Error; size: 20; color: Theme.danger }
                            AppText {
                                Layout.fillWidth: true
                                text: refusedCard.title
                                textStyle: Theme.titleSmall
                                color: Theme.onSurface
                            }
                            AppIcon { Layout.alignment: Qt.AlignTop; icon: refusedCard.icon; size: 20; color: Theme.danger }
                        }
                        DetailLines {
                            Layout.fillWidth: true
                            lines: refusedCard.details
                        }
                        AppText {
                            objectName: "outboxRefusedReason"
                            Layout.fillWidth: true
                            text: refusedCard.reason
                            textStyle: Theme.bodySmall
                            color: Theme.danger
                        }
                        AppButton {
                            objectName: "outboxDismiss"
                            Layout.alignment: Qt.AlignRight
                            variant: "text"
                            iconGlyph: Icon.Close
                            text: L.outboxDismiss
                            onClicked: queue.dismiss(refusedCard.key)
                        }
                    }
                }
            }
        }
    }
}
