#pragma once
// The leads feature's state in the container (see CrmListProviders): the repository over the
// session's client, the list's filter, the paged list that follows it, the lead status catalogue and
// the read of one lead, under the names the rest of the tree uses.

#include "core/crm/crm_list_providers.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/domain/lead.h"

extern const CrmListProviders<Lead, LeadRepository> leadProviders;

inline const auto& leadRepositoryProvider = leadProviders.repository;
inline const auto& leadFilterProvider = leadProviders.filter;
inline const auto& leadsControllerProvider = leadProviders.controller;
// "CRM Lead Status"; a refused read is an empty catalogue.
inline const auto& leadStatusCatalogProvider = leadProviders.statusCatalog;
inline const auto& leadDetailProvider = leadProviders.detail;

// The stage change of the lead page: `picked` is the stage sheet's answer (none when it was
// dismissed or its "All" row was picked). Sends nothing and answers false for none or for the lead's
// own stage; otherwise sets the status and, once the server has agreed, has the lead and the list read
// again (no notice: the reloaded page shows the new stage). A refusal is rethrown for the caller to
// report, and nothing is read again.
inline QCoro::Task<bool> changeLeadStage(QPointer<di::Container> container, Lead lead, std::optional<QString> picked)
{
    return leadProviders.changeStage(std::move(container), std::move(lead), std::move(picked));
}
