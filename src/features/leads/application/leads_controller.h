#pragma once
// The leads feature's state in the container (see CrmListProviders): the repository over the
// session's client, the list's filter, the paged list that follows it, the lead status catalogue and
// the read of one lead, under the names the rest of the tree uses.

#include "core/crm/crm_list_providers.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/domain/lead.h"

inline constexpr CrmListNames leadListNames{u"leadRepositoryProvider", u"leadFilterProvider",
                                            u"leadsControllerProvider", u"leadStatusCatalogProvider",
                                            u"leadDetailProvider", u"CRM Lead Status"};
inline constexpr CrmListProviders<Lead, LeadRepository, leadListNames> leadProviders{};

inline constinit const auto& leadRepositoryProvider = leadProviders.repository;
inline constinit const auto& leadFilterProvider = leadProviders.filter;
inline constinit const auto& leadsControllerProvider = leadProviders.controller;
// "CRM Lead Status"; a refused read is an empty catalogue.
inline constinit const auto& leadStatusCatalogProvider = leadProviders.statusCatalog;
inline constinit const auto& leadDetailProvider = leadProviders.detail;

// The stage change of the lead page: `picked` is the stage sheet's answer (none when it was
// dismissed or its "All" row was picked). Sends nothing and answers false for none or for the lead's
// own stage; otherwise sets the status and, once the server has agreed, has the lead and the list read
// again (no notice: the reloaded page shows the new stage). A refusal is rethrown for the caller to
// report, and nothing is read again.
inline QCoro::Task<bool> changeLeadStage(QPointer<di::Container> container, Lead lead, std::optional<QString> picked)
{
    return leadProviders.changeStage(std::move(container), std::move(lead), std::move(picked));
}
