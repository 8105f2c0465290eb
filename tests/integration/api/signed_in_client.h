#pragma once
// Signed in to the stand-in server as one of its demo users: a FrappeClient by session cookie, or a
// container whose own session controller signs in as the sign-in screen does.

#include "core/api/api_providers.h"
#include "core/api/frappe_client.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/container.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"

#include <QTest>

namespace testing {

inline QString demoSid(const QString& serverUrl, const QString& user)
{
    auto plain = HttpClient::create();
    Json body = Json::object();
    body["usr"] = user.toStdString();
    body["pwd"] = "tavrin-demo";
    const HttpResponse answer = await(plain->post(serverUrl + QStringLiteral("/api/method/login"), body));
    for (const QByteArray& cookie : answer.headerValues("set-cookie")) {
        const QByteArray first = cookie.split(';').first().trimmed();
        if (first.startsWith("sid=") && first.size() > 4 && first != "sid=Guest")
            return QString::fromLatin1(first.mid(4));
    }
    throw std::runtime_error("the stand-in server started no session");
}

inline std::shared_ptr<FrappeClient> signedInClient(const QString& serverUrl, const QString& user)
{
    HttpClientOptions options;
    options.baseUrl = serverUrl;
    options.headers = {{"Cookie", "sid=" + demoSid(serverUrl, user).toLatin1()}};
    return std::make_shared<FrappeClient>(HttpClient::create(options));
}

// The container reads the stand-in through `client`, and says its texts in `language`.
inline void readThrough(di::Container& container, std::shared_ptr<FrappeClient> client,
                        const QString& language = QStringLiteral("en"))
{
    container.overrideWithValue(frappeClientProvider, std::move(client));
    container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
}

// The container's session keeps its secrets in `secrets` (a store in memory of its own when none is
// given) and signs in to the stand-in at `serverUrl`.
inline void sessionAt(di::Container& container, const QString& serverUrl, std::shared_ptr<SecretStore> secrets = {})
{
    if (!secrets)
        secrets = std::make_shared<MemorySecretStore>();
    container.overrideWithValue(secretStoreProvider, std::move(secrets));
    container.overrideWithValue(appConfigProvider, AppConfig{serverUrl, QStringLiteral("dev")});
}

// Signs the container's session in to the stand-in as `user`, with the demo password, once its
// restore has ended.
inline void signInAs(di::Container& container, const QString& serverUrl, const QString& user)
{
    await(container.future(sessionProvider));
    await(container.notifier(sessionProvider)->signIn(QStringLiteral("tavrin-demo"), serverUrl, user));
}

// A container with the app's retry rule whose own session is signed in to the stand-in as `user`, its
// texts in `language`: what the app holds after its sign-in screen.
inline std::unique_ptr<di::Container> signedInContainer(const QString& serverUrl, const QString& user,
                                                        const QString& language = QStringLiteral("en"))
{
    auto container = std::make_unique<di::Container>(retryPolicy);
    sessionAt(*container, serverUrl);
    container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
    signInAs(*container, serverUrl, user);
    return container;
}

}  // namespace testing
