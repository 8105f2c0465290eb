#include "core/platform/desktop_settings_watcher.h"

#include "core/platform/desktop_platform.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <cmath>

namespace desktop {

namespace {

// A value as the portal sends it: sometimes wrapped once more in a variant.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

std::optional<Brightness> brightnessOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (key != QLatin1String("color-scheme"))
        return std::nullopt;
    const QVariant v = unwrapped(value);
    if (ns == QLatin1String("org.freedesktop.appearance")) {
        bool ok = false;
        const uint scheme = v.toUInt(&ok);
        if (!ok)
            return std::nullopt;
        if (scheme == 1)
            return Brightness::Dark;
        // No preference reads as light, as at start.
        return scheme == 0 || scheme == 2 ? std::optional(Brightness::Light) : std::nullopt;
    }
    if (ns == QLatin1String("org.gnome.desktop.interface") && v.metaType() == QMetaType::fromType<QString>())
        return parseGnomeColorScheme(v.toString().toUtf8());
    return std::nullopt;
}

std::optional<double> textScaleOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (ns != QLatin1String("org.gnome.desktop.interface") || key != QLatin1String("text-scaling-factor"))
        return std::nullopt;
    bool ok = false;
    const double v = unwrapped(value).toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

SettingsWatcher::SettingsWatcher(QObject* parent) : QObject(parent)
{
    QDBusConnection::sessionBus().connect(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void SettingsWatcher::onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value)
{
    Q_EMIT changed(ns, key, value.variant());
}

}  // namespace desktop
