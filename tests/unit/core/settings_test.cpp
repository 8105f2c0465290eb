/*
 * Checks how the theme mode and language settings are loaded from preferences, changed through the
 * controller and written back. A test may seed the store, then starts a container as one
 * application run, and reads the state or calls setters on the notifier. Tests of persistence then
 * reopen the store to see what the next run would find. The store has to be seeded before the
 * settings are first read, since that is when the state is built from it.
 */
#include "core/config/config_providers.h"
#include "core/settings/settings_controller.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

// Lets ThemeMode be used as a test data column, which is carried in a QVariant. The macro
// specialises a Qt template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(ThemeMode)

namespace settings_test {

namespace {

// One preferences store that outlives the containers started over it, so state can be followed
// from run to run.
struct Fixture {
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(Preferences::defaultPath());

    // A container as one run of the application sees it.
    std::unique_ptr<di::Container> start() const
    {
        // Each call gives a new container with no settings read yet, while the store stays shared.
        auto c = std::make_unique<di::Container>();
        c->overrideWithValue(sharedPreferencesProvider, preferences);
        return c;
    }
    // The store as the next run reads it back from disk.
    std::shared_ptr<Preferences> reopened() const
    {
        // Pending changes have to reach the file before it is opened a second time.
        preferences->sync();
        return Preferences::open(Preferences::defaultPath());
    }
};

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyPreferencesGiveSystemAndNoLanguage()
    {
        Fixture f;
        // The container is a temporary that dies at the end of this statement, so the settings are
        // copied out.
        const AppSettings s = f.start()->read(settingsControllerProvider);
        QCOMPARE(s.themeMode, ThemeMode::System);
        QVERIFY(!s.locale);
    }

    void readsStoredThemeMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ThemeMode>("expected");
        QTest::newRow("system") << "system" << ThemeMode::System;
        QTest::newRow("light") << "light" << ThemeMode::Light;
        QTest::newRow("dark") << "dark" << ThemeMode::Dark;
        // Stored words are matched exactly; another case, padding or an unknown word falls back to
        // System without an error.
        QTest::newRow("capital Dark") << "Dark" << ThemeMode::System;
        QTest::newRow("padded") << " dark" << ThemeMode::System;
        QTest::newRow("unknown") << "blue" << ThemeMode::System;
        QTest::newRow("empty") << "" << ThemeMode::System;
    }
    void readsStoredThemeMode()
    {
        QFETCH(QString, stored);
        QFETCH(ThemeMode, expected);
        Fixture f;
        f.preferences->setString(SettingsController::themeModeKey, stored);
        QCOMPARE(f.start()->read(settingsControllerProvider).themeMode, expected);
    }

    void readsStoredLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");   // empty: none
        QTest::newRow("ru") << "ru" << "ru";
        QTest::newRow("kk") << "kk" << "kk";
        QTest::newRow("empty follows the device") << "" << "";
    }
    void readsStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        Fixture f;
        f.preferences->setString(SettingsController::localeKey, stored);
        const auto locale = f.start()->read(settingsControllerProvider).locale;
        // An absent language and an empty string compare equal here, so the "empty" row accepts
        // either.
        QCOMPARE(locale.value_or(QString()), expected);
    }

    void settersChangeStateAtOnceAndKeepTheOtherSetting()
    {
        Fixture f;
        auto c = f.start();
        std::vector<AppSettings> seen;
        auto sub = c->listen(settingsControllerProvider, [&](const auto&, const AppSettings& s) { seen.push_back(s); });
        auto controller = c->notifier(settingsControllerProvider);
        controller->setLocale(QStringLiteral("kk"));
        controller->setThemeMode(ThemeMode::Dark);
        // One notification for each setter; the initial state is not reported to the listener.
        QCOMPARE(seen.size(), size_t(2));
        // The language set first is still there after the theme change, so a setter replaces its
        // own field and carries the other over.
        QCOMPARE(seen.back(), (AppSettings{ThemeMode::Dark, QStringLiteral("kk")}));
        controller->setLocale(QStringLiteral("ru"));
        QCOMPARE(c->read(settingsControllerProvider), (AppSettings{ThemeMode::Dark, QStringLiteral("ru")}));

        auto next = f.reopened();
        QCOMPARE(next->getString(SettingsController::themeModeKey).value_or(QString()), QStringLiteral("dark"));
        QCOMPARE(next->getString(SettingsController::localeKey).value_or(QString()), QStringLiteral("ru"));
    }

    void deviceLanguageRemovesTheStoredOne()
    {
        Fixture f;
        f.preferences->setString(SettingsController::localeKey, QStringLiteral("ru"));
        f.preferences->setString(SettingsController::themeModeKey, QStringLiteral("light"));
        auto c = f.start();
        // nullopt means following the device. The key is removed, not stored as an empty string,
        // and the theme key next to it stays.
        c->notifier(settingsControllerProvider)->setLocale(std::nullopt);
        QCOMPARE(c->read(settingsControllerProvider), (AppSettings{ThemeMode::Light, std::nullopt}));
        auto next = f.reopened();
        QVERIFY(!next->contains(SettingsController::localeKey));
        QVERIFY(next->contains(SettingsController::themeModeKey));
    }

    void languageIsWrittenInCanonicalForm()
    {
        Fixture f;
        auto c = f.start();
        // "iw" is the former ISO 639 code for Hebrew and "he" the current one. The conversion
        // happens before the state is set, so memory and disk agree on "he".
        c->notifier(settingsControllerProvider)->setLocale(QStringLiteral("iw"));
        QCOMPARE(c->read(settingsControllerProvider).locale.value_or(QString()), QStringLiteral("he"));
        QCOMPARE(f.reopened()->getString(SettingsController::localeKey).value_or(QString()), QStringLiteral("he"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(SettingsTest)

}  // namespace settings_test

#include "settings_test.moc"
