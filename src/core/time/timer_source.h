#pragma once
// The replaceable source of timers for work that waits or repeats on its own (polling, give-up
// times). The application's source runs on the event loop's QTimers; tests put a manual one in its
// place and move time forward themselves instead of sleeping.
//
//   m_poll = timers->start(std::chrono::seconds(2), TimerSource::Repeat::Yes, [weak] { ... });
//   m_poll.reset();   // cancels: the callback never runs again

#include "core/di/container.h"

#include <chrono>
#include <functional>
#include <memory>

class TimerSource {
public:
    enum class Repeat { No, Yes };

    // A running timer; destroying it cancels it.
    class Handle {
    public:
        virtual ~Handle() = default;
    };

    virtual ~TimerSource() = default;
    // Calls `fire` after `interval`, and again every `interval` when it repeats, until the handle
    // is destroyed. `fire` runs from the event loop, never inside `start`.
    virtual std::unique_ptr<Handle> start(std::chrono::milliseconds interval, Repeat repeat,
                                          std::function<void()> fire) = 0;
};

// The event loop's timers.
std::shared_ptr<TimerSource> makeEventLoopTimerSource();

extern const di::Provider<std::shared_ptr<TimerSource>> timerSourceProvider;
