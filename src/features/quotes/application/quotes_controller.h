#pragma once
// The quotes tab's providers: the repository, the filter (status and search) and the paged list,
// which starts again from its first page whenever the filter changes.

#include "core/crm/crm_list_controller.h"
#include "core/di/container.h"
#include "features/quotes/data/quote_repository.h"

#include <memory>
#include <optional>

class QuoteFilterNotifier : public di::Notifier<QuoteFilter> {
public:
    // Each keeps the other half of the filter. The search is stored as given: the screen turns an
    // empty box into none, and the repository ignores blanks.
    void setStatus(std::optional<QuoteStatus> status);
    void setSearch(std::optional<QString> search);
    void clear() { setState(QuoteFilter{}); }
};

// The quotes list for the filter it was made with.
using QuotesController = CrmListController<Quote, QuoteRepository, QuoteFilter>;

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider;
// Outlives the tab: coming back shows the same status and search.
extern const di::NotifierProvider<QuoteFilterNotifier> quoteFilterProvider;
extern const di::NotifierProvider<QuotesController> quotesControllerProvider;
