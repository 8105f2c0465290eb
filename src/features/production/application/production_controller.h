#pragma once
// The production list's state, kept for the whole run: the filter (a work-order status and a
// search, each optional) and the paged work orders for it. Leaving the list and coming back finds
// the same filter, search and pages without a request; a change of the filter (or of the session)
// starts again from the first page. A completion made elsewhere does not refresh it: a pull does.
//
//   container.notifier(productionFilterProvider)->setStatus(WorkOrderStatus::inProcess);
//   bindPagedList(container, productionControllerProvider, rows, toRow);

#include "core/crm/crm_filter.h"
#include "core/crm/crm_list_controller.h"
#include "core/di/container.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/domain/work_order.h"

#include <memory>

using ProductionFilter = CrmFilterOf<WorkOrderStatus>;
// setStatus keeps the search, setSearch keeps the status (the text as typed: the read trims it and
// sends none when blank), clear drops both.
using ProductionFilterNotifier = CrmFilterNotifierOf<WorkOrderStatus>;

// One page of 20 work orders at the offset, with the filter's status and search; a short page ends
// the list.
struct ProductionPageRead {
    QCoro::Task<QList<WorkOrder>> operator()(std::shared_ptr<WorkOrderRepository> repository, int offset,
                                            ProductionFilter filter) const;
};

using ProductionController = CrmListController<WorkOrder, WorkOrderRepository, ProductionFilter, ProductionPageRead>;

extern const di::NotifierProvider<ProductionFilterNotifier> productionFilterProvider;
extern const di::NotifierProvider<ProductionController> productionControllerProvider;
