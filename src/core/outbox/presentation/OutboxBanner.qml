import QtQuick
import QtQuick.Layouts
import Tavrin

// The strip above every screen of the shell while the outbox holds commands: how many wait and how
// many were refused, "Send now", search, and a tap anywhere opens the outbox screen. Takes no space
// while the outbox is empty.
Item {
    id: banner
    objectName: "outboxBanner"

    OutboxBannerViewModel { id: outbox }

    readonly property bool hasRefused: outbox.rejected > 0
    readonly property color tone: hasRefused ? Theme.status["danger"] : Theme.status["warning"]

    visible: !outbox.empty
    implicitHeight: content.item ? Math.max(56, content.item.linesHeight + 16) : 0
    implicitWidth: 0

    // Built only while the outbox holds commands: the usual empty outbox costs no items at all.
    Loader {
        id: content
        anchors.fill: parent
        active: !outbox.empty
        sourceComponent: Item {
            readonly property real linesHeight: lines.implicitHeight

            Rectangle {
                anchors.fill: parent
                color: Theme.alpha(banner.tone, 0.12)
                Behavior on color { ColorAnimation { duration: (Motion.reducedMotion ? 0 : 200) } }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: banner.Navigation.push("/outbox")
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.space.l
                anchors.rightMargin: Theme.space.s
                spacing: Theme.space.m

                AppIcon {
                    icon: banner.hasRefused ? Icon.Error : Icon.WifiOff
                    size: 24
                    color: banner.tone
                }
                ColumnLayout {
                    id: lines
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        objectName: "outboxRefusedLine"
                        visible: banner.hasRefused
                        Layout.fillWidth: true
                        text: banner.hasRefused ? L.outboxBannerRefused({ count: outbox.rejected }) : ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        maximumLineCount: 2
                    }
                    AppText {
                        objectName: "outboxPendingLine"
                        visible: outbox.pending > 0
                        Layout.fillWidth: true
                        text: outbox.pending > 0 ? L.outboxPending(outbox.pending) : ""
                        textStyle: banner.hasRefused ? Theme.bodySmall : Theme.bodyMedium
                        color: banner.hasRefused ? Theme.onSurfaceVariant : Theme.onSurface
                        maximumLineCount: 2
                    }
                }
                AppButton {
                    objectName: "outboxSendNow"
                    visible: outbox.pending > 0
                    variant: "text"
                    // On a narrow window the label wraps rather than squeezing the lines out.
                    Layout.maximumWidth: Math.max(96, banner.width * 0.3)
                    text: L.outboxBannerSendNow
                    onClicked: outbox.sendNow()
                }
                AppIconButton {
                    iconGlyph: Icon.Search
                    tooltip: L.outboxBannerSearch
                    onClicked: banner.Navigation.push("/search")
                }
                AppIcon {
                    icon: Icon.ChevronRight
                    size: 24
                    mirrored: true
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
