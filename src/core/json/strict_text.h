#pragma once
// Readers for answer members whose JSON type is part of the contract: a member that is present
// but of another type means the server and this client disagree, and the read fails with
// TypeFailure instead of quietly taking a default.
//
//   const auto status = json::strictText(row, "status");   // nullopt when missing or null

#include "core/json/json.h"
#include "core/json/type_failure.h"

#include <optional>
#include <string_view>

namespace json {

// The member's text exactly as sent (not trimmed: callers that match it exactly need the blanks).
// Missing or null gives nullopt; any other type than a JSON string throws TypeFailure naming the key.
inline std::optional<QString> strictText(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw TypeFailure(TypeFailure::wrongType(key, "a text"));
    return QString::fromStdString(value->get<std::string>());
}

}  // namespace json
