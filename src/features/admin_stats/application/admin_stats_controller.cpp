#include "features/admin_stats/application/admin_stats_controller.h"

const di::NotifierProvider<AdminStatsDaysNotifier> adminStatsDaysProvider(
    QStringLiteral("adminStatsDaysProvider"), [](di::Ref) { return std::make_shared<AdminStatsDaysNotifier>(); },
    [](AdminStatsDaysNotifier&, di::Ref) { return AdminStatsDaysNotifier::initialDays; });

const di::FutureProvider<AdminStats> adminStatsProvider(
    QStringLiteral("adminStatsProvider"),
    [](di::Ref ref) {
        const int days = ref.watch(adminStatsDaysProvider);
        return ref.watch(adminStatsRepositoryProvider)->getStats(days);
    },
    di::Lifetime::AutoDispose);
