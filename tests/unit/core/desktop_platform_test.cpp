/*
 * Checks how brightness, text scale and locale are worked out from the desktop portal, GNOME's
 * settings and the TAVRIN_ environment variables. Most tests put a FakeDesktopSettings behind
 * settingsSourceProvider; it serves the values planted in it, records what was asked and counts
 * the answers delivered. Reading a provider gives a default at once and starts the query, so the
 * tests check the default first and then wait for the answer. One test reads real GSettings from a
 * test schema, which needs the environment that initTestCase sets.
 */
#include "core/platform/desktop_platform.h"
#include "core/platform/desktop_settings_source.h"
#include "support/fake_desktop_settings.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <cmath>

// Both macros specialise a Qt template and so stand at global scope. The optional QVariant is a
// column type in readsGnomeSettingsInProcess_data.
Q_DECLARE_METATYPE(std::optional<Brightness>)
Q_DECLARE_METATYPE(std::optional<QVariant>)

namespace desktop_platform_test {

namespace {

// These texts are both the keys under which the fake holds its values and the entries it writes to
// its asked list: the source, then the schema or namespace, then the key, split by spaces.
const QString kPortalScheme = QStringLiteral("portal org.freedesktop.appearance color-scheme");
const QString kGnomeScheme = QStringLiteral("gnome org.gnome.desktop.interface color-scheme");
const QString kGnomeScale = QStringLiteral("gnome org.gnome.desktop.interface text-scaling-factor");

// A container whose desktop is `desktop`.
std::unique_ptr<di::Container> containerOn(const std::shared_ptr<testing::FakeDesktopSettings>& desktop)
{
    auto c = std::make_unique<di::Container>();
    // The test keeps its own pointer to the same object, so it can still look at asked and
    // answered after the container has used it.
    c->overrideWithValue(desktop::settingsSourceProvider, std::shared_ptr<desktop::SettingsSource>(desktop));
    return c;
}

}  // namespace

class DesktopPlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Before GIO's first use in this process: it reads both once.
        qputenv("GSETTINGS_SCHEMA_DIR", TAVRIN_TEST_SCHEMA_DIR);
        // The memory backend holds no stored user settings, so reads return the schema's defaults
        // whatever is set on this machine.
        qputenv("GSETTINGS_BACKEND", "memory");
    }

    // Portal first; GNOME only where the portal says nothing usable; light where neither does.
    void brightnessAsksThePortalThenGnome_data()
    {
        QTest::addColumn<QVariant>("portal");  // invalid: no portal
        QTest::addColumn<QVariant>("gnome");   // invalid: no schema or key
        QTest::addColumn<Brightness>("expected");
        QTest::addColumn<QStringList>("asked");
        const QVariant none;
        // The order matters, since it is compared with the asked list: the portal comes first, and
        // GNOME is asked only after it.
        const QStringList portalOnly{kPortalScheme}, both{kPortalScheme, kGnomeScheme};
        const QVariant dark = QStringLiteral("prefer-dark"), light = QStringLiteral("prefer-light");
        // In the portal, 1 means dark and 2 means light. GNOME is given the opposite wish in these
        // two rows, so an answer taken from the wrong source would show.
        QTest::newRow("portal prefers dark") << QVariant(1u) << light << Brightness::Dark << portalOnly;
        QTest::newRow("portal prefers light") << QVariant(2u) << dark << Brightness::Light << portalOnly;
        // 0 is a valid answer meaning no preference, so it does not settle the matter: GNOME is
        // asked and its dark wins.
        QTest::newRow("portal has no preference") << QVariant(0u) << dark << Brightness::Dark << both;
        QTest::newRow("portal value out of range") << QVariant(7u) << dark << Brightness::Dark << both;
        QTest::newRow("portal value not a number") << QVariant(QStringLiteral("dark")) << dark << Brightness::Dark
                                                   << both;
        QTest::newRow("no portal, gnome prefers dark") << none << dark << Brightness::Dark << both;
        // Of GNOME's words only prefer-dark leads to dark here; "default" and unknown words end in
        // light.
        QTest::newRow("no portal, gnome default") << none << QVariant(QStringLiteral("default")) << Brightness::Light
                                                  << both;
        QTest::newRow("no portal, gnome unknown word") << none << QVariant(QStringLiteral("sepia")) << Brightness::Light
                                                       << both;
        QTest::newRow("no portal, gnome not text") << none << QVariant(1) << Brightness::Light << both;
        QTest::newRow("nothing anywhere") << none << none << Brightness::Light << both;
    }
    void brightnessAsksThePortalThenGnome()
    {
        QFETCH(QVariant, portal);
        QFETCH(QVariant, gnome);
        QFETCH(Brightness, expected);
        QFETCH(QStringList, asked);
        auto desktop = std::make_shared<testing::FakeDesktopSettings>();
        // An invalid QVariant is never planted, so the fake has no entry at all, as on a desktop
        // without that portal or key.
        if (portal.isValid())
            desktop->values.insert(kPortalScheme, portal);
        if (gnome.isValid())
            desktop->values.insert(kGnomeScheme, gnome);
        auto c = containerOn(desktop);
        // Nothing is waited for: the default holds until the desktop has answered.
        QCOMPARE(c->read(platformBrightnessProvider), Brightness::Light);
        // Waits on the number of answers and not on the brightness: where light is expected, the
        // value is right from the start and would not show that the queries are over.
        QTRY_COMPARE(desktop->answered, asked.size());
        QCOMPARE(desktop->asked, asked);
        QCOMPARE(c->read(platformBrightnessProvider), expected);
    }

    void textScaleReadsGnome_data()
    {
        QTest::addColumn<QVariant>("gnome");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.25") << QVariant(1.25) << 1.25;
        QTest::newRow("whole") << QVariant(2.0) << 2.0;
        // Zero, negative and NaN factors would make text vanish or break layout, so they give the
        // neutral 1.0, just as text or a missing key does.
        QTest::newRow("zero") << QVariant(0.0) << 1.0;
        QTest::newRow("negative") << QVariant(-1.5) << 1.0;
        QTest::newRow("not a number") << QVariant(std::nan("")) << 1.0;
        QTest::newRow("text") << QVariant(QStringLiteral("big")) << 1.0;
        QTest::newRow("no schema or key") << QVariant() << 1.0;
    }
    void textScaleReadsGnome()
    {
        QFETCH(QVariant, gnome);
        QFETCH(double, expected);
        auto desktop = std::make_shared<testing::FakeDesktopSettings>();
        if (gnome.isValid())
            desktop->values.insert(kGnomeScale, gnome);
        auto c = containerOn(desktop);
        // The neutral scale holds until the answer arrives, which is why the expected value is
        // read again below.
        QCOMPARE(c->read(platformTextScaleProvider), 1.0);
        QTRY_COMPARE(desktop->answered, 1);
        // Text scale has one source only: the portal is not asked for it.
        QCOMPARE(desktop->asked, QStringList{kGnomeScale});
        QCOMPARE(c->read(platformTextScaleProvider), expected);
    }

    // GNOME's settings read in process: the schema and the key are looked up first, since GSettings
    // ends the process on either missing.
    void readsGnomeSettingsInProcess_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QVariant>>("expected");
        const QString schema = QStringLiteral("org.tavrin.test");
        // The expected values are the defaults in the org.tavrin.test schema, so a change there
        // has to be matched in this table.
        QTest::newRow("boolean") << schema << QStringLiteral("flag") << std::optional(QVariant(false));
        QTest::newRow("text") << schema << QStringLiteral("word") << std::optional(QVariant(QStringLiteral("prefer-dark")));
        QTest::newRow("number") << schema << QStringLiteral("factor") << std::optional(QVariant(1.25));
        QTest::newRow("integer") << schema << QStringLiteral("count") << std::optional(QVariant(-3));
        QTest::newRow("unsigned") << schema << QStringLiteral("size") << std::optional(QVariant(7u));
        // The key exists, but its type is not one that is converted, so it reads as nothing, the
        // same as a missing key.
        QTest::newRow("a type not read") << schema << QStringLiteral("list") << std::optional<QVariant>();
        QTest::newRow("missing key") << schema << QStringLiteral("absent") << std::optional<QVariant>();
        QTest::newRow("missing schema") << QStringLiteral("org.tavrin.absent") << QStringLiteral("flag")
                                        << std::optional<QVariant>();
    }
    void readsGnomeSettingsInProcess()
    {
        QFETCH(QString, schema);
        QFETCH(QString, key);
        QFETCH(std::optional<QVariant>, expected);
        const auto now = desktop::readGnomeSettingNow(schema, key);
        QCOMPARE(now, expected);
        // QVariant compares numbers by value across types, so 7 and 7u count as equal; only this
        // check pins the exact type.
        if (now)
            QCOMPARE(now->metaType(), expected->metaType());

        // The same through the source, which reads on its worker and answers on this thread.
        QObject context;
        // The outer optional tells whether the callback has run, the inner one is the answer
        // itself, which may rightly be empty.
        std::optional<std::optional<QVariant>> answer;
        desktop::systemSettingsSource()->readGnome(schema, key, &context,
                                                    [&answer](std::optional<QVariant> v) { answer = v; });
        // The callback must not run inside readGnome; it comes later, once QTRY_VERIFY lets the
        // event loop run.
        QVERIFY(!answer);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, expected);
    }

    void devOverridesComeFromTheEnvironment()
    {
        qputenv("TAVRIN_DEVICE_LOCALE", "ru_RU");
        qputenv("TAVRIN_BRIGHTNESS", "dark");
        qputenv("TAVRIN_TEXT_SCALE", "1.3");
        auto desktop = std::make_shared<testing::FakeDesktopSettings>();
        // The fake desktop wants light and a scale of 2.0, the opposite of the overrides, so a
        // value leaking through would be seen.
        desktop->values.insert(kPortalScheme, 2u);
        desktop->values.insert(kGnomeScale, 2.0);
        auto c = containerOn(desktop);
        applyDevPlatformOverrides(*c);
        // The variables can go as soon as they are applied, since the container keeps the values.
        // Leaving them set would carry over into later tests of this process.
        qunsetenv("TAVRIN_DEVICE_LOCALE");
        qunsetenv("TAVRIN_BRIGHTNESS");
        qunsetenv("TAVRIN_TEXT_SCALE");
        QCOMPARE(c->read(deviceLocaleProvider), QStringLiteral("ru_RU"));
        QCOMPARE(c->read(platformBrightnessProvider), Brightness::Dark);
        QCOMPARE(c->read(platformTextScaleProvider), 1.3);
        // The desktop is not even asked, so no late answer can replace an override.
        testing::spin(50);
        QCOMPARE(desktop->asked, QStringList());
        QCOMPARE(c->read(platformBrightnessProvider), Brightness::Dark);
    }

    // "purple" is no brightness and "big" no number, so neither provider is overridden and both
    // follow the desktop: portal 1 gives dark, and GNOME's 1.5 gives the scale.
    void unreadableOverridesAreIgnored()
    {
        qputenv("TAVRIN_BRIGHTNESS", "purple");
        qputenv("TAVRIN_TEXT_SCALE", "big");
        auto desktop = std::make_shared<testing::FakeDesktopSettings>();
        desktop->values.insert(kPortalScheme, 1u);
        desktop->values.insert(kGnomeScale, 1.5);
        auto c = containerOn(desktop);
        applyDevPlatformOverrides(*c);
        qunsetenv("TAVRIN_BRIGHTNESS");
        qunsetenv("TAVRIN_TEXT_SCALE");
        // The desktop is asked instead.
        c->read(platformBrightnessProvider);
        c->read(platformTextScaleProvider);
        // The read above returned only the default, so these retry until the desktop's answer has
        // come in.
        QTRY_COMPARE(c->read(platformBrightnessProvider), Brightness::Dark);
        QTRY_COMPARE(c->read(platformTextScaleProvider), 1.5);
        // No locale variable is set in this test, so the system's own locale name is used.
        QCOMPARE(c->read(deviceLocaleProvider), QLocale::system().name());
    }

    void answerOutlivingItsOwnerIsHarmless()
    {
        // The owner is disposed while the desktop is still being read: nothing may call back into it.
        auto desktop = std::make_shared<testing::FakeDesktopSettings>();
        desktop->values.insert(kGnomeScheme, QStringLiteral("prefer-dark"));
        {
            // The inner block destroys the container before the event loop runs again, so both
            // queries are still open when their owner goes away.
            auto c = containerOn(desktop);
            c->read(platformBrightnessProvider);
            c->read(platformTextScaleProvider);
        }
        {
            di::Container c;  // the real desktop, read on its worker
            c.read(platformBrightnessProvider);
            c.read(platformTextScaleProvider);
        }
        // Gives late answers from the fake and from the real worker time to arrive.
        testing::spin(200);
        // Neither query may be delivered once its container is gone. For the real desktop there is
        // no counter; that part passes if the process survives the wait.
        QCOMPARE(desktop->answered, 0);
    }
};

TAVRIN_TEST_GUILESS_MAIN(DesktopPlatformTest)

}  // namespace desktop_platform_test

#include "desktop_platform_test.moc"
