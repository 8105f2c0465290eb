/*
 * Feeds the root view with the settings, the desktop's brightness and text scale, and the language
 * in effect, all followed through container subscriptions. Each callback stores the new value and
 * emits changed(); a language takes the longer way through applyLanguage, which swaps the
 * toolkit's translation before the signal goes out. The subscriptions and the run-wide services
 * are kept in one list on the object.
 */
#include "app/app_frame.h"

#include "app/run_services.h"
#include "core/di/qml_bridge.h"
#include "core/settings/settings_controller.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cmath>

double clampTextScale(double scale)
{
    // Tested first because std::clamp would pass NaN through; infinity gives 1.0 too, not 1.6.
    // Finite values are bounded: 0.8 becomes 1.0 and 2.0 becomes 1.6.
    if (!std::isfinite(scale))
        return 1.0;
    return std::clamp(scale, 1.0, 1.6);
}

bool effectiveDark(ThemeMode mode, Brightness platform)
{
    switch (mode) {
    case ThemeMode::Dark: return true;
    case ThemeMode::Light: return false;
    case ThemeMode::System: return platform == Brightness::Dark;
    }
    return false;
}

AppFrame::AppFrame(QObject* parent) : QObject(parent) {}

AppFrame::~AppFrame()
{
    if (m_toolkitTexts)
        QCoreApplication::removeTranslator(m_toolkitTexts.get());
}

void AppFrame::componentComplete()
{
    di::Container* container = di::containerOf(this);
    if (!container)
        return;  // a component test without a container: light, English, scale 1.0
    // An exception ends the block where it is thrown: subscriptions already stored stay, later
    // ones are not made.
    try {
        m_subscriptions.push_back(container->listen(
            settingsControllerProvider,
            [this](const auto&, const AppSettings& s) {
                m_settings = s;
                Q_EMIT changed();
            },
            true));
        m_subscriptions.push_back(container->listen(
            platformBrightnessProvider,
            [this](const auto&, Brightness b) {
                m_brightness = b;
                Q_EMIT changed();
            },
            true));
        m_subscriptions.push_back(container->listen(
            platformTextScaleProvider,
            [this](const auto&, double scale) {
                m_platformTextScale = scale;
                Q_EMIT changed();
            },
            true));
        m_subscriptions.push_back(container->listen(
            activeLanguageProvider, [this](const auto&, const QString& language) { applyLanguage(language); }, true));
        for (auto& service : keepRunServicesAlive(*container))
            m_subscriptions.push_back(std::move(service));
    } catch (const std::exception& e) {
        // The window still opens with the defaults rather than not at all.
        qWarning("root view settings unavailable: %s", e.what());
    }
}

void AppFrame::applyLanguage(const QString& language)
{
    m_language = language;
    // The toolkit's own texts and formats (standard dialog buttons, Qt.locale()) follow the language.
    QLocale::setDefault(QLocale(language));
    // The old translation goes first, even if no new one loads: the toolkit then shows its
    // built-in texts, not the previous language's.
    if (m_toolkitTexts) {
        QCoreApplication::removeTranslator(m_toolkitTexts.get());
        m_toolkitTexts.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application keeps only the pointer; moving the unique_ptr into the member leaves the
        // object's address unchanged.
        QCoreApplication::installTranslator(translator.get());
        m_toolkitTexts = std::move(translator);
    }
    if (QQmlEngine* engine = qmlEngine(this))
        engine->retranslate();
    Q_EMIT changed();
}
