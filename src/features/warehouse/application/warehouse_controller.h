#pragma once
// The stock list and what its cards and the item page read: the search text, the paged list of
// items, the warehouse lines of an item and the detail of an item.
//
//   container.notifier(itemSearchProvider)->set(text);        // the list starts again
//   container.listen(warehouseControllerProvider, ...);        // PagedList<StockItem>
//   container.listen(stockBalancesProvider(code), ...);        // QList<StockBalance>, kept per code
//   container.listen(stockItemDetailProvider(code), ...);      // StockItemDetail, kept per code
//
// The list pages by server rows, not by items: a page of twenty rows may hold one item in three
// warehouses, and an item may continue on the next page. Its next page starts after the rows read,
// a code already shown is not shown again, and only a page of fewer than twenty rows ends it.
// Cached lines follow the list: a first page read of the list drops every cached line, and dropping
// an item's detail drops that item's lines.

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/warehouse/application/stock_item_detail.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/stock_balance.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/domain/stock_item.h"

#include <memory>
#include <optional>

class ItemSearchNotifier : public di::Notifier<std::optional<QString>> {
public:
    // None for none or an empty text; anything else as typed, blanks too (the request leaves them
    // out). Gives what it stored.
    std::optional<QString> set(std::optional<QString> search);
};

class WarehouseController : public PagedListController<StockItem> {
public:
    WarehouseController(std::optional<QString> search, std::shared_ptr<StockRepository> repository)
        : m_search(std::move(search)), m_repository(std::move(repository)) {}

    // Full pages that bring no new item are followed at once, at most this many reads for one page
    // of the list; a server that keeps answering the same rows cannot make it read for ever.
    static constexpr int readsPerPage = 5;

protected:
    QCoro::Task<PageRead<StockItem>> readPage(int offset, QList<StockItem> held) override;

private:
    std::optional<QString> m_search;
    std::shared_ptr<StockRepository> m_repository;
};

// Counts the first pages the stock list has read; the cached warehouse lines watch it.
class StockListReads : public di::Notifier<int> {
public:
    void bump() { setState(state() + 1); }
};

// Lives for the whole run; changes only through set.
extern const di::NotifierProvider<ItemSearchNotifier> itemSearchProvider;
// Lives for the whole run; starts again from its first page when the search or the repository changes.
extern const di::NotifierProvider<WarehouseController> warehouseControllerProvider;
extern const di::NotifierProvider<StockListReads> stockListReadsProvider;
// Kept per item code while nobody watches; dropped by a first page read of the list, by dropping the
// item's detail, and with the repository.
extern const di::Family<di::FutureProvider<QList<StockBalance>>, QString> stockBalancesProvider;
// Kept per item code while nobody watches, until invalidated or the repository changes. An item
// without rows fails with NotFoundFailure "Stock item <code> not found" (never retried).
extern const di::Family<di::FutureProvider<StockItemDetail>, QString> stockItemDetailProvider;

// After a write that moved stock elsewhere (a delivery from an order's page): the list's first page
// again where the list is kept (its rows stay on screen meanwhile), and every item's detail and lines
// read so far, so that no screen keeps showing the stock from before.
void readStockAgain(di::Container& container);
