#include "app/startup.h"
#include "app/single_instance.h"
#include "app/start_failure.h"
#include "app/start_probe.h"
#include "core/design/widgets/app_feedback.h"
#include "l10n/app_localizations.h"

#include "core/auth/credential_store.h"
#include "core/auth/secret_prefetch.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/dev_navigation.h"
#include "core/push/push_registration.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <cstdio>

int runApplication(int argc, char** argv, const AppConfig& config)
{
    // The restore's secrets are read while the toolkit and the interface load.
    secret_prefetch::start(KeychainSecretStore::defaultService(),
                           {SecureCredentialStore::serverKey, SecureCredentialStore::credentialsKey});
    const auto stopPrefetch = qScopeGuard([] { secret_prefetch::stop(); });
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavrin-zazi"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TAVRIN Zazi"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));

    std::shared_ptr<Preferences> preferences;
    try {
        // Only the stand-in build may point at this machine over plain http.
        if (!config.isDev())
            config.validate();
    } catch (const StateError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // One instance per desktop user: a second one would write an older copy of the queue over the
    // newer one. A second start brings the running window forward and ends here.
    SingleInstance instance(SingleInstance::defaultScope());
    if (!instance.claim())
        return 0;
    try {
        preferences = Preferences::open(Preferences::defaultPath());
    } catch (const StateError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Said in a window too: an app started from the desktop has no terminal.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQmlApplicationEngine failure;
        if (!showStartFailure(failure, QString::fromUtf8(e.what()), QLocale::system().name()))
            return 1;
        app.exec();
        return 1;
    }

    di::Container container(retryPolicy);
    container.overrideWithValue(sharedPreferencesProvider, preferences);
    container.overrideWithValue(appConfigProvider, config);
    DevNavigationArgs devNavigation;
    if (config.isDev()) {
        applyDevPlatformOverrides(container);
        devNavigation = parseDevNavigationArgs(QCoreApplication::arguments());
        applyDevLocation(container, devNavigation);
    }

    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Before the first text is laid out: a font added later is not picked up by text already made.
    registerAppFonts();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The program has no file-selector variants ("+<selector>" folders). The engine's default
    // selector looked every QML file and image up again for them, a few resource lookups each.
    for (QQmlAbstractUrlInterceptor* interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    di::attachContainer(&engine, &container);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(2); },
        Qt::QueuedConnection);
    engine.load(QUrl(devNavigation.gallery ? QStringLiteral("qrc:/Tavrin/core/design/gallery/DesignGalleryWindow.qml")
                                           : QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml")));
    // The root view's push registration, kept for the whole run; it also starts the session restore.
    container.read(pushRegistrationProvider);
    applyDevSize(engine, devNavigation);
    installStartProbe(engine, container);
    if (preferences->movedAside()) {
        // Said once: the next start finds the fresh file.
        QTimer::singleShot(0, &engine, [&engine, &container] {
            const auto roots = engine.rootObjects();
            auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
            if (!window)
                return;
            try {
                AppFeedback::showDone(window->contentItem(),
                                      container.read(appLocalizationsProvider)->text(QStringLiteral("preferencesMovedAside")));
            } catch (const std::exception& e) {
                qWarning("notice not shown: %s", e.what());
            }
        });
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->transientParent())
                continue;
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->raise();
            window->requestActivate();
        }
    });
    return app.exec();
}
