#include "features/ai_settings/domain/ai_provider_config.h"

#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

namespace {

bool strictFlag(const Json& object, std::string_view key)
{
    const Json* value = json::present(object, key);
    if (!value)
        return false;
    if (!value->is_boolean())
        throw TypeFailure(TypeFailure::wrongType(key, "a boolean"));
    return value->get<bool>();
}

// The method answer's `message` as an object: absent or null reads as an empty object.
Json strictMessage(const Json& answer)
{
    const Json* message = json::present(answer, "message");
    if (!message)
        return Json::object();
    if (!message->is_object())
        throw TypeFailure(TypeFailure::wrongType("message", "an object"));
    return *message;
}

qint64 wholeNumber(const Json& object, std::string_view key)
{
    const Json* value = json::present(object, key);
    if (!value)
        return 0;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    // Reals (also whole-valued ones such as 2.0), flags and anything else.
    return 0;
}

}  // namespace

AiProviderConfig AiProviderConfig::fromJson(const Json& object)
{
    if (!object.is_object())
        throw TypeFailure(QStringLiteral("A provider is not an object"));
    AiProviderConfig c;
    c.provider = json::strictText(object, "provider").value_or(QString());
    c.configured = strictFlag(object, "configured");
    c.isDefault = strictFlag(object, "is_default");
    c.hasKey = strictFlag(object, "has_key");
    c.needsKey = strictFlag(object, "needs_key");
    c.needsBaseUrl = strictFlag(object, "needs_base_url");
    c.model = json::strictText(object, "model");
    c.baseUrl = json::strictText(object, "base_url");
    c.maskedKey = json::strictText(object, "masked_key");
    c.lastTestOk = strictFlag(object, "last_test_ok");
    // Checked for their type, not kept.
    strictFlag(object, "enabled");
    json::strictText(object, "last_test_error");
    if (const Json* capabilities = json::present(object, "capabilities")) {
        if (!capabilities->is_object())
            throw TypeFailure(TypeFailure::wrongType("capabilities", "an object"));
        for (auto it = capabilities->begin(); it != capabilities->end(); ++it)
            c.capabilities.append({QString::fromStdString(it.key()), json::textForm(it.value())});
    }
    return c;
}

AiProviderList AiProviderList::fromAnswer(const Json& answer)
{
    const Json message = strictMessage(answer);
    AiProviderList list;
    if (const Json* providers = json::present(message, "providers")) {
        if (!providers->is_array())
            throw TypeFailure(TypeFailure::wrongType("providers", "a list"));
        for (const Json& element : *providers)
            list.providers.append(AiProviderConfig::fromJson(element));
    }
    list.defaultProvider = json::strictText(message, "default_provider").value_or(QString());
    return list;
}

AiConnectionTest AiConnectionTest::fromAnswer(const Json& answer)
{
    const Json message = strictMessage(answer);
    AiConnectionTest test;
    test.ok = strictFlag(message, "ok");
    test.code = json::strictText(message, "code");
    return test;
}

AiCascadeStep AiCascadeStep::fromJson(const Json& object)
{
    AiCascadeStep s;
    s.position = wholeNumber(object, "position");
    s.provider = json::textFormOf(object, "provider").value_or(QString());
    s.model = json::textFormOf(object, "model").value_or(QString());
    s.free = json::isOneOrTrue(object, "free");
    s.lastOk = json::isOneOrTrue(object, "last_ok");
    s.lastError = json::textFormOf(object, "last_error").value_or(QString());
    return s;
}

QList<AiCascadeStep> AiCascadeStep::listFromAnswer(const Json& answer)
{
    const Json* payload = json::present(answer, "message");
    if (!payload)
        payload = json::present(answer, "data");
    QList<AiCascadeStep> steps;
    if (!payload || !payload->is_array())
        return steps;
    for (const Json& element : *payload) {
        if (element.is_object())
            steps.append(fromJson(element));
    }
    return steps;
}
