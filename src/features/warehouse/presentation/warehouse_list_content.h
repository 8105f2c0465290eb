#pragma once
// What the warehouse tab shows, decided here so that tests reach it without QML: a stock item's
// card, the empty list's words, and the lines of an unfolded card.
//
//   const QVariantMap row = stockItemCardRow(item);                       // code, name, unit, path
//   const ListEmptyState empty = stockListEmptyState(search, l10n);
//   const StockBalanceLine line = StockBalanceLine::of(balance, unit, l10n);

#include "core/presentation/list_empty_state.h"
#include "features/warehouse/data/stock_balance.h"
#include "features/warehouse/domain/stock_item.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// A card's roles: code, name, unit ("" without a stock unit) and path (the item page's).
QVariantMap stockItemCardRow(const StockItem& item);

// "No items" with "Stock items appear here."; with a search (blanks too, as the notifier holds it)
// the no-matches text names it and "Clear filter" is offered.
ListEmptyState stockListEmptyState(const std::optional<QString>& search, const AppLocalizations& l10n);

// One warehouse of an unfolded card.
struct StockBalanceLine {
    QString warehouse;
    // On hand minus reserved, in the language's decimals, the stock unit after it when there is one.
    QString available;
    bool availableShort = false;  // 0 or below: drawn in the danger colour
    // "(Reserved 2)"; empty unless something is reserved.
    QString reserved;
    bool operator==(const StockBalanceLine&) const = default;

    static StockBalanceLine of(const StockBalance& balance, const std::optional<QString>& unit,
                               const AppLocalizations& l10n);
    // The line's roles: warehouse, available, availableShort, reserved.
    QVariantMap toRow() const;
};
