/*
 * Turns the answer to a start or delivery command into the notice, reload flag and optional dialog
 * that the button reports. `ofStart` and `ofDelivery` test their cases in order and return at the
 * first match, so moving a check can change the outcome. A status that matches no case falls
 * through to the server's message, or to the raw status text. Nothing is kept between calls.
 */
#include "features/orders/presentation/order_command_outcome.h"

#include "core/format/formatting.h"
#include "features/orders/application/order_commands.h"
#include "l10n/app_localizations.h"

namespace {

// Takes a plain `const char*` so that callers can pick between two keys with `?:`, which
// QStringLiteral does not accept.
QString named(const AppLocalizations& l10n, const char* key, const QString& name)
{
    return l10n.format(QString::fromLatin1(key), {{QStringLiteral("name"), name}});
}

}  // namespace

QString shortageLine(const BlockingMaterial& material, const QString& language)
{
    QString line = QStringLiteral("• ") + material.itemCode + QStringLiteral(": ")
                   + formatting::number(material.physicalShortageQty, language, 3);
    if (material.uom)
        line += QLatin1Char(' ') + *material.uom;
    return line;
}

OrderCommandOutcome OrderCommandOutcome::ofStart(const StartProductionResult& result, const QString& order,
                                                 const AppLocalizations& l10n)
{
    const QString& status = result.status;
    // Tested before the status, so an answer that changed the order is a success with a reload
    // whatever its status says; `toppedUp` only picks the words.
    if (startChangedOrder(result))
        return {named(l10n, result.toppedUp ? "ordersTopUpSuccess" : "ordersStartSuccess", order), true, {}};
    if (status == QLatin1String("blocked")) {
        // The server's message replaces the default explanation. The lines start empty, and an
        // answer without blocking materials leaves a dialog of title and message alone.
        OrderCommandDialog dialog{l10n.text(QStringLiteral("ordersShortageTitle")),
                                  result.message.value_or(l10n.text(QStringLiteral("ordersShortageMessage"))),
                                  {}};
        for (const BlockingMaterial& material : result.blockingMaterials)
            dialog.lines.append(shortageLine(material, l10n.localeName()));
        return {named(l10n, "ordersBlockedSummary", order), false, dialog};
    }
    if (status == QLatin1String("already_started"))
        return {named(l10n, "ordersAlreadyStarted", order), false, {}};
    if (status == QLatin1String("nothing_to_start"))
        return {named(l10n, "ordersNothingToStart", order), false, {}};
    return {result.message.value_or(status), false, {}};
}

OrderCommandOutcome OrderCommandOutcome::startQueued(const AppLocalizations& l10n)
{
    return {l10n.text(QStringLiteral("ordersCommandQueued")), false, {}};
}

OrderCommandOutcome OrderCommandOutcome::ofDelivery(const DeliveryResult& result, const AppLocalizations& l10n)
{
    // A delivery note in the answer counts as created, whatever the status says.
    if (result.deliveryNote)
        return {named(l10n, result.adjusted ? "orderDeliveryAdjustedSuccess" : "orderDeliverySuccess",
                      *result.deliveryNote),
                true, {}};
    const QString& status = result.status;
    // Reloads although this press created nothing: the order is already delivered on the server,
    // which the screen may not show yet.
    if (status == QLatin1String("already_delivered"))
        return {result.message.value_or(l10n.text(QStringLiteral("ordersAlreadyDelivered"))), true, {}};
    if (status == QLatin1String("nothing_shippable") || status == QLatin1String("blocked")) {
        // With a message, notice and dialog carry the same text; without one, the notice gets the
        // default and the dialog stays unset.
        OrderCommandOutcome outcome{result.message.value_or(l10n.text(QStringLiteral("ordersNothingToDeliver"))),
                                    false, {}};
        // Only the server's own reason is worth a dialog; the default says no more than the notice.
        if (result.message)
            outcome.dialog = OrderCommandDialog{l10n.text(QStringLiteral("ordersDeliveryRefusedTitle")),
                                                *result.message, {}};
        return outcome;
    }
    return {result.message.value_or(status), false, {}};
}

OrderCommandOutcome OrderCommandOutcome::deliveryQueued(const AppLocalizations& l10n)
{
    return {l10n.text(QStringLiteral("ordersCommandQueued")), true, {}};
}
