#include "core/design/motion.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motion {

int entranceDelayMs(int index)
{
    return entranceStepMs * std::clamp(index, 0, entranceMaxSteps);
}

double busyDotOpacity(double t, int dot)
{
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

bool desktopAsksReducedMotion()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return false;
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("enable-animations")});
    // A desktop without a settings daemon must not hold up start-up.
    if (!process.waitForFinished(1500)) {
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed() == QLatin1String("false");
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
