#include "features/ai_settings/domain/ai_provider_config.h"

#include "core/json/type_failure.h"


namespace {

// A member that is there and not null; null counts as absent everywhere in these answers.
const Json* present(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

bool strictFlag(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return false;
    if (!value->is_boolean())
        throw TypeFailure(TypeFailure::wrongType(key, "a boolean"));
    return value->get<bool>();
}

std::optional<QString> strictText(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw TypeFailure(TypeFailure::wrongType(key, "a text"));
    return QString::fromStdString(value->get<std::string>());
}

// The method answer's `message` as an object: absent or null reads as an empty object.
Json strictMessage(const Json& answer)
{
    const Json* message = present(answer, "message");
    if (!message)
        return Json::object();
    if (!message->is_object())
        throw TypeFailure(TypeFailure::wrongType("message", "an object"));
    return *message;
}

QString textOrEmpty(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    return value ? json::textForm(*value) : QString();
}

// True only for the boolean true or the number 1: the cascade's flags take no texts.
bool trueOrOne(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    return value->is_number() && value->get<double>() == 1.0;
}

qint64 wholeNumber(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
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
    c.provider = strictText(object, "provider").value_or(QString());
    c.configured = strictFlag(object, "configured");
    c.isDefault = strictFlag(object, "is_default");
    c.hasKey = strictFlag(object, "has_key");
    c.needsKey = strictFlag(object, "needs_key");
    c.needsBaseUrl = strictFlag(object, "needs_base_url");
    c.model = strictText(object, "model");
    c.baseUrl = strictText(object, "base_url");
    c.maskedKey = strictText(object, "masked_key");
    c.lastTestOk = strictFlag(object, "last_test_ok");
    // Checked for their type, not kept.
    strictFlag(object, "enabled");
    strictText(object, "last_test_error");
    if (const Json* capabilities = present(object, "capabilities")) {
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
    if (const Json* providers = present(message, "providers")) {
        if (!providers->is_array())
            throw TypeFailure(TypeFailure::wrongType("providers", "a list"));
        for (const Json& element : *providers)
            list.providers.append(AiProviderConfig::fromJson(element));
    }
    list.defaultProvider = strictText(message, "default_provider").value_or(QString());
    return list;
}

AiConnectionTest AiConnectionTest::fromAnswer(const Json& answer)
{
    const Json message = strictMessage(answer);
    AiConnectionTest test;
    test.ok = strictFlag(message, "ok");
    test.code = strictText(message, "code");
    return test;
}

AiCascadeStep AiCascadeStep::fromJson(const Json& object)
{
    AiCascadeStep s;
    s.position = wholeNumber(object, "position");
    s.provider = textOrEmpty(object, "provider");
    s.model = textOrEmpty(object, "model");
    s.free = trueOrOne(object, "free");
    s.lastOk = trueOrOne(object, "last_ok");
    s.lastError = textOrEmpty(object, "last_error");
    return s;
}

QList<AiCascadeStep> AiCascadeStep::listFromAnswer(const Json& answer)
{
    const Json* payload = present(answer, "message");
    if (!payload)
        payload = present(answer, "data");
    QList<AiCascadeStep> steps;
    if (!payload || !payload->is_array())
        return steps;
    for (const Json& element : *payload) {
        if (element.is_object())
            steps.append(fromJson(element));
    }
    return steps;
}
