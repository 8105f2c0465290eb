#pragma once
// The answer to the delivery command: the created delivery note, whether it covers only the stock
// available, or a status saying why there is none.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct DeliveryResult {
    QString status = QStringLiteral("unknown");
    std::optional<QString> deliveryNote;
    std::optional<QString> message;
    bool adjusted = false;  // only the JSON value true counts
    bool operator==(const DeliveryResult&) const = default;

    static DeliveryResult fromJson(const Json& payload);
};
