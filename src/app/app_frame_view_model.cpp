/*
 * Collects what the root view shows from four container values and republishes it through one
 * changed() signal. Once started() has set up the following, each callback stores the raw value,
 * and the property getters work out the dark choice and the bounded scale on each read. A new
 * language also replaces the default locale and the toolkit's translation, and has the QML engine
 * retranslate, before the signal goes out.
 */
#include "app/app_frame_view_model.h"

#include "app/run_services.h"
#include "core/settings/settings_controller.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cmath>

double clampTextScale(double scale)
{
    if (!std::isfinite(scale))
        return 1.0;
    return std::clamp(scale, 1.0, 1.6);
}

bool effectiveDark(ThemeMode mode, Brightness platform)
{
    // The desktop's brightness counts only in System mode: Light on a dark desktop still gives
    // false.
    switch (mode) {
    case ThemeMode::Dark: return true;
    case ThemeMode::Light: return false;
    case ThemeMode::System: return platform == Brightness::Dark;
    }
    return false;
}

AppFrameViewModel::AppFrameViewModel(QObject* parent) : ViewModel(logApp, parent) {}

AppFrameViewModel::~AppFrameViewModel()
{
    if (m_toolkitTexts)
        QCoreApplication::removeTranslator(m_toolkitTexts.get());
}

void AppFrameViewModel::started()
{
    // Without a container (a component test): light, English, scale 1.0. A failure leaves the window
    // opening with the defaults rather than not at all.
    follow(settingsControllerProvider, [this](const AppSettings& s) {
        m_settings = s;
        Q_EMIT changed();
    });
    follow(platformBrightnessProvider, [this](Brightness b) {
        m_brightness = b;
        Q_EMIT changed();
    });
    follow(platformTextScaleProvider, [this](double scale) {
        m_platformTextScale = scale;
        Q_EMIT changed();
    });
    follow(activeLanguageProvider, [this](const QString& language) { applyLanguage(language); });
    if (container())
        guarded("Run services not started", [this] { m_services = keepRunServicesAlive(*container()); });
}

void AppFrameViewModel::applyLanguage(const QString& language)
{
    m_language = language;
    // The toolkit's own texts and formats (standard dialog buttons, Qt.locale()) follow the language.
    QLocale::setDefault(QLocale(language));
    if (m_toolkitTexts) {
        QCoreApplication::removeTranslator(m_toolkitTexts.get());
        m_toolkitTexts.reset();
    }
    // For "de" this looks for qtbase_de. The member is set only after a file has loaded, so a
    // non-null m_toolkitTexts means an installed translator.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_toolkitTexts = std::move(translator);
    }
    // Runs after the translator is swapped, since retranslate() evaluates the translated bindings
    // again with what is installed now.
    if (QQmlEngine* engine = qmlEngine(this))
        engine->retranslate();
    Q_EMIT changed();
}
