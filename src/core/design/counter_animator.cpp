/*
 * Turns an incoming value into a rounded integer, or nothing, and moves the displayed figure
 * towards it. setValue keeps the target in m_value, while show keeps the figure on screen in
 * m_shown, fed by the animation's ticks or called directly for a jump. The text comes from m_shown
 * and the placeholder, so it trails the value during a count.
 */
#include "core/design/counter_animator.h"

#include "core/design/motion.h"
#include "core/design/motion_singleton.h"

#include <cmath>

CounterAnimator::CounterAnimator(QObject* parent) : QObject(parent)
{
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { show(v.toDouble()); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, &CounterAnimator::runningChanged);
}

QVariant CounterAnimator::value() const
{
    return m_value ? QVariant::fromValue(*m_value) : QVariant();
}

void CounterAnimator::setValue(const QVariant& value)
{
    std::optional<qint64> next;
    if (value.isValid() && !value.isNull()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok && std::isfinite(number))
            next = std::llround(number);
    }
    if (next == m_value)
        return;
    m_value = next;
    Q_EMIT valueChanged();

    m_animation.stop();
    if (!m_value) {
        // A value that arrives after the placeholder counts up from zero again.
        show(std::nullopt);
        return;
    }
    // Stopping the animation leaves m_shown alone, so a change mid-count goes on from there: at 40
    // on the way to 100, a new value of 10 counts down from 40.
    const double from = m_shown.value_or(0.0);
    const double to = double(*m_value);
    const int duration = MotionSingleton::instance()->motionOf(motion::counterMs);
    if (duration <= 0 || from == to) {
        show(to);
        return;
    }
    show(from);
    m_animation.setStartValue(from);
    m_animation.setEndValue(to);
    m_animation.setDuration(duration);
    m_animation.start();
}

void CounterAnimator::setPlaceholder(const QString& placeholder)
{
    if (placeholder == m_placeholder)
        return;
    m_placeholder = placeholder;
    Q_EMIT textChanged();
}

QString CounterAnimator::text() const
{
    return motion::counterText(m_shown, m_placeholder);
}

// Compares texts, not numbers: 41.2 and 41.4 both read "41", so that step emits nothing.
void CounterAnimator::show(std::optional<double> shown)
{
    const QString before = text();
    m_shown = shown;
    if (text() != before)
        Q_EMIT textChanged();
}
