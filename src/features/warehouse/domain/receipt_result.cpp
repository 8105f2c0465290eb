/*
 * Parses the receive command's answer; without a text status it becomes "unknown", while a missing
 * receipt or message stays absent.
 */
#include "features/warehouse/domain/receipt_result.h"

#include "core/json/json.h"

ReceiptResult ReceiptResult::fromJson(const Json& payload)
{
    ReceiptResult out;
    out.status = json::text(payload, "status", json::stringOnly).value_or(QStringLiteral("unknown"));
    out.purchaseReceipt = json::text(payload, "purchase_receipt", json::stringOnly);
    out.message = json::text(payload, "message", json::stringOnly);
    return out;
}
