#include "core/platform/desktop_platform.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

const di::Provider<QString> deviceLocaleProvider(QStringLiteral("deviceLocaleProvider"),
                                                 [](di::Ref) { return QLocale::system().name(); });

namespace desktop {

std::optional<Brightness> parsePortalColorScheme(const QByteArray& output)
{
    // "(<<uint32 1>>,)": 0 no preference, 1 prefer dark, 2 prefer light.
    static const QRegularExpression value(QStringLiteral("uint32\\s+(\\d+)"));
    const auto match = value.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        return std::nullopt;
    const int v = match.captured(1).toInt();
    if (v == 1)
        return Brightness::Dark;
    if (v == 2)
        return Brightness::Light;
    return std::nullopt;
}

std::optional<Brightness> parseGnomeColorScheme(const QByteArray& output)
{
    const QString v = QString::fromUtf8(output).trimmed().remove(u'\'');
    if (v == QLatin1String("prefer-dark"))
        return Brightness::Dark;
    if (v == QLatin1String("prefer-light") || v == QLatin1String("default"))
        return Brightness::Light;
    return std::nullopt;
}

std::optional<double> parseTextScalingFactor(const QByteArray& output)
{
    bool ok = false;
    const double v = QString::fromUtf8(output).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

Query::Query(QList<QStringList> commands, Accept accept) : m_commands(std::move(commands)), m_accept(std::move(accept))
{
    startNext();
}

Query::~Query()
{
    if (m_process) {
        m_process->disconnect();
        m_process->kill();
        m_process->waitForFinished(500);
    }
}

void Query::startNext()
{
    if (m_commands.isEmpty()) {
        if (m_process)
            m_process.release()->deleteLater();
        return;
    }
    const QStringList command = m_commands.takeFirst();
    auto process = std::make_unique<QProcess>();
    QProcess* p = process.get();
    QObject::connect(p, &QProcess::finished, p, [this, p](int code, QProcess::ExitStatus status) {
        const QByteArray out = p->readAllStandardOutput();
        if (status == QProcess::NormalExit && code == 0 && m_accept(out)) {
            m_commands.clear();
        }
        // Leave the process's own signal before it is replaced.
        QTimer::singleShot(0, p, [this] { startNext(); });
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [this, p](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            QTimer::singleShot(0, p, [this] { startNext(); });
    });
    // A desktop service that hangs must not leave the process behind.
    QTimer::singleShot(3000, p, [p] { p->kill(); });
    p->setProgram(command.first());
    p->setArguments(command.mid(1));
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    if (m_process)
        m_process.release()->deleteLater();
    m_process = std::move(process);
    p->start();
}

}  // namespace desktop

Brightness PlatformBrightness::build()
{
    if (m_fixed)
        return *m_fixed;
    m_watcher = desktop::follow(desktop::brightnessOfSetting, [this](Brightness b) {
        m_query.reset();
        setState(b);
    });
    m_query = std::make_unique<desktop::Query>(
        QList<QStringList>{
            {QStringLiteral("gdbus"), QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
             QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("--object-path"),
             QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("--method"),
             QStringLiteral("org.freedesktop.portal.Settings.Read"), QStringLiteral("org.freedesktop.appearance"),
             QStringLiteral("color-scheme")},
            {QStringLiteral("gsettings"), QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
             QStringLiteral("color-scheme")}},
        [this](const QByteArray& out) {
            auto v = desktop::parsePortalColorScheme(out);
            if (!v)
                v = desktop::parseGnomeColorScheme(out);
            if (v)
                setState(*v);
            return v.has_value();
        });
    return Brightness::Light;
}

const di::NotifierProvider<PlatformBrightness> platformBrightnessProvider(
    QStringLiteral("platformBrightnessProvider"), [](di::Ref) { return std::make_shared<PlatformBrightness>(); },
    [](PlatformBrightness& n, di::Ref) { return n.build(); });

double PlatformTextScale::build()
{
    if (m_fixed)
        return *m_fixed;
    m_watcher = desktop::follow(desktop::textScaleOfSetting, [this](double scale) {
        m_query.reset();
        setState(scale);
    });
    m_query = std::make_unique<desktop::Query>(
        QList<QStringList>{{QStringLiteral("gsettings"), QStringLiteral("get"),
                            QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("text-scaling-factor")}},
        [this](const QByteArray& out) {
            const auto v = desktop::parseTextScalingFactor(out);
            if (v)
                setState(*v);
            return v.has_value();
        });
    return 1.0;
}

const di::NotifierProvider<PlatformTextScale> platformTextScaleProvider(
    QStringLiteral("platformTextScaleProvider"), [](di::Ref) { return std::make_shared<PlatformTextScale>(); },
    [](PlatformTextScale& n, di::Ref) { return n.build(); });

void applyDevPlatformOverrides(di::Container& container)
{
    const QString locale = qEnvironmentVariable("TAVRIN_DEVICE_LOCALE").trimmed();
    if (!locale.isEmpty())
        container.overrideWithValue(deviceLocaleProvider, locale);
    const QString brightness = qEnvironmentVariable("TAVRIN_BRIGHTNESS").trimmed().toLower();
    if (brightness == QLatin1String("dark") || brightness == QLatin1String("light")) {
        const Brightness b = brightness == QLatin1String("dark") ? Brightness::Dark : Brightness::Light;
        container.overrideWith(platformBrightnessProvider,
                               [b](di::Ref) { return std::make_shared<PlatformBrightness>(b); });
    }
    bool ok = false;
    const double scale = qEnvironmentVariable("TAVRIN_TEXT_SCALE").trimmed().toDouble(&ok);
    if (ok && std::isfinite(scale) && scale > 0)
        container.overrideWith(platformTextScaleProvider,
                               [scale](di::Ref) { return std::make_shared<PlatformTextScale>(scale); });
}
