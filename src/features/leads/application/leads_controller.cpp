#include "features/leads/application/leads_controller.h"

#include "core/api/api_providers.h"
#include "core/crm/crm_stage_change.h"
#include "core/crm/status_catalog_repository.h"

const di::Provider<std::shared_ptr<LeadRepository>> leadRepositoryProvider(
    QStringLiteral("leadRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<LeadRepository>(ref.watch(frappeClientProvider)); });

const di::NotifierProvider<LeadFilterNotifier> leadFilterProvider =
    makeCrmFilterProvider(QStringLiteral("leadFilterProvider"));

const di::NotifierProvider<LeadsController> leadsControllerProvider(
    QStringLiteral("leadsControllerProvider"),
    [](di::Ref ref) {
        return std::make_shared<LeadsController>(ref.watch(leadFilterProvider), ref.watch(leadRepositoryProvider));
    },
    PagedListController<Lead>::start);

const di::Provider<di::AsyncValue<StatusCatalog>> leadStatusCatalogProvider(
    QStringLiteral("leadStatusCatalogProvider"),
    [](di::Ref ref) { return ref.watch(statusCatalogProvider(QStringLiteral("CRM Lead Status"))); });

namespace {

QCoro::Task<Lead> readLead(std::shared_ptr<LeadRepository> repository, QString name)
{
    co_return co_await repository->fetchOne(name);
}

}  // namespace

const di::Family<di::FutureProvider<Lead>, QString> leadDetailProvider([](const QString& name) {
    return std::make_unique<di::FutureProvider<Lead>>(
        QStringLiteral("leadDetailProvider(%1)").arg(name),
        [name](di::Ref ref) { return readLead(ref.watch(leadRepositoryProvider), name); }, di::Lifetime::KeepAlive);
});

QCoro::Task<bool> changeLeadStage(QPointer<di::Container> container, Lead lead, std::optional<QString> picked)
{
    const auto* detail = &leadDetailProvider(lead.name);
    return crm::changeStage(std::move(container), &leadRepositoryProvider, detail, &leadsControllerProvider,
                            std::move(lead), std::move(picked));
}
