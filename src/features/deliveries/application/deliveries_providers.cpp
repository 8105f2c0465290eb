#include "features/deliveries/application/deliveries_providers.h"

#include "core/api/api_providers.h"

namespace {

// The coroutines hold the repository themselves: a session change may drop the provider's copy
// while a read is on its way.
QCoro::Task<DeliveryBoard> readBoard(std::shared_ptr<OperationsRepository> repository, QString filter)
{
    std::optional<QString> status;
    if (filter != kAllDeliveries)
        status = filter;
    co_return co_await repository->deliveries(std::move(status));
}

QCoro::Task<QList<WorkInstructionRow>> readInstructions(std::shared_ptr<OperationsRepository> repository)
{
    co_return co_await repository->instructions();
}

}  // namespace

const di::Provider<std::shared_ptr<OperationsRepository>> operationsRepositoryProvider(
    QStringLiteral("operationsRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<OperationsRepository>(ref.watch(frappeClientProvider)); });

const QStringList& deliveryFilters()
{
    static const QStringList filters{kAllDeliveries,
                                     NotificationDelivery::pending,
                                     NotificationDelivery::sent,
                                     NotificationDelivery::retrying,
                                     NotificationDelivery::failed,
                                     NotificationDelivery::deadLetter};
    return filters;
}

const di::Family<di::FutureProvider<DeliveryBoard>, QString> deliveriesProvider([](const QString& filter) {
    return std::make_unique<di::FutureProvider<DeliveryBoard>>(
        QStringLiteral("deliveriesProvider(%1)").arg(filter),
        [filter](di::Ref ref) { return readBoard(ref.watch(operationsRepositoryProvider), filter); },
        di::Lifetime::KeepAlive);
});

void invalidateDeliveries(di::Container& container)
{
    // Only the chips' filters are ever read, so these are the whole family.
    for (const QString& filter : deliveryFilters())
        container.invalidate(deliveriesProvider(filter));
}

const di::FutureProvider<QList<WorkInstructionRow>> workInstructionsProvider(
    QStringLiteral("workInstructionsProvider"),
    [](di::Ref ref) { return readInstructions(ref.watch(operationsRepositoryProvider)); }, di::Lifetime::KeepAlive);
