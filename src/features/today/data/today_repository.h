#pragma once
// Reads the day's figures from the assistant module's server method.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/today/domain/today_summary.h"

#include <memory>

class TodayRepository {
public:
    explicit TodayRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // GET of tavrin_ai.tavrin_ai.today_api.get_summary without parameters. The figures are in
    // `message`, or in the body itself when `message` is missing or null; a payload that is not an
    // object gives zeros. The call's own failures pass through.
    QCoro::Task<TodaySummary> fetchSummary() const;

    static constexpr const char* method = "tavrin_ai.tavrin_ai.today_api.get_summary";

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<TodayRepository>> todayRepositoryProvider;

// The day's figures, read when the today view first watches them and dropped when it goes, so each
// visit reads afresh; the container's retry rule applies to a failed read.
extern const di::FutureProvider<TodaySummary> todaySummaryProvider;
