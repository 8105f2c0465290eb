#pragma once
// The readers of the enquiry flow's records. They are stricter and plainer than the shared lenient
// readers in core/json: a text is taken as the server wrote it (never trimmed), and a member that
// must be a text but is something else fails the whole parse with a TypeFailure, so a record is
// never built from a half-understood answer.
//
//   out.status = enquiry_json::anyText(row, "status", QStringLiteral("Recorded"));
//   out.enquiry = enquiry_json::strictText(row, "enquiry");   // throws TypeFailure for 12

#include "core/json/json.h"
#include "core/json/strict_text.h"

#include <QString>
#include <optional>
#include <string_view>

namespace enquiry_json {

// Missing or null gives `fallback`; a text unchanged; any other value its text form (12 -> "12",
// true -> "true").
inline QString anyText(const Json& object, std::string_view key, const QString& fallback = {})
{
    return json::text(object, key, json::asWritten).value_or(fallback);
}
// The value itself by the same rule.
inline QString anyTextOf(const Json* value, const QString& fallback = {})
{
    return value && !value->is_null() ? json::textForm(*value) : fallback;
}
// Missing or null gives none; a text unchanged (an empty text stays empty); anything else throws
// TypeFailure.
using json::strictText;
// The payload of a write answer: the body's `message` when that is an object, else the body.
const Json& answerPayload(const Json& body);

}  // namespace enquiry_json
