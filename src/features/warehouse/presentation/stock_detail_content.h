#pragma once
// What the item page and the receive-delivery dialog show, decided here so that tests reach it
// without QML: the page's texts and tones, one row per open purchase order, and what the dialog does
// with the answer to its command.
//
//   const StockDetailContent page = StockDetailContent::of(detail, l10n);
//   const ReceiptOutcome outcome = ReceiptOutcome::of(result, l10n);  // close, notice, refresh

#include "features/warehouse/application/stock_item_detail.h"
#include "features/warehouse/domain/receipt_result.h"
#include "features/warehouse/domain/receivable_purchase_order.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// One warehouse row of the item page.
struct StockBalanceCard {
    QString warehouse;
    bool isShort = false;  // projected below zero: the deficit chip and the danger tone
    QString actual;        // each quantity followed by the stock unit when the item has one
    QString reserved;
    QString projected;
    bool operator==(const StockBalanceCard&) const = default;

    // The card's roles: warehouse, isShort, actual, reserved, projected.
    QVariantMap toRow() const;
};

struct StockDetailContent {
    QString name;
    QString code;
    std::optional<QString> unit;  // none: no chip, and no unit after the card quantities
    bool hasDeficit = false;
    // The header's totals carry no unit.
    QString totalActual;
    QString totalReserved;
    QString totalProjected;
    QString projectedTone;  // "success" at 0 or more, "danger" below
    QList<StockBalanceCard> cards;  // the server's order, rows of zeros too
    bool operator==(const StockDetailContent&) const = default;

    static StockDetailContent of(const StockItemDetail& detail, const AppLocalizations& l10n);
};

// One row of the receive dialog's list of open purchase orders.
struct ReceivableOrderRow {
    QString name;      // the value the row selects
    QString title;     // the supplier, else the order's name
    QString subtitle;  // the name, "Expected: <date>" and the received percentage, joined by " • "
    QString amount;    // the total with " ₸"; empty when the total is not above 0
    bool operator==(const ReceivableOrderRow&) const = default;

    static ReceivableOrderRow of(const ReceivablePurchaseOrder& order, const AppLocalizations& l10n);
    // The row's roles: name, title, subtitle, amount.
    QVariantMap toRow() const;
};

// What the receive dialog does with an answer: it closes with the notice, and reads the item again
// only when stock may have changed (a booked receipt, nothing outstanding, or a queued command).
struct ReceiptOutcome {
    QString notice;
    bool refresh = false;
    bool operator==(const ReceiptOutcome&) const = default;

    static ReceiptOutcome of(const ReceiptResult& result, const AppLocalizations& l10n);
    // The command waits in the outbox.
    static ReceiptOutcome queued(const AppLocalizations& l10n);
};
