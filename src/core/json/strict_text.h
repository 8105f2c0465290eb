#pragma once
// Readers for answer members whose JSON type is part of the contract: a member that is present
// but of another type means the server and this client disagree, and the read fails with
// TypeFailure instead of quietly taking a default.
//
//   const auto status = json::strictText(row, "status");   // nullopt when missing or null
//   const double total = json::strictNumber(row, "grand_total").value_or(0);
//   if (const Json* items = json::strictList(answer, "items")) for (const Json& item : *items) ...
//   const Json message = json::strictMessage(answer);          // {} when the answer has none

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

// A JSON number (whole or real) as a double. Missing or null gives nullopt; anything else, a numeric
// text such as "100" or a boolean included, throws TypeFailure naming the key.
inline std::optional<double> strictNumber(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_number())
        throw TypeFailure(TypeFailure::wrongType(key, "a number"));
    return value->get<double>();
}

// A JSON boolean. Missing or null gives nullopt; anything else, 0, 1 or "true" included, throws
// TypeFailure naming the key.
inline std::optional<bool> strictBool(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_boolean())
        throw TypeFailure(TypeFailure::wrongType(key, "a boolean"));
    return value->get<bool>();
}

// The member when it is a JSON list, as it stands in the object. Missing or null gives nullptr;
// anything else, a map included, throws TypeFailure naming the key. What its entries must be is the
// caller's rule.
inline const Json* strictList(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_array())
        throw TypeFailure(TypeFailure::wrongType(key, "a list"));
    return value;
}

// The member when it is a JSON object, as it stands in the object. Missing or null gives nullptr;
// anything else, a list included, throws TypeFailure naming the key.
inline const Json* strictObject(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_object())
        throw TypeFailure(TypeFailure::wrongType(key, "an object"));
    return value;
}

// A method answer's "message" as an object: missing or null reads as an empty object (there is no
// fallback to "data"); any other type throws TypeFailure.
inline Json strictMessage(const Json& answer)
{
    const Json* message = strictObject(answer, "message");
    return message ? *message : Json::object();
}

}  // namespace json
