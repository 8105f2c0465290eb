/*
 * Builds the list query for one page of quotations and turns the returned rows into Quote records.
 * fetchPage leaves all query decisions to the static queryFor, which needs no client and can be
 * checked without a request.
 */
#include "features/quotes/data/quote_repository.h"

FrappeQuery QuoteRepository::queryFor(int offset, const std::optional<QString>& search,
                                      const std::optional<QuoteStatus>& status)
{
    FrappeQuery query;
    // docstatus, transaction_date and total_qty are asked for as the server's list view does; the
    // record keeps none of them.
    query.fields = {QStringLiteral("name"),        QStringLiteral("status"),           QStringLiteral("docstatus"),
                    QStringLiteral("customer_name"), QStringLiteral("party_name"),     QStringLiteral("transaction_date"),
                    QStringLiteral("valid_till"),  QStringLiteral("grand_total"),      QStringLiteral("currency"),
                    QStringLiteral("total_qty")};
    if (status)
        query.filters.append(FrappeFilter(QStringLiteral("status"), QStringLiteral("="), status->wire().toStdString()));
    // No search and a search of blanks both become the empty text here and add no filter. A search
    // of " Ala " becomes "%Ala%", which matches anywhere in the name.
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        query.filters.append(FrappeFilter(QStringLiteral("customer_name"), QStringLiteral("like"),
                                          (QLatin1Char('%') + trimmed + QLatin1Char('%')).toStdString()));
    query.orderBy = QStringLiteral("transaction_date desc");
    // The offset counts rows, not pages: with twenty to a page, the second starts at 20.
    query.limitStart = offset;
    query.limitPageLength = 20;
    return query;
}

// The search and status are taken by value so that the coroutine owns them while it is suspended.
QCoro::Task<QList<Quote>> QuoteRepository::fetchPage(int offset, std::optional<QString> search,
                                                     std::optional<QuoteStatus> status) const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, queryFor(offset, search, status));
    QList<Quote> out;
    out.reserve(rows.size());
    for (const Json& row : rows)
        out.append(fromJson(row));
    co_return out;
}
