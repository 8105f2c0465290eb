/*
 * Sends the two requests of the quality check and reads both answers with the same parser, so that
 * a caller can treat a fresh run and a polled one alike. Each call holds the client itself, so the
 * repository may go away during the wait.
 */
#include "features/ai_settings/data/assistant_check_repository.h"

#include "core/api/api_providers.h"

QCoro::Task<AssistantCheckReport> AssistantCheckRepository::getLastRun() const
{
    const auto client = m_client;
    const Json answer = co_await client->callMethod(lastRunPath);
    co_return AssistantCheckReport::fromAnswer(answer);
}

QCoro::Task<AssistantCheckReport> AssistantCheckRepository::runCheck() const
{
    const auto client = m_client;
    // A run takes no parameters; the empty optional only fills the place before the third
    // argument.
    const Json answer = co_await client->callMethod(runPath, std::nullopt, true);
    co_return AssistantCheckReport::fromAnswer(answer);
}

// A new client builds a new repository, as the old one keeps the client it was given.
constinit const di::Provider<std::shared_ptr<AssistantCheckRepository>> assistantCheckRepositoryProvider(
    u"assistantCheckRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<AssistantCheckRepository>(ref.watch(frappeClientProvider)); });
