/*
 * Reads the answer to a conversion from its payload; a task that is neither a text nor null makes
 * the whole read throw.
 */
#include "features/enquiry_zuri/domain/convert_result.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

ConvertResult ConvertResult::fromAnswer(const Json& body)
{
    using namespace enquiry_json;
    const Json& payload = answerPayload(body);
    ConvertResult out;
    out.capture = anyText(payload, "capture");
    out.customer = anyText(payload, "customer");
    const Json* created = json::member(payload, "customer_created");
    // A missing member or the number 2 gives false, while 1.0 counts like 1.
    out.customerCreated = created && ((created->is_boolean() && created->get<bool>())
                                      || (created->is_number() && created->get<double>() == 1));
    out.enquiry = anyText(payload, "enquiry");
    out.task = strictText(payload, "task");
    return out;
}
