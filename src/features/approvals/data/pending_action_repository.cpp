/*
 * Reads pending actions from the server and sends decisions on them back. A page goes from
 * pageQuery through the client's list call to fromJson, row by row in the order received; approve
 * and reject each run one document method and yield no value. The client pointer is the only
 * member, and the coroutines share nothing else, so calls may overlap without any order between
 * them.
 */
#include "features/approvals/data/pending_action_repository.h"

#include "core/json/strict_text.h"

// Only these fields are requested for a page, so a key that fromJson is to read from a list row
// has to be named here. "preview" is not among them, which is why "display_data" matters as its
// fallback.
const QStringList PendingActionRepository::listFields{
    QStringLiteral("name"),         QStringLiteral("status"),      QStringLiteral("agent_skill"),
    QStringLiteral("entity_type"),  QStringLiteral("entity_name"), QStringLiteral("action_class"),
    QStringLiteral("expires_at"),   QStringLiteral("resolved_by"), QStringLiteral("resolved_at"),
    QStringLiteral("display_data")};

FrappeQuery PendingActionRepository::pageQuery(int offset, const std::optional<PendingActionStatus>& status)
{
    QList<FrappeFilter> filters;
    // Without a status the filter list stays empty and the page covers every status.
    if (status)
        filters.append(FrappeFilter(QStringLiteral("status"), QStringLiteral("="), json::fromQString(status->wire())));
    // The offset counts rows, not pages: with a page length of 20, the third page starts at offset
    // 40.
    return FrappeQuery{listFields, filters, QStringLiteral("creation asc"), offset, pageLength};
}

PendingAction PendingActionRepository::fromJson(const Json& row)
{
    PendingAction action;
    const Json* name = json::member(row, "name");
    // A row without a name gets the text "null". Since the name is the identity, two such rows
    // compare as the same action.
    action.name = name ? json::textForm(*name) : QStringLiteral("null");
    action.status = PendingActionStatus::fromWire(json::strictText(row, "status"));
    action.agentSkill = json::text(row, "agent_skill").value_or(QString());
    action.entityType = json::text(row, "entity_type");
    action.entityName = json::text(row, "entity_name");
    // A missing or null expiry skips setExpiry and leaves both expiry fields at their defaults,
    // which means the action does not expire.
    if (const Json* expires = json::member(row, "expires_at"); expires && !expires->is_null())
        action.setExpiry(json::textForm(*expires));
    // A "preview" that is present (even blank) is the preview; only a missing or null one falls
    // back to "display_data".
    const Json* preview = json::member(row, "preview");
    if (!preview || preview->is_null())
        preview = json::member(row, "display_data");
    if (preview)
        action.preview = ActionPreview::read(*preview);
    return action;
}

// Each call copies the client before its first suspension: the repository is replaced (and may be
// destroyed) when the session changes while a call is on its way.

QCoro::Task<QList<PendingAction>> PendingActionRepository::fetchPage(int offset,
                                                                     std::optional<PendingActionStatus> status) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, pageQuery(offset, status));
    QList<PendingAction> actions;
    actions.reserve(rows.size());
    for (const Json& row : rows)
        actions.append(fromJson(row));
    co_return actions;
}

QCoro::Task<void> PendingActionRepository::approve(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    co_await client->runDocMethod(json::fromQString(name), QStringLiteral("approve"));
}

QCoro::Task<void> PendingActionRepository::reject(QString name, std::optional<QString> reason) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QString trimmed = reason ? reason->trimmed() : QString();
    std::optional<Json> args;
    if (!trimmed.isEmpty())
        args = Json{{"reason", trimmed.toStdString()}};
    co_await client->runDocMethod(json::fromQString(name), QStringLiteral("reject"), args);
}
