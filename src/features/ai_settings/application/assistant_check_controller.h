#pragma once
// Starts quality-check runs and follows a running one: it asks the server for the last run every
// 2 s (one read at a time) until the run ends, a read fails or 180 s have passed, and stops at
// once when no view watches it any more. Timers come from timerSourceProvider.
//
//   container.listen(assistantCheckControllerProvider, ...);          // keeps it alive
//   container.notifier(assistantCheckControllerProvider)->run();      // never throws

#include "core/di/container.h"
#include "core/time/timer_source.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

class AssistantCheckController : public di::AsyncNotifier<AssistantCheckReport>,
                                 public std::enable_shared_from_this<AssistantCheckController> {
public:
    static constexpr std::chrono::milliseconds pollInterval{2000};
    static constexpr std::chrono::milliseconds giveUpAfter{180000};

    QCoro::Task<AssistantCheckReport> build(di::Ref ref) override;

    // Starts a run: the current report shows as running at once, then the server's answer (or
    // the failure) replaces it. Catches every failure into the state.
    QCoro::Task<void> run();

    bool polling() const { return m_pollTimer != nullptr; }

private:
    void startPolling();
    void stopPolling();
    void pollTick();
    QCoro::Task<void> poll(quint64 generation);
    void giveUp();

    std::shared_ptr<TimerSource> m_timers;
    std::unique_ptr<TimerSource::Handle> m_pollTimer;
    std::unique_ptr<TimerSource::Handle> m_giveUpTimer;
    bool m_disposed = false;
    bool m_pollInFlight = false;
    // Bumped by every stop: an answer read for an earlier polling round is dropped.
    quint64 m_pollGeneration = 0;
    // Bumped by every run: only the latest run's answer is shown.
    quint64 m_runGeneration = 0;
};

// Released one event-loop turn after the last view stops watching (leaving the AI settings screen):
// its timers stop and late answers are dropped; the next view starts over with the last run.
extern const di::AsyncNotifierProvider<AssistantCheckController> assistantCheckControllerProvider;
