// The settings screen in the running root view: its entries and where they lead, the connection
// rows, and the theme and language choices with their effect on the whole window and the next start.

#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "features/settings/presentation/settings_view_model.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcorotimer.h>

namespace settings_screen_test {

namespace {

// Differs from the address in the AppConfig below, so a Server row that shows this value can only
// have taken it from the session.
const QString server = QStringLiteral("https://erp.tavrin.example");

// One start of the program, with its own container, engine and window. Members are destroyed in
// reverse order, so the engine and its QML go while the container and the preferences still exist;
// keep that order. The window is a plain pointer that App does not delete, and it may be null
// after a failed load, so tests check it before calling anything that looks inside it.
struct App {
    std::shared_ptr<Preferences> preferences;
    di::Container container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // Starts signed in unless another session is given. Everything the QML will read has to be in
    // the container before loadRootView builds the view, hence the overrides first, then the
    // session, then the engine.
    App(std::shared_ptr<Preferences> prefs, Session session = Session{
            server, AuthCredentials(SessionCredentials{QStringLiteral("aigerim"), QStringLiteral("sid1")})})
        : preferences(std::move(prefs))
    {
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        container.overrideWithValue(appConfigProvider, AppConfig{QStringLiteral("https://tavrin.example"), QStringLiteral("prod")});
        // Pins the desktop to English and light, so the expected texts and the theme at the first
        // start do not depend on the machine that runs the tests.
        testing::fixDesktop(container, QStringLiteral("en_US"), Brightness::Light);
        testing::restoreSession(container, session);
        engine = std::make_unique<QQmlApplicationEngine>();
        window = testing::loadRootView(*engine, container);
        // Clicks are sent to window coordinates and nothing scrolls, so the window is made tall
        // enough for the language choices at the bottom of the screen to be inside it.
        if (window)
            window->resize(600, 2000);
    }

    Router* router() { return container.read(routerProvider).get(); }

    // Opens the settings screen over the shell, as the sidebar does.
    bool openSettings(bool signedIn = true)
    {
        // Lets the navigation at start settle on the chat first, so that the settings page is
        // pushed on top of it. Pass false for a session that does not lead to the chat; otherwise
        // this waits the full 10 seconds and gives up.
        if (signedIn && !QTest::qWaitFor([&] { return router()->location() == QLatin1String("/chat"); }, 10000))
            return false;
        router()->push(QStringLiteral("/settings"));
        // Waits for the item and not for the location, since the tests go on to look inside the
        // screen. The page may still be sliding in at this point, so checks of its horizontal
        // position must retry.
        return QTest::qWaitFor([&] { return find(QStringLiteral("SettingsScreen")) != nullptr; }, 10000);
    }

    // Gives null when there is no such item, which openSettings relies on while it polls.
    QQuickItem* find(const QString& name) const { return testing::itemNamed(window->contentItem(), name, true); }

    // Without an argument it reads the whole window, including what lies outside the settings
    // screen.
    QStringList visibleTexts(QQuickItem* from = nullptr) const
    {
        return testing::shownTexts(from ? from : window->contentItem());
    }

    // Sends a real mouse click to the middle of the item, so whatever lies on top there gets it.
    // An item of 200 by 40 at (100, 300) is clicked at (200, 320). The item must not be null and
    // its centre must be inside the window.
    void click(QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Saves a picture for looking at by eye, and does nothing unless TAVRIN_GRAB_DIR is set. The
    // directory has to exist, as saving an image does not create it.
    void grab(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
        if (dir.isEmpty())
            return;
        // Longer than the 200 ms theme blend, so the picture shows the final colours.
        QTest::qWait(400);
        window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
    }
};

// Asks the given engine for its Theme singleton, so after a restart pass the new engine and not
// the old one.
QObject* themeOf(QQmlEngine* engine)
{
    return engine->singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Theme"));
}

}  // namespace

// Each test that opens a window declares a TempConfigHome first, then asks for the default
// preferences path, then builds the App. That order keeps the saved choices of one test out of the
// next, and the App is gone before its directory.
class SettingsScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Quick Controls takes its style when it is first loaded, so this must come before any
        // test creates an engine.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    // Checks the list behind the screen without a window; the order here is the order of the
    // tiles.
    void entriesInOrder()
    {
        QStringList titles;
        QStringList paths;
        for (const auto& tile : settings::settingsTiles()) {
            titles << tile.titleKey;
            paths << tile.path;
        }
        QCOMPARE(paths, (QStringList{"/settings/company", "/settings/warehouses", "/settings/ai", "/settings/integrations",
                                     "/settings/channels", "/settings/deliveries", "/settings/instructions"}));
    }

