#include "app/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(TavrinPlugin)

// Benchmark probe: with TAVRIN_PROBE_FIRST_FRAME set, the process prints "first-frame" when the main
// window has shown its first frame, then quits. bench/startup times this against a bare window.
static void installFirstFrameProbe()
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_PROBE_FIRST_FRAME"))
        return;
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(w)) {
                poll->stop();
                QObject::connect(quick, &QQuickWindow::frameSwapped, quick, [] {
                    std::printf("first-frame\n");
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                }, Qt::SingleShotConnection);
                return;
            }
        }
    });
    poll->start();
}
Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)

int main(int argc, char** argv)
{
    AppConfig config{QStringLiteral(TAVRIN_BASE_URL), QStringLiteral(TAVRIN_ENV)};
    // The stand-in build may be pointed at another stand-in (the end-to-end tests start their own).
    if (config.isDev()) {
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (arg.startsWith(QLatin1String("--base-url=")))
                config.baseUrl = arg.mid(11);
        }
    }
    return runApplication(argc, argv, config);
}
