/*
 * Holds either kind of credentials in one variant, turns it into a request header and converts it
 * to and from the stored JSON. The "kind" text that each toJson writes is the one fromJson
 * branches on, so both sides, and the member names beside it, must change together or stored
 * sign-ins can no longer be read.
 */
#include "core/auth/auth_credentials.h"

#include <stdexcept>

Json ApiKeyCredentials::toJson() const
{
    Json j = Json::object();
    j["kind"] = "apiKey";
    j["user"] = user.toStdString();
    j["apiKey"] = apiKey.toStdString();
    j["apiSecret"] = apiSecret.toStdString();
    return j;
}

Json SessionCredentials::toJson() const
{
    Json j = Json::object();
    j["kind"] = "session";
    j["user"] = user.toStdString();
    j["sid"] = sid.toStdString();
    return j;
}

const QString& AuthCredentials::user() const
{
    // The lambda spells out its reference return type; with a deduced one it would return a copy,
    // and the caller would get a reference to a dead temporary.
    return std::visit([](const auto& c) -> const QString& { return c.user; }, m_value);
}

std::pair<QByteArray, QByteArray> AuthCredentials::header() const
{
    if (const auto* k = apiKey())
        return {QByteArrayLiteral("Authorization"), "token " + k->apiKey.toUtf8() + ':' + k->apiSecret.toUtf8()};
    // The variant has two alternatives and the first was ruled out above, so session() is not null
    // here.
    return {QByteArrayLiteral("Cookie"), "sid=" + session()->sid.toUtf8()};
}

Json AuthCredentials::toJson() const
{
    return std::visit([](const auto& c) { return c.toJson(); }, m_value);
}

namespace {
QString requiredText(const Json& object, const char* key)
{
    const Json* v = json::member(object, key);
    if (!v || !v->is_string())
        throw std::runtime_error(std::string("stored credentials lack the text \"") + key + "\"");
    return QString::fromStdString(v->get<std::string>());
}
}  // namespace

std::optional<AuthCredentials> AuthCredentials::fromJson(const Json& object)
{
    const Json* user = json::member(object, "user");
    if (!user || !user->is_string())
        return std::nullopt;
    const QString name = QString::fromStdString(user->get<std::string>());
    const Json* kind = json::member(object, "kind");
    if (!kind || !kind->is_string())
        return std::nullopt;
    // From here on the record counts as ours, so a missing member throws instead of giving none.
    if (*kind == "apiKey")
        return AuthCredentials(ApiKeyCredentials{name, requiredText(object, "apiKey"), requiredText(object, "apiSecret")});
    if (*kind == "session")
        return AuthCredentials(SessionCredentials{name, requiredText(object, "sid")});
    return std::nullopt;
}

AuthCredentials AuthCredentials::withUser(const QString& user) const
{
    if (const auto* k = apiKey())
        return ApiKeyCredentials{user, k->apiKey, k->apiSecret};
    return SessionCredentials{user, session()->sid};
}
