#include "core/api/api_providers.h"

#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"

#include <QPointer>

namespace {

// The sign-out started by a refused answer runs in the background; nobody awaits it, so nothing may
// escape it.
QCoro::Task<void> signOutInBackground(QPointer<di::Container> container)
{
    if (!container)
        co_return;
    try {
        co_await container->notifier(sessionProvider)->signOut();
    } catch (...) {
    }
}

// Refused credentials: a 401, or the 403 with "session_expired" that a real server gives for an
// expired or unknown session.
bool credentialsRefused(const TransportError& error)
{
    if (!error.response())
        return false;
    const int status = error.response()->statusCode;
    if (status == 401)
        return true;
    return status == 403 && json::flag(error.response()->data, "session_expired").value_or(false);
}

}  // namespace

const di::Provider<std::shared_ptr<HttpClient>> authHttpClientProvider(
    QStringLiteral("authHttpClientProvider"), [](di::Ref) { return HttpClient::create(); });

const di::Provider<std::shared_ptr<HttpClient>> httpClientProvider(
    QStringLiteral("httpClientProvider"), [](di::Ref ref) {
        // Rebuilt on every change of the session: a sign-in, sign-out or another server gives a new
        // client; requests under way finish on the client that started them.
        const auto state = ref.watch(sessionProvider);
        const std::optional<Session> session = state.value();
        HttpClientOptions options;
        options.baseUrl = session ? session->serverUrl : ref.watch(appConfigProvider).baseUrl;
        const bool signedIn = session && session->signedIn();
        if (signedIn) {
            const auto [name, value] = session->credentials->header();
            options.headers.append({name, value});
        }
        auto client = HttpClient::create(std::move(options), session ? std::any(*session) : std::any());
        QPointer<di::Container> container(&ref.container());
        // The client remembers the session it was built for: a refusal signs out only when that
        // session had credentials.
        client->addErrorHandler([container, signedIn](const TransportError& error) {
            if (signedIn && credentialsRefused(error))
                signOutInBackground(container);
        });
        return client;
    });

const di::Provider<std::shared_ptr<FrappeClient>> frappeClientProvider(
    QStringLiteral("frappeClientProvider"), [](di::Ref ref) {
        return std::make_shared<FrappeClient>(ref.watch(httpClientProvider));
    });
