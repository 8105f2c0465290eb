/*
 * Settles which reads are renewed after an order was changed by a production start or a delivery.
 * The two predicates judge the answer of a command; the readAgain functions invalidate the order's
 * own reads by name and then refresh the orders list in a detached task, so the caller neither
 * waits for that refresh nor sees it fail.
 */
#include "features/orders/application/order_commands.h"

#include "core/logging/start_detached.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "features/orders/application/orders_controller.h"

#include <QPointer>

namespace {

QCoro::Task<void> refreshOrdersList(QPointer<di::Container> container)
{
    // The container may be destroyed before the detached task gets here; the QPointer is null then
    // and there is nothing to refresh.
    if (!container)
        co_return;
    auto controller = container->notifier(ordersControllerProvider);  // held until the page is in
    QCoro::Task<void> read = controller->refresh();
    co_await std::move(read);
}

}  // namespace

void readOrdersListAgain(di::Container& container)
{
    // Must come before refreshOrdersList asks for the notifier, so that a write does not bring a
    // list into being that nobody opened.
    if (!container.exists(ordersControllerProvider))
        return;
    QPointer<di::Container> guard(&container);
    startDetached(logSales, "Orders list not read again after a write", [guard] { return refreshOrdersList(guard); });
}

bool startChangedOrder(const StartProductionResult& result)
{
    return result.started();
}

// With a note and any status the answer is true; without a note only "already_delivered" gives
// true.
bool deliveryChangedOrder(const DeliveryResult& result)
{
    // A delivery note in the answer counts as created, whatever the status says.
    return result.deliveryNote.has_value() || result.status == QLatin1String("already_delivered");
}

void readAgainAfterStart(di::Container& container, const QString& salesOrder)
{
    container.invalidate(orderWorkOrdersProvider(salesOrder));
    container.invalidate(orderDetailProvider(salesOrder));
    readOrdersListAgain(container);
}

// Work orders are left as they were read; a delivery touches the notes and the warranty instead.
void readAgainAfterDelivery(di::Container& container, const QString& salesOrder)
{
    container.invalidate(orderDeliveriesProvider(salesOrder));
    container.invalidate(orderDetailProvider(salesOrder));
    container.invalidate(orderWarrantyProvider(salesOrder));
    readOrdersListAgain(container);
}
