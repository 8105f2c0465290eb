#include "app/startup.h"
#include "app/single_instance.h"
#include "app/start_failure.h"
#include "app/screen_probe.h"
#include "app/start_probe.h"
#include "app/startup_aids.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "l10n/app_localizations.h"

#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/platform/local_time.h"
#include "core/design/accessible_enabled_state.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/dev_navigation.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/start_location.h"
#include "core/push/push_registration.h"
#include "features/enquiry_zuri/application/camera_shots.h"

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
    // First, while this is the only thread: it changes the environment.
    desktop::pinLocalTimeZone();
    StartupAids aids(StartupAids::wantedByEnvironment());
    aids.beforeApplication();
    QGuiApplication app(argc, argv);
    // Started only now: a thread that uses the toolkit's objects before the application object exists
    // can take the role of its main thread, and window-system input would then wait unprocessed.
    aids.afterApplication();
    QGuiApplication::setApplicationName(QStringLiteral("tavrin-zazi"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TAVRIN Zazi"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    installAccessibleEnabledState();

    std::shared_ptr<Preferences> preferences;
    try {
        // Only the stand-in build may point at this machine over plain http.
        if (!config.isDev())
            config.validate();
    } catch (const StateError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Every build opens a start location; the window's size and the gallery are the dev build's.
    const std::optional<QString> startLocation = startLocationFrom(QCoreApplication::arguments());
    // One instance per desktop user: a second one would write an older copy of the queue over the
    // newer one. A second start brings the running window forward, hands it its location and ends here.
    SingleInstance instance(SingleInstance::defaultScope());
    if (!instance.claim(startLocation.value_or(QString())))
        return 0;
    // Connected at once: the start handles events before the window exists (see below).
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->transientParent())
                continue;
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
            window->raise();
            window->requestActivate();
        }
    });
    // Camera shots a run left behind (it ended before it could remove them): nothing of the enquiry
    // flow stays on the device. Once the start is under way; only this instance writes there.
    QTimer::singleShot(0, &app, [] { camera_shots::removeLeftovers(); });
    const DevNavigationArgs devNavigation =
        config.isDev() ? parseDevNavigationArgs(QCoreApplication::arguments()) : DevNavigationArgs{};
    const QUrl rootUrl(devNavigation.gallery ? QStringLiteral("qrc:/Tavrin/core/design/gallery/DesignGalleryWindow.qml")
                                             : QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml"));

    // Declared before the engine, so it outlives everything the interface made from it.
    di::Container container(retryPolicy);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    aids.attachEngine(engine, rootUrl);
    // What the aids hold of the engine goes before the engine does.
    const auto detachEngine = qScopeGuard([&aids] { aids.detachEngine(); });

    try {
        preferences = Preferences::open(Preferences::defaultPath());
    } catch (const StateError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Said in a window too: an app started from the desktop has no terminal.
        QQmlApplicationEngine failure;
        if (!showStartFailure(failure, QString::fromUtf8(e.what()), QLocale::system().name()))
            return 1;
        app.exec();
        return 1;
    }

    container.overrideWithValue(sharedPreferencesProvider, preferences);
    container.overrideWithValue(appConfigProvider, config);
    if (config.isDev())
        applyDevPlatformOverrides(container);
    if (startLocation)
        applyStartLocation(container, *startLocation);
    // A later start's location, checked here as a start's own is: it came from outside this process.
    const QMetaObject::Connection handoff = QObject::connect(
        &instance, &SingleInstance::activationRequested, &app, [&container](const QString& location) {
            if (location.isEmpty())
                return;
            if (isStartLocation(location))
                applyStartLocation(container, location);
            else
                qCWarning(logNavigation) << "A later start's location names no screen:" << location;
        });
    // Let go before the container it reaches.
    const auto endHandoff = qScopeGuard([handoff] { QObject::disconnect(handoff); });

    // Before the first text is laid out: a font added later is not picked up by text already made.
    registerAppFonts();
    di::attachContainer(&engine, &container);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(2); },
        Qt::QueuedConnection);
    // The first screens load next, after the window's files, while the window is made.
    if (!devNavigation.gallery)
        aids.warmFirstScreens(startLocation.value_or(QString()));
    aids.prepareFontsWhileLoading(rootUrl, container.read(activeLanguageProvider));
    engine.load(rootUrl);
    // The root view's push registration, kept for the whole run; it also starts the session restore.
    container.read(pushRegistrationProvider);
    applyDevSize(engine, devNavigation);
    installStartProbe(engine, container);
    installScreenProbe(engine, container);
    if (aids.on())
        container.read(routerProvider)->whenPastSplash(&engine, [&aids, &engine] { aids.pastSplash(engine); });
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
                qCWarning(logApp, "notice not shown: %s", e.what());
            }
        });
    }
    return app.exec();
}
