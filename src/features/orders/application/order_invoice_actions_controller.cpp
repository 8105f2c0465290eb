#include "features/orders/application/order_invoice_actions_controller.h"

#include "core/config/app_config.h"
#include "features/orders/data/order_invoice_repository.h"

namespace {

// The coroutine holds the repository itself: a session change may drop the provider's copy while
// the read is on its way.
QCoro::Task<OrderInvoice> readInvoice(std::shared_ptr<OrderInvoiceRepository> repository, QString salesOrder)
{
    co_return co_await repository->fetchInvoice(std::move(salesOrder));
}

}  // namespace

const di::Family<di::FutureProvider<OrderInvoice>, QString> orderInvoiceProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<OrderInvoice>>(
        QStringLiteral("orderInvoiceProvider(%1)").arg(name),
        [name](di::Ref ref) { return readInvoice(ref.watch(orderInvoiceRepositoryProvider), name); });
});

// The coroutine copies the container guard before its first suspension and never touches `this`
// afterwards: the controller is a provider's value and may be replaced while it waits.
QCoro::Task<Json> OrderInvoiceActionsController::draft(QString salesOrder) const
{
    const QPointer<di::Container> container = m_container;
    if (!container)
        throw StateError(QStringLiteral("The invoice actions outlived their container."));
    const auto repository = container->read(orderInvoiceRepositoryProvider);
    auto call = repository->draftInvoice(salesOrder);
    Json answer = co_await std::move(call);
    // A page closed meanwhile may have taken the container with it; then there is nothing to read.
    if (container)
        container->invalidate(orderInvoiceProvider(salesOrder));
    co_return answer;
}

const di::Provider<std::shared_ptr<OrderInvoiceActionsController>> orderInvoiceActionsProvider(
    QStringLiteral("orderInvoiceActionsProvider"),
    [](di::Ref ref) { return std::make_shared<OrderInvoiceActionsController>(&ref.container()); });
