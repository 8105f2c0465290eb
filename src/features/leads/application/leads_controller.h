#pragma once
// The leads feature's state in the container: the repository over the session's client, the list's
// filter, the paged list that follows it, the lead status catalogue and the read of one lead.
// Everything here lives as long as the container, so the leads tab finds its filter, search and rows
// again when the user comes back to it.

#include "core/crm/crm_status.h"
#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/leads/data/lead_repository.h"
#include "features/leads/domain/lead.h"

#include <QPointer>
#include <memory>
#include <optional>

// Rebuilt with the client (sign-in, sign-out, another server), and with it every read below.
extern const di::Provider<std::shared_ptr<LeadRepository>> leadRepositoryProvider;

// Each operation sets the new filter and returns it.
class LeadFilterNotifier : public di::Notifier<LeadFilter> {
public:
    // Keeps the search.
    LeadFilter setStatus(std::optional<QString> status);
    // Keeps the stage; the text is kept as typed (the query trims it).
    LeadFilter setSearch(std::optional<QString> search);
    LeadFilter clear();

private:
    LeadFilter apply(LeadFilter next);
};

extern const di::NotifierProvider<LeadFilterNotifier> leadFilterProvider;

// The leads list for the filter it was made with: any change of the filter (or of the client) makes
// a new controller, which starts again from the first page.
class LeadsController : public PagedListController<Lead> {
public:
    LeadsController(LeadFilter filter, std::shared_ptr<LeadRepository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

    const LeadFilter& filter() const { return m_filter; }

protected:
    // The repository always asks for a page of 20, which is also this list's page size.
    QCoro::Task<QList<Lead>> fetchPage(int offset, int limit) override;

private:
    LeadFilter m_filter;
    std::shared_ptr<LeadRepository> m_repository;
};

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
