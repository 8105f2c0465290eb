#pragma once
// The pending proactive events of the signed-in user, and their dismissal, over the assistant
// module's events methods.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/events/domain/proactive_event.h"

#include <QList>
#include <memory>

class EventsRepository {
public:
    explicit EventsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~EventsRepository() = default;

    // GET of the pending method; the events in server order. The call's failures pass through.
    virtual QCoro::Task<QList<ProactiveEvent>> fetchPending() const;
    // POST of the dismiss method with "event_id"; completes when the server has answered.
    virtual QCoro::Task<void> dismiss(QString eventId) const;

    // The events of a pending answer: its `message`, or the whole answer when `message` is missing
    // or null; an object whose "events" is a list gives the elements that read as events, anything
    // else gives none (not a failure).
    static QList<ProactiveEvent> parse(const Json& answer);

    static inline const QString pendingMethod = QStringLiteral("tavrin_ai.tavrin_ai.events_api.pending");
    static inline const QString dismissMethod = QStringLiteral("tavrin_ai.tavrin_ai.events_api.dismiss");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<EventsRepository>> eventsRepositoryProvider;
