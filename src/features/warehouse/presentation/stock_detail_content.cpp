/*
 * Turns stock details, open purchase orders and receipt answers into finished texts and flags for
 * the item page and the receive dialog. The functions called of() do the formatting in the
 * language of the given localizations, and toRow() then only copies the fields into role maps.
 * Nothing is kept between calls, so a change of language means building the content again.
 */
#include "features/warehouse/presentation/stock_detail_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace {

QString decimal(double value, const QString& language) { return formatting::number(value, language, 3); }

// Only the absence of a unit is tested here: a unit that is present but empty still goes through
// formatting::quantity.
QString withUnit(double value, const std::optional<QString>& unit, const QString& language)
{
    return unit ? formatting::quantity(value, *unit, language) : decimal(value, language);
}

}  // namespace

QVariantMap StockBalanceCard::toRow() const
{
    // These keys must match the role names StockDetailViewModel gives its row model.
    return {{QStringLiteral("warehouse"), warehouse},
            {QStringLiteral("isShort"), isShort},
            {QStringLiteral("actual"), actual},
            {QStringLiteral("reserved"), reserved},
            {QStringLiteral("projected"), projected}};
}

StockDetailContent StockDetailContent::of(const StockItemDetail& detail, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    StockDetailContent out;
    out.name = detail.itemName;
    out.code = detail.itemCode;
    out.unit = detail.stockUom;
    out.hasDeficit = detail.hasDeficit();
    out.totalActual = decimal(detail.totalActualQty(), language);
    out.totalReserved = decimal(detail.totalReservedQty(), language);
    const double projected = detail.totalProjectedQty();
    out.totalProjected = decimal(projected, language);
    // The tone follows the total alone, while isShort below judges one warehouse's own quantity; a
    // projected quantity of exactly 0 counts as good in both.
    out.projectedTone = projected >= 0 ? QStringLiteral("success") : QStringLiteral("danger");
    for (const StockPosition& p : detail.positions) {
        out.cards.append({.warehouse = p.warehouse,
                          .isShort = p.projectedQty < 0,
                          .actual = withUnit(p.actualQty, detail.stockUom, language),
                          .reserved = withUnit(p.reservedQty, detail.stockUom, language),
                          .projected = withUnit(p.projectedQty, detail.stockUom, language)});
    }
    return out;
}

ReceivableOrderRow ReceivableOrderRow::of(const ReceivablePurchaseOrder& order, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    ReceivableOrderRow out;
    out.name = order.name;
    // A supplier that is present but empty is treated like a missing one, so the row never has a
    // blank title for a named order.
    out.title = order.supplier && !order.supplier->isEmpty() ? *order.supplier : order.name;
    QStringList parts{order.name};
    if (order.expectedOn)
        parts.append(l10n.format(QStringLiteral("receiveDeliveryExpected"),
                                 {{QStringLiteral("date"), formatting::serverDate(*order.expectedOn, language)}}));
    // Rounded to a whole percentage: 66.6 gives "67%". An order PO-3 without an expected date and
    // 40 percent received reads "PO-3 • 40%".
    if (order.receivedPercent > 0)
        parts.append(QString::number(std::llround(order.receivedPercent)) + QLatin1Char('%'));
    out.subtitle = parts.join(QStringLiteral(" \u2022 "));
    if (order.total > 0)
        out.amount = formatting::number(order.total, language) + QStringLiteral(" \u20B8");
    return out;
}

QVariantMap ReceivableOrderRow::toRow() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("amount"), amount}};
}

ReceiptOutcome ReceiptOutcome::of(const ReceiptResult& result, const AppLocalizations& l10n)
{
    // The receipt's name decides before the status is looked at: an answer that carries one counts
    // as booked whatever its status says.
    if (result.purchaseReceipt)
        return {l10n.format(QStringLiteral("receiveDeliveryBooked"), {{QStringLiteral("name"), *result.purchaseReceipt}}),
                true};
    // Not a failure: the dialog closes and the item is read again. The answer's own message wins
    // over the local text.
    if (result.status == QLatin1String("nothing_outstanding"))
        return {result.message.value_or(l10n.text(QStringLiteral("receiveDeliveryNothingOutstanding"))), true};
    return {result.message.value_or(l10n.text(QStringLiteral("receiveDeliveryRefused"))), false};
}

ReceiptOutcome ReceiptOutcome::queued(const AppLocalizations& l10n)
{
    return {l10n.text(QStringLiteral("outboxWaitingNote")), true};
}
