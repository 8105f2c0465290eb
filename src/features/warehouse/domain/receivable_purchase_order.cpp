#include "features/warehouse/domain/receivable_purchase_order.h"

ReceivablePurchaseOrder ReceivablePurchaseOrder::fromJson(const Json& row)
{
    ReceivablePurchaseOrder out;
    // A name as the server wrote it, whatever its JSON type.
    const Json* name = json::member(row, "name");
    out.name = name && !name->is_null() ? json::textForm(*name) : QString();
    out.supplier = json::text(row, "supplier", json::stringOnly);
    out.expectedOn = json::text(row, "expected_on", json::stringOnly);
    out.receivedPercent = json::number(row, "received_percent").value_or(0.0);
    out.total = json::number(row, "total").value_or(0.0);
    return out;
}
