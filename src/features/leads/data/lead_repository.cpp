/*
 * Turns the list's stage and search into a Frappe query and the client's JSON answers into Lead
 * values. Both reads end in Lead::fromJson, while the stage change is left to the shared CRM
 * helper. The repository holds nothing but the client, so its calls need no order among
 * themselves.
 */
#include "features/leads/data/lead_repository.h"

#include "core/crm/crm_stage_change.h"

// What a list row asks the server for. A field that Lead::fromJson reads but that is not named
// here, such as job_title, stays absent in list rows.
const QStringList LeadRepository::listFields{
    QStringLiteral("name"),      QStringLiteral("status"), QStringLiteral("lead_name"),
    QStringLiteral("organization"), QStringLiteral("mobile_no"), QStringLiteral("email"),
    QStringLiteral("source"),    QStringLiteral("converted"), QStringLiteral("modified")};

FrappeQuery LeadRepository::pageQuery(int offset, const std::optional<QString>& search,
                                      const std::optional<QString>& status)
{
    QList<FrappeFilter> filters;
    if (status)
        filters.append(FrappeFilter(QStringLiteral("status"), QStringLiteral("="), json::fromQString(*status)));
    // Converted leads belong to their deals; the list never shows them.
    filters.append(FrappeFilter(QStringLiteral("converted"), QStringLiteral("="), Json(0)));
    // " Acme " becomes "%Acme%", a match anywhere in the lead name; a search of spaces alone adds
    // no filter.
    const QString term = search ? search->trimmed() : QString();
    if (!term.isEmpty()) {
        filters.append(FrappeFilter(QStringLiteral("lead_name"), QStringLiteral("like"),
                                    json::fromQString(QLatin1Char('%') + term + QLatin1Char('%'))));
    }
    // Last changed first; with 20 rows a page, offset 40 asks for the third page.
    return FrappeQuery{listFields, filters, QStringLiteral("modified desc"), offset, pageLength};
}

// Each call copies the client before its first suspension: the repository is replaced (and may be
// destroyed) when the session changes while a read is on its way.

QCoro::Task<QList<Lead>> LeadRepository::fetchPage(int offset, std::optional<QString> search,
                                                   std::optional<QString> status) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, pageQuery(offset, search, status));
    QList<Lead> leads;
    leads.reserve(rows.size());
    for (const Json& row : rows)
        leads.append(Lead::fromJson(row));
    co_return leads;
}

QCoro::Task<Lead> LeadRepository::fetchOne(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json doc = co_await client->getDoc(doctype, json::fromQString(name));
    co_return Lead::fromJson(doc);
}

QCoro::Task<void> LeadRepository::updateStatus(QString name, QString status) const
{
    // Not a coroutine itself: the helper's task is returned as it is, so no frame here reads a
    // member after a suspension.
    return crm::setStatus(m_client, doctype, std::move(name), std::move(status));
}
