/*
 * Offers the delivery log and the work instructions through the container as futures built on one
 * shared repository. The repository watches the client and both reads watch the repository, so a
 * new client makes each of them start over. Boards are kept per filter text, and
 * invalidateDeliveries walks the same filter list to mark them stale together.
 */
#include "features/deliveries/application/deliveries_providers.h"

#include "core/api/api_providers.h"

namespace {

// The coroutines hold the repository themselves: a session change may drop the provider's copy
// while a read is on its way.
QCoro::Task<DeliveryBoard> readBoard(std::shared_ptr<OperationsRepository> repository, QString filter)
{
    // "All" is a word of this client and no status of the server, so it leaves the optional empty;
    // "Failed" is passed on as the status "Failed".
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

constinit const di::Provider<std::shared_ptr<OperationsRepository>> operationsRepositoryProvider(
    u"operationsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<OperationsRepository>(ref.watch(frappeClientProvider)); });

const QStringList& deliveryFilters()
{
    // The order here is the order of the chips, and invalidateDeliveries walks this list too: a
    // filter read but not listed would keep its old board.
    static const QStringList filters{kAllDeliveries,
                                     NotificationDelivery::pending,
                                     NotificationDelivery::sent,
                                     NotificationDelivery::retrying,
                                     NotificationDelivery::failed,
                                     NotificationDelivery::deadLetter};
    return filters;
}

constinit const di::Family<di::FutureProvider<DeliveryBoard>, QString> deliveriesProvider(
    u"deliveriesProvider",
    [](di::Ref ref, const QString& filter) { return readBoard(ref.watch(operationsRepositoryProvider), filter); },
    di::Lifetime::KeepAlive);

void invalidateDeliveries(di::Container& container)
{
    // Only the chips' filters are ever read, so these are the whole family.
    for (const QString& filter : deliveryFilters())
        container.invalidate(deliveriesProvider(filter));
}

constinit const di::FutureProvider<QList<WorkInstructionRow>> workInstructionsProvider(
    u"workInstructionsProvider",
    [](di::Ref ref) { return readInstructions(ref.watch(operationsRepositoryProvider)); }, di::Lifetime::KeepAlive);
