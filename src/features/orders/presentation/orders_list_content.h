#pragma once
// What the orders list shows, decided here so that tests reach it without QML: one card at a
// moment, the status sheet's options and the empty list's wording for the filter.
//
//   const QVariantMap row = salesOrderCardRow(order, clock(), l10n);

#include "core/presentation/list_empty_state.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/domain/sales_order.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

class AppLocalizations;

// One order card as roles:
// - name; title (the customer, else the order's name) and subtitle (the name under a customer, else
//   ""); statusLabel and statusIntent (the status's label and tone);
// - total (whole tenge); delivered (the delivered share rounded, halves up; "" at 0 and below) and
//   deliveredInFull (100 or more: the success colour, else muted);
// - transactionDate and deliveryDate ("MMMd" in their texts, "" without a date) and deliveryLate
//   (past the delivery date and still open);
// - path (the order's page).
QVariantMap salesOrderCardRow(const SalesOrder& order, const QDateTime& now, const AppLocalizations& l10n);

// The status sheet's rows: {value: the status's index, label}, the eight statuses in order.
QVariantList ordersStatusOptions(const AppLocalizations& l10n);

// The empty list: always "No sales orders yet"; the message is the search's (it wins over a
// status), else the status's, else the plain one. "Clear filter" only while either is set.
ListEmptyState ordersEmptyState(const OrdersFilter& filter, const AppLocalizations& l10n);
