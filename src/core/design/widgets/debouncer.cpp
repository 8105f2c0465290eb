/*
 * Holds a text back until pushes pause: each push drops the wait before it and starts a new one,
 * and fire hands out the latest text. The wait runs on a timer or, if a clock is set, as an entry
 * in that ManualClock, which advance moves by hand.
 */
#include "core/design/widgets/debouncer.h"

#include <QDebug>
#include <exception>

void ManualClock::advance(int ms)
{
    const qint64 until = m_now + std::max(0, ms);
    for (;;) {
        // The earliest entry due by `until`; a callback may schedule or cancel others.
        auto next = m_due.end();
        for (auto it = m_due.begin(); it != m_due.end(); ++it) {
            if (it->second.at <= until && (next == m_due.end() || it->second.at < next->second.at))
                next = it;
        }
        if (next == m_due.end())
            break;
        m_now = std::max(m_now, next->second.at);
        // Taken out before the call, since the callback may change m_due. With advance(100) from
        // 0, an entry due at 30 runs at 30; if it schedules another 50 ms ahead, that one runs at
        // 80 in the same call.
        auto callback = std::move(next->second.callback);
        m_due.erase(next);
        callback();
    }
    m_now = until;
    Q_EMIT nowChanged();
}

int ManualClock::schedule(int delayMs, std::function<void()> callback)
{
    const int id = m_nextId++;
    m_due.emplace(id, Entry{m_now + std::max(0, delayMs), std::move(callback)});
    return id;
}

void ManualClock::cancel(int id) { m_due.erase(id); }

Debouncer::Debouncer(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Debouncer::fire);
}

Debouncer::~Debouncer() { cancel(); }

void Debouncer::setInterval(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_interval)
        return;
    m_interval = ms;
    Q_EMIT intervalChanged();
}

void Debouncer::setClock(ManualClock* clock)
{
    if (clock == m_clock)
        return;
    // Must come before the swap: the entry's id means something to the old clock only.
    cancel();
    m_clock = clock;
    Q_EMIT clockChanged();
}

void Debouncer::push(const QString& text)
{
    cancel();
    m_text = text;
    if (m_clock) {
        QPointer<Debouncer> self(this);
        m_clockEntry = m_clock->schedule(m_interval, [self] {
            if (self) {
                self->m_clockEntry = 0;
                self->fire();
            }
        });
    } else {
        m_timer.start(m_interval);
    }
    setPending(true);
}

void Debouncer::cancel()
{
    m_timer.stop();
    if (m_clock && m_clockEntry)
        m_clock->cancel(m_clockEntry);
    m_clockEntry = 0;
    setPending(false);
}

void Debouncer::setPending(bool pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    Q_EMIT pendingChanged();
}

void Debouncer::fire()
{
    // Cleared before fired, so a handler that pushes again keeps its new pending state.
    setPending(false);
    Q_EMIT fired(m_text);
}
