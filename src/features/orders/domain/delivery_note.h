#pragma once
// The delivery notes of one sales order, as the order screens list them.

#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One line of a delivery note. Texts are taken as sent.
struct SalesOrderDeliveryItem {
    std::optional<QString> itemCode;
    std::optional<QString> itemName;
    double qty = 0;  // a number or a numeric text, else 0
    std::optional<QString> uom;
    bool operator==(const SalesOrderDeliveryItem&) const = default;

    // The texts must be texts when present: anything else throws TypeFailure.
    static SalesOrderDeliveryItem fromJson(const Json& row);
};

size_t qHash(const SalesOrderDeliveryItem& item, size_t seed = 0);

struct SalesOrderDelivery {
    QString name;  // as sent, not trimmed; "" when missing
    std::optional<QDateTime> postingDate;
    std::optional<QString> status;  // as sent
    double grandTotal = 0;
    QList<SalesOrderDeliveryItem> items;  // the elements that are objects, in order

    // Two deliveries are the same note when their names are.
    bool operator==(const SalesOrderDelivery& other) const { return name == other.name; }

    // "name" and "status" must be texts and "items" a list when present: anything else throws
    // TypeFailure.
    static SalesOrderDelivery fromJson(const Json& row);
};
