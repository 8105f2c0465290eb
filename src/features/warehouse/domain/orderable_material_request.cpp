#include "features/warehouse/domain/orderable_material_request.h"

OrderableMaterialRequest OrderableMaterialRequest::fromJson(const Json& row)
{
    OrderableMaterialRequest out;
    // A name as the server wrote it, whatever its JSON type.
    out.name = json::text(row, "name", json::asWritten).value_or(QString());
    out.requestedOn = json::text(row, "requested_on", json::stringOnly);
    out.neededOn = json::text(row, "needed_on", json::stringOnly);
    out.orderedPercent = json::number(row, "ordered_percent").value_or(0.0);
    return out;
}
