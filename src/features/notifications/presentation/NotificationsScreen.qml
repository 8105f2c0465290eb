import QtQuick
import Tavrin

// The signed-in user's notifications, newest first. A swipe marks one read, a tap marks it read
// and opens the deal, lead or customer it is about; "Mark all read" shows while anything is unread.
// Refusals of a mark are silent: the row just turns unread again.
AppScreen {
    id: screen
    objectName: "NotificationsScreen"
    property var route
    title: L.notificationsTitle

    NotificationsViewModel { id: notifications }

    actions: [
        AppButton {
            objectName: "notificationsMarkAllRead"
            visible: notifications.unreadCount > 0
            variant: "text"
            text: L.notificationsMarkAllRead
            Accessible.name: text
            onClicked: notifications.markAllRead()
        }
    ]

    PagedListView {
        id: list
        anchors.fill: parent
        model: notifications.rows
        onRefresh: notifications.rows.refresh()
        onLoadMore: notifications.rows.loadMore()
        delegate: NotificationCard {
            required property var model
            width: list.rowWidth
            notification: model
            onOpenRequested: notifications.open(model.name)
            onMarkRequested: notifications.markRead(model.name)
        }
        emptyView: Component {
            ListEmptyView {
                objectName: "notificationsEmpty"
                icon: Icon.CheckCircle
                tone: StateTone.Success
                title: L.notificationsEmptyTitle
                message: L.notificationsEmptyMessage
                refreshAction: function() { notifications.rows.refresh() }
            }
        }
    }
}
