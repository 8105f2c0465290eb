/*
 * Fetches the day's figures through the client and converts the answer's payload into a
 * TodaySummary. The summary provider watches the repository provider, which in turn watches the
 * client provider, so a new client leads to a new repository and then to a new read.
 */
#include "features/today/data/today_repository.h"

#include "core/api/api_providers.h"

QCoro::Task<TodaySummary> TodayRepository::fetchSummary() const
{
    // Copied before the first suspension: this repository may be replaced by a session change meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json body = co_await client->callMethod(QString::fromLatin1(method));
    co_return TodaySummary::fromJson(json::payloadOf(body));
}

constinit const di::Provider<std::shared_ptr<TodayRepository>> todayRepositoryProvider(
    u"todayRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<TodayRepository>(ref.watch(frappeClientProvider)); });

constinit const di::FutureProvider<TodaySummary> todaySummaryProvider(
    u"todaySummaryProvider",
    [](di::Ref ref) { return ref.watch(todayRepositoryProvider)->fetchSummary(); },
    di::Lifetime::AutoDispose);
