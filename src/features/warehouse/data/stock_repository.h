#pragma once
// Reads stock rows from the server, one per item and warehouse, and shapes them for the stock list,
// the expanded cards and the item page; the global search reads plain pages (5 rows for a query).
//
//   const StockPage page = co_await repository->fetchStock(query, 5);
//   const StockItemsPage items = co_await repository->fetchItems(0, search);
//   const QList<StockBalance> lines = co_await repository->fetchBalances(code);

#include "core/api/frappe_client.h"
#include "features/warehouse/data/stock_balance.h"
#include "features/warehouse/domain/stock_page.h"
#include "features/warehouse/domain/stock_item.h"

#include <QSet>
#include <memory>
#include <optional>

// One page of the stock list: its new items and how many server rows it took to find them.
struct StockItemsPage {
    QList<StockItem> items;
    int rowsRead = 0;  // the next page starts this many rows further on
    bool operator==(const StockItemsPage&) const = default;
};

class StockRepository {
public:
    explicit StockRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~StockRepository() = default;

    // Sends limit (the page size), offset, then search (trimmed, only when not blank). Reads the
    // answer's "message", else the whole answer. Throws the FrappeException kinds.
    virtual QCoro::Task<StockPage> fetchStock(std::optional<QString> search, int pageSize = 50, int offset = 0) const;

    // Twenty rows at `offset`, one item per code in the server's order: a code seen earlier on the
    // page or named in `listed` (the codes the list already shows) is skipped.
    QCoro::Task<StockItemsPage> fetchItems(int offset, std::optional<QString> search, QSet<QString> listed = {}) const;

    // Every row whose code is exactly `itemCode` (letter case too), in the server's order. Searched
    // by the code, 50 rows at a time: while a page is full the next is read, at most itemPagesRead
    // pages, so an item whose rows come after other matches is still whole.
    QCoro::Task<QList<StockPosition>> fetchItemRows(QString itemCode) const;

    // The warehouse lines of `itemCode`, without lines whose actual and projected quantities are
    // both 0 (what is reserved does not matter).
    QCoro::Task<QList<StockBalance>> fetchBalances(QString itemCode) const;

    static inline const QString stockPath = QStringLiteral("tavrin_manufacturing.api.queries.stock");
    static constexpr int itemsPageSize = 20;
    static constexpr int itemRowsPageSize = 50;
    static constexpr int itemPagesRead = 5;

private:
    std::shared_ptr<FrappeClient> m_client;
};
