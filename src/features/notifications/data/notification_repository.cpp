/*
 * Reads a user's notifications page by page, counts the unread ones and marks them read, each with
 * a single server call. The requests are built from plain values, and the client is copied before
 * the wait, so a running call does not need this object afterwards. The count is read leniently,
 * with 0 for anything unusable, while failures of the calls themselves pass through to the caller.
 */
#include "features/notifications/data/notification_repository.h"

QCoro::Task<QList<AppNotification>> NotificationRepository::fetchPage(QString user, int offset) const
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),          QStringLiteral("type"),          QStringLiteral("subject"),
                    QStringLiteral("document_type"), QStringLiteral("document_name"), QStringLiteral("from_user"),
                    QStringLiteral("read"),          QStringLiteral("creation")};
    query.filters = {FrappeFilter(QStringLiteral("for_user"), QStringLiteral("="), json::fromQString(user))};
    // Newest first; `offset` counts rows in this order, so the paging relies on it.
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = offset;
    query.limitPageLength = pageSize;
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, std::move(query));
    QList<AppNotification> out;
    out.reserve(rows.size());
    for (const Json& row : rows)
        out.append(AppNotification::fromJson(row));
    co_return out;
}

// The filters travel as JSON text inside one parameter. For the user "ann" that is
// [["for_user","=","ann"],["read","=",0]], and both conditions must hold.
QString NotificationRepository::unreadFilters(const QString& user)
{
    Json filters = Json::array();
    filters.push_back(Json::array({"for_user", "=", user.toStdString()}));
    filters.push_back(Json::array({"read", "=", 0}));
    return json::dumpText(filters);
}

int NotificationRepository::countOf(const Json& answer)
{
    const Json* message = json::member(answer, "message");
    if (!message)
        return 0;
    if (message->is_number_integer())
        return int(message->get<qint64>());
    if (message->is_number_unsigned())
        return int(message->get<quint64>());
    // A count sent as text is accepted when the whole text is a number: "7" gives 7, "7 new" gives
    // 0.
    if (message->is_string()) {
        bool ok = false;
        const int count = QString::fromStdString(message->get<std::string>()).toInt(&ok);
        return ok ? count : 0;
    }
    // A fraction, a flag, null, a list or an object ends here.
    return 0;
}

QCoro::Task<int> NotificationRepository::unreadCount(QString user) const
{
    Json params = Json::object();
    params["doctype"] = doctype.toStdString();
    params["filters"] = unreadFilters(user).toStdString();
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(countPath, std::move(params));
    co_return countOf(answer);
}

QCoro::Task<Json> NotificationRepository::markRead(QString name) const
{
    Json body = Json::object();
    body["docname"] = name.toStdString();
    const std::shared_ptr<FrappeClient> client = m_client;
    // The answer is handed back unread; a refusal arrives as an exception, not as a value to test.
    co_return co_await client->callMethod(markReadPath, std::move(body), true);
}

QCoro::Task<Json> NotificationRepository::markAllRead() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // No name is sent and no parameters at all, so whose notifications are meant is left to the
    // client's session.
    co_return co_await client->callMethod(markAllReadPath, std::nullopt, true);
}
