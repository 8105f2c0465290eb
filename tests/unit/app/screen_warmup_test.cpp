// Loading files ahead: the work done while the window's file is still loading stops when the file has
// loaded or when the work runs out, and a file never asked for waits for nothing.

#include "app/screen_warmup.h"
#include "support/test_support.h"

#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

class ScreenWarmupTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QUrl file(const QString& name, const QByteArray& text)
    {
        QFile out(m_dir.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(name));
        return QUrl::fromLocalFile(out.fileName());
    }

private Q_SLOTS:
    void stepsStopWhenTheWorkRunsOut()
    {
        QQmlEngine engine;
        ScreenWarmup warmup(engine);
        const QUrl url = file(QStringLiteral("Work.qml"), "import QtQuick\nItem {}\n");
        warmup.warm({url});
        int steps = 0;
        warmup.whileLoading(url, [&steps] { return ++steps < 3; });
        // The file may have loaded before the third step; never more than the work asked for.
        QVERIFY(steps >= 1 && steps <= 3);
    }

    void stepsStopOnceTheFileHasLoaded()
    {
        QQmlEngine engine;
        ScreenWarmup warmup(engine);
        const QUrl url = file(QStringLiteral("Loaded.qml"), "import QtQuick\nRectangle { width: 10 }\n");
        warmup.warm({url});
        int steps = 0;
        // Endless work: only the file's arrival ends the loop (the bound just keeps a fault from hanging).
        warmup.whileLoading(url, [&steps] { return ++steps < 1'000'000; });
        QVERIFY(steps < 1'000'000);
        QQmlComponent component(&engine, url);
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void aFileNotAskedForRunsNoStep()
    {
        QQmlEngine engine;
        ScreenWarmup warmup(engine);
        int steps = 0;
        warmup.whileLoading(file(QStringLiteral("Other.qml"), "import QtQuick\nItem {}\n"), [&steps] {
            ++steps;
            return true;
        });
        QCOMPARE(steps, 0);
    }
};

QTEST_MAIN(ScreenWarmupTest)
#include "screen_warmup_test.moc"
