#include "core/settings/app_settings_model.h"

#include "core/di/qml_bridge.h"
#include "core/settings/settings_controller.h"

void AppSettingsModel::componentComplete()
{
    di::Container* container = di::containerOf(this);
    if (!container)
        return;
    try {
        m_subscription = container->listen(
            settingsControllerProvider,
            [this](const auto&, const AppSettings& s) {
                m_settings = s;
                Q_EMIT changed();
            },
            true);
    } catch (const std::exception& e) {
        qWarning("settings unavailable: %s", e.what());
    }
}

void AppSettingsModel::setThemeMode(const QString& mode)
{
    const auto parsed = themeModeFromName(mode);
    di::Container* container = di::containerOf(this);
    if (!parsed || !container)
        return;
    try {
        container->notifier(settingsControllerProvider)->setThemeMode(*parsed);
    } catch (const std::exception& e) {
        qWarning("theme mode not changed: %s", e.what());
    }
}

void AppSettingsModel::setLocale(const QString& language)
{
    di::Container* container = di::containerOf(this);
    if (!container)
        return;
    try {
        container->notifier(settingsControllerProvider)
            ->setLocale(language.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(language));
    } catch (const std::exception& e) {
        qWarning("language not changed: %s", e.what());
    }
}
