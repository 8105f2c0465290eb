/*
 * Holds the report of the quality check, which build() fills from the last run and run() replaces
 * with a new one; both hand over to polling while the report is still running. A polling round is
 * a pair of timers, one repeating and one that ends the round, replaced and dropped together.
 * Coroutines hold the controller strongly across their waits, timer callbacks only weakly. After
 * each wait they check for disposal, and run() and poll() also compare a generation number, so an
 * overtaken answer changes nothing.
 */
#include "features/ai_settings/application/assistant_check_controller.h"

#include "features/ai_settings/data/assistant_check_repository.h"


namespace {

// A report marked as timed out counts as ended even while its status says running; otherwise
// polling would begin again for a run already given up.
bool stillRunning(const AssistantCheckReport& report)
{
    return report.status == AssistantCheckStatus::running && !report.timedOut;
}

}  // namespace

QCoro::Task<AssistantCheckReport> AssistantCheckController::build(di::Ref ref)
{
    // The dispose callback below sets this flag, so a later build has to clear it, or run() would
    // return at once.
    m_disposed = false;
    m_timers = ref.read(timerSourceProvider);
    std::weak_ptr<AssistantCheckController> weak = weak_from_this();
    ref.onDispose([weak] {
        if (auto self = weak.lock()) {
            self->m_disposed = true;
            self->stopPolling();
        }
    });
    const auto repository = ref.watch(assistantCheckRepositoryProvider);
    // Keeps the controller alive until the answer is there, even if its other owners let go of it
    // during the wait.
    const auto self = shared_from_this();
    AssistantCheckReport report = co_await repository->getLastRun();
    if (!self->m_disposed && stillRunning(report))
        self->startPolling();
    co_return report;
}

QCoro::Task<void> AssistantCheckController::run()
{
    const auto self = shared_from_this();
    if (m_disposed)
        co_return;
    // Comes before the new state: the stop also outdates a poll still under way, whose old report
    // could otherwise replace the running one.
    stopPolling();
    const quint64 generation = ++m_runGeneration;
    // With no report so far, an empty one is marked as running.
    setState(di::AsyncValue<AssistantCheckReport>::data(current().value_or(AssistantCheckReport()).asRunning()));

    std::optional<AssistantCheckReport> answer;
    std::exception_ptr error;
    try {
        const auto repository = ref().read(assistantCheckRepositoryProvider);
        answer.emplace(co_await repository->runCheck());
    } catch (...) {
        // Only kept here, so that the check below also drops the failure of an overtaken run.
        error = std::current_exception();
    }
    // If a second run starts during the first, the counter goes from 1 to 2; the first then finds
    // 1 against 2 and leaves the state to the second.
    if (self->m_disposed || generation != self->m_runGeneration)
        co_return;
    if (error) {
        self->setState(di::AsyncValue<AssistantCheckReport>::error(error, self->current()));
        co_return;
    }
    self->setState(di::AsyncValue<AssistantCheckReport>::data(*answer));
    if (stillRunning(*answer))
        self->startPolling();
}

void AssistantCheckController::startPolling()
{
    // Ends an earlier round first, so that there is never more than one pair of timers.
    stopPolling();
    if (!m_timers)
        return;
    std::weak_ptr<AssistantCheckController> weak = weak_from_this();
    m_giveUpTimer = m_timers->start(giveUpAfter, TimerSource::Repeat::No, [weak] {
        if (auto self = weak.lock())
            self->giveUp();
    });
    // The first read goes out one interval after the start.
    m_pollTimer = m_timers->start(pollInterval, TimerSource::Repeat::Yes, [weak] {
        if (auto self = weak.lock())
            self->pollTick();
    });
}

void AssistantCheckController::stopPolling()
{
    m_pollTimer.reset();
    m_giveUpTimer.reset();
    // Dropping the timers cannot recall a read already sent; the new number makes poll() discard
    // its answer.
    ++m_pollGeneration;
}

void AssistantCheckController::pollTick()
{
    // A slow answer makes the ticks meanwhile pass without a second read.
    if (m_disposed || m_pollInFlight || !m_pollTimer)
        return;
    m_pollInFlight = true;
    // Nobody awaits this task, so poll() puts a failed read into the state itself.
    poll(m_pollGeneration);
}

QCoro::Task<void> AssistantCheckController::poll(quint64 generation)
{
    const auto self = shared_from_this();
    std::optional<AssistantCheckReport> report;
    std::exception_ptr error;
    try {
        const auto repository = ref().read(assistantCheckRepositoryProvider);
        report.emplace(co_await repository->getLastRun());
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared before the check for an outdated answer, since a dropped answer must also let the
    // next tick read.
    self->m_pollInFlight = false;
    if (self->m_disposed || generation != self->m_pollGeneration || !self->m_pollTimer)
        co_return;
    if (error) {
        self->stopPolling();
        self->setState(di::AsyncValue<AssistantCheckReport>::error(error, self->current()));
        co_return;
    }
    // Stopped before the state is set, so polling() is already false when the final report
    // appears.
    if (!stillRunning(*report))
        self->stopPolling();
    self->setState(di::AsyncValue<AssistantCheckReport>::data(*report));
}

void AssistantCheckController::giveUp()
{
    // Stopping first outdates a read under way, so its late answer cannot replace the timed-out
    // report.
    stopPolling();
    if (m_disposed)
        return;
    setState(di::AsyncValue<AssistantCheckReport>::data(current().value_or(AssistantCheckReport()).asTimedOut()));
}

constinit const di::AsyncNotifierProvider<AssistantCheckController> assistantCheckControllerProvider(
    u"assistantCheckControllerProvider",
    [](di::Ref) { return std::make_shared<AssistantCheckController>(); }, di::Lifetime::AutoDispose);
