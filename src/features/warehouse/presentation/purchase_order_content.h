#pragma once
// What the purchase-order dialog shows and does, decided here so that tests reach it without QML:
// one row per material request, which request the dialog would order, the supplier it sends, and
// what it does with the answer to its command.
//
//   const QString request = requestToOrder(loadedRequests, chosenOrInitial);  // "" disables the submit
//   const PurchaseOrderOutcome outcome = PurchaseOrderOutcome::of(result, l10n);  // notice, refresh

#include "features/warehouse/domain/orderable_material_request.h"
#include "features/warehouse/domain/purchase_order_result.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// One row of the dialog's list of material requests.
struct MaterialRequestRow {
    QString name;      // the value the row selects
    QString title;     // "Needed by: <date>", else the request's name
    QString subtitle;  // the name, the requested-on date and the ordered percentage, joined by " • "
    bool operator==(const MaterialRequestRow&) const = default;

    static MaterialRequestRow of(const OrderableMaterialRequest& request, const AppLocalizations& l10n);
    // The row's roles: name, title, subtitle.
    QVariantMap toRow() const;
};

// The request the dialog orders: `wanted` (the user's choice, or the caller's initial request) when a
// loaded row carries that name, else the first row's name; "" while nothing is loaded. Only a listed
// request's name is ever sent, so a caller cannot slip anything else (an item code, say) into the
// command.
QString requestToOrder(const QList<OrderableMaterialRequest>& loaded, const std::optional<QString>& wanted);

// The supplier as typed, trimmed; none when only blanks were typed (the command then names none).
std::optional<QString> supplierToSend(const QString& typed);

// What the dialog does with an answer: it closes with the notice, and the page reads its item again
// only when an order was made or the command waits in the outbox.
struct PurchaseOrderOutcome {
    QString notice;
    bool refresh = false;
    bool operator==(const PurchaseOrderOutcome&) const = default;

    static PurchaseOrderOutcome of(const PurchaseOrderResult& result, const AppLocalizations& l10n);
    // The command waits in the outbox.
    static PurchaseOrderOutcome queued(const AppLocalizations& l10n);
};
