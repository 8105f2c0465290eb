#pragma once
// The period the capture statistics cover, chosen on their screen and kept for the run, and the
// counters of that period, read while the screen shows them.

#include "core/di/container.h"
#include "features/admin_stats/data/admin_stats_repository.h"

class AdminStatsDaysNotifier : public di::Notifier<int> {
public:
    static constexpr int initialDays = 30;
    // A period equal to the current one changes nothing, so nothing is read again.
    void selectDays(int days) { setState(days); }
};

// Lives for the whole run: leaving the screen keeps the choice, a restart returns to a month.
extern const di::NotifierProvider<AdminStatsDaysNotifier> adminStatsDaysProvider;
// Read anew for every change of period and every invalidation; let go with the last screen.
extern const di::FutureProvider<AdminStats> adminStatsProvider;
