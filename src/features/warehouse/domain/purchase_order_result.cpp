/*
 * Parses the purchase-order answer; there is no status, so PurchaseOrderOutcome::of tells success
 * by whether purchaseOrder is present.
 */
#include "features/warehouse/domain/purchase_order_result.h"

#include "core/json/json.h"

PurchaseOrderResult PurchaseOrderResult::fromJson(const Json& payload)
{
    PurchaseOrderResult out;
    out.purchaseOrder = json::text(payload, "purchase_order", json::stringOnly);
    out.message = json::text(payload, "message", json::stringOnly);
    return out;
}
