/*
 * Supplies the order page with the order itself, its deliveries and its work orders, each cached
 * by order name. The order and the work orders come from searches that can return look-alikes, so
 * both are narrowed by an exact comparison of the name; deliveries are passed on as fetched. The
 * providers watch their repository or finder and hand it to a coroutine, which keeps its own copy
 * until the read ends.
 */
#include "features/orders/application/order_detail_controller.h"

#include "core/api/frappe_exception.h"
#include "features/orders/data/sales_order_repository.h"

QCoro::Task<SalesOrder> lookUpOrder(OrderSearchPage readPage, QString name)
{
    // Offsets run 0, 20, 40, 60, 80, so at most 100 search results are examined.
    for (int index = 0; index < kOrderLookupMaxPages; ++index) {
        const SalesOrdersPage page = co_await readPage(index * kOrderLookupPageSize);
        for (const SalesOrder& order : page.orders) {
            if (order.name == name)
                co_return order;
        }
        // A page of 7 is the last one and ends the search; a page of exactly 20 may have a
        // successor, so one more request is made even if that turns out empty.
        if (page.orders.size() < kOrderLookupPageSize)
            break;
    }
    // Reached by a short page and by the fifth full page alike, so an order ranked 101st is
    // reported as not found too.
    throw NotFoundFailure(QStringLiteral("Sales Order ") + name + QStringLiteral(" not found"));
}

QList<WorkOrder> workOrdersOfOrder(const QList<WorkOrder>& found, const QString& name)
{
    QList<WorkOrder> own;
    for (const WorkOrder& order : found) {
        // For SO-1 the search may also bring a work order of SO-10; only an exact match of
        // salesOrder stays.
        if (order.salesOrder == name)
            own.append(order);
    }
    return own;
}

namespace {

// The coroutines hold the repository themselves: a session change may drop the provider's copy
// while a read is on its way.
QCoro::Task<SalesOrder> readOrder(std::shared_ptr<SalesOrderRepository> repository, QString name)
{
    // A named reader: a lambda made inside the awaited call was destroyed twice by this compiler.
    OrderSearchPage readPage = [repository, name](int offset) {
        return repository->fetchPage(kOrderLookupPageSize, name, offset);
    };
    co_return co_await lookUpOrder(std::move(readPage), name);
}

QCoro::Task<QList<SalesOrderDelivery>> readDeliveries(std::shared_ptr<SalesOrderRepository> repository, QString name)
{
    co_return co_await repository->fetchDeliveries(std::move(name));
}

QCoro::Task<QList<WorkOrder>> readWorkOrders(WorkOrdersFinder find, QString name)
{
    // The name is copied into the search, not moved, because the filter below still needs it.
    const QList<WorkOrder> found = co_await find(name);
    co_return workOrdersOfOrder(found, name);
}

}  // namespace

constinit const di::Family<di::FutureProvider<SalesOrder>, QString> orderDetailProvider(
    u"orderDetailProvider",
    [](di::Ref ref, const QString& name) { return readOrder(ref.watch(salesOrderRepositoryProvider), name); },
    di::Lifetime::KeepAlive);

constinit const di::Family<di::FutureProvider<QList<SalesOrderDelivery>>, QString> orderDeliveriesProvider(
    u"orderDeliveriesProvider",
    [](di::Ref ref, const QString& name) { return readDeliveries(ref.watch(salesOrderRepositoryProvider), name); },
    di::Lifetime::KeepAlive);

// Watches the finder, not the sales order repository, since work orders come from the production
// feature.
constinit const di::Family<di::FutureProvider<QList<WorkOrder>>, QString> orderWorkOrdersProvider(
    u"orderWorkOrdersProvider",
    [](di::Ref ref, const QString& name) { return readWorkOrders(ref.watch(orderWorkOrdersFinderProvider), name); },
    di::Lifetime::KeepAlive);
