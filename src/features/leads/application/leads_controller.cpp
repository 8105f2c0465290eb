#include "features/leads/application/leads_controller.h"

#include "core/api/api_providers.h"
#include "core/crm/status_catalog_repository.h"

const di::Provider<std::shared_ptr<LeadRepository>> leadRepositoryProvider(
    QStringLiteral("leadRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<LeadRepository>(ref.watch(frappeClientProvider)); });

LeadFilter LeadFilterNotifier::apply(LeadFilter next)
{
    setState(next);
    return next;
}

LeadFilter LeadFilterNotifier::setStatus(std::optional<QString> status)
{
    return apply(LeadFilter{std::move(status), state().search});
}

LeadFilter LeadFilterNotifier::setSearch(std::optional<QString> search)
{
    return apply(LeadFilter{state().status, std::move(search)});
}

LeadFilter LeadFilterNotifier::clear()
{
    return apply(LeadFilter{});
}

const di::NotifierProvider<LeadFilterNotifier> leadFilterProvider(
    QStringLiteral("leadFilterProvider"), [](di::Ref) { return std::make_shared<LeadFilterNotifier>(); },
    [](LeadFilterNotifier&, di::Ref) { return LeadFilter{}; });

QCoro::Task<QList<Lead>> LeadsController::fetchPage(int offset, int)
{
    // Copied before the wait: the base keeps this controller alive, but not its members' values.
    const std::shared_ptr<LeadRepository> repository = m_repository;
    const LeadFilter filter = m_filter;
    co_return co_await repository->fetchPage(offset, filter.search, filter.status);
}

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
    if (!container || !picked || *picked == lead.status)
        co_return false;
    const std::shared_ptr<LeadRepository> repository = container->read(leadRepositoryProvider);
    co_await repository->updateStatus(lead.name, *picked);
    if (container) {
        container->invalidate(leadDetailProvider(lead.name));
        container->invalidate(leadsControllerProvider);
    }
    co_return true;
}
