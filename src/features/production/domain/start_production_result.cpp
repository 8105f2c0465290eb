/*
 * Reads a production start's answer, and the materials that block it, member by member, giving
 * each missing member a default. Rows are built by BlockingMaterial::fromJson, called only for
 * elements that are objects.
 */
#include "features/production/domain/start_production_result.h"

#include "core/json/json.h"

BlockingMaterial BlockingMaterial::fromJson(const Json& row)
{
    BlockingMaterial out;
    out.itemCode = json::text(row, "item_code", json::stringOnly).value_or(QString());
    out.physicalShortageQty = json::number(row, "physical_shortage_qty").value_or(0.0);
    out.uom = json::text(row, "uom", json::stringOnly);
    return out;
}

StartProductionResult StartProductionResult::fromJson(const Json& payload)
{
    StartProductionResult out;
    if (!payload.is_object())
        return out;
    out.status = json::text(payload, "status", json::stringOnly).value_or(QStringLiteral("unknown"));
    const Json* toppedUp = json::member(payload, "topped_up");
    // The order matters: the pointer is tested before use and the type before get, which throws
    // for a value that is not a boolean. The text "true" and the number 1 give false.
    out.toppedUp = toppedUp && toppedUp->is_boolean() && toppedUp->get<bool>();
    const Json* materials = json::member(payload, "blocking_materials");
    if (materials && materials->is_array()) {
        for (const Json& row : *materials) {
            if (row.is_object())
                out.blockingMaterials.append(BlockingMaterial::fromJson(row));
        }
    }
    out.message = json::text(payload, "message", json::stringOnly);
    return out;
}
