// The operations frame in the root view: its title and tabs in every language, the whole window
// width, the tabs reached with the keyboard, and each tab's screen found by its name (the
// placeholder, told the screen's name, while a screen does not exist).
// TAVRIN_GRAB_DIR=<dir> saves the screens at 400 and 1280 wide, light and dark, in every language.
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/screen_registry.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/preferences.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The module's QML plugin is linked statically, so it has to be named here. Without this reference
// the linker may leave its registration out, and "import Tavrin" would not resolve at run time.
Q_IMPORT_QML_PLUGIN(TavrinPlugin)

namespace {

// The root view on a container of the test's own, signed in, with no server behind it.
struct RootView {
    // Members are destroyed in reverse order: the engine with its QML objects goes first, then the
    // container those objects were attached to, then the temporary home. Keep this order, or QML
    // could outlive the container it reads from.
    testing::TempConfigHome home;
    di::Container container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Borrowed from the engine's root objects, never deleted here. Null until open() has loaded a
    // window.
    QQuickWindow* window = nullptr;

    // The overrides are in place before open() reads the router, so whatever the view builds from
    // the container starts with the test's preferences, address, desktop and session.
    RootView(const QString& locale, Brightness brightness)
    {
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        container.overrideWithValue(appConfigProvider, AppConfig{testing::closedAddress(), QStringLiteral("dev")});
        testing::fixDesktop(container, locale, brightness);
        testing::restoreSession(container, Session{testing::closedAddress(),
                                                   AuthCredentials(SessionCredentials{QStringLiteral("owner@tavrin.kz"), QStringLiteral("sid")})});
    }

