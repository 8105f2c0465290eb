#pragma once
// What the quotes tab shows, decided here so that tests reach it without QML: a card's row at one
// moment and the empty list's wording for the filter.
//
//   const QVariantMap row = quoteRow(quote, clock(), l10n);

#include "features/quotes/domain/quote.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class AppLocalizations;

// One quote card as roles: name, title (customer, else party, else the document name), subtitle
// (the document name), chipLabel and chipIntent (the "Expired" mark or the status), meta ({icon,
// text}: the total in the quote's currency, then the validity label and date).
QVariantMap quoteRow(const Quote& quote, const QDateTime& now, const AppLocalizations& l10n);

struct QuotesEmptyContent {
    QString title;
    QString message;
    bool canClearFilter = false;  // a status or a search is set

    static QuotesEmptyContent of(const QuoteFilter& filter, const AppLocalizations& l10n);
    bool operator==(const QuotesEmptyContent&) const = default;
};
