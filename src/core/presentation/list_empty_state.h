#pragma once
// What an empty list says, decided by the list's content rules and shown by the kit's `ListTab`:
//
//   ListEmptyState quotesEmptyState(const QuoteFilter& filter, const AppLocalizations& l10n);
//   showEmpty(quotesEmptyState(m_filter, *m_l10n));   // in a ListViewModel

#include <QString>

// An empty title leaves the kit's own title; "Clear filter" is offered only while a search, a
// status or a chip narrows the list.
struct ListEmptyState {
    QString title;
    QString message;
    bool canClearFilter = false;

    bool operator==(const ListEmptyState&) const = default;
};
