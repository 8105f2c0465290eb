#pragma once
// The answer to the receive command: the booked receipt, or a status saying why there is none.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct ReceiptResult {
    QString status = QStringLiteral("unknown");
    std::optional<QString> purchaseReceipt;
    std::optional<QString> message;
    bool operator==(const ReceiptResult&) const = default;

    static ReceiptResult fromJson(const Json& payload);
};
