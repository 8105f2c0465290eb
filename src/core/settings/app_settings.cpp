/*
 * Converts theme modes to their names and back; the reverse lookup compares against
 * themeModeName(), so the spellings are written in one place.
 */
#include "core/settings/app_settings.h"

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System: return QStringLiteral("system");
    case ThemeMode::Light: return QStringLiteral("light");
    case ThemeMode::Dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString& name)
{
    for (ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark})
        if (themeModeName(mode) == name)
            return mode;
    return std::nullopt;
}
