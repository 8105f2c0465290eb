/*
 * Connects the notifications screen to the container's notification list and unread count. Once
 * started, it binds the paged rows and follows the count, signalling only real changes. A swipe or
 * tap first looks the row up in the list's current state, then passes a copy of it to a coroutine
 * that asks the controller to mark or open it. Those coroutines own all they use, so they do not
 * depend on the view model once they run.
 */
#include "features/notifications/presentation/notifications_view_model.h"

#include "core/logging/log_categories.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "features/notifications/application/notifications_controller.h"

namespace notifications {

// The keys are the same six names the constructor gives the list model; change both together.
QVariantMap rowOf(const AppNotification& notification)
{
    return {
        {QStringLiteral("name"), notification.name},
        {QStringLiteral("icon"), notification.type.icon()},
        {QStringLiteral("subject"), notification.subject},
        {QStringLiteral("read"), notification.read},
        {QStringLiteral("creation"), notification.creation ? QVariant(*notification.creation) : QVariant()},
        {QStringLiteral("documentName"), notification.documentName.value_or(QString())},
    };
}

int unreadOf(const di::AsyncValue<int>& count)
{
    // The error is asked first, so a failure that still carries an earlier count of 3 gives 0,
    // while a repeated read that carries the 3 without an error keeps it.
    if (count.hasError() || !count.hasValue())
        return 0;
    return *count.value();
}

}  // namespace notifications

namespace {

// The router is taken before the wait, so the push goes where the tap happened even when the
// screen has gone meanwhile.
QCoro::Task<void> openThenPush(std::shared_ptr<NotificationsController> list, std::shared_ptr<Router> router,
                               std::optional<AppNotification> notification)
{
    if (!notification)
        co_return;
    // Marking and choosing the destination both happen in the controller's open; without a
    // destination nothing is pushed and the user stays on the list.
    const std::optional<QString> destination = co_await list->open(std::move(*notification));
    if (destination && router)
        router->push(*destination);
}

QCoro::Task<void> markQuietly(std::shared_ptr<NotificationsController> list, std::optional<AppNotification> notification)
{
    if (!notification)
        co_return;
    // Caught here so that the refusal does not travel on to launch, which was given a failure text
    // for this task.
    try {
        co_await list->markRead(std::move(*notification));
    } catch (...) {
        // The row has turned unread again; that is all the user learns of a refusal.
    }
}

}  // namespace

// The row model has this object as its parent, so Qt deletes it together with the view model.
NotificationsViewModel::NotificationsViewModel(QObject* parent)
    : ViewModel(logNotifications, parent),
      m_rows(new PagedListModel({"name", "icon", "subject", "read", "creation", "documentName"}, this))
{
}

void NotificationsViewModel::started()
{
    if (!container())
        return;
    // Binding the rows runs guarded and apart from the count below, which is a separate
    // subscription.
    guarded("List not followed", [this] {
        bindPagedList(*container(), notificationsControllerProvider, m_rows, notifications::rowOf);
    });
    follow(unreadNotificationsProvider, [this](const di::AsyncValue<int>& next) {
        const int unread = notifications::unreadOf(next);
        // A count read again with the same result emits nothing, and neither does a first count of
        // 0, the initial value.
        if (unread == m_unread)
            return;
        // Stored before the signal, because bindings read unreadCount() in answer to it.
        m_unread = unread;
        Q_EMIT unreadCountChanged();
    });
}

std::optional<AppNotification> NotificationsViewModel::shown(di::Container& container, const QString& name) const
{
    const auto list = container.notifier(notificationsControllerProvider);
    // Before the first page is in there are no rows to search, so the name counts as not shown and
    // the calling action ends without a request.
    if (!list->hasState() || !list->state().hasValue())
        return std::nullopt;
    for (const AppNotification& row : list->state().value()->items)
        if (row.name == name)
            return row;
    return std::nullopt;
}

void NotificationsViewModel::markRead(const QString& name)
{
    // The lambda is not a coroutine itself: it looks the row up at once and returns markQuietly's
    // task, which holds its own copies of the row and the controller pointer.
    launch("Notification not marked read", [this, name](di::Container& container) -> QCoro::Task<void> {
        return markQuietly(container.notifier(notificationsControllerProvider), shown(container, name));
    });
}

void NotificationsViewModel::open(const QString& name)
{
    launch("Notification not opened", [this, name](di::Container& container) -> QCoro::Task<void> {
        // The router is resolved here, while the container is at hand, and travels into the task
        // as a shared pointer.
        return openThenPush(container.notifier(notificationsControllerProvider), container.read(routerProvider),
                            shown(container, name));
    });
}

void NotificationsViewModel::markAllRead()
{
    launch("Notifications not all marked read",
           [](di::Container& container) { return container.notifier(notificationsControllerProvider)->markAllRead(); });
}
