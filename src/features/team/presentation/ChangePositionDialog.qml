import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Change Position" for one member: the positions the server offers (read while the dialog is open),
// the member's own shown first when it is offered. A failure stays in the box above the list; the
// success closes the dialog with its notice. Esc or a tap outside closes it at any time; a move still
// running then ends on the server and the staff list is read again, without a notice.
AppDialog {
    id: dialog
    objectName: "changePositionDialog"
    // Heard by its heading, which the dialog draws itself: the title names it and the kit's own
    // header is left out.
    title: L.teamChangePosition
    header: null
    property string email
    property string displayName
    property string memberName
    property string positionId

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 600
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
    padding: 0
    topPadding: 0
    onOpened: (positionList.visible ? positionList : cancelButton).forceActiveFocus()
    onClosed: destroy()

    ChangePositionViewModel {
        id: move
        email: dialog.email
        memberName: dialog.memberName
        positionId: dialog.positionId
        onDone: (notice) => {
            if (dialog.opened)
                AppFeedback.showDone(notice)
            dialog.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.xxl
            Layout.rightMargin: Theme.space.s
            Layout.topMargin: Theme.space.s
            spacing: Theme.space.m
            AppText {
                Layout.fillWidth: true
                text: L.teamChangePosition
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppIconButton {
                objectName: "changePositionClose"
                iconGlyph: Icon.Close
                tooltip: L.teamClose
                enabled: !move.busy
                onClicked: dialog.close()
            }
        }

        AppScrollPage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            horizontalMargin: Theme.space.xxl
            topMargin: Theme.space.xs
            bottomMargin: Theme.space.l
            spacing: Theme.space.l

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xxs
                AppText {
                    objectName: "changePositionName"
                    Layout.fillWidth: true
                    text: dialog.displayName
                    textStyle: { const s = Theme.bodyLarge; s.weight = 600; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    text: dialog.email
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }

            InlineErrorBox {
                objectName: "memberErrorBox"
                Layout.fillWidth: true
                message: move.errorText
            }

            ColumnLayout {
                objectName: "changePositionField"
                Layout.fillWidth: true
                spacing: Theme.space.xs
                AppText {
                    Layout.fillWidth: true
                    text: L.teamPositionLabel
                    textStyle: Theme.labelMedium
                    color: move.phase === "error" ? Theme.error : Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
                // Loading and failed: the field's frame, read-only.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 48
                    visible: move.phase !== "content"
                    radius: Theme.fieldRadius
                    color: Theme.fieldFill
                    border.width: Theme.fieldBorderWidth
                    border.color: move.phase === "error" ? Theme.error : Theme.fieldBorder
                    AppText {
                        objectName: "changePositionLoading"
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.fieldPaddingX
                        anchors.verticalCenter: parent.verticalCenter
                        visible: move.phase === "loading"
                        text: L.teamPositionsLoading
                        textStyle: Theme.bodyLarge
                        color: Theme.onSurfaceVariant
                    }
                }
                AppDropdownField {
                    id: positionList
                    objectName: "changePositionList"
                    Layout.fillWidth: true
                    visible: move.phase === "content"
                    enabled: !move.busy
                    label: L.teamPositionLabel
                    model: move.positions
                    textRole: "label"
                    valueRole: "id"
                    currentIndex: move.positionIndex
                    onActivated: (index) => move.choosePosition(index)
                }
                AppText {
                    objectName: "changePositionFailed"
                    Layout.fillWidth: true
                    visible: move.phase === "error"
                    text: L.teamPositionsFailed
                    textStyle: Theme.bodySmall
                    color: Theme.error
                }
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
                objectName: "changePositionCancel"
                variant: "text"
                text: L.commonCancel
                enabled: !move.busy
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "changePositionSave"
                variant: "filled"
                text: L.teamSavePosition
                busy: move.busy
                enabled: !move.busy
                onClicked: move.submit()
            }
        }
    }
}
