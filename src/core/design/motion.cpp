/*
 * Small computations behind the animated views, plus two sources for the reduced-motion answer:
 * the desktop's setting, delivered through a callback, and an environment variable, read on the
 * spot. Either may give no answer, which is kept distinct from "no".
 */
#include "core/design/motion.h"

#include "core/platform/desktop_settings_source.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motion {

// Positions past the sixth share its delay: index 9 waits 20 * 6 = 120 ms, and a negative index
// waits 0.
int entranceDelayMs(int index)
{
    return entranceStepMs * std::clamp(index, 0, entranceMaxSteps);
}

double busyDotOpacity(double t, int dot)
{
    // fmod keeps the sign of its first argument: t = 0.1 for dot 2 gives -0.26, which the next
    // step wraps to 0.74.
    double phase = std::fmod(t - 0.18 * dot, 1.0);
    if (phase < 0)
        phase += 1.0;
    return 0.3 + 0.7 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
}

QString counterText(double shown)
{
    if (!std::isfinite(shown))
        return QString();
    return QString::number(static_cast<qint64>(std::llround(shown)));
}

QString counterText(const std::optional<double>& shown, const QString& placeholder)
{
    return shown ? counterText(*shown) : placeholder;
}

double swipeFillOpacity(double progress)
{
    return std::clamp(progress, 0.0, 1.0) * 0.12;
}

double swipeIconOpacity(double progress)
{
    return std::clamp(progress, 0.0, 1.0);
}

std::optional<bool> reducedMotionOfAnimations(const QVariant& enableAnimations)
{
    // The exact type is required because toBool would also convert text and numbers, turning an
    // unexpected value into an answer.
    if (enableAnimations.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return !enableAnimations.toBool();
}

void askDesktopForReducedMotion(desktop::SettingsSource& source, QObject* context, std::function<void(bool)> apply)
{
    source.readGnome(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), context,
                     [apply = std::move(apply)](std::optional<QVariant> value) {
                         if (const auto reduced = value ? reducedMotionOfAnimations(*value) : std::nullopt)
                             apply(*reduced);
                     });
}

std::optional<bool> reducedMotionOverride()
{
    const QByteArray value = qgetenv("TAVRIN_REDUCED_MOTION").trimmed().toLower();
    if (value == "1" || value == "true" || value == "yes")
        return true;
    if (value == "0" || value == "false" || value == "no")
        return false;
    return std::nullopt;
}

}  // namespace motion
