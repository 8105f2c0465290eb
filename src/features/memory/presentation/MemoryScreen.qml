import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "What TAVRIN Knows" at "/settings/memory": the facts the assistant keeps about the company and
// about the signed-in user. A fact can be read in full, confirmed, corrected or deleted; each change
// shows once the server answered. MemoryViewModel holds the facts and sends the changes.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "MemoryScreen"
    title: L.memoryTitle
    subtitle: L.memorySubtitle

    MemoryViewModel { id: memory }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: screen.visible && memory.phase !== "loading"
        onActivated: memory.refresh()
    }

    component EmptySectionCard: AppCard {
        id: placeholder
        property string text
        ColumnLayout {
            width: parent.width
            AppText {
                Layout.fillWidth: true
                Layout.margins: Theme.space.m
                text: placeholder.text
                textStyle: Theme.bodyMedium
                font.italic: true
                color: Theme.onSurfaceVariant
            }
        }
    }

    function view(card) {
        viewDialog.createObject(Overlay.overlay, {fact: {
            text: card.text, confirmed: card.confirmed, sourceLabel: card.sourceLabel, company: card.company}}).open()
    }

    function edit(card) {
        editDialog.createObject(Overlay.overlay, {factName: card.name, initialText: card.text}).open()
    }

    function remove(card) {
        const name = card.name
        AppFeedback.showConfirmDialog(L.memoryDeleteTitle, L.memoryDeleteMessage, L.memoryDelete).then(function(confirmed) {
            if (confirmed)
                memory.remove(name)
        })
    }

    Component {
        id: viewDialog
        MemoryFactDialog {}
    }

    Component {
        id: editDialog
        MemoryEditDialog {
            onSaved: (factName, text) => memory.update(factName, text)
        }
    }

    StateView {
        anchors.fill: parent
        phase: memory.phase

        loading: ListSkeleton {
            objectName: "memorySkeleton"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "memoryError"
            anchors.fill: parent
            errorKind: memory.errorKind
            error: memory.error
            retryAction: function() { memory.refresh() }
        }

        empty: ListEmptyView {
            objectName: "memoryEmpty"
            anchors.fill: parent
            icon: Icon.Psychology
            title: L.memoryEmptyTitle
            message: L.memoryEmptyMessage
            tone: StateTone.Neutral
            refreshAction: function() { memory.refresh() }
        }

        content: AppScrollPage {
            id: page
            objectName: "memoryList"
            anchors.fill: parent
            horizontalMargin: Theme.space.l
            topMargin: Theme.space.l
            bottomMargin: Theme.space.l
            // Pulled down far enough, the list is read again.
            boundsBehavior: Flickable.DragOverBounds
            onDraggingChanged: if (!dragging && verticalOvershoot < -72) memory.refresh()

            SectionLabel {
                Layout.fillWidth: true
                text: L.memoryAboutCompany
            }
            Repeater {
                model: memory.company
                MemoryFactCard {
                    id: factCard
                    viewModel: memory
                    onViewRequested: screen.view(factCard)
                    onEditRequested: screen.edit(factCard)
                    onRemoveRequested: screen.remove(factCard)
                }
            }
            EmptySectionCard {
                objectName: "memoryNoCompanyFacts"
                Layout.fillWidth: true
                visible: memory.company.count === 0
                text: L.memoryNoCompanyFacts
            }
            SectionLabel {
                Layout.fillWidth: true
                Layout.topMargin: memory.company.count === 0 ? Theme.space.xxl : Theme.space.xxl - Theme.space.m
                text: L.memoryAboutMe
            }
            Repeater {
                model: memory.user
                MemoryFactCard {
                    id: factCard
                    viewModel: memory
                    onViewRequested: screen.view(factCard)
                    onEditRequested: screen.edit(factCard)
                    onRemoveRequested: screen.remove(factCard)
                }
            }
            EmptySectionCard {
                objectName: "memoryNoUserFacts"
                Layout.fillWidth: true
                visible: memory.user.count === 0
                text: L.memoryNoUserFacts
            }
        }
    }
}
