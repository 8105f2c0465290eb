/*
 * Maps a sales-order status to its catalogue key in one switch; the label function looks that same
 * key up in the localizations it is handed, so callers from C++ and from QML share one mapping.
 */
#include "features/orders/presentation/sales_order_status_label.h"

#include "l10n/app_localizations.h"

QString salesOrderStatusLabelKey(SalesOrderStatus status)
{
    switch (SalesOrderStatus::Value(status)) {
    case SalesOrderStatus::draft: return QStringLiteral("salesOrderStatusDraft");
    case SalesOrderStatus::toDeliverAndBill: return QStringLiteral("salesOrderStatusToDeliverAndBill");
    case SalesOrderStatus::toBill: return QStringLiteral("salesOrderStatusToBill");
    case SalesOrderStatus::toDeliver: return QStringLiteral("salesOrderStatusToDeliver");
    case SalesOrderStatus::completed: return QStringLiteral("salesOrderStatusCompleted");
    case SalesOrderStatus::cancelled: return QStringLiteral("salesOrderStatusCancelled");
    case SalesOrderStatus::closed: return QStringLiteral("salesOrderStatusClosed");
    case SalesOrderStatus::onHold: return QStringLiteral("salesOrderStatusOnHold");
    }
    // Reached only by a value outside the eight cases, which then reads as a draft. The switch has
    // no default, so a compiler that warns about unhandled enumerators can point at a newly added
    // status.
    return QStringLiteral("salesOrderStatusDraft");
}

QString salesOrderStatusLabel(SalesOrderStatus status, const AppLocalizations& l10n)
{
    return l10n.text(salesOrderStatusLabelKey(status));
}
