/*
 * Builds the HTTP and gateway providers, and tells refused credentials from other failures.
 */
#include "core/api/api_providers.h"

#include "core/json/json.h"

bool credentialsRefused(const TransportError& error)
{
    // Without an answer from the server, as on a lost connection, nothing is known about the
    // credentials.
    if (!error.response())
        return false;
    const int status = error.response()->statusCode;
    if (status == 401)
        return true;
    // A 403 whose flag is missing or false does not count as refused credentials.
    return status == 403 && json::flag(error.response()->data, "session_expired").value_or(false);
}

constinit const di::Provider<std::shared_ptr<HttpClient>> authHttpClientProvider(
    u"authHttpClientProvider", [](di::Ref) { return HttpClient::create(); });

constinit const di::Provider<std::shared_ptr<FrappeClient>> frappeClientProvider(
    u"frappeClientProvider", [](di::Ref ref) {
        return std::make_shared<FrappeClient>(ref.watch(httpClientProvider));
    });
