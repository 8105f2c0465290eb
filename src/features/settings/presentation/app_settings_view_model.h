#pragma once
// The settings as QML reads and changes them (the settings screen): theme mode "system", "light" or
// "dark"; language "en", "kk", "ru", or "" to follow the device.

#include "core/presentation/view_model.h"
#include "core/settings/app_settings.h"

class AppSettingsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
public:
    explicit AppSettingsViewModel(QObject* parent = nullptr);

    QString themeMode() const { return themeModeName(m_settings.themeMode); }
    QString locale() const { return m_settings.locale.value_or(QString()); }

    // An unknown mode name is ignored.
    Q_INVOKABLE void setThemeMode(const QString& mode);
    // "" (or null) follows the device's language.
    Q_INVOKABLE void setLocale(const QString& language);

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    AppSettings m_settings;
};
