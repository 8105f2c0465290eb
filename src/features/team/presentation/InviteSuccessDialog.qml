import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Employee invited": what the server made of an invitation. The invited address and the next step
// can be selected, and the next step copied exactly as the server sent it, for the owner to pass on.
AppDialog {
    id: dialog
    objectName: "inviteSuccessDialog"
    // Heard by its heading, which the dialog draws itself: the title names it and the kit's own
    // header is left out.
    title: L.teamInvitedTitle
    header: null
    // user, message, nextStep, showsNextStep, passwordNotSet (InviteEmployeeViewModel.invited)
    property var content: ({})

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 600
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
    padding: 0
    topPadding: 0
    onOpened: closeButton.forceActiveFocus()
    onClosed: destroy()

    // Server text that a person may select and copy; plain text only.
    component SelectableText: TextEdit {
        property var textStyle: Theme.bodyMedium
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: textStyle.font
        color: Theme.onSurface
        selectionColor: Theme.alpha(Theme.primary, 0.3)
        selectedTextColor: Theme.onSurface
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.xxl
            Layout.rightMargin: Theme.space.s
            Layout.topMargin: Theme.space.s
            spacing: Theme.space.m
            AppIcon {
                icon: Icon.CheckCircle
                size: 24
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: L.teamInvitedTitle
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppIconButton {
                objectName: "inviteSuccessCloseIcon"
                iconGlyph: Icon.Close
                tooltip: L.teamClose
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

            SelectableText {
                objectName: "inviteSuccessMessage"
                Layout.fillWidth: true
                text: dialog.content.message || ""
                textStyle: Theme.bodyLarge
            }

            Rectangle {
                objectName: "inviteNextStepBox"
                Layout.fillWidth: true
                visible: dialog.content.showsNextStep === true
                implicitHeight: stepRow.implicitHeight + 2 * Theme.space.m
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Theme.outlineVariant
                RowLayout {
                    id: stepRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.m
                    anchors.topMargin: Theme.space.m
                    anchors.bottomMargin: Theme.space.m
                    anchors.rightMargin: Theme.space.xs
                    spacing: Theme.space.s
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        icon: Icon.Info
                        size: 20
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.space.xs
                        AppText {
                            Layout.fillWidth: true
                            text: L.teamInviteNextStep
                            textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                            color: Theme.onSurface
                        }
                        SelectableText {
                            id: nextStep
                            objectName: "inviteNextStepText"
                            Layout.fillWidth: true
                            text: dialog.content.nextStep || ""
                            textStyle: Theme.bodyMedium
                        }
                    }
                    AppCopyButton {
                        objectName: "inviteNextStepCopy"
                        Layout.alignment: Qt.AlignTop
                        copyText: dialog.content.nextStep || ""
                    }
                }
            }

            RowLayout {
                objectName: "invitePasswordNotSet"
                Layout.fillWidth: true
                visible: dialog.content.passwordNotSet === true
                spacing: Theme.space.xs
                AppIcon {
                    icon: Icon.Warning
                    size: 16
                    color: Theme.error
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.teamInvitePasswordNotSet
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
            Item { Layout.fillWidth: true }
            AppButton {
                id: closeButton
                objectName: "inviteSuccessClose"
                variant: "filled"
                text: L.teamClose
                onClicked: dialog.close()
            }
        }
    }
}
