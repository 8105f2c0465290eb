#include "features/warehouse/domain/receipt_result.h"

#include "features/warehouse/domain/warehouse_json.h"

ReceiptResult ReceiptResult::fromJson(const Json& payload)
{
    ReceiptResult out;
    out.status = warehouse_json::text(payload, "status").value_or(QStringLiteral("unknown"));
    out.purchaseReceipt = warehouse_json::text(payload, "purchase_receipt");
    out.message = warehouse_json::text(payload, "message");
    return out;
}
