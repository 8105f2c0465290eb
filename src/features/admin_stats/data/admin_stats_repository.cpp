/*
 * Sends the chosen period to the server method and turns its JSON answer into AdminStats, using
 * the client the repository was built with.
 */
#include "features/admin_stats/data/admin_stats_repository.h"

#include "core/api/api_providers.h"

QCoro::Task<AdminStats> AdminStatsRepository::getStats(int days) const
{
    // Copied before the suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["days"] = days;
    // No catch here: an exception from the call reaches the awaiting caller, and fromJson is then
    // skipped.
    const Json body = co_await client->callMethod(QString::fromLatin1(method), std::move(params));
    co_return AdminStats::fromJson(body);
}

constinit const di::Provider<std::shared_ptr<AdminStatsRepository>> adminStatsRepositoryProvider(
    u"adminStatsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<AdminStatsRepository>(ref.watch(frappeClientProvider)); });
