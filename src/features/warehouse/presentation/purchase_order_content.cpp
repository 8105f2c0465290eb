/*
 * Holds the dialog's display and input rules apart from its view model. Requests become localized
 * rows, the wanted name is resolved against the loaded list, the typed supplier is cleaned, and a
 * command's result becomes the notice to show.
 */
#include "features/warehouse/presentation/purchase_order_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

#include <QStringList>
#include <cmath>

MaterialRequestRow MaterialRequestRow::of(const OrderableMaterialRequest& request, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    const auto day = [&language](const QString& text) { return formatting::serverDate(text, language); };
    MaterialRequestRow out;
    out.name = request.name;
    // With a needed-by date the title shows that date; the name stays visible because the subtitle
    // always begins with it.
    out.title = request.neededOn
                    ? l10n.format(QStringLiteral("purchaseOrderNeededBy"), {{QStringLiteral("date"), day(*request.neededOn)}})
                    : request.name;
    QStringList parts{request.name};
    if (request.requestedOn)
        parts.append(day(*request.requestedOn));
    // Nothing ordered yet adds no part; 33.6 is rounded and shown as "34%".
    if (request.orderedPercent > 0)
        parts.append(QString::number(std::llround(request.orderedPercent)) + QLatin1Char('%'));
    out.subtitle = parts.join(QStringLiteral(" \u2022 "));
    return out;
}

QVariantMap MaterialRequestRow::toRow() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}};
}

// With A and B loaded, wanting B gives B, while wanting C or nothing gives A. The result is
// therefore never a name outside the list.
QString requestToOrder(const QList<OrderableMaterialRequest>& loaded, const std::optional<QString>& wanted)
{
    if (loaded.isEmpty())
        return {};
    if (wanted && !wanted->isEmpty()) {
        for (const OrderableMaterialRequest& request : loaded)
            if (request.name == *wanted)
                return request.name;
    }
    return loaded.first().name;
}

// Blank input becomes nullopt, so the repository leaves the supplier out of the command.
std::optional<QString> supplierToSend(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The order's name alone decides: when present, any message is ignored; otherwise the server's
// message is preferred to the general refusal text.
PurchaseOrderOutcome PurchaseOrderOutcome::of(const PurchaseOrderResult& result, const AppLocalizations& l10n)
{
    if (result.purchaseOrder)
        return {l10n.format(QStringLiteral("purchaseOrderCreated"), {{QStringLiteral("name"), *result.purchaseOrder}}),
                true};
    return {result.message.value_or(l10n.text(QStringLiteral("purchaseOrderRefused"))), false};
}

// Carries true like a created order, although the command is still waiting in the outbox.
PurchaseOrderOutcome PurchaseOrderOutcome::queued(const AppLocalizations& l10n)
{
    return {l10n.text(QStringLiteral("outboxWaitingNote")), true};
}
