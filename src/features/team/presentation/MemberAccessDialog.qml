import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Revoke Access?" or, with `restore`, "Restore Access?" for one member. Unlike the kit's confirmation,
// it stays open with the failure in its box after a refusal; the success closes it with its notice.
// Esc or a tap outside closes it at any time; a write still running then ends on the server and the
// staff list is read again, without a notice.
AppDialog {
    id: dialog
    objectName: restore ? "restoreAccessDialog" : "revokeAccessDialog"
    property bool restore: false
    property string email
    property string memberName

    title: restore ? L.teamRestoreAccessQuestion : L.teamRevokeAccessQuestion
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The keyboard starts on "Cancel": a stray Enter revokes nobody.
    onOpened: cancelButton.forceActiveFocus()
    onClosed: destroy()

    MemberAccessViewModel {
        id: access
        restore: dialog.restore
        email: dialog.email
        memberName: dialog.memberName
        onDone: (notice) => {
            if (dialog.opened)
                AppFeedback.showDone(notice)
            dialog.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.m
        InlineErrorBox {
            objectName: "memberErrorBox"
            Layout.fillWidth: true
            message: access.errorText
        }
        AppText {
            objectName: "memberAccessMessage"
            Layout.fillWidth: true
            text: access.message
            textStyle: Theme.bodyMedium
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
            spacing: Theme.space.s
            Item { Layout.fillWidth: true }
            AppButton {
                id: cancelButton
                objectName: "memberAccessCancel"
                variant: "text"
                text: L.commonCancel
                enabled: !access.busy
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "memberAccessConfirm"
                variant: "filled"
                destructive: !dialog.restore
                text: dialog.restore ? L.teamRestoreAccess : L.teamRevokeAccess
                busy: access.busy
                enabled: !access.busy
                onClicked: access.submit()
            }
        }
    }
}
