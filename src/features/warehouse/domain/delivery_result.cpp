#include "features/warehouse/domain/delivery_result.h"

#include "core/json/json.h"

DeliveryResult DeliveryResult::fromJson(const Json& payload)
{
    DeliveryResult out;
    out.status = json::stringText(payload, "status").value_or(QStringLiteral("unknown"));
    out.deliveryNote = json::stringText(payload, "delivery_note");
    out.message = json::stringText(payload, "message");
    const Json* adjusted = json::member(payload, "adjusted");
    out.adjusted = adjusted && adjusted->is_boolean() && adjusted->get<bool>();
    return out;
}
