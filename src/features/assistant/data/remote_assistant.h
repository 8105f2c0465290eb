#pragma once
// The server's assistant: each turn is posted by HTTP and answered as turn events over the realtime
// channel, matched to the turn by the server's turn id. Events that arrive before the POST's answer
// names the turn are kept and replayed in order; events of other turns are never delivered; the turn
// ends at its done, error or needs-confirmation event. A turn always ends: the POST has a bound, no
// event within the first-event wait ends it offline, and so does a started turn that falls silent or
// runs past its whole bound.

#include "core/api/frappe_client.h"
#include "core/time/timer_source.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/assistant_repository.h"

#include <chrono>
#include <memory>

// How long a turn waits; each wait that passes ends the turn offline.
struct RemoteAssistantTiming {
    // From the POST's answer until the turn's first event.
    std::chrono::milliseconds firstEvent{45000};
    // From any event of a turn until its next one.
    std::chrono::milliseconds silence{120000};
    // From the POST until its answer.
    std::chrono::milliseconds post{60000};
    // From the POST until the turn's end, however steadily its events come: a server that streams
    // without end would keep the composer busy for good.
    std::chrono::milliseconds total{600000};
};

class RemoteAssistant final : public AssistantRepository {
public:
    using Timing = RemoteAssistantTiming;

    RemoteAssistant(std::shared_ptr<FrappeClient> client, std::shared_ptr<AssistantChannel> channel,
                    std::shared_ptr<TimerSource> timers = nullptr, Timing timing = {});

    QCoro::AsyncGenerator<AssistantEvent> send(QList<ChatMessage> history, QString message) override;
    QCoro::AsyncGenerator<AssistantEvent> confirm(QStringList callIds, QList<ChatMessage> history,
                                                  QString message, QString turnId) override;
    // Posts the refusal; a failure reaches the caller.
    QCoro::Task<void> reject(QStringList callIds) override;

    const Timing& timing() const { return m_timing; }

private:
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<AssistantChannel> m_channel;
    std::shared_ptr<TimerSource> m_timers;
    Timing m_timing;
};
