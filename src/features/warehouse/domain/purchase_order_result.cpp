#include "features/warehouse/domain/purchase_order_result.h"

#include "features/warehouse/domain/warehouse_json.h"

PurchaseOrderResult PurchaseOrderResult::fromJson(const Json& payload)
{
    PurchaseOrderResult out;
    out.purchaseOrder = warehouse_json::text(payload, "purchase_order");
    out.message = warehouse_json::text(payload, "message");
    return out;
}
