/*
 * Turns each operation on the AI settings into one server call, and offers the three reads as
 * providers. Reads and the connection test parse the answer into domain types, while saving and
 * choosing the default hand back the raw answer. The repository provider watches the client and
 * the read providers watch the repository, so a new client leads to a new repository and to fresh
 * reads.
 */
#include "features/ai_settings/data/ai_settings_repository.h"

#include "core/api/api_providers.h"

// Each coroutine copies what it needs before its first wait: the repository may be dropped by a
// session change while a call is under way.

QCoro::Task<AiProviderList> AiSettingsRepository::list() const
{
    const auto client = m_client;
    const Json answer = co_await client->callMethod(listPath);
    // A wrong shape throws here, inside the coroutine, so the awaiting caller meets it in the same
    // place as a failed call.
    co_return AiProviderList::fromAnswer(answer);
}

// The texts are taken by value so that the coroutine owns them; a reference could dangle once it
// is suspended. A key of two blanks leaves "api_key" out of the request, while " k " is sent with
// its blanks.
QCoro::Task<Json> AiSettingsRepository::save(QString provider, QString model, QString baseUrl, QString apiKey) const
{
    const auto client = m_client;
    Json params = Json::object();
    params["provider"] = provider.toStdString();
    params["enabled"] = true;
    params["model"] = model.toStdString();
    params["base_url"] = baseUrl.toStdString();
    // Blanks alone would replace the stored key with blanks.
    if (!apiKey.trimmed().isEmpty())
        params["api_key"] = apiKey.toStdString();
    // The calls that make the server act pass true as the third argument; the plain reads leave it
    // at its default.
    Json answer = co_await client->callMethod(savePath, std::move(params), true);
    co_return answer;
}

QCoro::Task<AiConnectionTest> AiSettingsRepository::test(QString provider) const
{
    const auto client = m_client;
    Json params = Json::object();
    // Only the name goes out, so a changed key or model has to be saved before a test can cover
    // it.
    params["provider"] = provider.toStdString();
    const Json answer = co_await client->callMethod(testPath, std::move(params), true);
    co_return AiConnectionTest::fromAnswer(answer);
}

QCoro::Task<Json> AiSettingsRepository::setDefault(QString provider, QString model) const
{
    const auto client = m_client;
    Json params = Json::object();
    params["provider"] = provider.toStdString();
    // Sent as given, also when empty.
    params["model"] = model.toStdString();
    Json answer = co_await client->callMethod(setDefaultPath, std::move(params), true);
    co_return answer;
}

QCoro::Task<QList<AiCascadeStep>> AiSettingsRepository::cascade() const
{
    const auto client = m_client;
    const Json answer = co_await client->callMethod(cascadePath);
    // Unlike the provider list, an answer of an unexpected shape gives an empty list here; only a
    // failed call throws.
    co_return AiCascadeStep::listFromAnswer(answer);
}

QCoro::Task<PromptBreakdownReport> AiSettingsRepository::promptBreakdown() const
{
    const auto client = m_client;
    const Json answer = co_await client->callMethod(promptBreakdownPath);
    co_return PromptBreakdownReport::fromAnswer(answer);
}

// Watched, not just read: a repository keeps the client it was built with, so a change of client
// needs a new one.
constinit const di::Provider<std::shared_ptr<AiSettingsRepository>> aiSettingsRepositoryProvider(
    u"aiSettingsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<AiSettingsRepository>(ref.watch(frappeClientProvider)); });

constinit const di::FutureProvider<AiProviderList> aiProvidersProvider(
    u"aiProvidersProvider",
    [](di::Ref ref) -> QCoro::Task<AiProviderList> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        // The local pointer lives in the coroutine's frame and keeps the repository alive until
        // the read is done.
        co_return co_await repository->list();
    },
    di::Lifetime::KeepAlive);

// A separate provider for each read lets one fail or be invalidated without touching the others.
constinit const di::FutureProvider<QList<AiCascadeStep>> aiCascadeProvider(
    u"aiCascadeProvider",
    [](di::Ref ref) -> QCoro::Task<QList<AiCascadeStep>> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        co_return co_await repository->cascade();
    },
    di::Lifetime::KeepAlive);

// A count of the wrong type becomes the error of this provider alone.
constinit const di::FutureProvider<PromptBreakdownReport> aiPromptBreakdownProvider(
    u"aiPromptBreakdownProvider",
    [](di::Ref ref) -> QCoro::Task<PromptBreakdownReport> {
        const auto repository = ref.watch(aiSettingsRepositoryProvider);
        co_return co_await repository->promptBreakdown();
    },
    di::Lifetime::KeepAlive);
