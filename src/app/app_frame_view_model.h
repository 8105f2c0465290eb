#pragma once
// What the root view needs from the container: the effective light or dark choice, the language in
// effect and the bounded text scale. It also keeps the run-wide services alive.

#include "core/platform/desktop_platform.h"
#include "core/presentation/view_model.h"
#include "core/settings/app_settings.h"

#include <QTranslator>
#include <memory>
#include <vector>

// The platform's text scale bounded to 1.0..1.6 (1.0 for a value that is not a number).
double clampTextScale(double scale);
// Dark for the dark mode, light for the light mode, the desktop's preference for the system mode.
bool effectiveDark(ThemeMode mode, Brightness platform);

class AppFrameViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(double textScale READ textScale NOTIFY changed)
public:
    explicit AppFrameViewModel(QObject* parent = nullptr);
    ~AppFrameViewModel() override;

    QString themeMode() const { return themeModeName(m_settings.themeMode); }
    bool dark() const { return effectiveDark(m_settings.themeMode, m_brightness); }
    QString language() const { return m_language; }
    double textScale() const { return clampTextScale(m_platformTextScale); }

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void applyLanguage(const QString& language);

    AppSettings m_settings;
    Brightness m_brightness = Brightness::Light;
    double m_platformTextScale = 1.0;
    QString m_language = QStringLiteral("en");
    // The run-wide services, kept alive for as long as the root view lives.
    std::vector<di::Subscription> m_services;
    std::unique_ptr<QTranslator> m_toolkitTexts;
};
