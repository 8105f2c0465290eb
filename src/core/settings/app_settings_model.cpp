/*
 * Exposes the settings controller's state to the view and passes changes back to it. The setters
 * do not touch m_settings: a new value arrives through the subscription made in started(), which
 * then emits changed().
 */
#include "core/settings/app_settings_model.h"

#include "core/settings/settings_controller.h"

AppSettingsModel::AppSettingsModel(QObject* parent) : ViewModel(logSettings, parent) {}

void AppSettingsModel::started()
{
    follow(settingsControllerProvider, [this](const AppSettings& s) {
        m_settings = s;
        Q_EMIT changed();
    });
}

void AppSettingsModel::setThemeMode(const QString& mode)
{
    // An unknown name leaves the current mode as it is.
    const auto parsed = themeModeFromName(mode);
    if (!parsed)
        return;
    act("Theme mode not changed",
        [&](di::Container& c) { c.notifier(settingsControllerProvider)->setThemeMode(*parsed); });
}

void AppSettingsModel::setLocale(const QString& language)
{
    act("Language not changed", [&](di::Container& c) {
        // Blank text means no chosen language and is passed on as nullopt.
        c.notifier(settingsControllerProvider)
            ->setLocale(language.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(language));
    });
}
