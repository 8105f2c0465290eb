/*
 * Computes each wait from the number of attempts counted so far, then shortens it by a random
 * share.
 */
#include "core/realtime/reconnection_backoff.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace realtime {

ReconnectionBackoff::ReconnectionBackoff(Options options) : m_options(std::move(options))
{
    m_options.randomization = std::clamp(m_options.randomization, 0.0, 1.0);
    if (m_options.longest < m_options.first)
        m_options.longest = m_options.first;
}

std::chrono::milliseconds ReconnectionBackoff::next()
{
    // With 1000 and 5000 ms the bases run 1000, 2000, 4000, 5000, 5000. The exponent stops at 30,
    // so a long outage cannot push the power towards infinity.
    const double first = static_cast<double>(m_options.first.count());
    const double longest = static_cast<double>(m_options.longest.count());
    // Capped before the random part, so the waits stay randomised once they reach the cap.
    const double base = std::min(first * std::pow(2.0, std::min(m_attempts, 30)), longest);
    ++m_attempts;
    double r = m_options.random ? m_options.random() : QRandomGenerator::global()->generateDouble();
    r = std::clamp(r, 0.0, 1.0);
    // A base of 4000 with randomization 0.5 and r 0.5 gives 4000 * 0.75 = 3000 ms.
    return std::chrono::milliseconds(std::llround(base * (1.0 - m_options.randomization * r)));
}

}  // namespace realtime
