#pragma once
// What the start-production and create-delivery buttons say about an answer, in the language of
// the press: the notice, whether the owner reads the order again, and the dialog that explains a
// refusal. Decided here so that a test reaches every outcome without QML.
//
//   const OrderCommandOutcome outcome = OrderCommandOutcome::ofStart(result, "SO-2026-00031", l10n);
//   show(outcome.notice); if (outcome.dialog) open(*outcome.dialog); if (outcome.reload) reload();

#include "features/production/domain/start_production_result.h"
#include "features/warehouse/domain/delivery_result.h"

#include <QString>
#include <QStringList>
#include <optional>

class AppLocalizations;

// An alert with one "Close" action.
struct OrderCommandDialog {
    QString title;
    QString message;
    QStringList lines;  // one per short material: "• <code>: <qty> <unit>"
    bool operator==(const OrderCommandDialog&) const = default;
};

struct OrderCommandOutcome {
    QString notice;
    // The server's data for the order changed (or will, for a queued delivery): the owner reads it again.
    bool reload = false;
    std::optional<OrderCommandDialog> dialog;
    bool operator==(const OrderCommandOutcome&) const = default;

    // `order` is the sales order's name, which the start notices carry.
    static OrderCommandOutcome ofStart(const StartProductionResult& result, const QString& order,
                                       const AppLocalizations& l10n);
    // A waiting start changes nothing on screen until it is sent.
    static OrderCommandOutcome startQueued(const AppLocalizations& l10n);

    static OrderCommandOutcome ofDelivery(const DeliveryResult& result, const AppLocalizations& l10n);
    // A waiting delivery reloads the deliveries block, which stays empty until the command is sent.
    static OrderCommandOutcome deliveryQueued(const AppLocalizations& l10n);
};

// "• <code>: <qty>" and, with a unit, " <unit>"; the quantity in the language's decimal form.
QString shortageLine(const BlockingMaterial& material, const QString& language);
