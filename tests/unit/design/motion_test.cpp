#include "core/design/counter_animator.h"
#include "core/design/motion.h"
#include "core/design/motion_singleton.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "support/fake_desktop_settings.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlEngine>

#include <QSignalSpy>
#include <QTest>

namespace motion_test {

class MotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { MotionSingleton::instance()->setReducedMotion(false); }

    void durationsAreZeroWithReducedMotion()
    {
        auto* m = MotionSingleton::instance();
        QCOMPARE(m->motionOf(300), 300);
        QCOMPARE(m->entrance(), 300);
        QCOMPARE(m->counter(), 420);
        QCOMPARE(m->press(), 100);
        QCOMPARE(m->iconFill(), 200);
        QCOMPARE(m->themeSwitch(), 200);
        QSignalSpy changed(m, &MotionSingleton::reducedMotionChanged);
        m->setReducedMotion(true);
        QCOMPARE(changed.count(), 1);
        for (int d : {m->motionOf(300), m->entrance(), m->counter(), m->press(), m->iconFill(), m->themeSwitch(),
                      m->illustration()})
            QCOMPARE(d, 0);
    }

    void entranceDelay_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delay");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("fourth") << 3 << 60;
        QTest::newRow("seventh") << 6 << 120;
        QTest::newRow("far down") << 10 << 120;
        QTest::newRow("negative") << -4 << 0;
    }
    void entranceDelay()
    {
        QFETCH(int, index);
        QFETCH(int, delay);
        QCOMPARE(motion::entranceDelayMs(index), delay);
    }

    void busyDotsMakeAWave()
    {
        // At t = 0 the first dot is at its faintest and the wave has not reached the others.
        QCOMPARE(motion::busyDotOpacity(0.0, 0), 0.3);
        QCOMPARE(motion::busyDotOpacity(0.5, 0), 1.0);
        // Dot i lags by 0.18 of a cycle.
        QVERIFY(qFuzzyCompare(motion::busyDotOpacity(0.68, 1), 1.0));
        QVERIFY(qFuzzyCompare(motion::busyDotOpacity(0.86, 2), 1.0));
        for (double t = 0; t <= 1.0; t += 0.05)
            for (int dot = 0; dot < 3; ++dot) {
                const double o = motion::busyDotOpacity(t, dot);
                QVERIFY(o >= 0.3 - 1e-9 && o <= 1.0 + 1e-9);
            }
    }

    void counterText_data()
    {
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QVariant() << QStringLiteral("—");
        QTest::newRow("no grouping") << QVariant(1234.0) << QStringLiteral("1234");
        QTest::newRow("large") << QVariant(1234567.0) << QStringLiteral("1234567");
        QTest::newRow("rounds half up") << QVariant(14.5) << QStringLiteral("15");
        QTest::newRow("rounds down") << QVariant(14.4) << QStringLiteral("14");
        QTest::newRow("negative") << QVariant(-3.0) << QStringLiteral("-3");
    }
    void counterText()
    {
        QFETCH(QVariant, shown);
        QFETCH(QString, text);
        const auto value = shown.isValid() ? std::optional<double>(shown.toDouble()) : std::nullopt;
        QCOMPARE(motion::counterText(value, QStringLiteral("—")), text);
    }

    void counterShowsPlaceholderThenFinalFigureWithReducedMotion()
    {
        MotionSingleton::instance()->setReducedMotion(true);
        CounterAnimator counter;
        QCOMPARE(counter.text(), QStringLiteral("—"));
        counter.setValue(1234);
        QCOMPARE(counter.text(), QStringLiteral("1234"));
        QVERIFY(!counter.running());
    }

    void counterCountsUpFromZeroTheFirstTime()
    {
        CounterAnimator counter;
        QStringList seen;
        connect(&counter, &CounterAnimator::textChanged, this, [&] { seen << counter.text(); });
        counter.setValue(1234);
        QVERIFY(counter.running());
        QCOMPARE(seen.value(0), QStringLiteral("0"));
        QTRY_COMPARE_WITH_TIMEOUT(counter.text(), QStringLiteral("1234"), 5000);
        QVERIFY(seen.size() >= 2);
        for (const auto& text : seen)
            QVERIFY(!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char(' ')));
    }

    void counterRunsFromTheShownFigure()
    {
        CounterAnimator counter;
        MotionSingleton::instance()->setReducedMotion(true);
        counter.setValue(10);
        MotionSingleton::instance()->setReducedMotion(false);
        QStringList seen;
        connect(&counter, &CounterAnimator::textChanged, this, [&] { seen << counter.text(); });
        counter.setValue(15);
        QTRY_COMPARE_WITH_TIMEOUT(counter.text(), QStringLiteral("15"), 5000);
        for (const auto& text : seen)
            QVERIFY2(text.toInt() >= 10 && text.toInt() <= 15, qPrintable(text));
    }

    void counterAfterPlaceholderCountsFromZeroAgain()
    {
        MotionSingleton::instance()->setReducedMotion(true);
        CounterAnimator counter;
        counter.setValue(40);
        counter.setValue(QVariant());
        QCOMPARE(counter.text(), QStringLiteral("—"));
        MotionSingleton::instance()->setReducedMotion(false);
        counter.setValue(20);
        QCOMPARE(counter.text(), QStringLiteral("0"));
        QTRY_COMPARE_WITH_TIMEOUT(counter.text(), QStringLiteral("20"), 5000);
    }

    void counterIgnoresWhatIsNoNumber()
    {
        CounterAnimator counter;
        counter.setValue(QStringLiteral("abc"));
        QCOMPARE(counter.text(), QStringLiteral("—"));
        counter.setPlaceholder(QStringLiteral("?"));
        QCOMPARE(counter.text(), QStringLiteral("?"));
    }

    void swipeOpacities_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("fill");
        QTest::addColumn<double>("icon");
        QTest::newRow("half") << 0.5 << 0.06 << 0.5;
        QTest::newRow("beyond the end") << 1.7 << 0.12 << 1.0;
        QTest::newRow("before the start") << -0.2 << 0.0 << 0.0;
    }
    void swipeOpacities()
    {
        QFETCH(double, progress);
        QFETCH(double, fill);
        QFETCH(double, icon);
        QVERIFY(qFuzzyCompare(1 + motion::swipeFillOpacity(progress), 1 + fill));
        QVERIFY(qFuzzyCompare(1 + motion::swipeIconOpacity(progress), 1 + icon));
    }

    void reducedMotionOverrideReadsTheVariable_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");  // -1: no override
        QTest::newRow("on") << QByteArray("1") << 1;
        QTest::newRow("off") << QByteArray("false") << 0;
        QTest::newRow("unset") << QByteArray() << -1;
        QTest::newRow("garbage") << QByteArray("maybe") << -1;
    }
    void reducedMotionOverrideReadsTheVariable()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        if (value.isNull())
            qunsetenv("TAVRIN_REDUCED_MOTION");
        else
            qputenv("TAVRIN_REDUCED_MOTION", value);
        const auto forced = motion::reducedMotionOverride();
        QCOMPARE(forced ? int(*forced) : -1, expected);
        qunsetenv("TAVRIN_REDUCED_MOTION");
    }

    void developerOverrideCountsOnlyInTheDevBuild_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("dev") << "dev" << true;
        QTest::newRow("prod") << "prod" << false;
    }
    void developerOverrideCountsOnlyInTheDevBuild()
    {
        QFETCH(QString, environment);
        QFETCH(bool, reduced);
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        di::Container container(retryPolicy);
        container.overrideWithValue(appConfigProvider, AppConfig{QStringLiteral("https://erp.example.com"), environment});
        QQmlEngine engine;
        di::attachContainer(&engine, &container);
        auto* motion = MotionSingleton::create(&engine, nullptr);
        qunsetenv("TAVRIN_REDUCED_MOTION");
        QCOMPARE(motion, MotionSingleton::instance());
        QCOMPARE(motion->reducedMotion(), reduced);
        // The desktop answers after start-up has gone on; that late answer does not replace the switch.
        motion->takeDesktopAnswer(!reduced);
        QCOMPARE(motion->reducedMotion(), reduced);
    }

    // GNOME's "enable-animations", asked and not waited for; only a boolean answer is applied.
    void desktopPreferenceIsAskedNotAwaited_data()
    {
        QTest::addColumn<QVariant>("enableAnimations");  // invalid: nothing to read
        QTest::addColumn<int>("applied");                 // -1: not applied
        QTest::newRow("animations off") << QVariant(false) << 1;
        QTest::newRow("animations on") << QVariant(true) << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("false")) << -1;
        QTest::newRow("no schema or key") << QVariant() << -1;
    }
    void desktopPreferenceIsAskedNotAwaited()
    {
        QFETCH(QVariant, enableAnimations);
        QFETCH(int, applied);
        const QString key = QStringLiteral("gnome org.gnome.desktop.interface enable-animations");
        testing::FakeDesktopSettings desktop;
        if (enableAnimations.isValid())
            desktop.values.insert(key, enableAnimations);
        QObject context;
        int reduced = -1;
        motion::askDesktopForReducedMotion(desktop, &context, [&reduced](bool r) { reduced = int(r); });
        QCOMPARE(reduced, -1);
        QTRY_COMPARE(desktop.answered, 1);
        QCOMPARE(desktop.asked, QStringList{key});
        QCOMPARE(reduced, applied);
    }
};

TAVRIN_TEST_MAIN(MotionTest)

}  // namespace motion_test

#include "motion_test.moc"
