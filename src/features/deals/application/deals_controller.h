#pragma once
// The deals feature's state in the container: the repository over the session's client, the list's
// filter, the paged list that follows it, the deal status catalogue and the read of one deal.
// Everything here lives as long as the container, so the deals tab finds its filter, search and rows
// again when the user comes back to it.

#include "core/crm/crm_status.h"
#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/deals/data/deal_repository.h"
#include "features/deals/domain/deal.h"

#include <QPointer>
#include <memory>
#include <optional>

// Rebuilt with the client (sign-in, sign-out, another server), and with it every read below.
extern const di::Provider<std::shared_ptr<DealRepository>> dealRepositoryProvider;

// Each operation sets the new filter and returns it.
class DealFilterNotifier : public di::Notifier<DealFilter> {
public:
    // Keeps the search.
    DealFilter setStatus(std::optional<QString> status);
    // Keeps the stage; the text is kept as typed (the query trims it).
    DealFilter setSearch(std::optional<QString> search);
    DealFilter clear();

private:
    DealFilter apply(DealFilter next);
};

extern const di::NotifierProvider<DealFilterNotifier> dealFilterProvider;

// The deals list for the filter it was made with: any change of the filter (or of the client) makes
// a new controller, which starts again from the first page.
class DealsController : public PagedListController<Deal> {
public:
    DealsController(DealFilter filter, std::shared_ptr<DealRepository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

    const DealFilter& filter() const { return m_filter; }

protected:
    // The repository always asks for a page of 20, which is also this list's page size.
    QCoro::Task<QList<Deal>> fetchPage(int offset, int limit) override;

private:
    DealFilter m_filter;
    std::shared_ptr<DealRepository> m_repository;
};

extern const di::NotifierProvider<DealsController> dealsControllerProvider;

// The "CRM Deal Status" catalogue as it stands: loading, the stages, or the failure. A refused read is
// an empty catalogue (every stage then shows as an open one).
extern const di::Provider<di::AsyncValue<StatusCatalog>> dealStatusCatalogProvider;

// One deal by its name, kept after its screen closes (opening it again shows the earlier read until
// it is invalidated or refreshed).
extern const di::Family<di::FutureProvider<Deal>, QString> dealDetailProvider;

// The stage change of the deal detail: `picked` is the stage sheet's answer (none when it was
// dismissed or its "All" row was picked). Sends nothing and answers false for none or for the deal's
// own stage; otherwise sets the status and, once the server has agreed, has the deal and the list read
// again (no notice: the reloaded page shows the new stage). A refusal is rethrown for the caller to
// report, and nothing is read again.
QCoro::Task<bool> changeDealStage(QPointer<di::Container> container, Deal deal, std::optional<QString> picked);
