/*
 * Shows the reason for a failed start in a QML window whose fixed texts come from the app's
 * localizations. The texts travel as initial properties, so they have to be set on the engine
 * before the load that makes the window.
 */
#include "app/start_failure.h"

#include "l10n/app_localizations.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

QQuickWindow* showStartFailure(QQmlApplicationEngine& engine, const QString& reason, const QString& locale)
{
    std::shared_ptr<const AppLocalizations> texts;
    try {
        texts = lookupAppLocalizations(locale);
    } catch (const std::exception&) {
        texts = lookupAppLocalizations(QStringLiteral("en"));
    }
    engine.setInitialProperties({{QStringLiteral("heading"), texts->text(QStringLiteral("startFailureTitle"))},
                                 {QStringLiteral("reason"), reason},
                                 {QStringLiteral("closeText"), texts->text(QStringLiteral("startFailureClose"))}});
    engine.load(QUrl(QStringLiteral("qrc:/Tavrin/app/StartFailureWindow.qml")));
    const auto roots = engine.rootObjects();
    // Roots pile up over an engine's loads, so the last is the newest.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.last());
}
