#pragma once
// Reads the capture counters of a period from the manufacturing module's server method.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/admin_stats/domain/admin_stats.h"

#include <memory>

class AdminStatsRepository {
public:
    explicit AdminStatsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // A GET with the one parameter "days". The call's own failures pass through; an answer of
    // another shape is no failure (the counters' defaults apply).
    QCoro::Task<AdminStats> getStats(int days) const;

    static constexpr const char* method = "tavrin_manufacturing.api.capture.stats";

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Rebuilt with the session's client.
extern const di::Provider<std::shared_ptr<AdminStatsRepository>> adminStatsRepositoryProvider;
