#include "core/platform/desktop_settings_watcher.h"

#include "core/platform/desktop_platform.h"

#include <QDBusConnection>

namespace desktop {

std::optional<Brightness> brightnessOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (key != QLatin1String("color-scheme"))
        return std::nullopt;
    const QVariant v = unwrapped(value);
    if (ns == QLatin1String("org.freedesktop.appearance")) {
        // No preference reads as light, as where neither the portal nor GNOME says more at start.
        bool ok = false;
        if (v.toUInt(&ok) == 0 && ok)
            return Brightness::Light;
        return portalColorScheme(v);
    }
    if (ns == QLatin1String("org.gnome.desktop.interface"))
        return gnomeColorScheme(v);
    return std::nullopt;
}

std::optional<double> textScaleOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (ns != QLatin1String("org.gnome.desktop.interface") || key != QLatin1String("text-scaling-factor"))
        return std::nullopt;
    return textScalingFactor(unwrapped(value));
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
