/*
 * Prepares the warehouse tab's item cards, the words of its empty list and the balance lines of an
 * unfolded card. Quantities in a line are rounded before they are compared as well as before they
 * are formatted, so that the text and the flags agree.
 */
#include "features/warehouse/presentation/warehouse_list_content.h"

#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace {

// Quantities are shown to three decimals: a difference such as 0.3 - 0.1 - 0.2 is shown, and
// judged, as the 0 it is, never as "-0".
double thousandths(double value)
{
    const double rounded = std::round(value * 1000) / 1000;
    // A value of -0.0004 rounds to negative zero, which compares equal to 0 and is returned as
    // plain 0.0; 1.2346 comes back as 1.235.
    return rounded == 0 ? 0.0 : rounded;
}

}  // namespace

QVariantMap stockItemCardRow(const StockItem& item)
{
    // These keys must match the roles WarehouseViewModel passes to its list; a missing unit
    // becomes an empty string.
    return {{QStringLiteral("code"), item.itemCode},
            {QStringLiteral("name"), item.itemName},
            {QStringLiteral("unit"), item.stockUom.value_or(QString())},
            {QStringLiteral("path"), Routes::stockItem(item.itemCode)}};
}

ListEmptyState stockListEmptyState(const std::optional<QString>& search, const AppLocalizations& l10n)
{
    ListEmptyState out;
    out.title = l10n.text(QStringLiteral("stockListEmptyTitle"));
    if (search) {
        // The lists' shared words: the search between quotes, as every other list writes it.
        out.message = l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *search}});
        out.canClearFilter = true;
    } else {
        out.message = l10n.text(QStringLiteral("stockListEmptyMessage"));
    }
    return out;
}

StockBalanceLine StockBalanceLine::of(const StockBalance& balance, const std::optional<QString>& unit,
                                      const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    const double available = thousandths(balance.actualQty - balance.reservedQty);
    StockBalanceLine out;
    out.warehouse = balance.warehouse;
    out.available = unit ? formatting::quantity(available, *unit, language) : formatting::number(available, language, 3);
    // Judged on the rounded value: 5 on hand with 2 reserved leaves 3 and is not short, while a
    // remainder of 0.0004 is shown as 0 and counts as short.
    out.availableShort = available <= 0;
    const double reserved = thousandths(balance.reservedQty);
    // A reservation that rounds to 0 adds no text, so "(Reserved 0)" does not appear.
    if (reserved > 0)
        out.reserved = QLatin1Char('(') + l10n.text(QStringLiteral("stockListReserved")) + QLatin1Char(' ')
                       + formatting::number(reserved, language, 3) + QLatin1Char(')');
    return out;
}

QVariantMap StockBalanceLine::toRow() const
{
    return {{QStringLiteral("warehouse"), warehouse},
            {QStringLiteral("available"), available},
            {QStringLiteral("availableShort"), availableShort},
            {QStringLiteral("reserved"), reserved}};
}
