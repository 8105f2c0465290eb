/*
 * Loads the display settings from the preferences and writes each change back. build() runs first
 * and keeps the store for the setters; each setter replaces the whole state and then saves its own
 * key. Without a store the defaults apply and changes last for the run.
 */
#include "core/settings/settings_controller.h"

#include "core/config/config_providers.h"
#include "l10n/app_localizations.h"

const QString SettingsController::themeModeKey = QStringLiteral("settings.themeMode");
const QString SettingsController::localeKey = QStringLiteral("settings.locale");

AppSettings SettingsController::build(di::Ref ref)
{
    m_preferences = ref.watch(sharedPreferencesProvider);
    AppSettings settings;
    if (m_preferences) {
        // A stored name that matches no mode falls back to System, and an empty language code
        // counts as none.
        if (auto name = m_preferences->getString(themeModeKey))
            settings.themeMode = themeModeFromName(*name).value_or(ThemeMode::System);
        if (auto code = m_preferences->getString(localeKey); code && !code->isEmpty())
            settings.locale = *code;
    }
    return settings;
}

void SettingsController::setThemeMode(ThemeMode mode)
{
    setState(state().copyWith(mode));
    // A failed write is not reported: the choice holds for this run either way.
    if (m_preferences)
        m_preferences->setString(themeModeKey, themeModeName(mode));
}

void SettingsController::setLocale(const std::optional<QString>& language)
{
    std::optional<QString> code;
    if (language && !language->trimmed().isEmpty()) {
        code = canonicalLanguage(*language);
        // A language that canonicalLanguage() turns into an empty text is treated like no choice
        // at all.
        if (code->isEmpty())
            code.reset();
    }
    // The theme mode is carried over, as both settings share one state.
    setState(AppSettings{state().themeMode, code});
    if (!m_preferences)
        return;
    if (code)
        m_preferences->setString(localeKey, *code);
    else
        m_preferences->remove(localeKey);
}

constinit const di::NotifierProvider<SettingsController> settingsControllerProvider(
    u"settingsControllerProvider", [](di::Ref) { return std::make_shared<SettingsController>(); },
    [](SettingsController& controller, di::Ref ref) { return controller.build(ref); });
