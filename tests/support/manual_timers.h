#pragma once
// Timers that move only when a test says so: `advance(ms)` runs, in order, every timer that falls
// due within that time (a repeating one as often as it falls due). Tests put it in place of
// timerSourceProvider and never sleep.

#include "core/time/timer_source.h"

#include <map>
#include <memory>

namespace testing {

class ManualTimers : public TimerSource, public std::enable_shared_from_this<ManualTimers> {
public:
    qint64 now() const { return m_now; }
    int activeCount() const { return int(m_entries.size()); }

    std::unique_ptr<Handle> start(std::chrono::milliseconds interval, Repeat repeat, std::function<void()> fire) override
    {
        const int id = m_nextId++;
        const qint64 every = std::max<qint64>(1, interval.count());
        m_entries.emplace(id, Entry{m_now + every, every, repeat == Repeat::Yes, std::move(fire)});
        return std::make_unique<ManualHandle>(weak_from_this(), id);
    }

    void advance(qint64 ms)
    {
        const qint64 until = m_now + std::max<qint64>(0, ms);
        for (;;) {
            // The earliest due entry; equal times run in the order they were started.
            auto next = m_entries.end();
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
                if (it->second.due <= until && (next == m_entries.end() || it->second.due < next->second.due))
                    next = it;
            }
            if (next == m_entries.end())
                break;
            m_now = std::max(m_now, next->second.due);
            auto fire = next->second.fire;
            if (next->second.repeat)
                next->second.due += next->second.every;
            else
                m_entries.erase(next);
            fire();
        }
        m_now = until;
    }

private:
    struct Entry {
        qint64 due;
        qint64 every;
        bool repeat;
        std::function<void()> fire;
    };

    class ManualHandle : public Handle {
    public:
        ManualHandle(std::weak_ptr<ManualTimers> owner, int id) : m_owner(std::move(owner)), m_id(id) {}
        ~ManualHandle() override
        {
            if (auto owner = m_owner.lock())
                owner->m_entries.erase(m_id);
        }

    private:
        std::weak_ptr<ManualTimers> m_owner;
        int m_id;
    };

    qint64 m_now = 0;
    int m_nextId = 1;
    std::map<int, Entry> m_entries;
};

}  // namespace testing
