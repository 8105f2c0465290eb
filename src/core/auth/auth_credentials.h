#pragma once
// What the device keeps to stay signed in: API-key credentials or a cookie session.

#include "core/json/json.h"

#include <QString>
#include <optional>
#include <variant>

struct ApiKeyCredentials {
    QString user;
    QString apiKey;
    QString apiSecret;
    bool operator==(const ApiKeyCredentials&) const = default;
    Json toJson() const;
};

struct SessionCredentials {
    QString user;
    QString sid;  // never empty, never "Guest"
    bool operator==(const SessionCredentials&) const = default;
    Json toJson() const;
};

class AuthCredentials {
public:
    AuthCredentials(ApiKeyCredentials c) : m_value(std::move(c)) {}
    AuthCredentials(SessionCredentials c) : m_value(std::move(c)) {}
    bool operator==(const AuthCredentials&) const = default;

    const QString& user() const;
    bool isApiKey() const { return std::holds_alternative<ApiKeyCredentials>(m_value); }
    const ApiKeyCredentials* apiKey() const { return std::get_if<ApiKeyCredentials>(&m_value); }
    const SessionCredentials* session() const { return std::get_if<SessionCredentials>(&m_value); }

    // The header every authenticated request carries: ("Authorization", "token key:secret") or
    // ("Cookie", "sid=<id>").
    std::pair<QByteArray, QByteArray> header() const;

    Json toJson() const;
    // None for a record that is not ours (no text "user", unknown kind). A record of a known kind
    // whose own members are not texts throws: the system never writes one.
    static std::optional<AuthCredentials> fromJson(const Json& object);

    // The same kind of credentials for another user name (same key and secret, or same session).
    AuthCredentials withUser(const QString& user) const;

private:
    std::variant<ApiKeyCredentials, SessionCredentials> m_value;
};
