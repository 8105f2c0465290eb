/*
 * Translates tones to names and back, and blends their palettes. The order of StatusIntent links
 * indices, names and colour slots, so adding or moving a tone means changing the enum, the count,
 * the switch and both palettes together.
 */
#include "core/design/status_colors.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

QString statusIntentName(StatusIntent intent)
{
    switch (intent) {
    case StatusIntent::success: return QStringLiteral("success");
    case StatusIntent::warning: return QStringLiteral("warning");
    case StatusIntent::danger: return QStringLiteral("danger");
    case StatusIntent::info: return QStringLiteral("info");
    case StatusIntent::neutral: return QStringLiteral("neutral");
    }
    return QStringLiteral("neutral");
}

// Tries each tone's own name and index, ignoring case and surrounding spaces, so " Warning " and
// "1" both give the warning tone.
std::optional<StatusIntent> statusIntentFromName(const QString& name)
{
    const QString key = name.trimmed().toLower();
    for (int i = 0; i < statusIntentCount; ++i) {
        const auto intent = StatusIntent(i);
        if (key == statusIntentName(intent) || key == QString::number(i))
            return intent;
    }
    return std::nullopt;
}

QRgb lerpRgb(QRgb a, QRgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // A channel going from 27 to 127 at t = 0.5 lands on 27 + 100 * 0.5 = 77.
    auto mix = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return qRgba(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                 mix(qAlpha(a), qAlpha(b)));
}

StatusColors StatusColors::of(bool dark)
{
    if (dark)
        return {{0xFF7FD36B, 0xFFFFC14D, 0xFFFF897D, 0xFF7FC4F5, 0xFFA8ADA4}};
    return {{0xFF1B6B10, 0xFF8A5A00, 0xFFB3261E, 0xFF1F5F8B, 0xFF5C5F5A}};
}

StatusColors StatusColors::lerp(const std::optional<StatusColors>& other, double t) const
{
    if (!other)
        return *this;
    StatusColors result;
    for (int i = 0; i < statusIntentCount; ++i)
        result.colors[i] = lerpRgb(colors[i], other->colors[i], t);
    return result;
}
