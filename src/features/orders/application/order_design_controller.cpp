#include "features/orders/application/order_design_controller.h"

#include "core/config/app_config.h"
#include "features/orders/data/order_design_repository.h"

namespace {

QCoro::Task<OrderDesign> readDesign(std::shared_ptr<OrderDesignRepository> repository, QString name)
{
    co_return co_await repository->fetchDesign(std::move(name));
}

}  // namespace

const di::Family<di::FutureProvider<OrderDesign>, QString> orderDesignProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<OrderDesign>>(
        QStringLiteral("orderDesignProvider(%1)").arg(name),
        [name](di::Ref ref) { return readDesign(ref.watch(orderDesignRepositoryProvider), name); });
});

QPointer<di::Container> OrderDesignActionsController::containerNow() const
{
    const QPointer<di::Container> container = m_container;
    if (!container)
        throw StateError(QStringLiteral("The design actions outlived their container."));
    return container;
}

// Each coroutine copies the container guard before its first suspension and never touches `this`
// afterwards: the controller is a provider's value and may be replaced while it waits. A card closed
// meanwhile may have taken the container with it; then nothing is left to reload.
QCoro::Task<Json> OrderDesignActionsController::assign(QString designer, QString dueDate, QString orderName) const
{
    const QPointer<di::Container> container = containerNow();
    const auto repository = container->read(orderDesignRepositoryProvider);
    QCoro::Task<Json> sent = repository->assignDesign(std::move(designer), std::move(dueDate), orderName);
    Json answer = co_await std::move(sent);
    if (container)
        container->invalidate(orderDesignProvider(orderName));
    co_return answer;
}

QCoro::Task<Json> OrderDesignActionsController::deliver(QString orderName) const
{
    const QPointer<di::Container> container = containerNow();
    const auto repository = container->read(orderDesignRepositoryProvider);
    QCoro::Task<Json> sent = repository->deliverDesign(orderName);
    Json answer = co_await std::move(sent);
    if (container)
        container->invalidate(orderDesignProvider(orderName));
    co_return answer;
}

QCoro::Task<OrderDesignAttachment> OrderDesignActionsController::attachFile(QString fileName, QString fileUrl,
                                                                            QString orderName) const
{
    const QPointer<di::Container> container = containerNow();
    const auto repository = container->read(orderDesignRepositoryProvider);
    QCoro::Task<OrderDesignAttachment> sent = repository->attachFile(std::move(fileName), std::move(fileUrl), orderName);
    OrderDesignAttachment attachment = co_await std::move(sent);
    if (container)
        container->invalidate(orderDesignProvider(orderName));
    co_return attachment;
}

const di::Provider<std::shared_ptr<OrderDesignActionsController>> orderDesignActionsProvider(
    QStringLiteral("orderDesignActionsProvider"),
    [](di::Ref ref) { return std::make_shared<OrderDesignActionsController>(&ref.container()); });
