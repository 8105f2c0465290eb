#pragma once
// Holds AppSettings and keeps them in the preferences store under "settings.themeMode" and
// "settings.locale". Read once on first use; the setters change the state at once (so the window
// restyles or changes language immediately) and write the store in the background.

#include "core/di/container.h"
#include "core/settings/app_settings.h"
#include "core/settings/preferences.h"

#include <memory>

class SettingsController : public di::Notifier<AppSettings> {
public:
    static const QString themeModeKey;   // "settings.themeMode"
    static const QString localeKey;      // "settings.locale"

    AppSettings build(di::Ref ref);
    void setThemeMode(ThemeMode mode);
    // nullopt follows the device's language and removes the stored one.
    void setLocale(const std::optional<QString>& language);

private:
    std::shared_ptr<Preferences> m_preferences;
};

extern const di::NotifierProvider<SettingsController> settingsControllerProvider;
