/*
 * Reads one page of orders for the paged list and builds the list's controller from the filter and
 * the session's repository.
 */
#include "features/orders/application/orders_controller.h"

// Repository and filter come by value, so the coroutine's frame keeps both through the wait even
// if the controller that asked is replaced.
QCoro::Task<QList<SalesOrder>> OrdersPageRead::operator()(std::shared_ptr<SalesOrderRepository> repository, int offset,
                                                         OrdersFilter filter) const
{
    const SalesOrdersPage page =
        co_await repository->fetchPage(PagedListController<SalesOrder>::pageSize, filter.search, offset, filter.status);
    co_return page.orders;
}

constinit const di::NotifierProvider<OrdersFilterNotifier> ordersFilterProvider =
    makeCrmFilterProviderOf<SalesOrderStatus>(u"ordersFilterProvider");

// Kept alive like the filter: the list outlives its screen.
constinit const di::NotifierProvider<OrdersController> ordersControllerProvider(
    u"ordersControllerProvider",
    [](di::Ref ref) {
        // Watched, not read once: a new filter or a new repository builds a new controller.
        return std::make_shared<OrdersController>(ref.watch(ordersFilterProvider), ref.watch(salesOrderRepositoryProvider));
    },
    PagedListController<SalesOrder>::start, di::Lifetime::KeepAlive);
