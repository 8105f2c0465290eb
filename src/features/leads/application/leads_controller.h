#pragma once
// The leads feature's state in the container: the repository over the session's client, the list's
// filter, the paged list that follows it, the lead status catalogue and the read of one lead.
// Everything here lives as long as the container, so the leads tab finds its filter, search and rows
// again when the user comes back to it.

#include "core/crm/crm_list_controller.h"
#include "core/crm/crm_status.h"
#include "core/di/container.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/domain/lead.h"

#include <QPointer>
#include <memory>
#include <optional>

// Rebuilt with the client (sign-in, sign-out, another server), and with it every read below.
extern const di::Provider<std::shared_ptr<LeadRepository>> leadRepositoryProvider;

using LeadFilterNotifier = CrmFilterNotifier;
extern const di::NotifierProvider<LeadFilterNotifier> leadFilterProvider;

// The leads list for the filter it was made with: any change of the filter (or of the client) makes
// a new controller, which starts again from the first page.
using LeadsController = CrmListController<Lead, LeadRepository>;

extern const di::NotifierProvider<LeadsController> leadsControllerProvider;

// The "CRM Lead Status" catalogue as it stands: loading, the stages, or the failure. A refused read is
// an empty catalogue (every stage then shows as an open one).
extern const di::Provider<di::AsyncValue<StatusCatalog>> leadStatusCatalogProvider;

// One lead by its name, kept after its screen closes (opening it again shows the earlier read until
// it is invalidated or refreshed).
extern const di::Family<di::FutureProvider<Lead>, QString> leadDetailProvider;

// The stage change of the lead detail: `picked` is the stage sheet's answer (none when it was
// dismissed or its "All" row was picked). Sends nothing and answers false for none or for the lead's
// own stage; otherwise sets the status and, once the server has agreed, has the lead and the list read
// again (no notice: the reloaded page shows the new stage). A refusal is rethrown for the caller to
// report, and nothing is read again.
QCoro::Task<bool> changeLeadStage(QPointer<di::Container> container, Lead lead, std::optional<QString> picked);
