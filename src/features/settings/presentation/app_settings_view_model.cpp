/*
 * Mirrors the app settings for QML: started follows the settings controller and keeps a copy, and
 * the setters change the controller, not that copy, so a new choice shows once the controller
 * publishes it.
 */
#include "features/settings/presentation/app_settings_view_model.h"

#include "core/settings/settings_controller.h"

AppSettingsViewModel::AppSettingsViewModel(QObject* parent) : ViewModel(logSettings, parent) {}

void AppSettingsViewModel::started()
{
    follow(settingsControllerProvider, [this](const AppSettings& s) {
        m_settings = s;
        Q_EMIT changed();
    });
}

void AppSettingsViewModel::setThemeMode(const QString& mode)
{
    const auto parsed = themeModeFromName(mode);
    if (!parsed)
        return;
    act("Theme mode not changed",
        [&](di::Container& c) { c.notifier(settingsControllerProvider)->setThemeMode(*parsed); });
}

void AppSettingsViewModel::setLocale(const QString& language)
{
    act("Language not changed", [&](di::Container& c) {
        // Blank text, such as spaces alone, becomes nullopt, which locale() reads back as "".
        c.notifier(settingsControllerProvider)
            ->setLocale(language.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(language));
    });
}
