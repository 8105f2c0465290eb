#include "core/platform/desktop_platform.h"
#include "support/test_support.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<Brightness>)
Q_DECLARE_METATYPE(std::optional<double>)

class DesktopPlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsColourScheme_data()
    {
        QTest::addColumn<QByteArray>("portal");
        QTest::addColumn<QByteArray>("gnome");
        QTest::addColumn<std::optional<Brightness>>("expected");
        using B = std::optional<Brightness>;
        QTest::newRow("portal dark") << QByteArray("(<<uint32 1>>,)\n") << QByteArray() << B(Brightness::Dark);
        QTest::newRow("portal light") << QByteArray("(<<uint32 2>>,)\n") << QByteArray() << B(Brightness::Light);
        QTest::newRow("portal no preference") << QByteArray("(<<uint32 0>>,)\n") << QByteArray() << B();
        QTest::newRow("gnome dark") << QByteArray() << QByteArray("'prefer-dark'\n") << B(Brightness::Dark);
        QTest::newRow("gnome default") << QByteArray() << QByteArray("'default'\n") << B(Brightness::Light);
        QTest::newRow("gnome unknown") << QByteArray() << QByteArray("'sepia'\n") << B();
        QTest::newRow("nothing") << QByteArray() << QByteArray() << B();
    }
    void readsColourScheme()
    {
        QFETCH(QByteArray, portal);
        QFETCH(QByteArray, gnome);
        QFETCH(std::optional<Brightness>, expected);
        auto v = desktop::parsePortalColorScheme(portal);
        if (!v)
            v = desktop::parseGnomeColorScheme(gnome);
        QCOMPARE(v, expected);
    }

    void readsTextScalingFactor_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("1.25") << QByteArray("1.25\n") << std::optional<double>(1.25);
        QTest::newRow("whole") << QByteArray("2.0") << std::optional<double>(2.0);
        QTest::newRow("zero") << QByteArray("0.0") << std::optional<double>();
        QTest::newRow("missing key") << QByteArray("No such key") << std::optional<double>();
    }
    void readsTextScalingFactor()
    {
        QFETCH(QByteArray, output);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(desktop::parseTextScalingFactor(output), expected);
    }

    void devOverridesComeFromTheEnvironment()
    {
        qputenv("TAVRIN_DEVICE_LOCALE", "ru_RU");
        qputenv("TAVRIN_BRIGHTNESS", "dark");
        qputenv("TAVRIN_TEXT_SCALE", "1.3");
        di::Container c;
        applyDevPlatformOverrides(c);
        qunsetenv("TAVRIN_DEVICE_LOCALE");
        qunsetenv("TAVRIN_BRIGHTNESS");
        qunsetenv("TAVRIN_TEXT_SCALE");
        QCOMPARE(c.read(deviceLocaleProvider), QStringLiteral("ru_RU"));
        QCOMPARE(c.read(platformBrightnessProvider), Brightness::Dark);
        QCOMPARE(c.read(platformTextScaleProvider), 1.3);
    }

    void unreadableOverridesAreIgnored()
    {
        qputenv("TAVRIN_BRIGHTNESS", "purple");
        qputenv("TAVRIN_TEXT_SCALE", "big");
        di::Container c;
        applyDevPlatformOverrides(c);
        qunsetenv("TAVRIN_BRIGHTNESS");
        qunsetenv("TAVRIN_TEXT_SCALE");
        // The desktop is asked instead; until it answers (or where it cannot) the defaults hold.
        QCOMPARE(c.read(platformTextScaleProvider) > 0, true);
        QCOMPARE(c.read(deviceLocaleProvider), QLocale::system().name());
    }

    void desktopQueryOutlivingItsOwnerIsHarmless()
    {
        // The owner is disposed while a desktop command may still run: nothing may call back into it.
        {
            di::Container c;
            c.read(platformBrightnessProvider);
            c.read(platformTextScaleProvider);
        }
        testing::spin(200);
    }
};

QTEST_GUILESS_MAIN(DesktopPlatformTest)
#include "desktop_platform_test.moc"
