#include "features/search/application/global_search.h"

#include "features/orders/data/sales_order_repository.h"
#include "features/production/application/production_providers.h"
#include "features/warehouse/application/warehouse_providers.h"

const GlobalSearchResults GlobalSearchResults::empty{};

namespace {

// The parameters of each read are taken by value: the coroutine runs on after the build returns.

QCoro::Task<SearchResultSection<SalesOrder>> searchOrders(std::shared_ptr<SalesOrderRepository> repository,
                                                          QString query)
{
    try {
        const SalesOrdersPage page = co_await repository->fetchPage(kSearchSectionSize, query);
        co_return SearchResultSection<SalesOrder>{page.orders, page.total, nullptr};
    } catch (...) {
        co_return SearchResultSection<SalesOrder>{{}, 0, std::current_exception()};
    }
}

QCoro::Task<SearchResultSection<WorkOrder>> searchWorkOrders(std::shared_ptr<WorkOrderRepository> repository,
                                                             QString query)
{
    try {
        const QList<WorkOrder> rows = co_await repository->fetchPage(kSearchSectionSize, query);
        // The work-order query's own count is not used: the section counts what came back.
        co_return SearchResultSection<WorkOrder>{rows, int(rows.size()), nullptr};
    } catch (...) {
        co_return SearchResultSection<WorkOrder>{{}, 0, std::current_exception()};
    }
}

QCoro::Task<SearchResultSection<StockPosition>> searchStock(std::shared_ptr<StockRepository> repository,
                                                            QString query)
{
    try {
        const StockPage page = co_await repository->fetchStock(query, kSearchSectionSize);
        co_return SearchResultSection<StockPosition>{page.items, page.total, nullptr};
    } catch (...) {
        co_return SearchResultSection<StockPosition>{{}, 0, std::current_exception()};
    }
}

QCoro::Task<GlobalSearchResults> search(di::Ref ref, QString key)
{
    const QString query = key.trimmed();
    if (query.isEmpty())
        co_return GlobalSearchResults::empty;
    // Each read takes its repository as it starts; the three are in flight together (the tasks run
    // up to their first wait when made) and the result is built when the last has ended.
    auto orders = searchOrders(ref.watch(salesOrderRepositoryProvider), query);
    auto workOrders = searchWorkOrders(ref.watch(workOrderRepositoryProvider), query);
    auto stock = searchStock(ref.watch(stockRepositoryProvider), query);
    GlobalSearchResults results;
    results.orders = co_await std::move(orders);
    results.workOrders = co_await std::move(workOrders);
    results.stock = co_await std::move(stock);
    co_return results;
}

}  // namespace

const di::NotifierProvider<SearchQueryNotifier> searchQueryProvider(
    QStringLiteral("searchQueryProvider"), [](di::Ref) { return std::make_shared<SearchQueryNotifier>(); },
    [](SearchQueryNotifier&, di::Ref) { return QString(); }, di::Lifetime::AutoDispose);

const di::Family<di::FutureProvider<GlobalSearchResults>, QString> globalSearchResultsProvider(
    [](const QString& key) {
        return std::make_unique<di::FutureProvider<GlobalSearchResults>>(
            QStringLiteral("globalSearchResultsProvider(%1)").arg(key),
            [key](di::Ref ref) { return search(ref, key); }, di::Lifetime::AutoDispose);
    });
