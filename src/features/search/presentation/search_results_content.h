#pragma once
// What the results list of the search screen shows, row by row: for each section in the order
// orders, work orders, stock either its error card, or its label and one card per row, or nothing.

#include "features/search/application/global_search.h"

#include <QList>
#include <QString>

class AppLocalizations;

struct SearchResultRow {
    enum class Kind { Label, Order, WorkOrder, Stock, Error };
    Kind kind = Kind::Label;
    QString title;       // the label's or error card's text; a card's first line
    QString subtitle;    // a card's second line
    QString chipLabel;   // orders and work orders: the status label
    QString chipIntent;  // its tone's name
    QString trailing;    // at the end of the first line: stock's quantity on hand; "" for none
    QString subtitleTrailing;  // at the end of the second line: the amount, the quantities, the warehouse
    QString path;        // where a tap leads
    int spaceAfter = 0;  // 8 below a card, 12 more below a section's last card, 12 below an error card

    bool operator==(const SearchResultRow&) const = default;

    static QString kindName(Kind kind);
};

QList<SearchResultRow> searchResultRows(const GlobalSearchResults& results, const AppLocalizations& l10n);
