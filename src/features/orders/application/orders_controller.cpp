#include "features/orders/application/orders_controller.h"

QCoro::Task<QList<SalesOrder>> OrdersPageRead::operator()(std::shared_ptr<SalesOrderRepository> repository, int offset,
                                                         OrdersFilter filter) const
{
    const SalesOrdersPage page =
        co_await repository->fetchPage(PagedListController<SalesOrder>::pageSize, filter.search, offset, filter.status);
    co_return page.orders;
}

const di::NotifierProvider<OrdersFilterNotifier> ordersFilterProvider =
    makeCrmFilterProviderOf<SalesOrderStatus>(QStringLiteral("ordersFilterProvider"));

// Kept alive like the filter: the list outlives its screen.
const di::NotifierProvider<OrdersController> ordersControllerProvider(
    QStringLiteral("ordersControllerProvider"),
    [](di::Ref ref) {
        return std::make_shared<OrdersController>(ref.watch(ordersFilterProvider), ref.watch(salesOrderRepositoryProvider));
    },
    PagedListController<SalesOrder>::start, di::Lifetime::KeepAlive);
