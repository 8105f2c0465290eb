#pragma once
// The pending proactive events, kept for the whole run: the events feed shows them and the today
// view refreshes them. A dismissed event leaves the list at once, before the server has answered,
// and the list comes back whole when the server refuses.
//
//   auto events = container.notifier(eventsControllerProvider);
//   co_await events->dismiss(event.id);   // throws the server's refusal, the list already restored

#include "core/di/container.h"
#include "features/events/data/events_repository.h"

#include <QList>
#include <memory>

class EventsController : public di::AsyncNotifier<QList<ProactiveEvent>>,
                         public std::enable_shared_from_this<EventsController> {
public:
    // Watches the repository (so a new server client reads anew) and fetches the pending events.
    QCoro::Task<QList<ProactiveEvent>> build(di::Ref ref) override;

    // Reads again: loading without the old list, then the new list or the failure. Not retried.
    // Completes when the state is set, whether the read succeeded or not; never throws.
    QCoro::Task<void> refresh();

    // Removes the events of that id from a loaded list at once and tells the server. When the
    // server refuses, the list as it was before this call comes back (events that arrived or left
    // in between are not merged) and the failure is passed on. Without a loaded list nothing on
    // screen changes, but the server is still told.
    QCoro::Task<void> dismiss(QString eventId);

private:
    quint64 m_refreshes = 0;  // only the latest refresh sets the state
};

extern const di::AsyncNotifierProvider<EventsController> eventsControllerProvider;
