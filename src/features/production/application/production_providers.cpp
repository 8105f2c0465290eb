#include "features/production/application/production_providers.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

namespace {

QCoro::Task<QList<WorkOrderOperation>> readOperations(std::shared_ptr<WorkOrderRepository> repository, QString name)
{
    co_return co_await repository->fetchOperations(std::move(name));
}

QCoro::Task<QList<WorkstationItem>> readWorkstations(std::shared_ptr<WorkstationRepository> repository)
{
    co_return co_await repository->fetchWorkstations();
}

QCoro::Task<QList<StationOperation>> readQueue(std::shared_ptr<WorkstationRepository> repository, QString name)
{
    co_return co_await repository->fetchStationQueue(std::move(name));
}

}  // namespace

constinit const di::Provider<std::shared_ptr<WorkOrderRepository>> workOrderRepositoryProvider(
    u"workOrderRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<WorkOrderRepository>(ref.watch(frappeClientProvider)); });

// The server ranks its search as it likes, and names that begin with this one (MFG-WO-1 and
// MFG-WO-10 ...) can fill the first page: so the pages are read on until the exact name turns up
// or a short page says there is nothing more.
QCoro::Task<WorkOrder> fetchWorkOrder(std::shared_ptr<WorkOrderRepository> repository, QString id)
{
    if (!id.trimmed().isEmpty()) {
        for (int page = 0; page < kWorkOrderLookupPages; ++page) {
            const QList<WorkOrder> rows =
                co_await repository->fetchPage(kWorkOrderLookupPage, id, page * kWorkOrderLookupPage);
            for (const WorkOrder& row : rows) {
                if (row.name == id)
                    co_return row;
            }
            if (rows.size() < kWorkOrderLookupPage)
                break;
        }
    }
    throw NotFoundFailure(QStringLiteral("Work Order %1 not found").arg(id));
}

// The coroutines hold the repository themselves: a session change may drop the provider's copy
// while a read is on its way.
constinit const di::Family<di::FutureProvider<WorkOrder>, QString> workOrderDetailProvider(
    u"workOrderDetailProvider",
    [](di::Ref ref, const QString& name) { return fetchWorkOrder(ref.watch(workOrderRepositoryProvider), name); },
    di::Lifetime::KeepAlive);

constinit const di::Family<di::FutureProvider<QList<WorkOrderOperation>>, QString> workOrderOperationsProvider(
    u"workOrderOperationsProvider",
    [](di::Ref ref, const QString& name) { return readOperations(ref.watch(workOrderRepositoryProvider), name); },
    di::Lifetime::KeepAlive);

constinit const di::Provider<std::shared_ptr<WorkstationRepository>> workstationRepositoryProvider(
    u"workstationRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<WorkstationRepository>(ref.watch(frappeClientProvider)); });

constinit const di::FutureProvider<QList<WorkstationItem>> workstationsProvider(
    u"workstationsProvider",
    [](di::Ref ref) { return readWorkstations(ref.watch(workstationRepositoryProvider)); }, di::Lifetime::AutoDispose);

constinit const di::Family<di::FutureProvider<QList<StationOperation>>, QString> stationQueueProvider(
    u"stationQueueProvider",
    [](di::Ref ref, const QString& name) { return readQueue(ref.watch(workstationRepositoryProvider), name); },
    di::Lifetime::AutoDispose);
