#include "features/enquiry_zuri/domain/enquiry_json.h"

#include "core/json/type_failure.h"

namespace enquiry_json {

QString anyTextOf(const Json* value, const QString& fallback)
{
    if (!value || value->is_null())
        return fallback;
    return json::textForm(*value);
}

QString anyText(const Json& object, std::string_view key, const QString& fallback)
{
    return anyTextOf(json::member(object, key), fallback);
}

std::optional<QString> strictText(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw TypeFailure(TypeFailure::wrongType(key, "a text"));
    return QString::fromStdString(value->get<std::string>());
}

const Json& answerPayload(const Json& body)
{
    const Json* message = json::member(body, "message");
    return message && message->is_object() ? *message : body;
}

}  // namespace enquiry_json
