/*
 * Chooses the chip by status: the two statuses that wait for delivery read as written off with
 * "success", anything else as reserved with "info".
 */
#include "features/orders/presentation/order_stock_reservation.h"

#include "l10n/app_localizations.h"

StockReservationChip stockReservationChip(SalesOrderStatus status, const AppLocalizations& l10n)
{
    if (status == SalesOrderStatus::toDeliverAndBill || status == SalesOrderStatus::toDeliver)
        return {l10n.text(QStringLiteral("ordersStockWrittenOff")), QStringLiteral("success")};
    return {l10n.text(QStringLiteral("ordersStockReserved")), QStringLiteral("info")};
}
