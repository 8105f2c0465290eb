#pragma once
// The signed-in user's notification log on the server: a page of it, the number of unread
// entries, and marking one or all of them read. Failures travel to the caller as FrappeException
// kinds; nothing is caught here. Its reads and marks are virtual so that tests can put a repository
// of their own in its place.
//
//   const QList<AppNotification> page = co_await repository->fetchPage(user, 0);
//   const int unread = co_await repository->unreadCount(user);

#include "core/api/frappe_client.h"
#include "features/notifications/domain/app_notification.h"

#include <QList>
#include <memory>

class NotificationRepository {
public:
    explicit NotificationRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~NotificationRepository() = default;

    // Twenty entries for the user from `offset`, newest first, read and unread together.
    virtual QCoro::Task<QList<AppNotification>> fetchPage(QString user, int offset) const;
    // How many of the user's entries are unread.
    virtual QCoro::Task<int> unreadCount(QString user) const;
    // The server's answers to the marks mean nothing to the client; they are returned as they came.
    virtual QCoro::Task<Json> markRead(QString name) const;
    virtual QCoro::Task<Json> markAllRead() const;

    // The count in a get_count answer: its "message" as an integer, or an integer text; else 0.
    static int countOf(const Json& answer);
    // The get_count "filters" parameter: the user's unread entries, the 0 a JSON number.
    static QString unreadFilters(const QString& user);

    static inline const QString doctype = QStringLiteral("Notification Log");
    static inline const QString countPath = QStringLiteral("frappe.client.get_count");
    static inline const QString markReadPath =
        QStringLiteral("frappe.desk.doctype.notification_log.notification_log.mark_as_read");
    static inline const QString markAllReadPath =
        QStringLiteral("frappe.desk.doctype.notification_log.notification_log.mark_all_as_read");
    static constexpr int pageSize = 20;

private:
    std::shared_ptr<FrappeClient> m_client;
};
