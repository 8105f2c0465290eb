/*
 * Builds the sales order record from an accept answer, or from an order item row together with its
 * quotation row.
 */
#include "features/enquiry_zuri/domain/order_accept_result.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

OrderAcceptResult OrderAcceptResult::fromAnswer(const Json& body)
{
    using namespace enquiry_json;
    const Json& payload = answerPayload(body);
    OrderAcceptResult out;
    out.total = json::number(payload, "total");
    out.quotation = anyText(payload, "quotation");
    out.salesOrder = anyText(payload, "sales_order");
    out.deliverOn = anyText(payload, "deliver_on");
    out.status = anyText(payload, "status", QStringLiteral("accepted"));
    return out;
}

OrderAcceptResult OrderAcceptResult::fromOrderItemRow(const Json& itemRow, const Json& quotationRow,
                                                      const QString& quotation)
{
    using namespace enquiry_json;
    OrderAcceptResult out;
    // The item row names its order in parent. The status is not read here and keeps its default,
    // "accepted".
    out.salesOrder = anyText(itemRow, "parent");
    out.quotation = quotation;
    out.deliverOn = anyText(itemRow, "delivery_date");
    // Stricter than fromAnswer: a grand_total given as the text "1500" leaves the total unset.
    if (const Json* total = json::member(quotationRow, "grand_total"); total && total->is_number())
        out.total = total->get<double>();
    return out;
}
