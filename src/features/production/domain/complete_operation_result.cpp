#include "features/production/domain/complete_operation_result.h"

#include "core/json/json.h"

CompleteOperationResult CompleteOperationResult::fromJson(const Json& payload)
{
    CompleteOperationResult out;
    if (!payload.is_object())
        return out;
    out.status = json::stringText(payload, "status").value_or(QStringLiteral("unknown"));
    out.message = json::stringText(payload, "message");
    return out;
}