    void connectionRows()
    {
        const AppConfig prod{QStringLiteral("https://tavrin.example"), QStringLiteral("prod")};
        // The environment comes from the AppConfig, but 0.1.0 does not, so this text and the two
        // others like it in this file must move with the version.
        QCOMPARE(settings::versionText(prod), QStringLiteral("prod · 0.1.0"));
        QCOMPARE(settings::serverAddress(std::nullopt, prod), QStringLiteral("https://tavrin.example"));
        // A session wins over the configured address even when it holds no credentials.
        QCOMPARE(settings::serverAddress(Session{server, std::nullopt}, prod), server);
    }

    void screenShowsSectionsAndTilesInOrder()
    {
        testing::TempConfigHome home;
        App app(Preferences::open(Preferences::defaultPath()));
        QVERIFY(app.window);
        QVERIFY(app.openSettings());
        const QStringList texts = app.visibleTexts(app.find(QStringLiteral("SettingsScreen")));
        const QStringList expected{
            "Settings", "COMPANY DETAILS", "Address, BIN, and bank details", "Warehouses",
            "Storage locations and shipping warehouse", "AI PROVIDERS", "Choose which AI answers, and connect it.",
            "INTEGRATIONS", "TrustMe and Kaspi Pay Keys", "CHAT CHANNELS",
            "Connect the Telegram and WhatsApp bots and say who is on the other end.", "Notifications",
            "What the system told people, and what could not be delivered.", "Work instructions",
            "Who was asked, and what they answered.", "CONNECTION", "Server", server, "Version", "prod · 0.1.0",
            "LOOK AND LANGUAGE", "System", "Light", "Dark", "LANGUAGE", "Device language", "English", "Қазақша",
            "Русский"};
        // QCOMPARE on two lists reports the first difference, so the whole list is printed to make
        // a shifted row easy to spot.
        if (texts != expected)
            qWarning() << texts;
        QCOMPARE(texts, expected);
        app.grab(QStringLiteral("settings-600-light-en"));
    }

    void groupsAreSetApartBy24()
    {
        testing::TempConfigHome home;
        App app(Preferences::open(Preferences::defaultPath()));
        QVERIFY(app.window);
        QVERIFY(app.openSettings());
        // Measures from the bottom edge of one item to the top edge of the other in scene
        // coordinates, so the two may have different parents. An upper item ending at 180 and a
        // lower one starting at 204 give 24. A missing item gives -1, which matches no expected
        // gap and fails the comparison without a crash.
        auto gap = [&](const QString& upper, const QString& lower) {
            QQuickItem* a = app.find(upper);
            QQuickItem* b = app.find(lower);
            if (!a || !b)
                return -1.0;
            return b->mapToScene(QPointF(0, 0)).y() - a->mapToScene(QPointF(0, a->height())).y();
        };
        // The warehouses tile is a group of its own, though it has no heading.
        QCOMPARE(gap(QStringLiteral("companyDetailsSettings"), QStringLiteral("warehousesSettings")), 24.0);
        // The three tiles under "Chat channels" are one group.
        QCOMPARE(gap(QStringLiteral("channelSettings"), QStringLiteral("notificationCentre")), 8.0);
        QCOMPARE(gap(QStringLiteral("notificationCentre"), QStringLiteral("workInstructions")), 8.0);
    }

    void eachTilePushesItsPageAndBackReturns_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("path");
        QTest::newRow("company") << "companyDetailsSettings" << "/settings/company";
        QTest::newRow("warehouses") << "warehousesSettings" << "/settings/warehouses";
        // This tile goes by a numbered name, and its path stands at index 2, counted from zero, in
        // entriesInOrder. Check the name here when tiles are moved.
        QTest::newRow("ai") << "settingsTile2" << "/settings/ai";
        QTest::newRow("integrations") << "integrationSettings" << "/settings/integrations";
        QTest::newRow("channels") << "channelSettings" << "/settings/channels";
        QTest::newRow("deliveries") << "notificationCentre" << "/settings/deliveries";
        QTest::newRow("instructions") << "workInstructions" << "/settings/instructions";
    }
    void eachTilePushesItsPageAndBackReturns()
    {
        QFETCH(QString, tile);
        QFETCH(QString, path);
        testing::TempConfigHome home;
        App app(Preferences::open(Preferences::defaultPath()));
        QVERIFY(app.window);
        QVERIFY(app.openSettings());
        QQuickItem* item = app.find(tile);
        QVERIFY(item);
        app.click(item);
        QTRY_COMPARE(app.router()->location(), path);
        // The tile must have pushed its page and not replaced the settings: one step back has to
        // land on them again.
        QVERIFY(app.router()->back());
        QTRY_COMPARE(app.router()->location(), QStringLiteral("/settings"));
    }

