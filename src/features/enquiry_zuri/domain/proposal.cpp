/*
 * Writes a drafted line as JSON and reads a quotation back, from the draft answer or from a
 * quotation row.
 */
#include "features/enquiry_zuri/domain/proposal.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

Json ProposalItem::toJson() const
{
    Json out = Json::object();
    // The code, quantity and rate are written whatever they hold, so a caller that wants to refuse
    // an empty code must do so beforehand.
    out["item_code"] = itemCode.trimmed().toStdString();
    // Stored as doubles, so the server always sees reals, 2.0 rather than 2.
    out["qty"] = qty;
    out["rate"] = rate;
    const QString text = description.trimmed();
    if (!text.isEmpty())
        out["description"] = text.toStdString();
    return out;
}

ProposalResult ProposalResult::fromAnswer(const Json& body)
{
    using namespace enquiry_json;
    const Json& payload = answerPayload(body);
    ProposalResult out;
    out.quotation = anyText(payload, "quotation");
    out.status = anyText(payload, "status", QStringLiteral("drafted"));
    out.customer = strictText(payload, "customer");
    out.validTill = strictText(payload, "valid_till");
    return out;
}

// The row's own name is the quotation here. The customer stays unset, and a valid_till that is
// neither a text nor null throws TypeFailure.
ProposalResult ProposalResult::fromQuotationRow(const Json& row)
{
    using namespace enquiry_json;
    ProposalResult out;
    out.quotation = anyText(row, "name");
    out.status = anyText(row, "status", QStringLiteral("drafted"));
    out.validTill = strictText(row, "valid_till");
    return out;
}
