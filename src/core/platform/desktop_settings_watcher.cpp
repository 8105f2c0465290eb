#include "core/platform/desktop_settings_watcher.h"

#include "core/platform/desktop_platform.h"
#include "core/platform/gio.h"

#include <QPointer>

namespace desktop {

std::optional<Brightness> brightnessOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (key != QLatin1String("color-scheme"))
        return std::nullopt;
    if (ns == QLatin1String("org.freedesktop.appearance")) {
        // No preference reads as light, as where neither the portal nor GNOME says more at start.
        bool ok = false;
        if (value.toUInt(&ok) == 0 && ok)
            return Brightness::Light;
        return portalColorScheme(value);
    }
    if (ns == QLatin1String("org.gnome.desktop.interface"))
        return gnomeColorScheme(value);
    return std::nullopt;
}

std::optional<double> textScaleOfSetting(const QString& ns, const QString& key, const QVariant& value)
{
    if (ns != QLatin1String("org.gnome.desktop.interface") || key != QLatin1String("text-scaling-factor"))
        return std::nullopt;
    return textScalingFactor(value);
}

// The subscription, made once GIO hands over the session bus. The bus's answer may come after the
// watcher is gone; whichever of the two ends last frees this.
struct SettingsWatcher::Link {
    QPointer<SettingsWatcher> owner;
    bool answered = false;
    GDBusConnection* bus = nullptr;
    guint subscription = 0;

    static void onBus(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* link = static_cast<Link*>(data);
        link->answered = true;
        const gio::Functions& gio = *gio::functions();
        link->bus = gio.busGetFinish(result, nullptr);
        if (!link->owner) {
            link->release();
            return;
        }
        if (!link->bus)
            return;
        // GIO delivers only what the current owner of the portal's name sends.
        link->subscription = gio.signalSubscribe(
            link->bus, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Settings", "SettingChanged",
            "/org/freedesktop/portal/desktop", nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &Link::onSettingChanged,
            new QPointer<SettingsWatcher>(link->owner),
            [](gpointer owner) { delete static_cast<QPointer<SettingsWatcher>*>(owner); });
    }

    static void onSettingChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                 GVariant* parameters, gpointer data)
    {
        const QPointer<SettingsWatcher>& owner = *static_cast<QPointer<SettingsWatcher>*>(data);
        if (!owner || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
            return;
        const gchar* ns = nullptr;
        const gchar* key = nullptr;
        GVariant* value = nullptr;
        g_variant_get(parameters, "(&s&sv)", &ns, &key, &value);
        const std::optional<QVariant> read = fromGVariant(value);
        g_variant_unref(value);
        if (read)
            Q_EMIT owner->changed(QString::fromUtf8(ns), QString::fromUtf8(key), *read);
    }

    // Made only once GIO has loaded.
    void release()
    {
        const gio::Functions& gio = *gio::functions();
        if (subscription)
            gio.signalUnsubscribe(bus, subscription);
        if (bus)
            gio.objectUnref(bus);
        delete this;
    }
};

SettingsWatcher::SettingsWatcher(QObject* parent) : QObject(parent)
{
    const gio::Functions* gio = gio::functions();
    if (!gio || !glibLoopRuns())
        return;
    m_link = new Link{this};
    gio->busGet(G_BUS_TYPE_SESSION, nullptr, &Link::onBus, m_link);
}

SettingsWatcher::~SettingsWatcher()
{
    // Still waiting for the bus: the answer finds the watcher gone and frees the link.
    if (m_link && m_link->answered)
        m_link->release();
}

}  // namespace desktop
