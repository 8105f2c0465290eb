#include "features/assistant/data/remote_assistant.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "features/assistant/data/assistant_wire.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <qcoro/qcorosignal.h>
#include <variant>

namespace {

const QString sendMethod = QStringLiteral("tavrin_ai.tavrin_ai.chat.send");
const QString confirmMethod = QStringLiteral("tavrin_ai.tavrin_ai.chat.confirm");
const QString rejectMethod = QStringLiteral("tavrin_ai.tavrin_ai.chat.reject");

Json textList(const QStringList& texts)
{
    Json out = Json::array();
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

// One turn in progress: what the channel and the POST report, turned into the events the consumer
// reads. Everything it hears after the turn has ended is dropped.
class Turn : public QObject {
    Q_OBJECT

public:
    using Item = std::variant<AssistantEvent, std::exception_ptr>;

    Turn(std::shared_ptr<TimerSource> timers, RemoteAssistant::Timing timing)
        : m_timers(std::move(timers)), m_timing(timing)
    {
    }

    void listen(AssistantChannel* channel)
    {
        m_channel = channel;
        connect(channel, &AssistantChannel::eventReceived, this, &Turn::onChannelEvent);
        connect(channel, &AssistantChannel::failed, this, &Turn::onChannelFailed);
        connect(channel, &AssistantChannel::closed, this, [this] { fail(AssistantFailure::Offline); });
    }

    void postStarted()
    {
        if (m_ended)
            return;
        m_postBound = m_timers->start(m_timing.post, TimerSource::Repeat::No,
                                      [this] { fail(AssistantFailure::Offline); });
        m_whole = m_timers->start(m_timing.total, TimerSource::Repeat::No,
                                  [this] { fail(AssistantFailure::Offline); });
    }

    void answered(const Json& answer)
    {
        if (m_ended)
            return;
        m_postBound.reset();
        m_answered = true;
        const Json* message = answer.is_object() ? json::member(answer, "message") : nullptr;
        if (message && message->is_object())
            m_turnId = assistant_wire::turnIdOf(*message);
        replay();
        if (!m_ended && !m_heard) {
            // Started once; any event of the turn cancels it for good.
            m_firstEvent = m_timers->start(m_timing.firstEvent, TimerSource::Repeat::No,
                                           [this] { fail(AssistantFailure::Offline); });
        }
    }

    void postFailed(std::exception_ptr error)
    {
        if (m_ended)
            return;
        try {
            std::rethrow_exception(error);
        } catch (const FrappeException& failure) {
            push(AssistantFailed{assistant_wire::failureOf(failure)});
        } catch (...) {
            m_items.push_back(error);
        }
        end();
    }

    std::optional<Item> take()
    {
        if (m_items.empty())
            return std::nullopt;
        Item item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    bool ended() const { return m_ended; }

    // Nothing more reaches this turn: timers stop, the channel is no longer heard.
    void shutDown()
    {
        m_postBound.reset();
        m_firstEvent.reset();
        m_silence.reset();
        m_whole.reset();
        if (m_channel)
            QObject::disconnect(m_channel, nullptr, this, nullptr);
        m_ended = true;
    }

signals:
    // Something changed for the reader; emitted from the event loop, so the reader never runs
    // inside the socket's or the HTTP client's own signals.
    void changed();

private:
    void onChannelEvent(const Json& event)
    {
        if (m_ended)
            return;
        // The answer has not named the turn yet (or named none): keep everything until it does.
        if (!m_turnId) {
            m_buffer.push_back(event);
            return;
        }
        if (assistant_wire::turnIdOf(event) == m_turnId)
            handle(event);
    }

    void onChannelFailed(const QString& error)
    {
        if (m_ended)
            return;
        qCDebug(logAssistant).noquote() << QStringLiteral("Assistant channel failed: ") + error;
        fail(AssistantFailure::Offline);
    }

    void replay()
    {
        std::deque<Json> buffered;
        buffered.swap(m_buffer);
        for (const Json& event : buffered) {
            if (m_ended)
                return;
            if (assistant_wire::turnIdOf(event) == m_turnId)
                handle(event);
        }
    }

    void handle(const Json& event)
    {
        m_heard = true;
        m_firstEvent.reset();
        if (const auto decoded = assistant_wire::decodeEvent(event))
            push(*decoded);
        if (assistant_wire::isTerminal(event)) {
            end();
            return;
        }
        // A turn that has started and then falls silent would keep the composer busy for good.
        m_silence = m_timers->start(m_timing.silence, TimerSource::Repeat::No,
                                    [this] { fail(AssistantFailure::Offline); });
    }

    void fail(AssistantFailure reason)
    {
        if (m_ended)
            return;
        push(AssistantFailed{reason});
        end();
    }

    void push(AssistantEvent event)
    {
        m_items.push_back(std::move(event));
        ring();
    }

    void end()
    {
        shutDown();
        ring();
    }

    void ring()
    {
        if (m_ringing)
            return;
        m_ringing = true;
        QTimer::singleShot(0, this, [this] {
            m_ringing = false;
            emit changed();
        });
    }

    std::shared_ptr<TimerSource> m_timers;
    RemoteAssistant::Timing m_timing;
    QPointer<AssistantChannel> m_channel;
    std::deque<Item> m_items;
    std::deque<Json> m_buffer;
    std::optional<QString> m_turnId;
    bool m_answered = false;
    bool m_heard = false;
    bool m_ended = false;
    bool m_ringing = false;
    std::unique_ptr<TimerSource::Handle> m_postBound;
    std::unique_ptr<TimerSource::Handle> m_firstEvent;
    std::unique_ptr<TimerSource::Handle> m_silence;
    std::unique_ptr<TimerSource::Handle> m_whole;
};

// Runs unawaited; nothing may escape it. The turn may have ended (and gone) by the time it answers.
QCoro::Task<void> postTurn(QPointer<Turn> turn, std::shared_ptr<FrappeClient> client, QString method, Json body)
{
    std::optional<Json> answer;
    std::exception_ptr error;
    try {
        answer.emplace(co_await client->callMethod(method, std::move(body), true));
    } catch (...) {
        error = std::current_exception();
    }
    if (!turn)
        co_return;
    if (error)
        turn->postFailed(error);
    else
        turn->answered(*answer);
}

QCoro::AsyncGenerator<AssistantEvent> runTurn(std::shared_ptr<FrappeClient> client,
                                              std::shared_ptr<AssistantChannel> channel,
                                              std::shared_ptr<TimerSource> timers, RemoteAssistant::Timing timing,
                                              QString method, Json body)
{
    // Released through the event loop: the reader may drop the turn while one of its signals runs.
    std::shared_ptr<Turn> turn(new Turn(timers, timing), [](Turn* t) {
        t->shutDown();
        t->deleteLater();
    });
    // Listening before anything is posted, so that no event of the turn can pass unheard.
    turn->listen(channel.get());
    co_await channel->events();
    if (!turn->ended()) {
        turn->postStarted();
        postTurn(QPointer<Turn>(turn.get()), client, method, std::move(body));
    }
    for (;;) {
        while (auto item = turn->take()) {
            if (auto* error = std::get_if<std::exception_ptr>(&*item))
                std::rethrow_exception(*error);
            co_yield std::get<AssistantEvent>(std::move(*item));
        }
        if (turn->ended())
            break;
        co_await qCoro(turn.get(), &Turn::changed);
    }
}

}  // namespace

RemoteAssistant::RemoteAssistant(std::shared_ptr<FrappeClient> client, std::shared_ptr<AssistantChannel> channel,
                                 std::shared_ptr<TimerSource> timers, Timing timing)
    : m_client(std::move(client)),
      m_channel(std::move(channel)),
      m_timers(timers ? std::move(timers) : makeEventLoopTimerSource()),
      m_timing(timing)
{
}

QCoro::AsyncGenerator<AssistantEvent> RemoteAssistant::send(QList<ChatMessage> history, QString message)
{
    Json body = Json::object();
    body["message"] = message.toStdString();
    body["history"] = assistant_wire::history(history);
    // The turn holds its own references: this assistant may be replaced while the turn runs.
    return runTurn(m_client, m_channel, m_timers, m_timing, sendMethod, std::move(body));
}

QCoro::AsyncGenerator<AssistantEvent> RemoteAssistant::confirm(QStringList callIds, QList<ChatMessage> history,
                                                               QString message, QString turnId)
{
    Json body = Json::object();
    body["turn_id"] = turnId.toStdString();
    body["call_ids"] = textList(callIds);
    body["message"] = message.toStdString();
    body["history"] = assistant_wire::history(history);
    return runTurn(m_client, m_channel, m_timers, m_timing, confirmMethod, std::move(body));
}

QCoro::Task<void> RemoteAssistant::reject(QStringList callIds)
{
    const auto client = m_client;
    Json body = Json::object();
    body["call_ids"] = textList(callIds);
    co_await client->callMethod(rejectMethod, std::move(body), true);
}

#include "remote_assistant.moc"
