// The root view: title, theme and language from the settings, the device's language when none is
// chosen, and the bounded text scale.

#include "app/app_frame_view_model.h"
#include "app/single_instance.h"
#include "app/start_failure.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "l10n/catalogue.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace root_view_test {

namespace {

// What the desktop reports to the program. The default locale is German, for which there is no
// catalogue, so a test that sets nothing sees English.
struct Desktop {
    QString locale = QStringLiteral("de_DE");
    Brightness brightness = Brightness::Light;
    double textScale = 1.0;
};

// The real root view over preferences of its own. The order of members matters: home sets
// XDG_CONFIG_HOME before defaultPath() reads it, and the engine comes after the container, so it
// is destroyed first.
struct RootView {
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(Preferences::defaultPath());
    di::Container container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    explicit RootView(const Desktop& desktop, const std::function<void(Preferences&)>& stored = {})
    {
        // Writes settings before anything reads them, as if an earlier run had saved them.
        if (stored)
            stored(*preferences);
        // Every override is in place before the root view loads, because loading it reads these
        // providers.
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        container.overrideWithValue(deviceLocaleProvider, desktop.locale);
        const Brightness b = desktop.brightness;
        // The builder may run after this constructor has ended, so it captures a copy of the value
        // and not the Desktop reference.
        container.overrideWith(platformBrightnessProvider, [b](di::Ref) { return std::make_shared<PlatformBrightness>(b); });
        const double scale = desktop.textScale;
        container.overrideWith(platformTextScaleProvider,
                               [scale](di::Ref) { return std::make_shared<PlatformTextScale>(scale); });
        engine = std::make_unique<QQmlApplicationEngine>();
        // The tests check the window before use; frame() and visibleTexts() need it.
        window = testing::loadRootView(*engine, container);
    }

    QObject* frame() const { return window->property("frame").value<QObject*>(); }
    QObject* theme() const { return engine->singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Theme")); }
    // Every word shown by a Text item in the window.
    QStringList visibleTexts() const { return testing::shownTexts(window->contentItem()); }
    // Does nothing, not even the wait, unless TAVRIN_GRAB_DIR names a folder, so ordinary runs
    // save no pictures and lose no time.
    void grab(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);  // let a resize lay out and a theme blend finish
        window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
    }
};

}  // namespace

class RootViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The style has to be chosen before the first Qt Quick Controls type is loaded, hence once,
    // ahead of all tests.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    // The scale is held between 1.0 and 1.6: 0.85 is raised to 1.0 and 2.0 cut to 1.6. NaN has a
    // row because every comparison with it is false, so it can slip through a plain range check.
    void textScaleIsBounded_data()
    {
        QTest::addColumn<double>("platform");
        QTest::addColumn<double>("shown");
        QTest::newRow("0.85") << 0.85 << 1.0;
        QTest::newRow("1.0") << 1.0 << 1.0;
        QTest::newRow("1.3") << 1.3 << 1.3;
        QTest::newRow("1.6") << 1.6 << 1.6;
        QTest::newRow("2.0") << 2.0 << 1.6;
        QTest::newRow("not a number") << qQNaN() << 1.0;
    }
    void textScaleIsBounded()
    {
        QFETCH(double, platform);
        QFETCH(double, shown);
        QCOMPARE(clampTextScale(platform), shown);
    }

    // 2.0 lies above the limit on purpose: reading 1.6 in both places shows that the bounded value
    // arrives, not the raw one.
    void frameCarriesTheBoundedScaleToTheTheme()
    {
        RootView view(Desktop{QStringLiteral("en_US"), Brightness::Light, 2.0});
        QVERIFY(view.window);
        QCOMPARE(view.frame()->property("textScale").toDouble(), 1.6);
        QCOMPARE(view.theme()->property("textScale").toDouble(), 1.6);
    }

    void titleIsTheSameInEveryLanguage()
    {
        RootView view(Desktop{QStringLiteral("kk_KZ")});
        QVERIFY(view.window);
        QCOMPARE(view.window->title(), QStringLiteral("TAVRIN Zazi"));
        // Switched while the window is open, so a title bound to a translated text would change
        // here.
        view.container.notifier(settingsControllerProvider)->setLocale(QStringLiteral("ru"));
        QCOMPARE(view.window->title(), QStringLiteral("TAVRIN Zazi"));
    }

    void themeFollowsModeAndDesktop_data()
    {
        QTest::addColumn<QString>("stored");   // "" for none
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system, desktop light") << "" << false << false;
        QTest::newRow("system, desktop dark") << "system" << true << true;
        QTest::newRow("light over a dark desktop") << "light" << true << false;
        QTest::newRow("dark over a light desktop") << "dark" << false << true;
        // Stored names are matched by exact case, and an unknown one counts as system. The desktop
        // is light in this row, so reading it as dark would show.
        QTest::newRow("capital Dark is system") << "Dark" << false << false;
    }
    void themeFollowsModeAndDesktop()
    {
        QFETCH(QString, stored);
        QFETCH(bool, desktopDark);
        QFETCH(bool, dark);
        RootView view(Desktop{QStringLiteral("en"), desktopDark ? Brightness::Dark : Brightness::Light},
                      [&](Preferences& p) {
                          // An empty text means nothing was ever stored, which is not the same as
                          // storing an empty value, so the key is left unwritten.
                          if (!stored.isEmpty())
                              p.setString(SettingsController::themeModeKey, stored);
                      });
        QVERIFY(view.window);
        QCOMPARE(view.frame()->property("dark").toBool(), dark);
        QCOMPARE(view.theme()->property("dark").toBool(), dark);
    }

    void choosingDarkSwitchesTheWholeWindow()
    {
        RootView view(Desktop{});
        QVERIFY(view.window);
        QVERIFY(!view.theme()->property("dark").toBool());
        view.grab(QStringLiteral("root-light"));
        view.container.notifier(settingsControllerProvider)->setThemeMode(ThemeMode::Dark);
        // No event loop runs between the choice and these checks: the flags must switch at once,
        // and only the colours take time.
        QVERIFY(view.frame()->property("dark").toBool());
        QVERIFY(view.theme()->property("dark").toBool());
        // The colours blend over 200 ms; afterwards the window shows the dark background.
        QTRY_COMPARE_WITH_TIMEOUT(view.theme()->property("mix").toDouble(), 1.0, 5000);
        // Lightness runs from 0 to 255, so below 64 means a background in the darkest quarter.
        QVERIFY(view.window->color().lightness() < 64);
        view.grab(QStringLiteral("root-dark"));
    }

    void languageFromSettingsOrDevice_data()
    {
        QTest::addColumn<QString>("stored");   // "" for none
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("shown");
        QTest::newRow("device Russian") << "" << "ru_RU" << "ru";
        // No German catalogue exists, so the device's German falls back to English. The next row
        // shows that a chosen language wins over the device's.
        QTest::newRow("device German") << "" << "de_DE" << "en";
        QTest::newRow("chosen Kazakh") << "kk" << "ru_RU" << "kk";
    }
    void languageFromSettingsOrDevice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        QFETCH(QString, shown);
        RootView view(Desktop{device}, [&](Preferences& p) {
            if (!stored.isEmpty())
                p.setString(SettingsController::localeKey, stored);
        });
        QVERIFY(view.window);
        QCOMPARE(view.frame()->property("language").toString(), shown);
        // Waits until the first screen shows catalogue texts. It also keeps the next check honest,
        // since an empty window has no foreign texts either.
        QTRY_VERIFY_WITH_TIMEOUT(!textsOf(view.visibleTexts(), shown).isEmpty(), 10000);
        QVERIFY2(foreignTexts(view.visibleTexts(), shown).isEmpty(),
                 qPrintable(foreignTexts(view.visibleTexts(), shown).join(u" | ")));
    }

    void switchingLanguageChangesEveryVisibleTextAtOnce()
    {
        RootView view(Desktop{QStringLiteral("de_DE")});
        QVERIFY(view.window);
        QTRY_VERIFY_WITH_TIMEOUT(!textsOf(view.visibleTexts(), QStringLiteral("en")).isEmpty(), 10000);
        // Without this, texts that were still loading could differ between the two lists for
        // reasons other than the language.
        testing::spin(300);  // let the first screen settle
        const QStringList english = view.visibleTexts();
        view.container.notifier(settingsControllerProvider)->setLocale(QStringLiteral("ru"));
        // No event-loop turn: every text is Russian already.
        const QStringList russian = view.visibleTexts();
        QVERIFY2(foreignTexts(russian, QStringLiteral("ru")).isEmpty(),
                 qPrintable(foreignTexts(russian, QStringLiteral("ru")).join(u" | ")));
        // Together with the check above this rules out a window that merely went blank: Russian
        // texts are there and no others are left.
        QVERIFY(!textsOf(russian, QStringLiteral("ru")).isEmpty());
        QVERIFY(russian != english);
        QCOMPARE(view.frame()->property("language").toString(), QStringLiteral("ru"));
        // The program's default QLocale has to follow as well, since dates and numbers are
        // formatted by it.
        QCOMPARE(QLocale().language(), QLocale::Russian);
        view.window->resize(360, 720);
        view.grab(QStringLiteral("root-ru-narrow"));
        // Without a choice the device's language counts again, and de_DE leads back to English.
        view.container.notifier(settingsControllerProvider)->setLocale(std::nullopt);
        QVERIFY(foreignTexts(view.visibleTexts(), QStringLiteral("en")).isEmpty());
        view.grab(QStringLiteral("root-en-wide"));
    }

    // A start that cannot open the preferences says why in a window, in the desktop's language.
    void startFailureIsAWindow()
    {
        // A bare engine with no container or preferences, as at a start where those could not be
        // opened.
        QQmlApplicationEngine engine;
        QQuickWindow* window = showStartFailure(engine, QStringLiteral("Cannot open the preferences file /x."),
                                                QStringLiteral("ru_RU"));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("TAVRIN Zazi не удаётся запустить"));
        auto* reason = window->findChild<QQuickItem*>(QStringLiteral("startFailureReason"));
        QVERIFY(reason);
        QCOMPARE(reason->property("text").toString(), QStringLiteral("Cannot open the preferences file /x."));
        auto* close = window->findChild<QQuickItem*>(QStringLiteral("startFailureClose"));
        QCOMPARE(close->property("text").toString(), QStringLiteral("Закрыть"));
        QVERIFY(window->isVisible());
        // Emits the button's signal directly, so the test depends on neither its position nor its
        // size.
        QMetaObject::invokeMethod(close, "clicked");
        QTRY_VERIFY(!window->isVisible());
    }

    // One instance per configuration directory: a second start asks the first to come forward and
    // ends; another directory (another user, or a test of its own) runs beside it.
    void instanceRequests_data()
    {
        // The columns keep two results apart: `request` says whether the line is a request at all,
        // `location` what it carries. A bare "activate" is a request with an empty location, while
        // "quit" is none.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("location");
        QTest::newRow("bare") << QByteArray("activate\n") << true << QString();
        QTest::newRow("a location") << QByteArray("activate /admin-stats\n") << true << QStringLiteral("/admin-stats");
        QTest::newRow("non-ASCII") << QByteArray("activate /orders/ЗК-1\n") << true << QStringLiteral("/orders/ЗК-1");
        QTest::newRow("no line end") << QByteArray("activate /team") << true << QStringLiteral("/team");
        // Begins with the right word but goes on without a space, so looking at the start of the
        // line alone would wrongly accept it.
        QTest::newRow("glued") << QByteArray("activated\n") << false << QString();
        QTest::newRow("other") << QByteArray("quit\n") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
    }
    void instanceRequests()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, request);
        QFETCH(QString, location);
        const std::optional<QString> read = SingleInstance::locationOf(line);
        QCOMPARE(read.has_value(), request);
        QCOMPARE(read.value_or(QString()), location);
    }
    void aRequestCarriesItsLocationWhole()
    {
        // Writes a request and reads it back. The fallback "none" keeps a line that could not be
        // read apart from an empty location that came through.
        for (const QString& location : {QString(), QStringLiteral("/admin-stats"), QStringLiteral("/orders/A&B?x=1 2")})
            QCOMPARE(SingleInstance::locationOf(SingleInstance::requestFor(location)).value_or(QStringLiteral("none")), location);
        // A line break would split the request: the location stays behind, the window still comes forward.
        QCOMPARE(SingleInstance::requestFor(QStringLiteral("/team\nactivate /x")), QByteArray("activate\n"));
    }

    void oneInstancePerUser()
    {
        QTemporaryDir a, b;
        auto first = std::make_unique<SingleInstance>(a.path());
        QVERIFY(first->claim());
        // The spy is set up before the second start, so that its request cannot be missed.
        QSignalSpy forward(first.get(), &SingleInstance::activationRequested);
        SingleInstance second(a.path());
        QVERIFY(!second.claim());
        // wait() runs the event loop, in which the first instance receives the request; both
        // instances live in this one process.
        QVERIFY(forward.wait(3000));
        // takeFirst also empties the spy, so the next check sees only the next request.
        QCOMPARE(forward.takeFirst().value(0).toString(), QString());
        // A start given a location hands it over.
        QVERIFY(!SingleInstance(a.path()).claim(QStringLiteral("/admin-stats")));
        QVERIFY(forward.wait(3000));
        QCOMPARE(forward.takeFirst().value(0).toString(), QStringLiteral("/admin-stats"));

        // The claim belongs to the directory: this one succeeds while the first instance still
        // holds the other folder.
        SingleInstance beside(b.path());
        QVERIFY(beside.claim());
        QVERIFY(SingleInstance::serverNameFor(a.path()) != SingleInstance::serverNameFor(b.path()));

        first.reset();  // the first ends: the next start runs
        SingleInstance next(a.path());
        QVERIFY(next.claim());

        // A lock file left by an instance that crashed (here with an older build's content) is no claim.
        QTemporaryDir c;
        // Written by hand with no instance behind it, so the claim below has to succeed although
        // the file exists.
        QFile left(c.filePath(QStringLiteral("instance.lock")));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("4242\ntavrin-zazi\nsomehost\n");
        left.close();
        SingleInstance afterCrash(c.path());
        QVERIFY(afterCrash.claim());
        // afterCrash is still alive and holds the folder, so the leftover file has not stopped the
        // lock from working.
        QVERIFY(!SingleInstance(c.path()).claim());
    }

private:
    // The visible texts that are fixed catalogue texts of `language`.
    static QStringList textsOf(const QStringList& visible, const QString& language)
    {
        // Only texts equal to a whole pattern count. One with values filled into its placeholders
        // matches none and is left out, and a text that several keys share is listed once for
        // each.
        const auto& texts = l10n::Catalogue::compiledIn().patterns.at(language);
        QStringList out;
        for (const QString& t : visible)
            for (const auto& [key, pattern] : texts)
                if (pattern == t)
                    out << t;
        return out;
    }
    // The visible texts that belong to another language's catalogue and not to `language`'s.
    static QStringList foreignTexts(const QStringList& visible, const QString& language)
    {
        // A text spelt the same in two catalogues belongs to both, so it is not held against
        // `language`. Without this, any word the languages share would be reported as
        // untranslated.
        QStringList own = textsOf(visible, language);
        QStringList out;
        for (const QString& other : l10n::supportedLanguages()) {
            if (other == language)
                continue;
            for (const QString& t : textsOf(visible, other))
                if (!own.contains(t))
                    out << t;
        }
        return out;
    }

};

TAVRIN_TEST_MAIN(RootViewTest)

}  // namespace root_view_test

#include "root_view_test.moc"
