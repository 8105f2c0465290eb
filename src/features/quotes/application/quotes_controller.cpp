#include "features/quotes/application/quotes_controller.h"

#include "core/api/api_providers.h"

void QuoteFilterNotifier::setStatus(std::optional<QuoteStatus> status)
{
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

const di::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider(
    QStringLiteral("quoteRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<QuoteRepository>(ref.watch(frappeClientProvider)); });

const di::NotifierProvider<QuoteFilterNotifier> quoteFilterProvider(
    QStringLiteral("quoteFilterProvider"), [](di::Ref) { return std::make_shared<QuoteFilterNotifier>(); },
    [](QuoteFilterNotifier&, di::Ref) { return QuoteFilter{}; });

const di::NotifierProvider<QuotesController> quotesControllerProvider(
    QStringLiteral("quotesControllerProvider"),
    [](di::Ref ref) {
        return std::make_shared<QuotesController>(ref.watch(quoteFilterProvider), ref.watch(quoteRepositoryProvider));
    },
    PagedListController<Quote>::start);
