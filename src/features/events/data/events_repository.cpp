/*
 * Turns the two remote calls about pending events into typed results: a fetch whose answer goes
 * through a lenient parser, and a dismissal whose answer is discarded. Each call holds its own
 * reference to the client while it is suspended.
 */
#include "features/events/data/events_repository.h"

#include "core/api/api_providers.h"

QList<ProactiveEvent> EventsRepository::parse(const Json& answer)
{
    QList<ProactiveEvent> out;
    const Json& payload = json::payloadOf(answer);
    if (!payload.is_object())
        return out;
    const auto events = payload.find("events");
    if (events == payload.end() || !events->is_array())
        return out;
    for (const Json& element : *events) {
        // An element that does not read as an event is skipped alone: of three elements with the
        // second lacking an id, the first and third come back in that order.
        if (auto event = ProactiveEvent::fromJson(element))
            out.append(std::move(*event));
    }
    return out;
}

QCoro::Task<QList<ProactiveEvent>> EventsRepository::fetchPending() const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(pendingMethod);
    co_return parse(answer);
}

QCoro::Task<void> EventsRepository::dismiss(QString eventId) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["event_id"] = eventId.toStdString();
    co_await client->callMethod(dismissMethod, std::move(params), true);
}

constinit const di::Provider<std::shared_ptr<EventsRepository>> eventsRepositoryProvider(
    u"eventsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<EventsRepository>(ref.watch(frappeClientProvider)); });
