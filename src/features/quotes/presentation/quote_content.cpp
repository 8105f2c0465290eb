/*
 * Prepares what the quotes tab draws, as plain values: the role map of a card and the wording of
 * an empty list. The time and the localizations come in as arguments, so the result depends on
 * nothing read from a clock here.
 */
#include "features/quotes/presentation/quote_content.h"

#include "core/design/icons.h"
#include "core/format/formatting.h"
#include "features/quotes/presentation/quote_marks.h"
#include "l10n/app_localizations.h"

#include <QVariantList>

QVariantMap quoteRow(const Quote& quote, const QDateTime& now, const AppLocalizations& l10n)
{
    // The chip and the validity label come from one set of marks, so a card cannot mix two
    // moments.
    const QuoteMarks marks = QuoteMarks::at(quote, now);
    QVariantList meta;
    // Only an absent total is left out; a total of 0 still gets its entry.
    if (quote.grandTotal)
        meta.append(QVariantMap{
            {QStringLiteral("icon"), int(Icons::RequestQuote)},
            {QStringLiteral("text"), formatting::moneyInCurrency(*quote.grandTotal, quote.currency, l10n.localeName())}});
    if (const auto validity = marks.validityText(quote, l10n))
        meta.append(QVariantMap{{QStringLiteral("icon"), int(Icons::Schedule)}, {QStringLiteral("text"), *validity}});
    return QVariantMap{{QStringLiteral("name"), quote.name},
                       {QStringLiteral("title"), quote.title()},
                       {QStringLiteral("subtitle"), quote.name},
                       {QStringLiteral("chipLabel"), l10n.text(marks.chipKey)},
                       {QStringLiteral("chipIntent"), statusIntentName(marks.chipIntent)},
                       {QStringLiteral("meta"), meta}};
}

ListEmptyState quotesEmptyState(const QuoteFilter& filter, const AppLocalizations& l10n)
{
    ListEmptyState out;
    out.title = l10n.text(QStringLiteral("quotesEmptyTitle"));
    // With both a status and a search set, the search decides, and its message repeats the text
    // that was looked for.
    if (filter.search)
        out.message = l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *filter.search}});
    else if (filter.status)
        out.message = l10n.text(QStringLiteral("quotesFilterEmpty"));
    else
        out.message = l10n.text(QStringLiteral("quotesEmptyMessage"));
    out.canClearFilter = filter.status || filter.search;
    return out;
}
