/*
 * Reads customers through the client's list and document calls and turns each JSON answer into
 * Customer values. pageQuery builds the request without touching any state; fetchPage sends it and
 * keeps the rows in the server's order.
 */
#include "features/customers/data/customer_repository.h"

FrappeQuery CustomerRepository::pageQuery(int offset, const std::optional<QString>& search)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),          QStringLiteral("organization_name"), QStringLiteral("industry"),
                    QStringLiteral("territory"),     QStringLiteral("website"),           QStringLiteral("no_of_employees"),
                    QStringLiteral("annual_revenue"), QStringLiteral("currency"),         QStringLiteral("modified")};
    // No search and a search of blanks both end as an empty text here. Without the check below
    // they would send the pattern "%%"; " ab " is sent as "%ab%".
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        query.filters.append(FrappeFilter(QStringLiteral("organization_name"), QStringLiteral("like"),
                                          (QLatin1Char('%') + trimmed + QLatin1Char('%')).toStdString()));
    query.orderBy = QStringLiteral("modified desc");
    // Counts rows to skip, not pages: with 20 rows to a page, the second page has offset 20.
    query.limitStart = offset;
    query.limitPageLength = 20;
    return query;
}

QCoro::Task<QList<Customer>> CustomerRepository::fetchPage(int offset, std::optional<QString> search) const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, pageQuery(offset, search));
    QList<Customer> out;
    out.reserve(rows.size());
    for (const Json& row : rows)
        out.append(fromJson(row));
    co_return out;
}

QCoro::Task<Customer> CustomerRepository::fetchOne(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json doc = co_await client->getDoc(doctype, name.toStdString());
    co_return fromJson(doc);
}
