/*
 * Picks the object that the answer readers take their fields from.
 */
#include "features/enquiry_zuri/domain/enquiry_json.h"

namespace enquiry_json {

// The result refers into body, so body must outlive it.
const Json& answerPayload(const Json& body)
{
    const Json* message = json::member(body, "message");
    return message && message->is_object() ? *message : body;
}

}  // namespace enquiry_json
