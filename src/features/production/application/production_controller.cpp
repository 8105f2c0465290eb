/*
 * Wires the production list together: the filter provider holds the status and search, the
 * controller provider is built from that filter and the repository, and the page read turns both
 * into one request per page.
 */
#include "features/production/application/production_controller.h"

#include "features/production/application/production_providers.h"

QCoro::Task<QList<WorkOrder>> ProductionPageRead::operator()(std::shared_ptr<WorkOrderRepository> repository,
                                                            int offset, ProductionFilter filter) const
{
    // An unset search is sent on as an empty string, while the status stays optional. The
    // repository and filter are by-value parameters, so the coroutine keeps its own copies while
    // the request is under way.
    co_return co_await repository->fetchPage(PagedListController<WorkOrder>::pageSize, filter.search.value_or(QString()),
                                             offset, filter.status);
}

constinit const di::NotifierProvider<ProductionFilterNotifier> productionFilterProvider =
    makeCrmFilterProviderOf<WorkOrderStatus>(u"productionFilterProvider");

// Kept alive like the filter: the list outlives its tab.
constinit const di::NotifierProvider<ProductionController> productionControllerProvider(
    u"productionControllerProvider",
    [](di::Ref ref) {
        // Both are watched rather than read once, which is what makes a new filter or repository
        // produce a new controller.
        return std::make_shared<ProductionController>(ref.watch(productionFilterProvider),
                                                      ref.watch(workOrderRepositoryProvider));
    },
    PagedListController<WorkOrder>::start, di::Lifetime::KeepAlive);
