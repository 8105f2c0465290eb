#pragma once
// The whole-number reading the production records share: sequences and waiting counts come from
// servers that send 3, 3.0, 3.9 or "3" alike.
//
//   const std::optional<int> sequence = production::wholeNumber(row, "sequence");

#include "core/json/json.h"

#include <optional>
#include <string_view>

namespace production {

// A JSON integer unchanged, any other JSON number cut toward zero (3.9 gives 3, -2.5 gives -2), a
// text that is an integer once trimmed ("7"); nothing else, and nothing beyond an int, counts.
std::optional<int> wholeNumber(const Json& object, std::string_view key);

}  // namespace production
