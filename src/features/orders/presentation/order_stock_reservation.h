#pragma once
// The stock reservation card's chip: the materials count as handed to the shop once the order
// waits for its delivery, and as reserved before. Decided by the order's status alone; the texts
// are the warehouse's Russian in every language.
//
//   const StockReservationChip chip = stockReservationChip(order.status, l10n);

#include "features/orders/domain/sales_order.h"

#include <QString>

class AppLocalizations;

struct StockReservationChip {
    QString label;
    QString intent;  // "success" or "info"
    bool operator==(const StockReservationChip&) const = default;
};

StockReservationChip stockReservationChip(SalesOrderStatus status, const AppLocalizations& l10n);
