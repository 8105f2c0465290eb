#pragma once
// Everything a stage-filtered CRM list (deals, leads) keeps in the container, made once per record
// type: the repository over the session's client, the list's filter, the paged list that follows it,
// the status catalogue and the read of one record. All of it lives as long as the container, so a
// tab finds its filter, search and rows again when the user comes back to it.
//
//   const CrmListProviders<Deal, DealRepository> dealProviders(QStringLiteral("deal"),
//                                                              QStringLiteral("CRM Deal Status"));
//   inline const auto& dealsControllerProvider = dealProviders.controller;
//
// Make it a global: the providers' builders reach the other members through `this`.

#include "core/api/api_providers.h"
#include "core/crm/crm_filter.h"
#include "core/crm/crm_list_controller.h"
#include "core/crm/crm_stage_change.h"
#include "core/crm/crm_status.h"
#include "core/crm/status_catalog_repository.h"
#include "core/di/container.h"

#include <QPointer>
#include <memory>
#include <optional>

template <class Record, class Repository>
struct CrmListProviders {
    using Controller = CrmListController<Record, Repository>;

    // `noun` names the providers ("deal": dealRepositoryProvider, dealsControllerProvider, ...);
    // `statusDoctype` is the catalogue's doctype ("CRM Deal Status").
    CrmListProviders(const QString& noun, QString statusDoctype)
        : repository(noun + QStringLiteral("RepositoryProvider"),
                     [](di::Ref ref) { return std::make_shared<Repository>(ref.watch(frappeClientProvider)); }),
          filter(makeCrmFilterProvider(noun + QStringLiteral("FilterProvider"))),
          controller(
              noun + QStringLiteral("sControllerProvider"),
              [this](di::Ref ref) { return std::make_shared<Controller>(ref.watch(filter), ref.watch(repository)); },
              PagedListController<Record>::start),
          statusCatalog(noun + QStringLiteral("StatusCatalogProvider"),
                        [doctype = std::move(statusDoctype)](di::Ref ref) {
                            return ref.watch(statusCatalogProvider(doctype));
                        }),
          detail([this, name = noun + QStringLiteral("DetailProvider(%1)")](const QString& id) {
              return std::make_unique<di::FutureProvider<Record>>(
                  name.arg(id), [this, id](di::Ref ref) { return read(ref.watch(repository), id); },
                  di::Lifetime::KeepAlive);
          })
    {
    }

    CrmListProviders(const CrmListProviders&) = delete;
    CrmListProviders& operator=(const CrmListProviders&) = delete;

    // Rebuilt with the client (sign-in, sign-out, another server), and with it every read below.
    const di::Provider<std::shared_ptr<Repository>> repository;
    const di::NotifierProvider<CrmFilterNotifier> filter;
    // The list for the filter it was made with: any change of the filter (or of the client) makes a
    // new controller, which starts again from the first page.
    const di::NotifierProvider<Controller> controller;
    // The catalogue as it stands: loading, the stages, or the failure. A refused read is an empty
    // catalogue (every stage then shows as an open one).
    const di::Provider<di::AsyncValue<StatusCatalog>> statusCatalog;
    // One record by its name, kept after its screen closes (opening it again shows the earlier read
    // until it is invalidated or refreshed).
    const di::Family<di::FutureProvider<Record>, QString> detail;

    // The stage sheet's whole decision on a record's page (see crm::changeStage).
    QCoro::Task<bool> changeStage(QPointer<di::Container> container, Record record,
                                  std::optional<QString> picked) const
    {
        const auto* page = &detail(record.name);
        return crm::changeStage(std::move(container), &repository, page, &controller, std::move(record),
                                std::move(picked));
    }

private:
    static QCoro::Task<Record> read(std::shared_ptr<Repository> repository, QString name)
    {
        co_return co_await repository->fetchOne(name);
    }
};
