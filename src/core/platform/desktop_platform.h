#pragma once
// What a phone's platform tells an app, read from the Linux desktop: the device language, the
// light or dark preference and the text-scaling factor. Each is a provider so tests (and the dev
// build's overrides, see startup) can fix it.

#include "core/di/container.h"
#include "core/platform/desktop_settings_watcher.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

enum class Brightness { Light, Dark };

// "ru_RU", "de_DE", "C": the system locale's name (LC_ALL, LC_MESSAGES, LANG).
extern const di::Provider<QString> deviceLocaleProvider;

namespace desktop {
// Answers of the desktop's settings services, each nullopt when it says nothing usable.
// `gdbus call ... org.freedesktop.portal.Settings.Read org.freedesktop.appearance color-scheme`
std::optional<Brightness> parsePortalColorScheme(const QByteArray& output);
// `gsettings get org.gnome.desktop.interface color-scheme`
std::optional<Brightness> parseGnomeColorScheme(const QByteArray& output);
// `gsettings get org.gnome.desktop.interface text-scaling-factor`
std::optional<double> parseTextScalingFactor(const QByteArray& output);

// Runs the commands one after the other until one gives an answer that `accept` takes; each run
// is bounded by a time-out. Owned by a notifier: destroying it stops any run in progress.
class Query {
public:
    using Accept = std::function<bool(const QByteArray&)>;
    Query(QList<QStringList> commands, Accept accept);
    ~Query();

private:
    void startNext();

    QList<QStringList> m_commands;
    Accept m_accept;
    std::unique_ptr<QProcess> m_process;
};
}  // namespace desktop

// The desktop's light or dark preference: the freedesktop portal's "color-scheme", else GNOME's
// "color-scheme" setting, else light. Starts light, changes once the desktop has answered, and
// follows the portal's announcements of a change while the app runs.
class PlatformBrightness : public di::Notifier<Brightness> {
public:
    explicit PlatformBrightness(std::optional<Brightness> fixed = std::nullopt) : m_fixed(fixed) {}
    Brightness build();

private:
    std::optional<Brightness> m_fixed;
    std::unique_ptr<desktop::Query> m_query;
    std::unique_ptr<desktop::SettingsWatcher> m_watcher;
};
extern const di::NotifierProvider<PlatformBrightness> platformBrightnessProvider;

// The desktop's text-scaling factor (GNOME's "text-scaling-factor"), 1.0 where there is none; follows
// the portal's announcements of a change while the app runs.
class PlatformTextScale : public di::Notifier<double> {
public:
    explicit PlatformTextScale(std::optional<double> fixed = std::nullopt) : m_fixed(fixed) {}
    double build();

private:
    std::optional<double> m_fixed;
    std::unique_ptr<desktop::Query> m_query;
    std::unique_ptr<desktop::SettingsWatcher> m_watcher;
};
extern const di::NotifierProvider<PlatformTextScale> platformTextScaleProvider;

// The developer overrides of the dev build, read from the environment:
//   TAVRIN_DEVICE_LOCALE=ru_RU   TAVRIN_BRIGHTNESS=dark|light   TAVRIN_TEXT_SCALE=1.3
// Installs an override on `container` for each variable that is set and readable.
void applyDevPlatformOverrides(di::Container& container);
