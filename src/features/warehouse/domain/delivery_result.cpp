/*
 * Parses the delivery command's answer, reading a missing status as "unknown".
 */
#include "features/warehouse/domain/delivery_result.h"

#include "core/json/json.h"

DeliveryResult DeliveryResult::fromJson(const Json& payload)
{
    DeliveryResult out;
    out.status = json::text(payload, "status", json::stringOnly).value_or(QStringLiteral("unknown"));
    out.deliveryNote = json::text(payload, "delivery_note", json::stringOnly);
    out.message = json::text(payload, "message", json::stringOnly);
    const Json* adjusted = json::member(payload, "adjusted");
    // The type is checked before get<bool>(), so 1 or "true" reads as false.
    out.adjusted = adjusted && adjusted->is_boolean() && adjusted->get<bool>();
    return out;
}
