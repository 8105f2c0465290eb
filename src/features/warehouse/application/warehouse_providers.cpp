/*
 * Wires the warehouse reads into the container. One provider builds the stock repository around
 * the watched client, and two future providers each run one work-list read through a small
 * coroutine. Both of those watch receivingRepositoryProvider, so the lists follow its repository,
 * and invalidating either one reads its list anew.
 */
#include "features/warehouse/application/warehouse_providers.h"

#include "core/api/api_providers.h"

namespace {

// The coroutines hold the repository themselves: a session change may drop the provider's copy
// while a read is on its way.
QCoro::Task<QList<OrderableMaterialRequest>> readRequests(std::shared_ptr<ReceivingRepository> repository)
{
    co_return co_await repository->fetchOrderableMaterialRequests();
}

QCoro::Task<QList<ReceivablePurchaseOrder>> readOrders(std::shared_ptr<ReceivingRepository> repository)
{
    co_return co_await repository->fetchReceivablePurchaseOrders();
}

}  // namespace

// constinit makes the compiler reject dynamic initialization, so the provider is usable whatever
// order the files' static objects are set up in.
constinit const di::Provider<std::shared_ptr<StockRepository>> stockRepositoryProvider(
    u"stockRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<StockRepository>(ref.watch(frappeClientProvider)); });

constinit const di::FutureProvider<QList<OrderableMaterialRequest>> orderableMaterialRequestsProvider(
    u"orderableMaterialRequestsProvider",
    [](di::Ref ref) { return readRequests(ref.watch(receivingRepositoryProvider)); }, di::Lifetime::AutoDispose);

constinit const di::FutureProvider<QList<ReceivablePurchaseOrder>> receivablePurchaseOrdersProvider(
    u"receivablePurchaseOrdersProvider",
    [](di::Ref ref) { return readOrders(ref.watch(receivingRepositoryProvider)); }, di::Lifetime::AutoDispose);
