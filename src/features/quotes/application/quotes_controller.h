#pragma once
// The quotes tab's providers: the repository, the filter (status and search) and the paged list,
// which starts again from its first page whenever the filter changes.

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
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

class QuotesController : public PagedListController<Quote> {
public:
    QuotesController(QuoteFilter filter, std::shared_ptr<QuoteRepository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

protected:
    // The repository always reads twenty rows, the controller's page size.
    QCoro::Task<QList<Quote>> fetchPage(int offset, int limit) override;

private:
    QuoteFilter m_filter;
    std::shared_ptr<QuoteRepository> m_repository;
};

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider;
// Outlives the tab: coming back shows the same status and search.
extern const di::NotifierProvider<QuoteFilterNotifier> quoteFilterProvider;
extern const di::NotifierProvider<QuotesController> quotesControllerProvider;
