/*
 * Reads a completion answer without failing on its shape: a status that is missing or not a JSON
 * string becomes "unknown".
 */
#include "features/production/domain/complete_operation_result.h"

#include "core/json/json.h"

CompleteOperationResult CompleteOperationResult::fromJson(const Json& payload)
{
    CompleteOperationResult out;
    if (!payload.is_object())
        return out;
    out.status = json::text(payload, "status", json::stringOnly).value_or(QStringLiteral("unknown"));
    out.message = json::text(payload, "message", json::stringOnly);
    return out;
}
