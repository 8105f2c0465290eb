/*
 * Measures a start from inside the process: once the router is past the splash it waits for a
 * drawn frame, prints the location, lets the settle time pass, prints the memory figures and
 * quits.
 */
#include "app/start_probe.h"

#include "core/navigation/router_provider.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Takes the first word after the field's name: "VmRSS:   5120 kB" gives 5120. A missing field
// gives -1, so an unreadable status file prints -1 for both figures.
long statusKb(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(field);
    if (at < 0)
        return -1;
    const int end = status.indexOf('\n', at);
    return status.mid(at + int(qstrlen(field)), end - at - int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
}

}  // namespace

void printProbeMemory()
{
    QFile file(QStringLiteral("/proc/self/status"));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("memory rss=%ld peak=%ld\n", statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"));
    std::fflush(stdout);
}

void installStartProbe(QQmlApplicationEngine& engine, di::Container& container)
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_PROBE_SCREEN"))
        return;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return;
    // Unset or not a number gives 0: the memory line then follows on the next turn of the event
    // loop.
    const int settleMs = qEnvironmentVariableIntValue("TAVRIN_PROBE_SETTLE_MS");
    const std::shared_ptr<Router> router = container.read(routerProvider);
    // The callback gets a bare pointer, so it does not itself keep the router alive.
    router->whenPastSplash(window, [window, router = router.get(), settleMs] {
        const QString location = router->location();
        // The screen's items exist once the router has moved; the next frame drawn shows them.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [location, settleMs] {
            std::printf("screen-shown %s\n", qPrintable(location));
            std::fflush(stdout);
            QTimer::singleShot(settleMs, QCoreApplication::instance(), [] {
                printProbeMemory();
                QCoreApplication::exit(0);
            });
        }, Qt::SingleShotConnection);
        // A window with nothing to change draws no frame, and frameSwapped would not come; this
        // asks for one.
        window->update();
    });
}
