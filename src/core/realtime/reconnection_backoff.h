#pragma once
// The waits between reconnection attempts: doubling from `first` up to `longest`, each shortened by
// a random part of up to `randomization` of itself, so that many clients cut off together do not all
// come back at the same moment.
//
//   ReconnectionBackoff backoff({1000ms, 5000ms, 0.5});
//   timer.start(backoff.next());   // attempts() is now 1

#include <chrono>
#include <functional>

namespace realtime {

class ReconnectionBackoff {
public:
    struct Options {
        std::chrono::milliseconds first{1000};
        std::chrono::milliseconds longest{5000};
        double randomization = 0.5;                // 0 .. 1
        std::function<double()> random;            // [0, 1); the process's generator when empty
    };

    explicit ReconnectionBackoff(Options options);

    std::chrono::milliseconds next();   // the wait before the next attempt; counts the attempt
    int attempts() const { return m_attempts; }
    void reset() { m_attempts = 0; }

private:
    Options m_options;
    int m_attempts = 0;
};

}  // namespace realtime
