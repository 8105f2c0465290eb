#pragma once
// The dashboard summary of the signed-in user, kept for the whole session: the home screen shows it,
// the assistant's cards and its local mode read counters from it, and a decision in the approvals
// inbox invalidates it so that the figures are read again.

#include "core/di/container.h"
#include "features/dashboard/data/dashboard_repository.h"

#include <memory>

class DashboardController : public di::AsyncNotifier<DashboardSummary>,
                            public std::enable_shared_from_this<DashboardController> {
public:
    // Watches the repository (so a change of session reads again) and fetches.
    QCoro::Task<DashboardSummary> build(di::Ref ref) override;

    // Reads again at once: loading (the figures read before stay shown), then the new summary or
    // the failure. Not retried. Completes when the state is set and never throws.
    QCoro::Task<void> refresh();

private:
    quint64 m_refreshes = 0;   // only the latest refresh sets the state
};

// Kept while no screen watches it, so returning to the dashboard shows the figures read before.
extern const di::AsyncNotifierProvider<DashboardController> dashboardControllerProvider;

// The number of unread notifications the home screen's bell shows: the notifications feature's own
// count (joined in app/composition.cpp).
extern const di::FutureProvider<int>& dashboardUnreadNotificationsProvider;
