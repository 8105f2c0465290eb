#pragma once
// The answer to the purchase-order command: the created order's name, or why none was made.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct PurchaseOrderResult {
    std::optional<QString> purchaseOrder;
    std::optional<QString> message;
    bool operator==(const PurchaseOrderResult&) const = default;

    static PurchaseOrderResult fromJson(const Json& payload);
};
