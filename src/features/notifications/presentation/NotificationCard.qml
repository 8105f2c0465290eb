import QtQuick
import QtQuick.Layouts
import Tavrin

// One notification: the type's icon, the subject, when it came and what it is about. Unread ones
// stand out (primary icon, semibold subject, a dot) and can be swiped towards the end edge to mark
// them read; the card then slides back and stays. A tap, Enter or Space opens it.
SwipeToComplete {
    id: root
    // A row of NotificationsViewModel.rows: name, icon, subject, read, creation, documentName.
    property var notification: ({})
    readonly property bool unread: notification.read !== true
    readonly property string when: notification.creation
                                   ? L.formatDate(notification.creation, "MMMd") + " " + L.formatDate(notification.creation, "Hm")
                                   : ""
    readonly property string about: notification.documentName ? notification.documentName : ""
    signal openRequested()
    signal markRequested()

    objectName: "notificationCard_" + notification.name
    swipeEnabled: unread
    icon: Icon.Check
    color: Theme.primary
    onCompleted: root.markRequested()

    AppCard {
        id: card
        objectName: "notificationTap_" + root.notification.name
        width: root.width
        tappable: true
        onTapped: root.openRequested()
        Accessible.role: Accessible.Button
        Accessible.name: root.notification.subject
        Accessible.description: [root.unread ? L.notificationsUnread : "", root.when, root.about]
                                .filter(function(part) { return part.length > 0 }).join(", ")

        RowLayout {
            width: parent.width
            spacing: 0

            AppIcon {
                objectName: "notificationIcon"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Theme.space.xs
                icon: root.notification.icon
                size: 20
                color: root.unread ? Theme.primary : Theme.outline
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: Theme.space.m
                spacing: Theme.space.xs

                AppText {
                    objectName: "notificationSubject"
                    Layout.fillWidth: true
                    text: root.notification.subject
                    textStyle: Theme.bodyMedium
                    font.weight: root.unread ? Font.DemiBold : Font.Normal
                    Accessible.ignored: true
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.m
                    visible: root.when.length > 0 || root.about.length > 0

                    AppText {
                        visible: root.when.length > 0
                        text: root.when
                        textStyle: Theme.labelSmall
                        color: Theme.outline
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        visible: root.about.length > 0
                        text: root.about
                        textStyle: Theme.labelSmall
                        color: Theme.outline
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
            }

            Rectangle {
                objectName: "notificationUnreadDot"
                visible: root.unread
                Layout.alignment: Qt.AlignTop
                // Level with the middle of the subject's first line.
                Layout.topMargin: (Theme.bodyMedium.lineHeight - implicitHeight) / 2
                Layout.leftMargin: Theme.space.s
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: Theme.primary
            }
        }
    }
}
