#pragma once
// The order page's three reads, each kept per order name for the rest of the session: opening the
// same order again shows what was read before at once, without a request. Only invalidating them
// (the page's refresh, a retry, the production and delivery buttons) or a new client after a
// session change reads again.
//
//   auto order = co_await container.future(orderDetailProvider(name));
//   container.invalidate(orderWorkOrdersProvider(name));

#include "core/di/container.h"
#include "features/orders/domain/delivery_note.h"
#include "features/orders/domain/sales_order.h"
#include "features/production/domain/work_order.h"

#include <QList>
#include <QString>
#include <functional>

// One page of the orders the search finds for a name, from the given offset.
using OrderSearchPage = std::function<QCoro::Task<SalesOrdersPage>(int offset)>;

constexpr int kOrderLookupPageSize = 20;
constexpr int kOrderLookupMaxPages = 5;

// The order whose name is exactly `name`. There is no read of one order by its name, so the order
// is looked up in the search's answer. The server may rank look-alikes ("SO-1-1", an order whose
// customer carries the name) before the order itself, so while a full page lacks it the next page
// is read, five pages at most; a short page ends the search, so an unknown name costs one request.
// Throws NotFoundFailure "Sales Order <name> not found" when no page holds it, and whatever a read
// throws.
QCoro::Task<SalesOrder> lookUpOrder(OrderSearchPage readPage, QString name);

// The work orders raised for the order, in the order received: a search by the order's name also
// finds work orders of other orders whose texts carry that name.
QList<WorkOrder> workOrdersOfOrder(const QList<WorkOrder>& found, const QString& name);

// The work orders that a search by the order's name finds (limit 50). Declared here, where it is
// used, and defined in app/composition.cpp, which joins it to the production feature's reads.
using WorkOrdersFinder = std::function<QCoro::Task<QList<WorkOrder>>(QString salesOrder)>;
extern const di::Provider<WorkOrdersFinder> orderWorkOrdersFinderProvider;

extern const di::Family<di::FutureProvider<SalesOrder>, QString> orderDetailProvider;
// Up to 50 delivery notes of the order.
extern const di::Family<di::FutureProvider<QList<SalesOrderDelivery>>, QString> orderDeliveriesProvider;
// Up to 50 work orders found by the order's name, only those of this order.
extern const di::Family<di::FutureProvider<QList<WorkOrder>>, QString> orderWorkOrdersProvider;
