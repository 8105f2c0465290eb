#include "core/time/timer_source.h"

#include <QTimer>

namespace {

class EventLoopTimer final : public TimerSource::Handle {
public:
    EventLoopTimer(std::chrono::milliseconds interval, bool repeat, std::function<void()> fire)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(!repeat);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(interval);
        // The callback may destroy this handle, so it owns its own copy of the function.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [fire = std::move(fire)] { fire(); });
        m_timer->start();
    }
    // Cancelled at once, released later: the handle may be dropped from inside the timer's own
    // timeout signal.
    ~EventLoopTimer() override
    {
        m_timer->stop();
        m_timer->disconnect();
        m_timer->deleteLater();
    }

private:
    QTimer* m_timer;
};

class EventLoopTimerSource final : public TimerSource {
public:
    std::unique_ptr<Handle> start(std::chrono::milliseconds interval, Repeat repeat,
                                  std::function<void()> fire) override
    {
        return std::make_unique<EventLoopTimer>(interval, repeat == Repeat::Yes, std::move(fire));
    }
};

}  // namespace

std::shared_ptr<TimerSource> makeEventLoopTimerSource() { return std::make_shared<EventLoopTimerSource>(); }

constinit const di::Provider<std::shared_ptr<TimerSource>> timerSourceProvider(
    u"timerSourceProvider", [](di::Ref) { return makeEventLoopTimerSource(); });
