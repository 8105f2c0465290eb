#pragma once
// A material request that can still be ordered from a supplier (the purchase-order dialog's list).

#include "core/json/json.h"

#include <QString>
#include <optional>

struct OrderableMaterialRequest {
    QString name;                        // any JSON value as its text, untrimmed; "" when missing
    std::optional<QString> requestedOn;  // the server's date text, not parsed
    std::optional<QString> neededOn;     // the server's date text, not parsed
    double orderedPercent = 0;           // a number or numeric text, else 0
    bool operator==(const OrderableMaterialRequest&) const = default;

    static OrderableMaterialRequest fromJson(const Json& row);
};
