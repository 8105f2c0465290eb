#pragma once
// The user's two display settings.

#include <QString>
#include <optional>

enum class ThemeMode { System, Light, Dark };

// "system", "light" or "dark": the stored and QML-facing name of a mode.
QString themeModeName(ThemeMode mode);
// The mode with exactly that name; nullopt for anything else ("Dark" included).
std::optional<ThemeMode> themeModeFromName(const QString& name);

struct AppSettings {
    ThemeMode themeMode = ThemeMode::System;   // System follows the desktop's brightness
    std::optional<QString> locale;             // a language code; none follows the device

    AppSettings copyWith(ThemeMode mode) const { return AppSettings{mode, locale}; }
    bool operator==(const AppSettings&) const = default;
};
