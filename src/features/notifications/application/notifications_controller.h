#pragma once
// The signed-in user's notifications as the notifications screen and the dashboard's bell see
// them: the paged list, the unread count, and marking read with the list changed at once.
//
//   auto list = container.notifier(notificationsControllerProvider);
//   co_await list->markRead(row);                       // throws when the server refused
//   if (const auto path = co_await list->open(row)) ... // push it
//   container.read(unreadNotificationsProvider)         // AsyncValue<int>

#include "core/auth/session.h"
#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/notifications/data/notification_repository.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class NotificationsController : public PagedListController<AppNotification> {
public:
    // `user` is the signed-in user's name, none when signed out: the list is then empty and the
    // server is never asked.
    NotificationsController(std::optional<QString> user, std::shared_ptr<NotificationRepository> repository)
        : m_user(std::move(user)), m_repository(std::move(repository)) {}

    // Shows the row read at once and asks the server. A refusal shows the row unread again and
    // is thrown on. Either way the unread count is read again. A row already read sends nothing.
    QCoro::Task<void> markRead(AppNotification notification);
    // Asks the server to mark everything read, then reads the count again and the list from its
    // first page. A failure is thrown on and changes nothing.
    QCoro::Task<void> markAllRead();
    // What tapping a notification does: the destination is decided first, the notification is
    // marked read (a refusal is not the user's concern here), then the destination is given back
    // for the screen to open; none when the notification leads nowhere.
    QCoro::Task<std::optional<QString>> open(AppNotification notification);

protected:
    // The limit is the repository's own page size.
    QCoro::Task<QList<AppNotification>> fetchPage(int offset, int limit) override;

private:
    // Replaces rows of the shown list in place (same state kind, same paging flags).
    void replaceRows(const std::function<bool(AppNotification&)>& change);

    std::optional<QString> m_user;
    std::shared_ptr<NotificationRepository> m_repository;
};

// The user whose notifications are shown: the credentials' user of a signed-in session.
std::optional<QString> notificationsUserOf(const di::AsyncValue<Session>& session);

// Rebuilt with the client, so a change of session or server makes it anew.
extern const di::Provider<std::shared_ptr<NotificationRepository>> notificationRepositoryProvider;

// Kept for the session; made anew (from the first page) when the session changes.
extern const di::NotifierProvider<NotificationsController> notificationsControllerProvider;

// The number of unread notifications; 0 when signed out, with no request. Read when first watched
// and again only when invalidated (after marks) or when the session changes; nothing polls.
extern const di::FutureProvider<int> unreadNotificationsProvider;