    void darkStaysAfterARestart()
    {
        testing::TempConfigHome home;
        {
            // The inner block ends the first run completely before the second one opens the same
            // preferences file.
            App app(Preferences::open(Preferences::defaultPath()));
            QVERIFY(app.window);
            QVERIFY(app.openSettings());
            app.click(app.find(QStringLiteral("theme_dark")));
            QTRY_VERIFY(themeOf(app.engine.get())->property("dark").toBool());
            QCOMPARE(app.find(QStringLiteral("theme_dark"))->property("checked").toBool(), true);
            QCOMPARE(app.find(QStringLiteral("theme_light"))->property("checked").toBool(), false);
            // The blend over 200 ms ends on the dark colours.
            QTRY_COMPARE(themeOf(app.engine.get())->property("background").value<QColor>().rgba(), 0xFF1B241Au);
            // The card's face is found among all descendants by object name. Its colour is read
            // without retrying, since the background has already reached the end of the blend.
            QQuickItem* face = nullptr;
            for (QQuickItem* c : app.find(QStringLiteral("connectionCard"))->findChildren<QQuickItem*>())
                if (c->objectName() == QLatin1String("cardFace"))
                    face = c;
            QVERIFY(face);
            QCOMPARE(face->property("color").value<QColor>().rgba(), 0xFF2B382Au);
            // The border is a grouped property, so it is read as an object first and its width
            // from that.
            QCOMPARE(face->property("border").value<QObject*>()->property("width").toInt(), 1);
            app.grab(QStringLiteral("settings-600-dark-en"));
            app.window->resize(1400, 1400);
            QTest::qWait(50);
            app.grab(QStringLiteral("settings-1400-dark-en"));
        }
        // The desktop is still pinned to light, so a dark theme here can only come from what the
        // first run saved.
        App again(Preferences::open(Preferences::defaultPath()));
        QVERIFY(again.window);
        QVERIFY(again.openSettings());
        QVERIFY(themeOf(again.engine.get())->property("dark").toBool());
        QVERIFY(again.find(QStringLiteral("theme_dark"))->property("checked").toBool());
    }

    void contentIsCappedOnAWideWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("content");
        QTest::newRow("600") << 600 << 600;
        // Above the cap the content is centred: at 1400 it is 720 wide and starts at (1400 - 720)
        // / 2 = 340. At 600 it fills the window and starts at 0.
        QTest::newRow("1400") << 1400 << 720;
    }
    void contentIsCappedOnAWideWindow()
    {
        QFETCH(int, width);
        QFETCH(int, content);
        testing::TempConfigHome home;
        App app(Preferences::open(Preferences::defaultPath()));
        QVERIFY(app.window);
        app.window->resize(width, 900);
        QVERIFY(app.openSettings());
        QQuickItem* scroller = app.find(QStringLiteral("settingsScroller"));
        QVERIFY(scroller);
        QTRY_COMPARE(int(scroller->width()), content);
        // Once the page has arrived (it slides in when pushed).
        QTRY_COMPARE(int(scroller->mapToScene(QPointF(0, 0)).x()), (width - content) / 2);
    }

    void kazakhEverywhereButTheLanguageNames()
    {
        testing::TempConfigHome home;
        App app(Preferences::open(Preferences::defaultPath()));
        QVERIFY(app.window);
        QVERIFY(app.openSettings());
        // Taken before the language changes, as the list that the Kazakh texts are held against.
        const QStringList english = app.visibleTexts(app.find(QStringLiteral("SettingsScreen")));
        app.click(app.find(QStringLiteral("language_kk")));
        QTRY_COMPARE(app.container.read(settingsControllerProvider).locale, std::optional<QString>(QStringLiteral("kk")));
        QTRY_VERIFY(app.visibleTexts().contains(QStringLiteral("Баптаулар")));
        const QStringList texts = app.visibleTexts(app.find(QStringLiteral("SettingsScreen")));
        QVERIFY(texts.contains(QStringLiteral("Құрылғы тілі")));
        QVERIFY(texts.contains(QStringLiteral("Сервер")));
        for (const QString& name : {QStringLiteral("English"), QStringLiteral("Қазақша"), QStringLiteral("Русский")})
            QVERIFY(texts.contains(name));
        // Nothing else is left in English (the address and the version are not words).
        const QStringList same{QStringLiteral("English"), QStringLiteral("Қазақша"), QStringLiteral("Русский"), server,
                               QStringLiteral("prod · 0.1.0")};
        // The same number of texts means that no row vanished or appeared with the change of
        // language.
        QCOMPARE(texts.size(), english.size());
        for (const QString& text : english) {
            if (!same.contains(text))
                QVERIFY2(!texts.contains(text), qPrintable(text));
        }
        QVERIFY(app.find(QStringLiteral("language_kk"))->property("checked").toBool());
        app.grab(QStringLiteral("settings-600-light-kk"));
        app.click(app.find(QStringLiteral("language_device")));
        QTRY_VERIFY(app.visibleTexts().contains(QStringLiteral("Device language")));
        // The device choice clears the stored locale and does not store "en"; the English seen
        // above comes from the pinned desktop.
        QCOMPARE(app.container.read(settingsControllerProvider).locale, std::nullopt);
    }
};

// The class has Q_OBJECT in a .cpp file, so the .moc include at the end must stay, or the test
// does not link.
TAVRIN_TEST_MAIN(SettingsScreenTest)

}  // namespace settings_screen_test

#include "settings_screen_test.moc"
