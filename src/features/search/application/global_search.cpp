#include "features/search/application/global_search.h"

const GlobalSearchResults GlobalSearchResults::empty{};

namespace {

// The parameters are taken by value: the coroutine runs on after the build returns.
template <class T>
QCoro::Task<SearchResultSection<T>> searchSection(SectionSearch<T> find, QString query)
{
    try {
        SearchPage<T> page = co_await find(std::move(query));
        co_return SearchResultSection<T>{std::move(page.items), page.total, nullptr};
    } catch (...) {
        co_return SearchResultSection<T>{{}, 0, std::current_exception()};
    }
}

QCoro::Task<GlobalSearchResults> search(di::Ref ref, QString key)
{
    const QString query = key.trimmed();
    if (query.isEmpty())
        co_return GlobalSearchResults::empty;
    // Each read takes its repository as it starts; the three are in flight together (the tasks run
    // up to their first wait when made) and the result is built when the last has ended.
    auto orders = searchSection(ref.watch(salesOrderSearchProvider), query);
    auto workOrders = searchSection(ref.watch(workOrderSearchProvider), query);
    auto stock = searchSection(ref.watch(stockSearchProvider), query);
    GlobalSearchResults results;
    results.orders = co_await std::move(orders);
    results.workOrders = co_await std::move(workOrders);
    results.stock = co_await std::move(stock);
    co_return results;
}

}  // namespace

constinit const di::NotifierProvider<SearchQueryNotifier> searchQueryProvider(
    u"searchQueryProvider", [](di::Ref) { return std::make_shared<SearchQueryNotifier>(); },
    [](SearchQueryNotifier&, di::Ref) { return QString(); }, di::Lifetime::AutoDispose);

constinit const di::Family<di::FutureProvider<GlobalSearchResults>, QString> globalSearchResultsProvider(
    u"globalSearchResultsProvider", [](di::Ref ref, const QString& key) { return search(ref, key); },
    di::Lifetime::AutoDispose);
