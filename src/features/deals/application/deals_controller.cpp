#include "features/deals/application/deals_controller.h"

#include "core/api/api_providers.h"
#include "core/crm/status_catalog_repository.h"

const di::Provider<std::shared_ptr<DealRepository>> dealRepositoryProvider(
    QStringLiteral("dealRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<DealRepository>(ref.watch(frappeClientProvider)); });

DealFilter DealFilterNotifier::apply(DealFilter next)
{
    setState(next);
    return next;
}

DealFilter DealFilterNotifier::setStatus(std::optional<QString> status)
{
    return apply(DealFilter{std::move(status), state().search});
}

DealFilter DealFilterNotifier::setSearch(std::optional<QString> search)
{
    return apply(DealFilter{state().status, std::move(search)});
}

DealFilter DealFilterNotifier::clear()
{
    return apply(DealFilter{});
}

const di::NotifierProvider<DealFilterNotifier> dealFilterProvider(
    QStringLiteral("dealFilterProvider"), [](di::Ref) { return std::make_shared<DealFilterNotifier>(); },
    [](DealFilterNotifier&, di::Ref) { return DealFilter{}; });

QCoro::Task<QList<Deal>> DealsController::fetchPage(int offset, int)
{
    // Copied before the wait: the base keeps this controller alive, but not its members' values.
    const std::shared_ptr<DealRepository> repository = m_repository;
    const DealFilter filter = m_filter;
    co_return co_await repository->fetchPage(offset, filter.search, filter.status);
}

const di::NotifierProvider<DealsController> dealsControllerProvider(
    QStringLiteral("dealsControllerProvider"),
    [](di::Ref ref) {
        return std::make_shared<DealsController>(ref.watch(dealFilterProvider), ref.watch(dealRepositoryProvider));
    },
    PagedListController<Deal>::start);

const di::Provider<di::AsyncValue<StatusCatalog>> dealStatusCatalogProvider(
    QStringLiteral("dealStatusCatalogProvider"),
    [](di::Ref ref) { return ref.watch(statusCatalogProvider(QStringLiteral("CRM Deal Status"))); });

namespace {

QCoro::Task<Deal> readDeal(std::shared_ptr<DealRepository> repository, QString name)
{
    co_return co_await repository->fetchOne(name);
}

}  // namespace

const di::Family<di::FutureProvider<Deal>, QString> dealDetailProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<Deal>>(
        QStringLiteral("dealDetailProvider(%1)").arg(name),
        [name](di::Ref ref) { return readDeal(ref.watch(dealRepositoryProvider), name); }, di::Lifetime::KeepAlive);
});

QCoro::Task<bool> changeDealStage(QPointer<di::Container> container, Deal deal, std::optional<QString> picked)
{
    if (!container || !picked || *picked == deal.status)
        co_return false;
    const std::shared_ptr<DealRepository> repository = container->read(dealRepositoryProvider);
    co_await repository->updateStatus(deal.name, *picked);
    if (container) {
        container->invalidate(dealDetailProvider(deal.name));
        container->invalidate(dealsControllerProvider);
    }
    co_return true;
}
