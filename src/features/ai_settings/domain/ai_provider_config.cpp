/*
 * Reads the server's answers about AI providers into plain values, under two sets of rules.
 * Providers and connection tests go through strict readers that throw, so one bad provider fails
 * the whole list. Cascade steps go through lenient ones, where an unusable member becomes zero,
 * false or an empty text and an unusable element is left out. In both cases the function for the
 * whole answer unwraps it and hands the elements one by one to fromJson().
 */
#include "features/ai_settings/domain/ai_provider_config.h"

#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

namespace {

// Takes an integer or a text that holds one: 3 and " 3 " both give 3, while "3.5", 3.5, true and
// an absent member give 0.
qint64 wholeNumber(const Json& object, std::string_view key)
{
    const Json* value = json::present(object, key);
    if (!value)
        return 0;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_string()) {
        bool ok = false;
        // A text beyond the 64-bit range also clears ok and so ends as 0, not as a cut-off number.
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    // Reals (also whole-valued ones such as 2.0), flags and anything else.
    return 0;
}

}  // namespace

AiProviderConfig AiProviderConfig::fromJson(const Json& object)
{
    // The list passes its elements on unchecked, so this is where a null or a bare text among them
    // is caught.
    if (!object.is_object())
        throw TypeFailure(QStringLiteral("A provider is not an object"));
    AiProviderConfig c;
    c.provider = json::strictText(object, "provider").value_or(QString());
    c.configured = json::strictBool(object, "configured").value_or(false);
    c.isDefault = json::strictBool(object, "is_default").value_or(false);
    c.hasKey = json::strictBool(object, "has_key").value_or(false);
    c.needsKey = json::strictBool(object, "needs_key").value_or(false);
    c.needsBaseUrl = json::strictBool(object, "needs_base_url").value_or(false);
    // These three stay optional, so an absent value can be told from an empty text; the provider's
    // name above cannot.
    c.model = json::strictText(object, "model");
    c.baseUrl = json::strictText(object, "base_url");
    c.maskedKey = json::strictText(object, "masked_key");
    c.lastTestOk = json::strictBool(object, "last_test_ok").value_or(false);
    // Checked for their type, not kept.
    json::strictBool(object, "enabled");
    json::strictText(object, "last_test_error");
    // Only the container has to be of the right type; its values are turned into text whatever
    // they are.
    if (const Json* capabilities = json::strictObject(object, "capabilities")) {
        for (auto it = capabilities->begin(); it != capabilities->end(); ++it)
            c.capabilities.append({QString::fromStdString(it.key()), json::textForm(it.value())});
    }
    return c;
}

AiProviderList AiProviderList::fromAnswer(const Json& answer)
{
    const Json message = json::strictMessage(answer);
    AiProviderList list;
    // Without this member the list stays empty and nothing fails. If an element throws, the
    // providers read before it are lost too, as no partial list is returned.
    if (const Json* providers = json::strictList(message, "providers")) {
        for (const Json& element : *providers)
            list.providers.append(AiProviderConfig::fromJson(element));
    }
    list.defaultProvider = json::strictText(message, "default_provider").value_or(QString());
    return list;
}

AiConnectionTest AiConnectionTest::fromAnswer(const Json& answer)
{
    const Json message = json::strictMessage(answer);
    AiConnectionTest test;
    // An answer that does not say whether the test passed counts as failed.
    test.ok = json::strictBool(message, "ok").value_or(false);
    test.code = json::strictText(message, "code");
    return test;
}

AiCascadeStep AiCascadeStep::fromJson(const Json& object)
{
    AiCascadeStep s;
    // A position that cannot be read becomes 0, so 0 does not prove that the server sent one.
    s.position = wholeNumber(object, "position");
    s.provider = json::text(object, "provider", json::asWritten).value_or(QString());
    s.model = json::text(object, "model", json::asWritten).value_or(QString());
    s.free = json::isOneOrTrue(object, "free");
    s.lastOk = json::isOneOrTrue(object, "last_ok");
    s.lastError = json::text(object, "last_error", json::asWritten).value_or(QString());
    return s;
}

QList<AiCascadeStep> AiCascadeStep::listFromAnswer(const Json& answer)
{
    const Json* payload = json::present(answer, "message");
    // The second name is tried only when the first is absent: a "message" holding a text gives no
    // steps, even with a list under "data".
    if (!payload)
        payload = json::present(answer, "data");
    QList<AiCascadeStep> steps;
    if (!payload || !payload->is_array())
        return steps;
    // The steps keep the order of the answer; their position does not sort them here. A list of
    // one object, a null and a 5 gives one step.
    for (const Json& element : *payload) {
        if (element.is_object())
            steps.append(fromJson(element));
    }
    return steps;
}
