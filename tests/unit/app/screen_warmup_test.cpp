// Loading files ahead: the work done while the window's file is still loading stops when the file has
// loaded or when the work runs out, and a file never asked for waits for nothing.

#include "app/screen_warmup.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

namespace screen_warmup_test {

namespace {

// An engine with one small file of its own, asked for ahead (or not).
struct Warmed {
    QTemporaryDir dir;
    QQmlEngine engine;
    ScreenWarmup warmup{engine};
    QUrl url;

    explicit Warmed(bool asked)
    {
        QFile out(dir.filePath(QStringLiteral("Screen.qml")));
        const QByteArray text = "import QtQuick\nRectangle { width: 10 }\n";
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write the screen's file");
        out.close();
        url = QUrl::fromLocalFile(out.fileName());
        if (asked)
            warmup.warm({url});
    }
};

}  // namespace

class ScreenWarmupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsStopWhenTheWorkRunsOut()
    {
        Warmed warmed(true);
        int steps = 0;
        warmed.warmup.whileLoading(warmed.url, [&steps] { return ++steps < 3; });
        // The file may have loaded before the third step; never more than the work asked for.
        QVERIFY(steps >= 1 && steps <= 3);
    }

    void stepsStopOnceTheFileHasLoaded()
    {
        Warmed warmed(true);
        int steps = 0;
        // Endless work: only the file's arrival ends the loop (the bound just keeps a fault from hanging).
        warmed.warmup.whileLoading(warmed.url, [&steps] { return ++steps < 1'000'000; });
        QVERIFY(steps < 1'000'000);
        QQmlComponent component(&warmed.engine, warmed.url);
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void aFileNotAskedForRunsNoStep()
    {
        Warmed warmed(false);
        int steps = 0;
        warmed.warmup.whileLoading(warmed.url, [&steps] {
            ++steps;
            return true;
        });
        QCOMPARE(steps, 0);
    }
};

TAVRIN_TEST_MAIN(ScreenWarmupTest)

}  // namespace screen_warmup_test

#include "screen_warmup_test.moc"
