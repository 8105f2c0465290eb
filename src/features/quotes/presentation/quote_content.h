#pragma once
// What the quotes tab shows, decided here so that tests reach it without QML: a card's row at one
// moment and the empty list's wording for the filter.
//
//   const QVariantMap row = quoteRow(quote, clock(), l10n);

#include "core/presentation/list_empty_state.h"
#include "features/quotes/domain/quote.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

class AppLocalizations;

// One quote card as roles: name, title (customer, else party, else the document name), subtitle
// (the document name), chipLabel and chipIntent (the "Expired" mark or the status), meta ({icon,
// text}: the total in the quote's currency, then the validity label and date).
QVariantMap quoteRow(const Quote& quote, const QDateTime& now, const AppLocalizations& l10n);

// The empty quotes list: the message by search, then status; "Clear filter" while either is set.
ListEmptyState quotesEmptyState(const QuoteFilter& filter, const AppLocalizations& l10n);
