#include "features/orders/application/order_warranty_actions_controller.h"

#include "core/config/app_config.h"
#include "features/orders/data/order_warranty_repository.h"

namespace {

// The coroutine holds the repository itself: a session change may drop the provider's copy while
// the read is on its way.
QCoro::Task<OrderWarranty> readWarranty(std::shared_ptr<OrderWarrantyRepository> repository, QString salesOrder)
{
    co_return co_await repository->fetchWarranty(std::move(salesOrder));
}

}  // namespace

const di::Family<di::FutureProvider<OrderWarranty>, QString> orderWarrantyProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<OrderWarranty>>(
        QStringLiteral("orderWarrantyProvider(%1)").arg(name),
        [name](di::Ref ref) { return readWarranty(ref.watch(orderWarrantyRepositoryProvider), name); });
});

// The coroutine copies the container guard before its first suspension and never touches `this`
// afterwards: the controller is a provider's value and may be replaced while it waits.
QCoro::Task<Json> OrderWarrantyActionsController::claim(QString salesOrder, QString itemCode, QString complaint) const
{
    const QPointer<di::Container> container = m_container;
    if (!container)
        throw StateError(QStringLiteral("The warranty actions outlived their container."));
    const auto repository = container->read(orderWarrantyRepositoryProvider);
    auto call = repository->claimWarranty(salesOrder, std::move(itemCode), std::move(complaint));
    Json answer = co_await std::move(call);
    // A page closed meanwhile may have taken the container with it; then there is nothing to read.
    if (container)
        container->invalidate(orderWarrantyProvider(salesOrder));
    co_return answer;
}

const di::Provider<std::shared_ptr<OrderWarrantyActionsController>> orderWarrantyActionsProvider(
    QStringLiteral("orderWarrantyActionsProvider"),
    [](di::Ref ref) { return std::make_shared<OrderWarrantyActionsController>(&ref.container()); });
