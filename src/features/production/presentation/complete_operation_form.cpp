/*
 * Turns quantities into text and back for the completion dialog, and the server's answer into a
 * notice with a reload flag. readQuantity decides both the error and the hint, so a text that is
 * refused gets no hint either. Nothing is kept between calls; the wording comes from the
 * localizations passed in.
 */
#include "features/production/presentation/complete_operation_form.h"

#include "core/json/json.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace completeOperation {

QString initialQuantity(double orderQty, double completedQty)
{
    // Order 10 with 4 completed proposes 6; with 12 completed the difference is clamped to 0, so
    // the whole 10 is proposed.
    double qty = std::max(0.0, orderQty - completedQty);
    if (qty == 0)
        qty = orderQty;
    // Has to follow the fallback above, which can bring in an order quantity that is NaN or
    // infinite; the integer cast below needs a finite value.
    if (!std::isfinite(qty))
        qty = 0;
    // Shortest round-trip form: 6 for 6.0, 2.5 for 2.5, never an exponent for a quantity of a shop.
    if (qty == std::trunc(qty) && std::abs(qty) < 1e15)
        return QString::number(qint64(qty));
    return QString::number(qty, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> readQuantity(const QString& text) { return json::parsePlainDecimal(text, false); }

QString quantityError(const QString& text, const AppLocalizations& l10n)
{
    return readQuantity(text) ? QString() : l10n.text(QStringLiteral("completeOperationInvalidNumber"));
}

QString pieceRateHint(const QString& text, const AppLocalizations& l10n)
{
    const double qty = readQuantity(text).value_or(0);
    // A text that is no number was read as 0, so it leaves here too.
    if (!(qty > 0))
        return {};
    // 2.5 units give 375; 0.25 give 37.5, shown as 38.
    const double amount = std::round(qty * kPieceRate);
    return l10n.format(QStringLiteral("completeOperationPieceRate"),
                       {{QStringLiteral("amount"), QString::number(amount, 'f', 0)}});
}

Outcome Outcome::of(const CompleteOperationResult& result, const QString& label, const AppLocalizations& l10n)
{
    if (result.status == QLatin1String("completed") || result.status == QLatin1String("ok"))
        return {l10n.format(QStringLiteral("completeOperationDone"), {{QStringLiteral("label"), label}}), true};
    if (result.alreadyComplete())
        return {l10n.text(QStringLiteral("completeOperationAlreadyDone")), true};
    const QString message = result.message.value_or(QString()).trimmed();
    return {message.isEmpty() ? l10n.text(QStringLiteral("completeOperationRefused")) : message, false};
}

Outcome Outcome::queued(const AppLocalizations& l10n)
{
    return {l10n.text(QStringLiteral("outboxWaitingNote")), true};
}

}  // namespace completeOperation
