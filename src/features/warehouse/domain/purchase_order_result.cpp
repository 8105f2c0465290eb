#include "features/warehouse/domain/purchase_order_result.h"

#include "core/json/json.h"

PurchaseOrderResult PurchaseOrderResult::fromJson(const Json& payload)
{
    PurchaseOrderResult out;
    out.purchaseOrder = json::stringText(payload, "purchase_order");
    out.message = json::stringText(payload, "message");
    return out;
}
