/*
 * Joins the quotes list to its filter and repository. A setter puts a new filter into the
 * notifier, and quotesControllerProvider, which watches it, makes a new controller around that
 * filter.
 */
#include "features/quotes/application/quotes_controller.h"

#include "core/api/api_providers.h"

void QuoteFilterNotifier::setStatus(std::optional<QuoteStatus> status)
{
    // The state is replaced whole through setState, which is why a copy is edited.
    QuoteFilter next = state();
    next.status = status;
    setState(std::move(next));
}

void QuoteFilterNotifier::setSearch(std::optional<QString> search)
{
    QuoteFilter next = state();
    next.search = std::move(search);
    setState(std::move(next));
}

constinit const di::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider(
    u"quoteRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<QuoteRepository>(ref.watch(frappeClientProvider)); });

constinit const di::NotifierProvider<QuoteFilterNotifier> quoteFilterProvider(
    u"quoteFilterProvider", [](di::Ref) { return std::make_shared<QuoteFilterNotifier>(); },
    [](QuoteFilterNotifier&, di::Ref) { return QuoteFilter{}; });

constinit const di::NotifierProvider<QuotesController> quotesControllerProvider(
    u"quotesControllerProvider",
    [](di::Ref ref) {
        // The repository is watched too, so a session change replaces the list as well.
        return std::make_shared<QuotesController>(ref.watch(quoteFilterProvider), ref.watch(quoteRepositoryProvider));
    },
    PagedListController<Quote>::start);
