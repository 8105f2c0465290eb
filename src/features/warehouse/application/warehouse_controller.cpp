/*
 * Runs the paged stock list with its search, and the per-item reads behind the cards and the item
 * page. A changed search or repository makes a new WarehouseController, whose readPage collects
 * items not yet listed. A successful read from offset 0 bumps stockListReadsProvider, which the
 * cached balances watch and are therefore dropped. After stock has moved, readStockAgain
 * invalidates the cached details and balances and then refreshes the list in the background.
 */
#include "features/warehouse/application/warehouse_controller.h"

#include "core/api/frappe_exception.h"
#include "core/logging/start_detached.h"

#include <QSet>

std::optional<QString> ItemSearchNotifier::set(std::optional<QString> search)
{
    // Turns "" into none before storing, so that clearing the field and never having searched are
    // the same state.
    if (search && search->isEmpty())
        search.reset();
    setState(search);
    return search;
}

QCoro::Task<PageRead<StockItem>> WarehouseController::readPage(int offset, QList<StockItem> held)
{
    // Held by the frame: a search or session change may replace this controller's copy meanwhile.
    const std::shared_ptr<StockRepository> repository = m_repository;
    const std::optional<QString> search = m_search;
    // Weak, since the container may be gone when the reads end; it is tested again before the
    // bump.
    QPointer<di::Container> container = this->container();

    // Starts with the codes already on screen and grows with each read. It is handed to
    // fetchItems, which has to leave those codes out: the loop below appends whatever comes back
    // without testing it.
    QSet<QString> listed;
    for (const StockItem& item : held)
        listed.insert(item.itemCode);
    QList<StockItem> added;
    int read = 0;
    bool full = false;
    for (int i = 0; i < readsPerPage; ++i) {
        // Starts after the rows read so far, not after the items found. From offset 20, a full
        // page of twenty rows with nothing new is followed by a read at 40.
        const StockItemsPage page = co_await repository->fetchItems(offset + read, search, listed);
        read += page.rowsRead;
        full = page.rowsRead >= StockRepository::itemsPageSize;
        for (const StockItem& item : page.items) {
            listed.insert(item.itemCode);
            added.append(item);
        }
        // Stops at the first new item or at a short page. If the reads run out while pages are
        // full, the result has no items but `full` stays true, so the list can go on from the
        // advanced offset.
        if (!added.isEmpty() || !full)
            break;
    }
    // The list is read anew: no unfolded card may show lines older than it.
    if (offset == 0 && container)
        container->notifier(stockListReadsProvider)->bump();
    // The offset handed back counts server rows, including those that brought no new item;
    // counting items would read the same rows again.
    co_return PageRead<StockItem>{std::move(added), offset + read, full};
}

namespace {

// Takes the repository and the code by value, so the coroutine's frame keeps both alive while the
// request runs, even if the provider drops its copy.
QCoro::Task<QList<StockBalance>> readBalances(std::shared_ptr<StockRepository> repository, QString itemCode)
{
    co_return co_await repository->fetchBalances(std::move(itemCode));
}

QCoro::Task<StockItemDetail> _fetchStockItemDetail(di::Ref ref, QString itemCode)
{
    // Held by the frame: a session change may drop the provider's copy while the rows come.
    const std::shared_ptr<StockRepository> repository = ref.watch(stockRepositoryProvider);
    // The code is passed without a move because the failure text and the detail below still need
    // it.
    QList<StockPosition> rows = co_await repository->fetchItemRows(itemCode);
    // Also upholds the condition of StockItemDetail::of, which must not be given empty rows.
    if (rows.isEmpty())
        throw NotFoundFailure(QStringLiteral("Stock item ") + itemCode + QStringLiteral(" not found"));
    co_return StockItemDetail::of(std::move(itemCode), std::move(rows));
}

}  // namespace

constinit const di::NotifierProvider<ItemSearchNotifier> itemSearchProvider(
    u"itemSearchProvider", [](di::Ref) { return std::make_shared<ItemSearchNotifier>(); },
    [](ItemSearchNotifier&, di::Ref) { return std::optional<QString>(); });

// The search is watched here and given to the constructor, so one controller keeps one search for
// its whole life and pages of two searches cannot mix.
constinit const di::NotifierProvider<WarehouseController> warehouseControllerProvider(
    u"warehouseControllerProvider",
    [](di::Ref ref) {
        return std::make_shared<WarehouseController>(ref.watch(itemSearchProvider), ref.watch(stockRepositoryProvider));
    },
    PagedListController<StockItem>::start);

constinit const di::NotifierProvider<StockListReads> stockListReadsProvider(
    u"stockListReadsProvider", [](di::Ref) { return std::make_shared<StockListReads>(); },
    [](StockListReads&, di::Ref) { return 0; });

constinit const di::Family<di::FutureProvider<QList<StockBalance>>, QString> stockBalancesProvider(
    u"stockBalancesProvider",
    [](di::Ref ref, const QString& code) {
        // The count itself is not used; watching it ties these lines to the list, so each bump()
        // makes them out of date.
        ref.watch(stockListReadsProvider);
        return readBalances(ref.watch(stockRepositoryProvider), code);
    },
    di::Lifetime::KeepAlive);

constinit const di::Family<di::FutureProvider<StockItemDetail>, QString> stockItemDetailProvider(
    u"stockItemDetailProvider",
    [](di::Ref ref, const QString& code) {
        // The item page drops its detail after a refresh or a write: the item's lines go with it,
        // so the list's card does not keep showing what the page no longer does.
        di::Container* container = &ref.container();
        ref.onDispose([container, code] { container->invalidate(stockBalancesProvider(code)); });
        return _fetchStockItemDetail(ref, code);
    },
    di::Lifetime::KeepAlive);

namespace {

QCoro::Task<void> refreshStockList(QPointer<di::Container> container)
{
    // The container may have gone between the launch and this point, and then there is no list to
    // refresh.
    if (!container)
        co_return;
    auto controller = container->notifier(warehouseControllerProvider);  // held until the page is in
    QCoro::Task<void> read = controller->refresh();
    co_await std::move(read);
}

}  // namespace

void readStockAgain(di::Container& container)
{
    // Dropping a detail also drops that item's lines through its onDispose; the second loop
    // reaches lines of items whose detail was never read.
    stockItemDetailProvider.forEachMember([&](const auto& detail) { container.invalidate(detail); });
    stockBalancesProvider.forEachMember([&](const auto& lines) { container.invalidate(lines); });
    // Without this test, asking for the notifier would create the list and read it although nobody
    // has opened it.
    if (!container.exists(warehouseControllerProvider))
        return;
    // The refresh runs detached and may outlast the container, so it gets a weak pointer instead
    // of the reference.
    QPointer<di::Container> guard(&container);
    startDetached(logLists, "Stock list not read again after a delivery", [guard] { return refreshStockList(guard); });
}
