#include "features/deals/application/deals_controller.h"

#include "core/api/api_providers.h"
#include "core/crm/crm_stage_change.h"
#include "core/crm/status_catalog_repository.h"

const di::Provider<std::shared_ptr<DealRepository>> dealRepositoryProvider(
    QStringLiteral("dealRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<DealRepository>(ref.watch(frappeClientProvider)); });

const di::NotifierProvider<DealFilterNotifier> dealFilterProvider =
    makeCrmFilterProvider(QStringLiteral("dealFilterProvider"));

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
    const auto* detail = &dealDetailProvider(deal.name);
    return crm::changeStage(std::move(container), &dealRepositoryProvider, detail, &dealsControllerProvider,
                            std::move(deal), std::move(picked));
}
