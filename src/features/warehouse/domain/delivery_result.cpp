#include "features/warehouse/domain/delivery_result.h"

#include "features/warehouse/domain/warehouse_json.h"

DeliveryResult DeliveryResult::fromJson(const Json& payload)
{
    DeliveryResult out;
    out.status = warehouse_json::text(payload, "status").value_or(QStringLiteral("unknown"));
    out.deliveryNote = warehouse_json::text(payload, "delivery_note");
    out.message = warehouse_json::text(payload, "message");
    const Json* adjusted = json::member(payload, "adjusted");
    out.adjusted = adjusted && adjusted->is_boolean() && adjusted->get<bool>();
    return out;
}
