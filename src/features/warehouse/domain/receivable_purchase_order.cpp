#include "features/warehouse/domain/receivable_purchase_order.h"

ReceivablePurchaseOrder ReceivablePurchaseOrder::fromJson(const Json& row)
{
    ReceivablePurchaseOrder out;
    // A name as the server wrote it, whatever its JSON type.
    out.name = json::text(row, "name", json::asWritten).value_or(QString());
    out.supplier = json::text(row, "supplier", json::stringOnly);
    out.expectedOn = json::text(row, "expected_on", json::stringOnly);
    out.receivedPercent = json::number(row, "received_percent").value_or(0.0);
    out.total = json::number(row, "total").value_or(0.0);
    return out;
}
