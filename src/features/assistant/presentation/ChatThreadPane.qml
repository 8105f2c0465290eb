import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The saved conversations beside the chat on a wide window: "New chat", then the conversations under
// "Today", "Yesterday" and "Earlier", each with its time and a menu to rename or delete it.
Item {
    id: pane
    signal opened()

    ThreadListViewModel { id: threads }

    function openThread(id) {
        threads.open(id)
        pane.opened()
    }
    function askRename(id, title) {
        // The dialog's file loads at the first rename, not with the screen.
        const dialog = Qt.createComponent("ThreadRenameDialog.qml").createObject(pane, { initialName: title })
        dialog.renamed.connect(function(name) { threads.rename(id, name) })
        dialog.open()
    }
    function askDelete(id, title) {
        AppFeedback.showConfirmDialog(L.threadDeleteTitle, L.threadDeleteMessage({ title: title }), L.threadDelete)
            .then(function(confirmed) {
                if (confirmed === true)
                    threads.remove(id)
            })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppButton {
            objectName: "chatNewChat"
            Layout.margins: Theme.space.m
            variant: "tonal"
            iconGlyph: Icon.Add
            text: L.sidebarNewChat
            onClicked: threads.startNew()
        }

        StateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            phase: threads.phase

            empty: EmptyView {
                objectName: "chatNoConversations"
                anchors.fill: parent
                title: L.chatNoConversationsTitle
                message: L.chatNoConversationsMessage
                icon: Icon.Forum
                tone: StateTone.Neutral
            }

            content: ListView {
                id: list
                objectName: "chatThreadList"
                anchors.fill: parent
                clip: true
                model: threads.threads
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: L.chatConversationsLabel
                ScrollBar.vertical: ScrollBar {}
                delegate: ColumnLayout {
                    id: row
                    required property string threadId
                    required property string title
                    required property bool selected
                    required property string bandKey
                    required property bool firstInBand
                    required property var updatedAt
                    required property string timeSkeleton
                    width: ListView.view.width
                    spacing: 0

                    AppText {
                        visible: row.firstInBand
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.space.l
                        Layout.topMargin: Theme.space.m
                        Layout.bottomMargin: Theme.space.xs
                        text: L[row.bandKey]
                        textStyle: Theme.labelSmall
                        color: Theme.onSurfaceVariant
                        Accessible.role: Accessible.Heading
                    }
                    ItemDelegate {
                        id: tile
                        objectName: "chatThreadTile"
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.space.s
                        Layout.rightMargin: Theme.space.s
                        readonly property string timeLabel: L.formatDate(row.updatedAt, row.timeSkeleton)
                        Accessible.role: Accessible.Button
                        Accessible.name: row.title + ", " + timeLabel
                        Accessible.selected: row.selected
                        leftPadding: Theme.space.m
                        rightPadding: Theme.space.xxs
                        topPadding: Theme.space.xs
                        bottomPadding: Theme.space.xs
                        onClicked: pane.openThread(row.threadId)
                        background: Rectangle {
                            radius: 12
                            color: row.selected ? Theme.secondaryContainer
                                 : tile.down ? Theme.alpha(Theme.onSurface, 0.10)
                                 : tile.hovered || tile.visualFocus ? Theme.alpha(Theme.onSurface, 0.06) : "transparent"
                            border.width: tile.visualFocus ? 2 : 0
                            border.color: Theme.primary
                        }
                        contentItem: RowLayout {
                            spacing: Theme.space.xs
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                AppText {
                                    Layout.fillWidth: true
                                    text: row.title
                                    textFormat: Text.PlainText
                                    textStyle: Theme.bodyLarge
                                    font.weight: row.selected ? Font.Bold : Font.Normal
                                    color: row.selected ? Theme.onSecondaryContainer : Theme.onSurface
                                    maximumLineCount: 1
                                    wrapMode: Text.NoWrap
                                    elide: Text.ElideRight
                                    Accessible.ignored: true
                                }
                                AppText {
                                    objectName: "chatThreadTime"
                                    Layout.fillWidth: true
                                    text: tile.timeLabel
                                    textStyle: Theme.bodySmall
                                    color: Theme.onSurfaceVariant
                                    Accessible.ignored: true
                                }
                            }
                            AppIconButton {
                                objectName: "chatThreadMenu"
                                iconGlyph: Icon.MoreVert
                                iconSize: 20
                                tooltip: row.title
                                // Made when opened and gone when closed, as in the sidebar's history.
                                onClicked: {
                                    const menu = Qt.createComponent("ThreadMenu.qml").createObject(tile, { names: "chatThread" })
                                    menu.renameRequested.connect(() => pane.askRename(row.threadId, row.title))
                                    menu.deleteRequested.connect(() => pane.askDelete(row.threadId, row.title))
                                    menu.popup(this, 0, height)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
