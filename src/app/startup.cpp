#include "app/startup.h"
#include "app/single_instance.h"
#include "app/start_failure.h"
#include "app/screen_warmup.h"
#include "app/start_probe.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "l10n/app_localizations.h"

#include "core/auth/credential_store.h"
#include "core/auth/secret_prefetch.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/platform/local_time.h"
#include "core/platform/start_heap.h"
#include "core/design/app_fonts.h"
#include "core/design/font_warmup.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/dev_navigation.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/start_screens.h"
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
    // First, while this is the only thread: the heap the start fills, and TZ.
    desktop::reserveStartHeap(std::size_t(16) << 20);
    desktop::pinLocalTimeZone();
    // The restore's secrets are read while the toolkit and the interface load, the credentials first
    // (whether they are stored decides the first screen); so is the system's font setup.
    secret_prefetch::start(KeychainSecretStore::defaultService(),
                           {SecureCredentialStore::credentialsKey, SecureCredentialStore::serverKey});
    const auto stopPrefetch = qScopeGuard([] { secret_prefetch::stop(); });
    prepareAppFonts();
    // A heap for the QML engine's loading thread, which every first screen waits for (see below).
    desktop::ThreadHeapHandover loaderHeap(std::size_t(4) << 20);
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
    const DevNavigationArgs devNavigation =
        config.isDev() ? parseDevNavigationArgs(QCoreApplication::arguments()) : DevNavigationArgs{};
    const QUrl rootUrl(devNavigation.gallery ? QStringLiteral("qrc:/Tavrin/core/design/gallery/DesignGalleryWindow.qml")
                                             : QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml"));

    // Declared before the engine, so it outlives everything the interface made from it.
    di::Container container(retryPolicy);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The engine starts its loading thread at once: the thread made next gets the heap prepared above.
    loaderHeap.handOver();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The program has no file-selector variants ("+<selector>" folders). The engine's default
    // selector looked every QML file and image up again for them, a few resource lookups each.
    for (QQmlAbstractUrlInterceptor* interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    // The window's QML files load on the engine's own thread while the rest of the start runs here;
    // first the file that has that thread build the Qt namespace's enum table (see QtEnumTable.qml).
    ScreenWarmup warmup(engine);
    warmup.warm({QUrl(QStringLiteral("qrc:/Tavrin/app/QtEnumTable.qml")), rootUrl});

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
    if (config.isDev()) {
        applyDevPlatformOverrides(container);
        applyDevLocation(container, devNavigation);
    }

    // Before the first text is laid out: a font added later is not picked up by text already made.
    registerAppFonts();
    di::attachContainer(&engine, &container);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(2); },
        Qt::QueuedConnection);
    // The first screens load next, after the window's files, while the window is made. Which ones
    // follows from whether credentials are stored. The keyring is given a little time to say so: the
    // window's files are still loading then, and this thread only serves that loading meanwhile.
    if (!devNavigation.gallery) {
        constexpr std::chrono::milliseconds keyringGrace(20);
        const std::optional<bool> credentials = secret_prefetch::storedWithin(
            KeychainSecretStore::defaultService(), SecureCredentialStore::credentialsKey, keyringGrace);
        warmup.warm(screens::atStart(credentials, devNavigation.location.value_or(QString())));
    }
    // The window's files are still loading: meanwhile this thread makes the engines of the fonts the
    // screens use, with the letters of the language they speak, as far as it gets, instead of waiting.
    const QList<QFont> fonts = commonInterfaceFonts();
    const QString letters = commonLetters(container.read(activeLanguageProvider));
    qsizetype prepared = 0;
    warmup.whileLoading(rootUrl, [&fonts, &letters, &prepared] {
        if (prepared == fonts.size())
            return false;
        prepareFontEngine(fonts[prepared++], letters);
        return true;
    });
    engine.load(rootUrl);
    // The root view's push registration, kept for the whole run; it also starts the session restore.
    container.read(pushRegistrationProvider);
    applyDevSize(engine, devNavigation);
    installStartProbe(engine, container);
    // The first screens' files are held until the router has left the splash: the screen it goes to is
    // made from them at that moment (the release waits for that change to be handled), and what comes
    // later loads as it always did. The heap's padding for the start ends once that screen is drawn.
    container.read(routerProvider)->whenPastSplash(&engine, [&warmup, &engine] {
        QTimer::singleShot(0, &engine, [&warmup] { warmup.release(); });
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window) {
            desktop::endStartHeap();
            return;
        }
        // In the frame's own signal (this render loop draws on this thread), not queued as
        // `afterNextFrame` does: trimmed a moment later, the heap kept about 0.5 MB more.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { desktop::endStartHeap(); },
                         Qt::SingleShotConnection);
    });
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
