/*
 * Turns an order's warranty into ready texts, holding no state of its own. The section's content
 * and the claim dialog's entries are both built from the same items in the same order, but
 * separately: the content stays empty without a shipment date, while the entries do not look at
 * that date. Every text but the item's own name and code comes from the localizations passed in.
 */
#include "features/orders/presentation/order_warranty_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

namespace {

QString mediumDate(const QDateTime& date, const AppLocalizations& l10n)
{
    return formatting::date(date, QStringLiteral("yMMMd"), l10n.localeName());
}

OrderWarrantyTile tileOf(const OrderWarrantyItem& item, const AppLocalizations& l10n)
{
    OrderWarrantyTile tile;
    tile.title = item.title();
    // The end date alone picks the wording, not the number of days. 365 days with an end date
    // reads as the period text for 365, then the "until" text in brackets.
    if (item.until) {
        const QString period = l10n.format(QStringLiteral("orderWarrantyPeriodDays"),
                                           {{QStringLiteral("days"), QString::number(item.days)}});
        const QString end = l10n.format(QStringLiteral("orderWarrantyUntil"),
                                        {{QStringLiteral("date"), mediumDate(*item.until, l10n)}});
        tile.line = period + QStringLiteral(" (") + end + u')';
    } else {
        tile.line = l10n.text(QStringLiteral("orderWarrantyNone"));
    }
    tile.statusLabel = l10n.text(item.statusKey());
    tile.statusIntent = statusIntentName(item.statusIntent());
    return tile;
}

}  // namespace

OrderWarrantyContent OrderWarrantyContent::of(const OrderWarranty& warranty, const AppLocalizations& l10n)
{
    OrderWarrantyContent content;
    // The defaults are the not-shipped state, so items that came without a shipment date give no
    // tiles and no chip.
    if (!warranty.shippedOn)
        return content;
    content.shipped = true;
    content.activeChip = warranty.hasActiveWarranty();
    content.shippedOn = l10n.format(QStringLiteral("orderWarrantyShippedOn"),
                                    {{QStringLiteral("date"), mediumDate(*warranty.shippedOn, l10n)}});
    for (const OrderWarrantyItem& item : warranty.items)
        content.tiles.append(tileOf(item, l10n));
    return content;
}

QList<OrderWarrantyClaimEntry> orderWarrantyClaimEntries(const OrderWarranty& warranty)
{
    QList<OrderWarrantyClaimEntry> entries;
    for (const OrderWarrantyItem& item : warranty.items) {
        // The code in brackets tells apart items that share a name: "Pump" with code "P-1" reads
        // "Pump (P-1)". The bare code is sent whatever the label says.
        const QString label = item.itemName ? *item.itemName + QStringLiteral(" (") + item.itemCode + u')' : item.itemCode;
        entries.append({item.itemCode, label});
    }
    return entries;
}

QString orderWarrantySuccessText(const QString& claim, const AppLocalizations& l10n)
{
    return l10n.format(QStringLiteral("orderWarrantyClaimSuccessNotice"), {{QStringLiteral("claim"), claim}});
}
