import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Invite employee": the new employee's address and name and one of the positions the server offers,
// read while the dialog is open. The form is checked when the user sends; a failure stays in the box
// above the form with the values kept. On success the dialog closes and `invited` hands the outcome to
// the screen, which shows "Employee invited". Esc or a tap outside closes it at any time; an answer
// that comes after that opens nothing.
AppDialog {
    id: dialog
    objectName: "inviteEmployeeDialog"
    // Heard by its heading, which the dialog draws itself: the title names it and the kit's own
    // header is left out.
    title: L.teamInviteEmployee
    header: null
    // user, message, nextStep, showsNextStep, passwordNotSet
    signal invited(var content)

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 600
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
    padding: 0
    topPadding: 0
    onOpened: emailField.forceActiveFocus()
    onClosed: destroy()

    function submit() {
        invite.submit(emailField.text, nameField.text)
    }

    InviteEmployeeViewModel {
        id: invite
        onInvited: (content) => {
            dialog.close()
            dialog.invited(content)
        }
    }

    // A field with its label above and its check's message below.
    component FormField: ColumnLayout {
        id: formField
        property string label
        property string errorText
        default property alias control: slot.data
        spacing: Theme.space.xs
        AppText {
            Layout.fillWidth: true
            text: formField.label
            textStyle: Theme.labelMedium
            color: formField.errorText.length > 0 ? Theme.error : Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        Item {
            id: slot
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
        AppText {
            objectName: "inviteFieldError"
            Layout.fillWidth: true
            visible: formField.errorText.length > 0
            text: formField.errorText
            textStyle: Theme.bodySmall
            color: Theme.error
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
            AppIcon {
                icon: Icon.Mail
                size: 24
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: L.teamInviteEmployee
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppIconButton {
                objectName: "inviteClose"
                iconGlyph: Icon.Close
                tooltip: L.teamClose
                enabled: !invite.busy
                onClicked: dialog.close()
            }
        }

        AppScrollPage {
            id: formPage
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            horizontalMargin: Theme.space.xxl
            topMargin: Theme.space.xs
            bottomMargin: Theme.space.l
            spacing: Theme.space.l

            AppText {
                Layout.fillWidth: true
                text: L.teamInviteHint
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }

            InlineErrorBox {
                objectName: "inviteErrorBox"
                Layout.fillWidth: true
                message: invite.errorText
            }

            FormField {
                Layout.fillWidth: true
                label: L.teamInviteEmailLabel
                errorText: invite.emailError
                AppTextField {
                    id: emailField
                    objectName: "inviteEmailField"
                    width: parent.width
                    label: L.teamInviteEmailLabel
                    placeholderText: L.teamInviteEmailHint
                    errorText: invite.emailError
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onAccepted: dialog.submit()
                }
            }

            FormField {
                Layout.fillWidth: true
                label: L.teamInviteNameLabel
                // Typed as the person likes; sent as typed, trimmed.
                AppTextField {
                    id: nameField
                    objectName: "inviteNameField"
                    width: parent.width
                    label: L.teamInviteNameLabel
                    placeholderText: L.teamInviteNameHint
                    onAccepted: dialog.submit()
                }
            }

            FormField {
                objectName: "invitePositionField"
                Layout.fillWidth: true
                label: L.teamPositionLabel
                errorText: invite.phase === "error" ? L.teamPositionsFailed : invite.positionError
                // Loading and failed: the field's frame, read-only, saying why there is no list.
                Rectangle {
                    objectName: "invitePositionsState"
                    width: parent.width
                    height: 48
                    visible: invite.phase !== "content"
                    radius: Theme.fieldRadius
                    color: Theme.fieldFill
                    border.width: Theme.fieldBorderWidth
                    border.color: invite.phase === "error" ? Theme.error : Theme.fieldBorder
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.fieldPaddingX
                        anchors.rightMargin: Theme.fieldPaddingX
                        spacing: Theme.space.s
                        AppIcon {
                            visible: invite.phase === "error"
                            icon: Icon.Error
                            size: 20
                            color: Theme.error
                        }
                        AppText {
                            objectName: "invitePositionsLoading"
                            Layout.fillWidth: true
                            visible: invite.phase === "loading"
                            text: L.teamPositionsLoading
                            textStyle: Theme.bodyLarge
                            color: Theme.onSurfaceVariant
                            maximumLineCount: 1
                        }
                    }
                }
                AppDropdownField {
                    objectName: "invitePositionList"
                    width: parent.width
                    visible: invite.phase === "content"
                    enabled: !invite.busy
                    label: L.teamPositionLabel
                    model: invite.positions
                    textRole: "label"
                    valueRole: "id"
                    currentIndex: invite.positionIndex
                    onActivated: (index) => invite.choosePosition(index)
                }
            }
            AppText {
                objectName: "invitePositionDescription"
                Layout.fillWidth: true
                Layout.topMargin: -Theme.space.s
                visible: invite.phase === "content" && text.length > 0
                text: invite.positionDescription
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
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
                objectName: "inviteCancel"
                variant: "text"
                text: L.commonCancel
                enabled: !invite.busy
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "inviteSend"
                variant: "filled"
                text: L.teamInviteSend
                busy: invite.busy
                enabled: !invite.busy
                onClicked: dialog.submit()
            }
        }
    }
}
