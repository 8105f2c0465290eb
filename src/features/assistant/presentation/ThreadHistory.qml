import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The saved conversations in the sidebar: "History", then the day bands with one tile per
// conversation and its rename and delete. `opened` follows the choice of a conversation (the
// shell then shows the assistant).
ColumnLayout {
    id: history
    objectName: "threadHistory"
    // Where the rename dialog takes its width from.
    property Item dialogParent: history
    signal opened()

    visible: threads.threads.count > 0
    spacing: Theme.space.xxs

    ThreadListViewModel { id: threads }

    function startNew() { threads.startNew() }
    function openThread(id) {
        threads.open(id)
        history.opened()
    }
    function askRename(id, title) {
        // The dialog's file loads at the first rename, not with the screen.
        const dialog = Qt.createComponent("ThreadRenameDialog.qml").createObject(history.dialogParent, { initialName: title })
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

    SectionLabel {
        objectName: "historyLabel"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.space.xl
        Layout.topMargin: Theme.space.l
        text: L.historyTitle
    }
    Repeater {
        model: threads.threads
        delegate: ColumnLayout {
            id: row
            required property string threadId
            required property string title
            required property bool selected
            required property string bandKey
            required property bool firstInBand
            Layout.fillWidth: true
            spacing: Theme.space.xxs
            AppText {
                visible: row.firstInBand
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.xl
                Layout.topMargin: Theme.space.s
                text: L[row.bandKey]
                textStyle: Theme.labelSmall
                color: Theme.onSurfaceVariant
            }
            SidebarThreadTile {
                Layout.fillWidth: true
                title: row.title
                selected: row.selected
                onTapped: history.openThread(row.threadId)
                onRenameRequested: history.askRename(row.threadId, row.title)
                onDeleteRequested: history.askDelete(row.threadId, row.title)
            }
        }
    }
}
