/*
 * Reads texts and payloads from warehouse answers without converting other JSON types.
 */
#include "features/warehouse/domain/warehouse_json.h"

namespace warehouse_json {

std::optional<QString> text(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    // Trimmed before the empty check, so a text of spaces only is absent too.
    const QString out = QString::fromStdString(value->get<std::string>()).trimmed();
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// Returns a reference into `answer`, which must outlive the result.
const Json& payloadOf(const Json& answer)
{
    if (answer.is_object()) {
        const auto message = answer.find("message");
        if (message != answer.end() && !message->is_null())
            return *message;
    }
    return answer;
}

}  // namespace warehouse_json
