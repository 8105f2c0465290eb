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

const di::Provider<std::shared_ptr<StockRepository>> stockRepositoryProvider(
    QStringLiteral("stockRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<StockRepository>(ref.watch(frappeClientProvider)); });

const di::FutureProvider<QList<OrderableMaterialRequest>> orderableMaterialRequestsProvider(
    QStringLiteral("orderableMaterialRequestsProvider"),
    [](di::Ref ref) { return readRequests(ref.watch(receivingRepositoryProvider)); }, di::Lifetime::AutoDispose);

const di::FutureProvider<QList<ReceivablePurchaseOrder>> receivablePurchaseOrdersProvider(
    QStringLiteral("receivablePurchaseOrdersProvider"),
    [](di::Ref ref) { return readOrders(ref.watch(receivingRepositoryProvider)); }, di::Lifetime::AutoDispose);
