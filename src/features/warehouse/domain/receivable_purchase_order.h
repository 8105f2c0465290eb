#pragma once
// A purchase order whose goods can still be received (the receive dialog's list).

#include "core/json/json.h"

#include <QString>
#include <optional>

struct ReceivablePurchaseOrder {
    QString name;  // any JSON value as its text, untrimmed; "" when missing
    std::optional<QString> supplier;
    std::optional<QString> expectedOn;  // the server's date text, not parsed
    double receivedPercent = 0;         // a number or numeric text, else 0
    double total = 0;                   // in tenge; a number or numeric text, else 0
    bool operator==(const ReceivablePurchaseOrder&) const = default;

    static ReceivablePurchaseOrder fromJson(const Json& row);
};
