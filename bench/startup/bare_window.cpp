// The baseline: a bare Qt Quick Controls Material window with a label, a field and a button, built
// the same way as the app. Speaks the app's start-up probe: "screen-shown" at its first frame, then,
// after TAVRIN_PROBE_SETTLE_MS, "memory rss=<kB> peak=<kB>".
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

static long statusKb(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(field);
    if (at < 0)
        return -1;
    const int from = at + int(qstrlen(field));
    return status.mid(from, status.indexOf('\n', at) - from).trimmed().split(' ').value(0).toLong();
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 1280; height: 800; visible: true; title: "bare"
    Column {
        anchors.centerIn: parent
        spacing: 16
        Label { text: "Sign in" }
        TextField { width: 320; placeholderText: "Email" }
        Button { text: "Continue" }
    }
})");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 2;
    const int settleMs = qEnvironmentVariableIntValue("TAVRIN_PROBE_SETTLE_MS");
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [settleMs] {
        std::printf("screen-shown bare\n");
        std::fflush(stdout);
        QTimer::singleShot(settleMs, QCoreApplication::instance(), [] {
            QFile file(QStringLiteral("/proc/self/status"));
            const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            std::printf("memory rss=%ld peak=%ld\n", statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }, Qt::SingleShotConnection);
    return app.exec();
}
