#pragma once
// The label of a sales-order status in the active language, as the orders list, the order screens
// and the global search show it.

#include "features/orders/domain/sales_order.h"

class AppLocalizations;

QString salesOrderStatusLabel(SalesOrderStatus status, const AppLocalizations& l10n);
// The catalogue key of a status's label ("salesOrderStatusOnHold", ...), for QML that looks it up.
QString salesOrderStatusLabelKey(SalesOrderStatus status);
