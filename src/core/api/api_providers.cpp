#include "core/api/api_providers.h"

#include "core/config/config_providers.h"

const di::Provider<std::shared_ptr<HttpClient>> authHttpClientProvider(
    QStringLiteral("authHttpClientProvider"), [](di::Ref) { return HttpClient::create(); });

const di::Provider<std::shared_ptr<HttpClient>> httpClientProvider(
    QStringLiteral("httpClientProvider"), [](di::Ref ref) {
        HttpClientOptions options;
        options.baseUrl = ref.watch(appConfigProvider).baseUrl;
        return HttpClient::create(std::move(options));
    });

const di::Provider<std::shared_ptr<FrappeClient>> frappeClientProvider(
    QStringLiteral("frappeClientProvider"), [](di::Ref ref) {
        return std::make_shared<FrappeClient>(ref.watch(httpClientProvider));
    });
