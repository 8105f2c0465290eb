#pragma once
// The strict readers of the warehouse answers: a text must be a JSON string (trimmed, empty is
// absent); an answer's payload is its "message" when present and not null, else the whole answer.

#include "core/json/json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace warehouse_json {

std::optional<QString> text(const Json& object, std::string_view key);
const Json& payloadOf(const Json& answer);

}  // namespace warehouse_json
