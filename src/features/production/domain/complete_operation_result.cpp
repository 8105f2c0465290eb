#include "features/production/domain/complete_operation_result.h"

#include "features/production/domain/production_json.h"

CompleteOperationResult CompleteOperationResult::fromJson(const Json& payload)
{
    CompleteOperationResult out;
    if (!payload.is_object())
        return out;
    out.status = production_json::text(payload, "status").value_or(QStringLiteral("unknown"));
    out.message = production_json::text(payload, "message");
    return out;
}
