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

    component FactCard: AppCard {
        id: card
        required property string name
        required property string text
        required property bool confirmed
        required property string sourceLabel
        required property bool company
        readonly property bool busy: memory.busyNames.indexOf(name) >= 0

        objectName: "memoryFactCard"
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.space.m
        tappable: true
        onTapped: screen.view(card)

        ColumnLayout {
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.m
                Layout.rightMargin: Theme.space.m
                Layout.topMargin: Theme.space.m
                spacing: Theme.space.s
                AppText {
                    objectName: "memoryFactText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: card.text
                    textStyle: { const s = Theme.bodyMedium; s.weight = 500; return s }
                    color: Theme.onSurface
                }
                StatusChip {
                    objectName: "memoryFactChip"
                    Layout.alignment: Qt.AlignTop
                    hideIcon: true
                    label: card.confirmed ? L.memoryConfirmed : L.memoryInferred
                    intent: card.confirmed ? "success" : "neutral"
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.m
                Layout.rightMargin: Theme.space.m
                Layout.topMargin: Theme.space.s
                spacing: Theme.space.xs
                AppIcon {
                    icon: Icon.Info
                    size: 14
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "memoryFactSource"
                    Layout.fillWidth: true
                    text: card.sourceLabel
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
            AppDivider {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.s
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.m
                Layout.rightMargin: Theme.space.m
                Layout.bottomMargin: Theme.space.xs
                spacing: 0
                AppButton {
                    objectName: "memoryConfirm"
                    visible: !card.confirmed
                    variant: "text"
                    iconGlyph: Icon.Check
                    text: L.memoryConfirm
                    enabled: !card.busy
                    onClicked: memory.confirm(card.name)
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                AppIconButton {
                    id: menuButton
                    objectName: "memoryFactMenu"
                    iconGlyph: Icon.MoreVert
                    iconSize: 20
                    tooltip: L.memoryTitle
                    enabled: !card.busy
                    onClicked: factMenu.popup(menuButton, 0, menuButton.height)
                }
                AppMenu {
                    id: factMenu
                    AppMenuItem {
                        objectName: "memoryMenuView"
                        iconGlyph: Icon.Info
                        text: L.memoryView
                        onTriggered: screen.view(card)
                    }
                    AppMenuItem {
                        objectName: "memoryMenuConfirm"
                        iconGlyph: Icon.Check
                        text: L.memoryConfirm
                        enabled: !card.confirmed
                        visible: !card.confirmed
                        height: visible ? implicitHeight : 0
                        onTriggered: memory.confirm(card.name)
                    }
                    AppMenuItem {
                        objectName: "memoryMenuEdit"
                        iconGlyph: Icon.Edit
                        text: L.memoryEdit
                        onTriggered: screen.edit(card)
                    }
                    AppMenuItem {
                        objectName: "memoryMenuDelete"
                        iconGlyph: Icon.Delete
                        destructive: true
                        text: L.memoryDelete
                        onTriggered: screen.remove(card)
                    }
                }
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
        AppDialog {
            id: dialog
            objectName: "memoryViewDialog"
            property var fact: ({})
            title: fact.company ? L.memoryAboutCompany : L.memoryAboutMe
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(parent ? parent.width - 2 * Theme.space.l : 400, 480)
            onOpened: closeButton.forceActiveFocus()
            onClosed: destroy()
            contentItem: ColumnLayout {
                spacing: Theme.space.m
                AppText {
                    objectName: "memoryViewText"
                    Layout.fillWidth: true
                    text: dialog.fact.text || ""
                    textStyle: Theme.bodyLarge
                    color: Theme.onSurface
                }
                StatusChip {
                    label: dialog.fact.confirmed ? L.memoryConfirmed : L.memoryInferred
                    intent: dialog.fact.confirmed ? "success" : "neutral"
                }
                AppText {
                    objectName: "memoryViewSource"
                    Layout.fillWidth: true
                    text: L.memorySource({source: dialog.fact.sourceLabel || ""})
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
            footer: Item {
                implicitHeight: 68
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.xxl
                    anchors.rightMargin: Theme.space.xxl
                    anchors.bottomMargin: Theme.space.m
                    Item { Layout.fillWidth: true }
                    AppButton {
                        id: closeButton
                        objectName: "memoryViewClose"
                        variant: "text"
                        text: L.memoryClose
                        onClicked: dialog.close()
                    }
                }
            }
        }
    }

    Component {
        id: editDialog
        AppDialog {
            id: dialog
            objectName: "memoryEditDialog"
            property string factName
            property string initialText
            title: L.memoryEditTitle
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(parent ? parent.width - 2 * Theme.space.l : 400, 520)
            onOpened: {
                field.text = initialText
                field.forceActiveFocus()
            }
            onClosed: destroy()

            function save() {
                const text = field.text.trim()
                close()
                memory.update(factName, text)
            }

            contentItem: ScrollView {
                implicitHeight: Math.min(Math.max(field.implicitHeight, 2 * Theme.bodyLarge.lineHeight + 28),
                                         4 * Theme.bodyLarge.lineHeight + 28)
                TextArea {
                    id: field
                    objectName: "memoryEditField"
                    placeholderText: L.memoryEditHint
                    wrapMode: TextEdit.Wrap
                    font: Theme.bodyLarge.font
                    color: Theme.onSurface
                    placeholderTextColor: Theme.onSurfaceVariant
                    Accessible.name: L.memoryEditHint
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: cancelButton
                }
            }
            footer: Item {
                implicitHeight: 68
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.xxl
                    anchors.rightMargin: Theme.space.xxl
                    anchors.bottomMargin: Theme.space.m
                    spacing: Theme.space.s
                    Item { Layout.fillWidth: true }
                    AppButton {
                        id: cancelButton
                        objectName: "memoryEditCancel"
                        variant: "text"
                        text: L.dialogCancel
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "memoryEditSave"
                        variant: "filled"
                        text: L.memorySave
                        onClicked: dialog.save()
                    }
                }
            }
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
                FactCard {}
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
                FactCard {}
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
