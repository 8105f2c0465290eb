/*
 * Keeps the notification list in step with the server and hands out the providers around it.
 * Marking one row changes the shown list first and asks the server afterwards, putting the row
 * back on failure; marking all asks first and then reads the list again. Both end by invalidating
 * the unread count, which is a provider of its own and is not derived from the rows. The user and
 * the repository are fixed when the controller is built, so a new session needs a new controller.
 */
#include "features/notifications/application/notifications_controller.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"
#include "features/notifications/application/notification_destination.h"

std::optional<QString> notificationsUserOf(const di::AsyncValue<Session>& session)
{
    // Only the held value counts, so a session that is reloading with its old value kept still
    // names its user.
    const auto& value = session.value();
    if (!value || !value->credentials)
        return std::nullopt;
    return value->credentials->user();
}

QCoro::Task<QList<AppNotification>> NotificationsController::fetchPage(int offset, int)
{
    if (!m_user)
        co_return QList<AppNotification>();
    // Both are copied into the coroutine, so the request does not read the controller's members
    // after it suspends.
    const auto repository = m_repository;
    const QString user = *m_user;
    co_return co_await repository->fetchPage(user, offset);
}

void NotificationsController::replaceRows(const std::function<bool(AppNotification&)>& change)
{
    if (!hasState() || !state().hasValue())
        return;
    const Value current = state();
    QList<AppNotification> items = current.value()->items;
    bool changed = false;
    // `change` stands first so that it runs for each row; with `changed` first, the rows after the
    // first hit would be skipped.
    for (AppNotification& row : items)
        changed = change(row) || changed;
    // Without a change no state is set, so listeners are not woken for nothing.
    if (!changed)
        return;
    const PagedList<AppNotification> list = current.value()->copyWith(std::move(items));
    // The kind of state is kept: a list edited during a reload still shows as loading, and one
    // kept behind an error keeps that error.
    switch (current.state()) {
    case Value::State::Data: setState(Value::data(list)); break;
    case Value::State::Loading: setState(Value::loading(list)); break;
    case Value::State::Error: setState(Value::error(current.error(), list)); break;
    }
}

QCoro::Task<void> NotificationsController::markRead(AppNotification notification)
{
    if (notification.read)
        co_return;
    // Held so that the row can still be put back and the count invalidated when the provider
    // let this controller go while the server was answering.
    const auto keep = weak_from_this().lock();
    // Stays empty when the row is not in the list or is already read there; a failure then has
    // nothing to put back.
    std::optional<AppNotification> shown;
    replaceRows([&](AppNotification& row) {
        if (!row.sameAs(notification) || row.read)
            return false;
        shown = row;
        row = row.asRead();
        return true;
    });

    std::exception_ptr failure;
    try {
        co_await m_repository->markRead(notification.name);
    } catch (...) {
        // Kept instead of thrown at once, so that the row is restored and the count invalidated
        // before the caller sees the failure.
        failure = std::current_exception();
    }
    // Only this row goes back, in the list as it is now: another mark made meanwhile, or a page
    // appended meanwhile, stays as it is.
    if (failure && shown) {
        replaceRows([&](AppNotification& row) {
            if (!row.sameAs(*shown) || !row.read)
                return false;
            row = *shown;
            return true;
        });
    }
    // The container may be gone by now, hence the test.
    if (di::Container* container = this->container())
        container->invalidate(unreadNotificationsProvider);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> NotificationsController::markAllRead()
{
    const auto keep = weak_from_this().lock();
    const auto repository = m_repository;
    // A throw here leaves before the count or the list is touched.
    co_await repository->markAllRead();
    if (di::Container* container = this->container())
        container->invalidate(unreadNotificationsProvider);
    co_await refresh();
}

QCoro::Task<std::optional<QString>> NotificationsController::open(AppNotification notification)
{
    const auto keep = weak_from_this().lock();
    // Worked out before the wait, from the notification passed in, so the outcome of the marking
    // cannot alter it.
    const std::optional<QString> destination = notificationDestination(notification);
    try {
        co_await markRead(notification);
    } catch (...) {
        // The refusal already showed as the row turning unread again; the user still goes on.
    }
    co_return destination;
}

constinit const di::Provider<std::shared_ptr<NotificationRepository>> notificationRepositoryProvider(
    u"notificationRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<NotificationRepository>(ref.watch(frappeClientProvider)); });

constinit const di::NotifierProvider<NotificationsController> notificationsControllerProvider(
    u"notificationsControllerProvider",
    [](di::Ref ref) {
        // Both the session and the repository are watched, so a change of either builds a new
        // controller with the matching user.
        return std::make_shared<NotificationsController>(notificationsUserOf(ref.watch(sessionProvider)),
                                                         ref.watch(notificationRepositoryProvider));
    },
    PagedListController<AppNotification>::start, di::Lifetime::KeepAlive);

namespace {

// Lets the provider below stay a plain function that returns one task or the other.
QCoro::Task<int> noCount() { co_return 0; }

}  // namespace

constinit const di::FutureProvider<int> unreadNotificationsProvider(
    u"unreadNotificationsProvider",
    [](di::Ref ref) -> QCoro::Task<int> {
        // Signed out, the function returns before watching the repository and so depends on the
        // session alone.
        const std::optional<QString> user = notificationsUserOf(ref.watch(sessionProvider));
        if (!user)
            return noCount();
        return ref.watch(notificationRepositoryProvider)->unreadCount(*user);
    },
    di::Lifetime::KeepAlive);
