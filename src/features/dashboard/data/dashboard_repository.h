#pragma once
// Reads the dashboard summary from the assistant module's server method.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "core/json/json.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <memory>

class DashboardRepository {
public:
    explicit DashboardRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // GET of tavrin_ai.tavrin_ai.dashboard.get_summary. A `message` that is not an object is a
    // ServerFailure "Unexpected dashboard response." (the body itself is never read in its place);
    // the call's own failures pass through; a member of the wrong type is a TypeFailure.
    QCoro::Task<DashboardSummary> fetch() const;

    // The summary in `message`. Counters: an integer, or a text holding a decimal integer, else
    // none (2.0 and true too); a `metrics` that is not an object gives no counters. Items: objects
    // of `attention` with a known kind and a title, in order; others are dropped. A `user`, `kind` or
    // `title` that is present and not a text, or the `subtitle` of a kept item, throws TypeFailure.
    static DashboardSummary parse(const Json& message);

    static constexpr const char* method = "tavrin_ai.tavrin_ai.dashboard.get_summary";

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<DashboardRepository>> dashboardRepositoryProvider;
