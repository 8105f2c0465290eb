#pragma once
// The orders list's state, kept for the whole run: the filter (a status and a search, each
// optional) and the paged orders for it. Leaving the list and opening it again finds the same
// filter, search and pages without a request; a change of the filter (or of the session) starts
// again from the first page.
//
//   container.notifier(ordersFilterProvider)->setStatus(SalesOrderStatus::onHold);
//   bindPagedList(container, ordersControllerProvider, rows, toRow);

#include "core/crm/crm_filter.h"
#include "core/crm/crm_list_controller.h"
#include "core/di/container.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/orders/domain/sales_order.h"

#include <memory>

using OrdersFilter = CrmFilterOf<SalesOrderStatus>;
// setStatus keeps the search, setSearch keeps the status (the text as typed: the read trims it),
// clear drops both.
using OrdersFilterNotifier = CrmFilterNotifierOf<SalesOrderStatus>;

// One page of 20 orders at the offset, with the filter's search and status; the server's count is
// not needed: a short page ends the list.
struct OrdersPageRead {
    QCoro::Task<QList<SalesOrder>> operator()(std::shared_ptr<SalesOrderRepository> repository, int offset,
                                             OrdersFilter filter) const;
};

using OrdersController = CrmListController<SalesOrder, SalesOrderRepository, OrdersFilter, OrdersPageRead>;

extern const di::NotifierProvider<OrdersFilterNotifier> ordersFilterProvider;
extern const di::NotifierProvider<OrdersController> ordersControllerProvider;
