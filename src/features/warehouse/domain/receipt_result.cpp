#include "features/warehouse/domain/receipt_result.h"

#include "core/json/json.h"

ReceiptResult ReceiptResult::fromJson(const Json& payload)
{
    ReceiptResult out;
    out.status = json::stringText(payload, "status").value_or(QStringLiteral("unknown"));
    out.purchaseReceipt = json::stringText(payload, "purchase_receipt");
    out.message = json::stringText(payload, "message");
    return out;
}
