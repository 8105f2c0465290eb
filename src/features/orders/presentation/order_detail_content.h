#pragma once
// What the order page writes for an order, its work orders and its delivery notes, in the active
// language, so that a test reaches every rule without QML.
//
//   const OrderHeaderContent header = OrderHeaderContent::of(order, clock(), l10n);

#include "features/orders/domain/delivery_note.h"
#include "features/orders/domain/sales_order.h"
#include "features/production/domain/work_order.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

struct OrderHeaderContent {
    // The company's own production state when the order has one, else the status's label; the
    // tone is always the status's.
    QString statusLabel;
    QString statusIntent;
    // Only when something was paid; the remainder only while something is left to pay.
    std::optional<QString> paidChip;
    std::optional<QString> remainderChip;
    QString total;
    std::optional<QString> transactionDate;
    std::optional<QString> deliveryDate;
    bool deliveryLate = false;
    // Shown at 0 too.
    QString delivered;

    bool operator==(const OrderHeaderContent&) const = default;

    static OrderHeaderContent of(const SalesOrder& order, const QDateTime& now, const AppLocalizations& l10n);
};

// One work-order card: name, title, statusLabel, statusIntent, quantity ("<produced> / <ordered>"),
// plannedEnd ("" without a date), late, path.
QVariantMap orderJobRow(const WorkOrder& order, const QDateTime& now, const AppLocalizations& l10n);

// One delivery-note card: name, status ("" for none), date ("" for none), total ("" unless above 0),
// lines ("• <name>: <qty> <unit>", one text per line of the note).
QVariantMap orderDeliveryRow(const SalesOrderDelivery& delivery, const AppLocalizations& l10n);
