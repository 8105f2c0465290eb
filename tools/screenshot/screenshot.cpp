// Developer aid: opens one location of the application offscreen at a window size, waits until
// its pages have loaded and settled, and saves the window as a PNG.
//
//   tavrin-screenshot --location=/sales?tab=leads --size=400x800 --out=sales.png
//       [--signed-out] [--restoring] [--settle=800] [--root=qrc:/Tavrin/app/TavrinZuriApp.qml]
//       [--push=/settings --after=120]
//
// With --push the location is pushed once the first one has settled, and the window is saved
// --after milliseconds later (to see a page on its way in).
//
// The session is a stand-in: signed in unless told otherwise; no server is contacted by the router.
// Theme, language and reduced motion come from the dev build's variables (TAVRIN_BRIGHTNESS=dark,
// TAVRIN_DEVICE_LOCALE=ru_RU, TAVRIN_REDUCED_MOTION=1).

#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(TavrinPlugin)

namespace {

struct Options {
    QString location = QStringLiteral("/");
    QSize size{1280, 800};
    QString out = QStringLiteral("screenshot.png");
    QString root = QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml");
    AuthState auth{false, true};
    int settleMs = 800;
    QString push;
    int afterMs = 100;
};

bool parse(const QStringList& args, Options& o)
{
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (const QString& arg : args.mid(1)) {
        const QString value = arg.section(QLatin1Char('='), 1);
        if (arg.startsWith(QLatin1String("--location=")))
            o.location = value;
        else if (arg.startsWith(QLatin1String("--out=")))
            o.out = value;
        else if (arg.startsWith(QLatin1String("--root=")))
            o.root = value;
        else if (arg.startsWith(QLatin1String("--push=")))
            o.push = value;
        else if (arg.startsWith(QLatin1String("--after=")))
            o.afterMs = value.toInt();
        else if (arg.startsWith(QLatin1String("--settle=")))
            o.settleMs = value.toInt();
        else if (arg == QLatin1String("--signed-out"))
            o.auth = AuthState{false, false};
        else if (arg == QLatin1String("--restoring"))
            o.auth = AuthState{true, false};
        else if (arg.startsWith(QLatin1String("--size="))) {
            const auto m = sizePattern.match(value);
            if (!m.hasMatch())
                return false;
            o.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else {
            return false;
        }
    }
    return true;
}

// True while any Loader below `item` is still loading its page.
bool loading(QQuickItem* item)
{
    if (QByteArray(item->metaObject()->className()).startsWith("QQuickLoader")
        && item->property("status").toInt() == 2)
        return true;
    for (QQuickItem* child : item->childItems()) {
        if (loading(child))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QGuiApplication app(argc, argv);

    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr,
                     "usage: tavrin-screenshot --location=/path?query --size=WxH --out=file.png "
                     "[--signed-out|--restoring] [--settle=ms] [--root=qrc-url] [--push=/path --after=ms]\n");
        return 2;
    }

    di::Container container(retryPolicy);
    container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
    container.overrideWithValue(appConfigProvider,
                                AppConfig{QStringLiteral("http://127.0.0.1:8000"), QStringLiteral("dev")});
    const AuthState auth = options.auth;
    container.overrideWith(routerAuthStateProvider,
                           [auth](di::Ref) { return std::make_shared<AuthStateNotifier>(auth); });
    applyDevPlatformOverrides(container);
    container.read(routerProvider)->setStartLocation(options.location);

    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    di::attachContainer(&engine, &container);
    engine.load(QUrl(options.root));
    QQuickWindow* window = nullptr;
    for (QObject* root : engine.rootObjects()) {
        if ((window = qobject_cast<QQuickWindow*>(root)))
            break;
    }
    if (!window) {
        std::fprintf(stderr, "the root view made no window\n");
        return 1;
    }
    window->resize(options.size);
    window->show();

    // Settled: every page loaded and nothing new for the settle time (entrances have run).
    QElapsedTimer clock;
    clock.start();
    qint64 quietSince = 0;
    while (clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (loading(window->contentItem()))
            quietSince = clock.elapsed();
        if (clock.elapsed() - quietSince >= options.settleMs)
            break;
    }
    if (!options.push.isEmpty()) {
        container.read(routerProvider)->push(options.push);
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < options.afterMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(options.out)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(options.out));
        return 1;
    }
    std::printf("%s %dx%d %s\n", qPrintable(options.out), image.width(), image.height(),
                qPrintable(container.read(routerProvider)->location()));
    return 0;
}
