#include "core/presentation/after_frame.h"
#include "support/test_main.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace after_frame_test {

class AfterFrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No window shows (a test, a start before the window): the work runs at once.
    void withoutAWindowAtOnce()
    {
        QObject context;
        int runs = 0;
        afterNextFrame(&context, [&] { ++runs; });
        QCOMPARE(runs, 1);
    }

    // A window shows: the work waits for its next frame, runs once, and never once its context is gone.
    void afterTheWindowsNextFrame()
    {
        QQuickWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);

        QObject context;
        int runs = 0;
        afterNextFrame(&context, [&] { ++runs; });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY(frames.size() >= 1);
        window.update();
        QVERIFY(frames.wait(2000));
        QTest::qWait(10);
        QCOMPARE(runs, 1);

        auto gone = std::make_unique<QObject>();
        int late = 0;
        afterNextFrame(gone.get(), [&] { ++late; });
        gone.reset();
        window.update();
        QVERIFY(frames.wait(2000));
        QTest::qWait(10);
        QCOMPARE(late, 0);
    }
};

TAVRIN_TEST_MAIN(AfterFrameTest)

}  // namespace after_frame_test

#include "after_frame_test.moc"
