/*
 * Links the chosen period to the counters fetched for it.
 */
#include "features/admin_stats/application/admin_stats_controller.h"

constinit const di::NotifierProvider<AdminStatsDaysNotifier> adminStatsDaysProvider(
    u"adminStatsDaysProvider", [](di::Ref) { return std::make_shared<AdminStatsDaysNotifier>(); },
    [](AdminStatsDaysNotifier&, di::Ref) { return AdminStatsDaysNotifier::initialDays; });

constinit const di::FutureProvider<AdminStats> adminStatsProvider(
    u"adminStatsProvider",
    [](di::Ref ref) {
        // Both dependencies are watched, not just read, so a new period or a replaced repository
        // leads to a new request.
        const int days = ref.watch(adminStatsDaysProvider);
        return ref.watch(adminStatsRepositoryProvider)->getStats(days);
    },
    di::Lifetime::AutoDispose);
