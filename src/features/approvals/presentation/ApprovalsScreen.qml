import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The approvals inbox at "/dashboard/approvals": one card per pending action, oldest first, with its
// preview and expiry, and "Approve" / "Reject" (with an optional reason). A decided action leaves
// the list once the server agreed; ApprovalsViewModel decides what each card shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "ApprovalsScreen"
    title: L.approvalsTitle

    ApprovalsViewModel { id: inbox }

    component PreviewSection: Rectangle {
        id: box
        property string title
        property var rows: []
        implicitHeight: previewColumn.implicitHeight + 24
        radius: 8
        color: Theme.surfaceContainerHigh

        ColumnLayout {
            id: previewColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 0
            AppText {
                objectName: "approvalPreviewTitle"
                Layout.fillWidth: true
                Layout.bottomMargin: box.rows.length > 0 ? Theme.space.s : 0
                visible: box.title.length > 0
                text: box.title
                textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                color: Theme.onSurface
            }
            GridLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.xs
                visible: box.rows.length > 0
                columns: 2
                columnSpacing: Theme.space.l
                rowSpacing: Theme.space.xs
                Repeater {
                    model: box.rows.length * 2
                    AppText {
                        required property int index
                        readonly property var field: box.rows[Math.floor(index / 2)]
                        readonly property bool isLabel: index % 2 === 0
                        Layout.fillWidth: !isLabel
                        Layout.alignment: Qt.AlignTop
                        text: isLabel ? field.label : field.value
                        textStyle: { const s = Theme.bodyMedium; if (!isLabel) s.weight = 500; return s }
                        color: isLabel ? Theme.onSurfaceVariant : Theme.onSurface
                    }
                }
            }
        }
    }

    component ApprovalCard: AppCard {
        id: card
        required property string name
        required property string agentSkill
        required property string entityLine
        required property string chipLabel
        required property string chipIntent
        required property bool expired
        required property string expiryText
        required property string previewTitle
        required property var previewRows
        required property bool showsPreview
        required property bool showsButtons
        readonly property bool busy: inbox.busyNames.indexOf(name) >= 0

        objectName: "approvalCard"
        width: list.rowWidth

        ColumnLayout {
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    objectName: "approvalSkill"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: card.agentSkill
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                StatusChip {
                    objectName: "approvalChip"
                    Layout.alignment: Qt.AlignTop
                    label: card.chipLabel
                    intent: card.chipIntent
                    hideIcon: true
                }
            }
            AppText {
                objectName: "approvalEntity"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: card.entityLine.length > 0
                text: card.entityLine
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            PreviewSection {
                objectName: "approvalPreview"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.m
                visible: card.showsPreview
                title: card.previewTitle
                rows: card.previewRows
            }
            RowLayout {
                objectName: "approvalExpiry"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.m
                visible: card.expiryText.length > 0
                spacing: Theme.space.xs
                AppIcon {
                    icon: Icon.Schedule
                    size: 14
                    color: card.expired ? Theme.status["danger"] : Theme.outline
                }
                AppText {
                    objectName: "approvalExpiryText"
                    Layout.fillWidth: true
                    text: card.expiryText
                    textStyle: Theme.labelSmall
                    color: card.expired ? Theme.status["danger"] : Theme.onSurface
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.l
                visible: card.showsButtons
                spacing: Theme.space.m
                AppButton {
                    objectName: "approvalReject"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    variant: "outlined"
                    destructive: true
                    text: L.approvalsReject
                    enabled: !card.busy
                    onClicked: screen.askReason(card.name, card.entityLine)
                }
                AppButton {
                    objectName: "approvalApprove"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    variant: "filled"
                    text: L.approvalsApprove
                    busy: card.busy
                    enabled: !card.busy
                    onClicked: inbox.approve(card.name)
                }
            }
        }
    }

    Component {
        id: reasonDialog
        AppDialog {
            id: dialog
            objectName: "rejectReasonDialog"
            property string actionName
            property string entityLine
            title: L.approvalsRejectTitle
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            preferredWidth: 480
            onOpened: reason.forceActiveFocus()
            onClosed: destroy()

            function accept() {
                const text = reason.text.trim()
                close()
                inbox.reject(actionName, text)
            }

            contentItem: ColumnLayout {
                spacing: 0
                AppText {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.s
                    visible: dialog.entityLine.length > 0
                    text: dialog.entityLine
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                }
                ScrollView {
                    clip: true
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(reason.implicitHeight, 48), 3 * Theme.bodyLarge.lineHeight + 28)
                    TextArea {
                        id: reason
                        objectName: "rejectReason"
                        placeholderText: L.approvalsReasonHint
                        wrapMode: TextEdit.Wrap
                        font: Theme.bodyLarge.font
                        color: Theme.onSurface
                        placeholderTextColor: Theme.onSurfaceVariant
                        Accessible.name: L.approvalsReasonHint
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: cancelButton
                    }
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
                        objectName: "rejectCancel"
                        variant: "text"
                        text: L.dialogCancel
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "rejectConfirm"
                        variant: "filled"
                        destructive: true
                        text: L.approvalsReject
                        onClicked: dialog.accept()
                    }
                }
            }
        }
    }

    function askReason(name, entityLine) {
        const dialog = reasonDialog.createObject(Overlay.overlay, {actionName: name, entityLine: entityLine})
        dialog.open()
    }

    PagedListView {
        id: list
        anchors.fill: parent
        model: inbox.rows
        onRefresh: inbox.rows.refresh()
        onLoadMore: inbox.rows.loadMore()
        delegate: ApprovalCard {}
        emptyView: Component {
            ListEmptyView {
                objectName: "approvalsEmpty"
                icon: Icon.CheckCircle
                title: L.approvalsEmptyTitle
                message: L.approvalsEmptyMessage
                tone: StateTone.Success
                refreshAction: function() { inbox.rows.refresh() }
            }
        }
    }
}
