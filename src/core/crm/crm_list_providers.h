#pragma once
// Everything a stage-filtered CRM list (deals, leads) keeps in the container, made once per record
// type: the repository over the session's client, the list's filter, the paged list that follows it,
// the status catalogue and the read of one record. All of it lives as long as the container, so a
// tab finds its filter, search and rows again when the user comes back to it.
//
//   inline constexpr CrmListNames dealListNames{u"dealRepositoryProvider", u"dealFilterProvider",
//                                               u"dealsControllerProvider", u"dealStatusCatalogProvider",
//                                               u"dealDetailProvider", u"CRM Deal Status"};
//   inline constexpr CrmListProviders<Deal, DealRepository, dealListNames> dealProviders{};
//   inline const auto& dealsControllerProvider = dealProviders.controller;
//
// The providers are constants of the type, so the builders reach each other by name.

#include "core/api/api_providers.h"
#include "core/crm/crm_filter.h"
#include "core/crm/crm_list_controller.h"
#include "core/crm/crm_stage_change.h"
#include "core/crm/crm_status.h"
#include "core/crm/status_catalog_repository.h"
#include "core/di/container.h"

#include <QPointer>
#include <QStringView>
#include <memory>
#include <optional>

// The providers' names, and the doctype of the list's status catalogue ("CRM Deal Status").
struct CrmListNames {
    QStringView repository;
    QStringView filter;
    QStringView controller;
    QStringView statusCatalog;
    QStringView detail;
    QStringView statusDoctype;
};

template <class Record, class Repository, const CrmListNames& names>
class CrmListProviders {
    static QCoro::Task<Record> readOne(std::shared_ptr<Repository> repository, QString name)
    {
        co_return co_await repository->fetchOne(name);
    }

public:
    using Controller = CrmListController<Record, Repository>;

    // Rebuilt with the client (sign-in, sign-out, another server), and with it every read below.
    static constexpr di::Provider<std::shared_ptr<Repository>> repository{
        names.repository,
        [](di::Ref ref) { return std::make_shared<Repository>(ref.watch(frappeClientProvider)); }};
    static constexpr di::NotifierProvider<CrmFilterNotifier> filter = makeCrmFilterProvider(names.filter);
    // The list for the filter it was made with: any change of the filter (or of the client) makes a
    // new controller, which starts again from the first page.
    static constexpr di::NotifierProvider<Controller> controller{
        names.controller,
        [](di::Ref ref) { return std::make_shared<Controller>(ref.watch(filter), ref.watch(repository)); },
        PagedListController<Record>::start};
    // The catalogue as it stands: loading, the stages, or the failure. A refused read is an empty
    // catalogue (every stage then shows as an open one).
    static constexpr di::Provider<di::AsyncValue<StatusCatalog>> statusCatalog{
        names.statusCatalog,
        [](di::Ref ref) { return ref.watch(statusCatalogProvider(names.statusDoctype.toString())); }};
    // One record by its name, kept after its screen closes (opening it again shows the earlier read
    // until it is invalidated or refreshed).
    static constexpr di::Family<di::FutureProvider<Record>, QString> detail{
        names.detail, [](di::Ref ref, const QString& id) { return readOne(ref.watch(repository), id); },
        di::Lifetime::KeepAlive};

    // The stage sheet's whole decision on a record's page (see crm::changeStage).
    static QCoro::Task<bool> changeStage(QPointer<di::Container> container, Record record,
                                         std::optional<QString> picked)
    {
        const auto* page = &detail(record.name);
        return crm::changeStage(std::move(container), &repository, page, &controller, std::move(record),
                                std::move(picked));
    }

};
