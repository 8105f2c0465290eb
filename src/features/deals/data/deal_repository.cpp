/*
 * Reads and changes deals through the Frappe client. The list reads build their query with one of
 * two static functions, wait for the rows and convert them through DealDto. A single deal is
 * fetched as a document and converted the same way, while a stage change is handed to the shared
 * CRM helper. Both list queries use the same fields, order and page length.
 */
#include "features/deals/data/deal_repository.h"

#include "core/crm/crm_stage_change.h"

const QStringList DealRepository::listFields{QStringLiteral("name"),      QStringLiteral("organization"),
                                             QStringLiteral("status"),    QStringLiteral("next_step"),
                                             QStringLiteral("mobile_no"), QStringLiteral("modified")};

namespace {

const QString kOrder = QStringLiteral("modified desc");

QList<Deal> dealsOf(const QList<Json>& rows)
{
    QList<Deal> deals;
    deals.reserve(rows.size());
    for (const Json& row : rows)
        deals.append(DealDto::fromJson(row));
    return deals;
}

}  // namespace

FrappeQuery DealRepository::pageQuery(int offset, const std::optional<QString>& search,
                                      const std::optional<QString>& status)
{
    QList<FrappeFilter> filters;
    // A status that is present but empty still becomes a filter, unlike a blank search.
    if (status)
        filters.append(FrappeFilter(QStringLiteral("status"), QStringLiteral("="), json::fromQString(*status)));
    const QString term = search ? search->trimmed() : QString();
    if (!term.isEmpty()) {
        // The percent signs let the term match anywhere in the organization: " acme " is sent as
        // "%acme%".
        filters.append(FrappeFilter(QStringLiteral("organization"), QStringLiteral("like"),
                                    json::fromQString(QLatin1Char('%') + term + QLatin1Char('%'))));
    }
    // `offset` counts rows, not pages: with 20 rows a page, the third page starts at 40.
    return FrappeQuery{listFields, filters, kOrder, offset, pageLength};
}

// Matches with "=", so a part of the name is not enough here, unlike in the list's search.
FrappeQuery DealRepository::organizationQuery(const QString& organization)
{
    return FrappeQuery{listFields,
                       {FrappeFilter(QStringLiteral("organization"), QStringLiteral("="), json::fromQString(organization))},
                       kOrder,
                       0,
                       pageLength};
}

// Each call copies the client before its first suspension: the repository is replaced (and may be
// destroyed) when the session changes while a read is on its way.

QCoro::Task<QList<Deal>> DealRepository::fetchPage(int offset, std::optional<QString> search,
                                                   std::optional<QString> status) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, pageQuery(offset, search, status));
    co_return dealsOf(rows);
}

QCoro::Task<Deal> DealRepository::fetchOne(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json doc = co_await client->getDoc(doctype, json::fromQString(name));
    co_return DealDto::fromJson(doc);
}

QCoro::Task<void> DealRepository::updateStatus(QString name, QString status) const
{
    // Not a coroutine itself: the helper's task is returned as it is, so a failure in it reaches
    // whoever awaits it.
    return crm::setStatus(m_client, doctype, std::move(name), std::move(status));
}

QCoro::Task<QList<Deal>> DealRepository::fetchForOrganization(QString organization) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, organizationQuery(organization));
    co_return dealsOf(rows);
}