    // The order matters: the start location is set and the container attached before the QML
    // loads, because the root view may use both while it is being created. False means that no
    // window was loaded or that the router did not arrive at the asked location.
    bool open(const QString& location, QSize size)
    {
        container.read(routerProvider)->setStartLocation(location);
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        di::attachContainer(engine.get(), &container);
        engine->load(QUrl(QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml")));
        // An empty root list gives null from value(0), so a failed load ends in the check below
        // and not in a crash.
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        if (!window)
            return false;
        window->resize(size);
        return testing::waitFor([&] { return router()->location() == location; });
    }
    Router* router() { return container.read(routerProvider).get(); }
    // Dereferences the window, so call it only after open() has returned true.
    QQuickItem* find(const QString& name) { return testing::itemNamed(window->contentItem(), name, true); }
    void grab(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
        if (dir.isEmpty())
            return;
        // The wait keeps the event loop running, so that the view can finish loading and drawing
        // before the picture is taken.
        QTest::qWait(700);
        window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
    }
};

// Every combination when grabbing, else one per language.
void addLooks()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<int>("width");
    // An unset variable and an empty one count the same here, as they do in grab(). When set, 3
    // languages, 2 brightnesses and 2 widths give 12 rows; otherwise the 3 samples below remain.
    const bool all = !qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR");
    for (const char* locale : {"en_US", "ru_RU", "kk_KZ"})
        for (const Brightness brightness : {Brightness::Light, Brightness::Dark})
            for (const int width : {400, 1280}) {
                // The three samples are picked so that each language comes once while both
                // brightnesses and both widths are still covered.
                const bool sample = (QByteArray(locale) == "en_US" && brightness == Brightness::Light && width == 1280)
                                    || (QByteArray(locale) == "ru_RU" && brightness == Brightness::Dark && width == 400)
                                    || (QByteArray(locale) == "kk_KZ" && brightness == Brightness::Light && width == 400);
                if (all || sample)
                    QTest::addRow("%s-%s-%d", locale, brightness == Brightness::Dark ? "dark" : "light", width)
                        << QString::fromLatin1(locale) << brightness << width;
            }
}

// The picture's file name without its ending: "operations", "ru_RU", Dark and 400 give
// "operations-400-dark-ru".
QString lookName(const QString& screen, const QString& locale, Brightness brightness, int width)
{
    return QStringLiteral("%1-%2-%3-%4").arg(screen).arg(width).arg(brightness == Brightness::Dark ? "dark" : "light",
                                                                     locale.left(2));
}

// The tab buttons' texts, in order.
QStringList tabLabels(QQuickItem* screen)
{
    QStringList out;
    // The search follows QObject children recursively, and the labels come out in the order it
    // meets the buttons. The comparison with the expected tabs therefore checks their order too.
    for (QQuickItem* button : screen->findChildren<QQuickItem*>()) {
        // The engine appends a generated suffix to the class name of a type written in QML, so
        // only the beginning can be compared.
        if (QByteArray(button->metaObject()->className()).startsWith("AppTabButton"))
            out << button->property("text").toString();
    }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Brightness)

class OperationsScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The controls style has to be chosen before any QML that
    // imports the controls is loaded; it cannot be changed afterwards.
    void initTestCase()
    {
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    // A screen named by a frame: the real one when the module has it, else the placeholder told the
    // name, without a Back or menu of its own (the frame's bar offers them).
    void namedScreensAreFoundAsTheRouterFindsThem_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a screen of the module") << "NotFoundScreen" << true;
        QTest::newRow("a screen not built") << "NoSuchScreen" << false;
    }
    void namedScreensAreFoundAsTheRouterFindsThem()
    {
        QFETCH(QString, screen);
        QFETCH(bool, exists);
        RootView view(QStringLiteral("en_US"), Brightness::Light);
        // The page opened here does not matter to the checks. It provides a loaded engine with the
        // container attached, and a window to put the component in.
        QVERIFY(view.open(QStringLiteral("/dashboard/production"), QSize(1280, 800)));
        QQmlComponent component(view.engine.get());
        // The holder has a fixed size of 600 by 400, so the width of the loaded screen can be
        // checked against a known number.
        component.setData(QStringLiteral("import QtQuick\nimport Tavrin\nItem { width: 600; height: 400\n"
                                         "  NamedScreen { anchors.fill: parent; screen: \"%1\" } }")
                              .arg(screen)
                              .toUtf8(),
                          QUrl());
        // create() leaves ownership with the caller. The holder is declared after the view, so it
        // is destroyed before the engine that made it. If the QML has an error the pointer is
        // null, and the next check prints the reason.
        std::unique_ptr<QQuickItem> holder(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(holder, qPrintable(component.errorString()));
        // This sets the visual parent and puts the item in the window's scene; the unique_ptr
        // still owns it.
        holder->setParentItem(view.window->contentItem());
        auto* loader = testing::itemNamed(holder.get(), QStringLiteral("namedScreen:") + screen);
        QVERIFY(loader);
        // The item may not be there right after creation, so it is waited for before it is read.
        QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
        auto* shown = loader->property("item").value<QQuickItem*>();
        // Both sides are booleans: for "NotFoundScreen" the source must differ from the
        // placeholder's address, for "NoSuchScreen" it must equal it.
        QCOMPARE(loader->property("source").toUrl() == screens::placeholderUrl(), !exists);
        QCOMPARE(loader->property("source").toUrl(), screens::urlFor(screen));
        QCOMPARE(shown->width(), 600.0);
        // These checks hold for the placeholder alone. It takes the wanted screen's name as its
        // object name and in its route, and its one visible text is the notice.
        if (!exists) {
            QCOMPARE(shown->objectName(), screen);
            QCOMPARE(shown->property("route").toMap().value(QStringLiteral("screen")).toString(), screen);
            QCOMPARE(testing::shownTexts(shown), QStringList{QStringLiteral("This screen is not ready yet.")});
            QVERIFY(!testing::itemNamed(shown, QStringLiteral("menuButton"), true));
        }
    }

    // Inside the shell at the whole width, "Production" first and shown, "Warehouse" second; the keyboard
    // reaches both tabs; each tab holds the screen of its name.
    void operationsFrame_data() { addLooks(); }
    void operationsFrame()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        RootView view(locale, brightness);
        QVERIFY(view.open(QStringLiteral("/dashboard/production"), QSize(width, 800)));
        QTRY_VERIFY(view.find(QStringLiteral("OperationsScreen")));
        QQuickItem* screen = view.find(QStringLiteral("OperationsScreen"));
        // Kazakh is the remaining case: when neither flag is set, the last alternative of each
        // choice below applies.
        const bool en = locale.startsWith(u"en"), ru = locale.startsWith(u"ru");
        const QString title = en ? QStringLiteral("Operations") : ru ? QStringLiteral("Операции") : QStringLiteral("Операциялар");
        const QStringList tabs = en   ? QStringList{QStringLiteral("Production"), QStringLiteral("Warehouse")}
                                 : ru ? QStringList{QStringLiteral("Производство"), QStringLiteral("Склад")}
                                      : QStringList{QStringLiteral("Өндіріс"), QStringLiteral("Қойма")};
        QCOMPARE(view.find(QStringLiteral("appScreenTitle"))->property("text").toString(), title);
        QCOMPARE(tabLabels(screen), tabs);
        // Inside the shell: the branch's stack holds the home screen beneath, so the bar offers Back.
        QCOMPARE(view.router()->currentBranch(), 1);
        QVERIFY(screen->property("showsBackButton").toBool());

        // The start state the keyboard steps below rely on: the first tab is current before any
        // key is pressed.
        QCOMPARE(screen->property("currentTab").toInt(), 0);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:ProductionScreen")));
        QQuickItem* production = view.find(QStringLiteral("namedScreen:ProductionScreen"));
        QCOMPARE(production->property("source").toUrl(), screens::urlFor(QStringLiteral("ProductionScreen")));
        // The whole width: no readable-width cap.
        QCOMPARE(production->width(), screen->width());
        QVERIFY(!view.find(QStringLiteral("namedScreen:WarehouseScreen")));   // made when first shown
        view.grab(lookName(QStringLiteral("operations"), locale, brightness, width));

        // The keyboard: Tab to the first tab, then on to the second and choose it with Space.
        auto focusedTab = [&] {
            // Gives the text of the focused tab button, or an empty string when nothing or
            // something else has the focus, so it can be compared with a label without a null
            // check.
            QQuickItem* focused = view.window->activeFocusItem();
            return focused && QByteArray(focused->metaObject()->className()).startsWith("AppTabButton")
                       ? focused->property("text").toString()
                       : QString();
        };
        // Other controls may come before the tabs in the focus order, so Tab is pressed until the
        // first one is reached. The limit of 12 makes an unreachable tab fail the comparison below
        // instead of looping forever.
        for (int i = 0; i < 12 && focusedTab() != tabs[0]; ++i)
            QTest::keyClick(view.window, Qt::Key_Tab);
        QCOMPARE(focusedTab(), tabs[0]);
        QTest::keyClick(view.window, Qt::Key_Tab);
        QCOMPARE(focusedTab(), tabs[1]);
        QTest::keyClick(view.window, Qt::Key_Space);
        // Moving the focus and choosing are separate steps: Tab put the focus on the second
        // button, and Space makes it current.
        QTRY_COMPARE(screen->property("currentTab").toInt(), 1);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:WarehouseScreen")));
        QQuickItem* warehouse = view.find(QStringLiteral("namedScreen:WarehouseScreen"));
        QCOMPARE(warehouse->property("source").toUrl(), screens::urlFor(QStringLiteral("WarehouseScreen")));
        QCOMPARE(warehouse->width(), screen->width());
        // The first tab's screen can no longer be found once the second is shown, so the
        // "production" pointer from above must not be used from here on.
        QVERIFY(!view.find(QStringLiteral("namedScreen:ProductionScreen")));
        // The way back: Shift+Tab returns the focus to the first tab, and Space must bring its
        // screen up again.
        QTest::keyClick(view.window, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedTab(), tabs[0]);
        QTest::keyClick(view.window, Qt::Key_Space);
        QTRY_COMPARE(screen->property("currentTab").toInt(), 0);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:ProductionScreen")));
    }
};

QTEST_MAIN(OperationsScreensTest)
#include "operations_screens_test.moc"
