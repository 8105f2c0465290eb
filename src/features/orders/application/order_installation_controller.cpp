#include "features/orders/application/order_installation_controller.h"

#include "core/config/app_config.h"
#include "features/orders/data/order_installation_repository.h"

namespace {

QCoro::Task<OrderInstallation> readInstallation(std::shared_ptr<OrderInstallationRepository> repository, QString name)
{
    co_return co_await repository->fetchInstallation(std::move(name));
}

// Sends, then reads the order's installation again. The container guard is copied before the first
// suspension and nothing of the controller is touched afterwards: the controller is a provider's
// value and may be replaced while it waits, and a card closed meanwhile may take the container with
// it, which leaves nothing to reload.
QCoro::Task<Json> sendThenReload(QPointer<di::Container> container, QString orderName,
                                 std::function<QCoro::Task<Json>(const OrderInstallationRepository&)> send)
{
    if (!container)
        throw StateError(QStringLiteral("The installation actions outlived their container."));
    const auto repository = container->read(orderInstallationRepositoryProvider);
    QCoro::Task<Json> sent = send(*repository);
    Json answer = co_await std::move(sent);
    if (container)
        container->invalidate(orderInstallationProvider(orderName));
    co_return answer;
}

}  // namespace

const di::Family<di::FutureProvider<OrderInstallation>, QString> orderInstallationProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<OrderInstallation>>(
        QStringLiteral("orderInstallationProvider(%1)").arg(name),
        [name](di::Ref ref) { return readInstallation(ref.watch(orderInstallationRepositoryProvider), name); });
});

QCoro::Task<Json> OrderInstallationActionsController::schedule(QString installDate, QString installer,
                                                               QString orderName) const
{
    return sendThenReload(m_container, orderName,
                          [installDate, installer, orderName](const OrderInstallationRepository& repository) {
                              return repository.scheduleInstallation(installDate, installer, orderName);
                          });
}

QCoro::Task<Json> OrderInstallationActionsController::complete(std::optional<QString> notes, QString orderName) const
{
    return sendThenReload(m_container, orderName, [notes, orderName](const OrderInstallationRepository& repository) {
        return repository.completeInstallation(notes, orderName);
    });
}

const di::Provider<std::shared_ptr<OrderInstallationActionsController>> orderInstallationActionsProvider(
    QStringLiteral("orderInstallationActionsProvider"),
    [](di::Ref ref) { return std::make_shared<OrderInstallationActionsController>(&ref.container()); });
