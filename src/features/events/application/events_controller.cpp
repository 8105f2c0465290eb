/*
 * Keeps the pending events as one async value that the first build, a refresh and a dismissal all
 * write. A refresh replaces the list only after its read ends; a dismissal edits it first, then
 * asks the server, and writes its saved copy back if the server refuses.
 */
#include "features/events/application/events_controller.h"

using EventsValue = di::AsyncValue<QList<ProactiveEvent>>;

QCoro::Task<QList<ProactiveEvent>> EventsController::build(di::Ref ref)
{
    return ref.watch(eventsRepositoryProvider)->fetchPending();
}

QCoro::Task<void> EventsController::refresh()
{
    // Held so that a controller replaced by a rebuild meanwhile finishes this read harmlessly: its
    // state no longer reaches the provider.
    const auto keep = shared_from_this();
    // With two overlapping refreshes the first holds 1 and the second raises the counter to 2; the
    // first then finds 1 != 2 and leaves the state alone.
    const quint64 generation = ++m_refreshes;
    setState(EventsValue::loading());
    std::optional<QList<ProactiveEvent>> events;
    std::exception_ptr error;
    try {
        events.emplace(co_await ref().read(eventsRepositoryProvider)->fetchPending());
    } catch (...) {
        // Kept instead of published here, so that the failure of an overtaken refresh is dropped
        // by the same check as its result.
        error = std::current_exception();
    }
    if (generation != m_refreshes)
        co_return;
    if (error)
        setState(EventsValue::error(error));
    else
        setState(EventsValue::data(std::move(*events)));
}

QCoro::Task<void> EventsController::dismiss(QString eventId)
{
    const auto keep = shared_from_this();
    std::optional<QList<ProactiveEvent>> before;
    if (hasState() && state().state() == EventsValue::State::Data && state().value()) {
        // The whole list is saved, not just the removed event, so that a refusal brings back its
        // position too.
        before = *state().value();
        QList<ProactiveEvent> after = *before;
        after.removeIf([&](const ProactiveEvent& e) { return e.id == eventId; });
        setState(EventsValue::data(std::move(after)));
    }
    std::exception_ptr refused;
    try {
        co_await ref().read(eventsRepositoryProvider)->dismiss(eventId);
    } catch (...) {
        refused = std::current_exception();
    }
    if (!refused)
        co_return;
    if (before)
        setState(EventsValue::data(std::move(*before)));
    std::rethrow_exception(refused);
}

constinit const di::AsyncNotifierProvider<EventsController> eventsControllerProvider(
    u"eventsControllerProvider", [](di::Ref) { return std::make_shared<EventsController>(); });
