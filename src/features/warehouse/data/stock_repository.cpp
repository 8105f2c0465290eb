/*
 * Reads stock in pages and reshapes the rows for each view. fetchStock makes the only server call;
 * the list and the exact item lookup build on it, and fetchBalances builds on that lookup, so an
 * override of fetchStock feeds them all.
 */
#include "features/warehouse/data/stock_repository.h"

QCoro::Task<StockPage> StockRepository::fetchStock(std::optional<QString> search, int pageSize, int offset) const
{
    Json params = Json::object();
    params["limit"] = pageSize;
    params["offset"] = offset;
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params["search"] = trimmed.toStdString();
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(stockPath, std::move(params));
    co_return StockPage::fromJson(json::payloadOf(answer));
}

QCoro::Task<StockItemsPage> StockRepository::fetchItems(int offset, std::optional<QString> search,
                                                        QSet<QString> listed) const
{
    const StockPage page = co_await fetchStock(std::move(search), itemsPageSize, offset);
    StockItemsPage out;
    // Counts the page's rows before duplicates are skipped, because offsets count rows, not items:
    // 20 rows holding 8 new codes move the next offset by 20, not 8.
    out.rowsRead = int(page.items.size());
    for (const StockPosition& row : page.items) {
        if (listed.contains(row.itemCode))
            continue;
        // `listed` is this call's own copy, so adding to it drops repeats within the page without
        // touching the caller's set.
        listed.insert(row.itemCode);
        out.items.append(StockItem{row.itemCode, row.itemName.value_or(row.itemCode), row.stockUom});
    }
    co_return out;
}

QCoro::Task<QList<StockPosition>> StockRepository::fetchItemRows(QString itemCode) const
{
    QList<StockPosition> rows;
    int read = 0;
    for (int page = 0; page < itemPagesRead; ++page) {
        const StockPage answer = co_await fetchStock(itemCode, itemRowsPageSize, read);
        for (const StockPosition& row : answer.items) {
            // The search may also match other items, so each row's code is compared.
            if (row.itemCode == itemCode)
                rows.append(row);
        }
        read += int(answer.items.size());
        // A short page is the last one: pages of 50, 50 and 12 rows end after three requests.
        if (answer.items.size() < itemRowsPageSize)
            break;
    }
    co_return rows;
}

QCoro::Task<QList<StockBalance>> StockRepository::fetchBalances(QString itemCode) const
{
    const QList<StockPosition> rows = co_await fetchItemRows(std::move(itemCode));
    QList<StockBalance> out;
    for (const StockPosition& row : rows) {
        if (row.actualQty == 0 && row.projectedQty == 0)
            continue;
        out.append(StockBalance::fromPosition(row));
    }
    co_return out;
}
