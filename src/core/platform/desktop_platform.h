#pragma once
// What a phone's platform tells an app, read from the Linux desktop: the device language, the
// light or dark preference and the text-scaling factor. Each is a provider so tests (and the dev
// build's overrides, see startup) can fix it.

#include "core/di/container.h"
#include "core/platform/desktop_settings_source.h"
#include "core/platform/desktop_settings_watcher.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

enum class Brightness { Light, Dark };

// "ru_RU", "de_DE", "C": the system locale's name (LC_ALL, LC_MESSAGES, LANG).
extern const di::Provider<QString> deviceLocaleProvider;

namespace desktop {
// The values the desktop's settings services give, each nullopt when it says nothing usable.
// The portal's "org.freedesktop.appearance" "color-scheme": 1 prefer dark, 2 prefer light (0, no
// preference, says nothing: GNOME is asked next).
std::optional<Brightness> portalColorScheme(const QVariant& value);
// GNOME's "color-scheme": "prefer-dark", else "prefer-light" or "default" for light.
std::optional<Brightness> gnomeColorScheme(const QVariant& value);
// GNOME's "text-scaling-factor": a positive number.
std::optional<double> textScalingFactor(const QVariant& value);

// Asks the desktop for a setting, one step after the other, until a step takes the answer it got.
// Owned by a notifier: destroying it drops any answer still to come.
class Lookup {
public:
    enum class Where { Portal, Gnome };
    struct Step {
        Where where;
        QString group;  // the portal's namespace or GNOME's schema
        QString key;
        std::function<bool(const QVariant&)> accept;
    };
    Lookup(std::shared_ptr<SettingsSource> source, QList<Step> steps);

private:
    void next();

    std::shared_ptr<SettingsSource> m_source;
    QList<Step> m_steps;
    // Answers are delivered only while this lives.
    QObject m_context;
};
}  // namespace desktop

// The desktop's light or dark preference: the freedesktop portal's "color-scheme", else GNOME's
// "color-scheme" setting, else light (both read from `settingsSourceProvider`). Starts light, changes once the desktop has answered, and
// follows the portal's announcements of a change while the app runs.
class PlatformBrightness : public di::Notifier<Brightness> {
public:
    explicit PlatformBrightness(std::optional<Brightness> fixed = std::nullopt) : m_fixed(fixed) {}
    Brightness build();

private:
    std::optional<Brightness> m_fixed;
    std::unique_ptr<desktop::Lookup> m_lookup;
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
    std::unique_ptr<desktop::Lookup> m_lookup;
    std::unique_ptr<desktop::SettingsWatcher> m_watcher;
};
extern const di::NotifierProvider<PlatformTextScale> platformTextScaleProvider;

// The developer overrides of the dev build, read from the environment:
//   TAVRIN_DEVICE_LOCALE=ru_RU   TAVRIN_BRIGHTNESS=dark|light   TAVRIN_TEXT_SCALE=1.3
// Installs an override on `container` for each variable that is set and readable.
void applyDevPlatformOverrides(di::Container& container);
