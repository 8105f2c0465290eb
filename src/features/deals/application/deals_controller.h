#pragma once
// The deals feature's state in the container (see CrmListProviders): the repository over the
// session's client, the list's filter, the paged list that follows it, the deal status catalogue and
// the read of one deal, under the names the rest of the tree uses.

#include "core/crm/crm_list_providers.h"
#include "features/deals/data/deal_repository.h"
#include "features/deals/domain/deal.h"

inline constexpr CrmListNames dealListNames{u"dealRepositoryProvider", u"dealFilterProvider",
                                            u"dealsControllerProvider", u"dealStatusCatalogProvider",
                                            u"dealDetailProvider", u"CRM Deal Status"};
inline constexpr CrmListProviders<Deal, DealRepository, dealListNames> dealProviders{};

inline constinit const auto& dealRepositoryProvider = dealProviders.repository;
inline constinit const auto& dealFilterProvider = dealProviders.filter;
inline constinit const auto& dealsControllerProvider = dealProviders.controller;
// "CRM Deal Status"; a refused read is an empty catalogue.
inline constinit const auto& dealStatusCatalogProvider = dealProviders.statusCatalog;
inline constinit const auto& dealDetailProvider = dealProviders.detail;

// The stage change of the deal page: `picked` is the stage sheet's answer (none when it was
// dismissed or its "All" row was picked). Sends nothing and answers false for none or for the deal's
// own stage; otherwise sets the status and, once the server has agreed, has the deal and the list read
// again (no notice: the reloaded page shows the new stage). A refusal is rethrown for the caller to
// report, and nothing is read again.
inline QCoro::Task<bool> changeDealStage(QPointer<di::Container> container, Deal deal, std::optional<QString> picked)
{
    return dealProviders.changeStage(std::move(container), std::move(deal), std::move(picked));
}
