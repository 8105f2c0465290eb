#pragma once
// The strict readers of the production answers: a text must be a JSON string (trimmed, empty is
// absent); a number a JSON number or a numeric text.

#include "core/json/json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace production_json {

std::optional<QString> text(const Json& object, std::string_view key);
std::optional<double> number(const Json& object, std::string_view key);
// The answer's "message" when present and not null, else the whole answer.
const Json& payloadOf(const Json& answer);

}  // namespace production_json
