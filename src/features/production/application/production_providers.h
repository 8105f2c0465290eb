#pragma once
// The production feature's providers: the work-order reads, the page of one work order, and the
// shop floor by workstation.
//
//   const WorkOrder order = co_await container.future(workOrderDetailProvider(name));
//   container.invalidate(workOrderDetailProvider(name));  // the page's retry and pull to refresh
//   const auto queue = co_await container.future(stationQueueProvider(workstation));

#include "core/di/container.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/data/workstation_repository.h"

#include <QList>
#include <QString>
#include <memory>

// Rebuilt with the client (sign-in, sign-out, another server), and with it everything that reads
// work orders through it.
extern const di::Provider<std::shared_ptr<WorkOrderRepository>> workOrderRepositoryProvider;

// One work order and its operations, kept per name while no screen watches them: reopening a work
// order shows what was read before without a request. They read again only when invalidated or
// when a session change makes a new repository.
extern const di::Family<di::FutureProvider<WorkOrder>, QString> workOrderDetailProvider;
extern const di::Family<di::FutureProvider<QList<WorkOrderOperation>>, QString> workOrderOperationsProvider;

// The work order named exactly `id`, searched for by its name a page of 20 at a time: while a full
// page lacks it the next is read, at most five; a short page ends the search. Not there:
// NotFoundFailure "Work Order <id> not found" (a blank id fails so without a request).
QCoro::Task<WorkOrder> fetchWorkOrder(std::shared_ptr<WorkOrderRepository> repository, QString id);
inline constexpr int kWorkOrderLookupPage = 20;
inline constexpr int kWorkOrderLookupPages = 5;

// Rebuilt with the client, like the work-order repository.
extern const di::Provider<std::shared_ptr<WorkstationRepository>> workstationRepositoryProvider;
// The workstations and one workstation's queue are let go when no screen watches them, so opening
// the workstations screen again reads them afresh.
extern const di::FutureProvider<QList<WorkstationItem>> workstationsProvider;
extern const di::Family<di::FutureProvider<QList<StationOperation>>, QString> stationQueueProvider;
