/*
 * Turns customer rows into candidates, and a conflict payload into an exception value that carries
 * them. The value is returned rather than thrown, so the caller decides what to do with it.
 */
#include "features/enquiry_zuri/domain/customer_candidate.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

CustomerCandidate CustomerCandidate::fromJson(const Json& row)
{
    using namespace enquiry_json;
    CustomerCandidate out;
    out.name = anyText(row, "name");
    const Json* shown = json::member(row, "customer_name");
    // An empty customer_name is kept; only a missing or null one falls back to name.
    if (!shown || shown->is_null())
        shown = json::member(row, "name");
    out.customerName = anyTextOf(shown);
    out.mobileNo = strictText(row, "mobile_no");
    return out;
}

std::optional<AmbiguousCustomerException> AmbiguousCustomerException::fromPayload(const Json& payload)
{
    const Json* status = json::member(payload, "status");
    const Json* candidates = json::member(payload, "candidates");
    const bool ambiguous = status && status->is_string() && status->get<std::string>() == "ambiguous_customer";
    const bool listed = candidates && candidates->is_array();
    // Either sign is enough: the status without a list gives an exception with no candidates.
    if (!ambiguous && !listed)
        return std::nullopt;
    QList<CustomerCandidate> list;
    if (listed) {
        for (const Json& element : *candidates) {
            // Elements that are not objects are skipped, but an object with a bad mobile_no still
            // throws TypeFailure.
            if (element.is_object())
                list.append(CustomerCandidate::fromJson(element));
        }
    }
    return AmbiguousCustomerException(enquiry_json::anyText(payload, "message", QStringLiteral("Ambiguous customer")),
                                      std::move(list));
}
