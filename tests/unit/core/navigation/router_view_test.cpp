/*
 * Drives a real RouterView in a window and checks which screens it shows as the router, the
 * session state and user input change. The fixture ties the pieces together: a container supplies
 * the router and the auth notifier, the engine hands that container to QML, and the view follows
 * both. Tests change the state through the notifier or the router, then read the result back from
 * the view's top item and the items below it. Pointer comparisons tell a kept page from a rebuilt
 * one. The last tests leave the fixture out and check scope lookup and the parsing of command line
 * arguments on their own.
 */
#include "core/design/motion_singleton.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/app_shell_scope.h"
#include "core/navigation/dev_navigation.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/start_location.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QScopeGuard>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace router_view_test {

namespace {

// The RouterView in a window, on a container whose session state the test drives.
struct ViewFixture {
    // Members are destroyed in reverse order, so the container outlives the engine attached to it,
    // and the engine outlives the window.
    di::Container container;
    QQmlEngine engine;
    QQuickWindow window;
    // Owned by this fixture: setParentItem() makes the window's content item the visual parent but
    // does not hand over ownership. The destructor body deletes the view while the window, engine
    // and container are still alive.
    QQuickItem* view = nullptr;
    std::shared_ptr<Router> router;
    std::shared_ptr<AuthStateNotifier> auth;

    ViewFixture()
    {
        // The override goes in before the router is first read, so the router is built against a
        // notifier the test can set.
        container.overrideWith(routerAuthStateProvider, [](di::Ref) { return std::make_shared<AuthStateNotifier>(); });
        router = container.read(routerProvider);
        auth = container.notifier(routerAuthStateProvider);
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Attached before the component is created, because the view needs the container's router
        // as soon as it is made.
        di::attachContainer(&engine, &container);
        QQmlComponent component(&engine);
        // The source is given inline, so the URL names no real file; it serves as the base for
        // relative lookups and as the name in error messages.
        component.setData("import Tavrin\nRouterView {}", QUrl(QStringLiteral("qrc:/test/View.qml")));
        view = qobject_cast<QQuickItem*>(component.create());
        if (!view)
            qWarning() << component.errorString();
        window.resize(800, 600);
        view->setParentItem(window.contentItem());
        // A window's content item does not size its children, so the view gets the window's 800 by
        // 600 explicitly.
        view->setSize(QSizeF(800, 600));
        window.show();
        // Key events go to the item with active focus; without this the Esc and Alt+Left presses
        // of the tests would not reach the view.
        view->forceActiveFocus();
    }
    ~ViewFixture() { delete view; }

    // Read from the property on each call, as the top item changes with navigation. Tests that
    // compare before and after keep their own copy of the pointer.
    QQuickItem* top() const { return view->property("topItem").value<QQuickItem*>(); }
};

// The shown item named `name` anywhere below `root`.
QQuickItem* shown(QQuickItem* root, const QString& name) { return testing::itemNamed(root, name, true); }

// Types written in QML get a generated class name, the type name plus a suffix, such as
// "SplashScreen_QMLTYPE_12". Comparing the start of the name covers that; a null object gives
// false.
bool isA(const QObject* object, const char* type)
{
    return object && QByteArray(object->metaObject()->className()).startsWith(type);
}

}  // namespace

// Qt Test calls initTestCase() once, then the slots in the order declared, and runs a test once
// for each row of the `_data` slot that shares its name. Tests build their own fixture or engine,
// so no route or session carries over between them.
class RouterViewTest : public QObject {
    Q_OBJECT
private slots:
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded; a later
    // call has no effect.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void showsTheSplashThenTheShell();
    void coveredLayersKeepTheirState();
    void pagesArriveOnTheirStack_data();
    void pagesArriveOnTheirStack();
    void pagesReceiveTheirArguments();
    void pagesBeneathAreMadeAfterTheFirstFrame();
    void desktopBackGestures();
    void backClosesAnOpenPopupFirst_data();
    void backClosesAnOpenPopupFirst();
    void attachedNavigationReachesTheRouter();
    void shellScopeIsFoundAboveOnly();
    void devArguments_data();
    void devArguments();
    void startLocation_data();
    void startLocation();
};

// Walks the session through three states: the notifier's initial one shows the splash, {false,
// true} the shell with the chat, and {false, false} the login screen. The checks follow set()
// directly, so the view has to change within that call.
void RouterViewTest::showsTheSplashThenTheShell()
{
    ViewFixture f;
    QVERIFY(f.view);
    QVERIFY(isA(f.top(), "SplashScreen"));
    f.auth->set(AuthState{false, true});
    QVERIFY(isA(f.top(), "AdaptiveShell"));
    QVERIFY(shown(f.top(), QStringLiteral("ChatScreen")));
    f.auth->set(AuthState{false, false});
    QVERIFY(shown(f.top(), QStringLiteral("LoginScreen")));
}

// Stacks a page over the shell, then brings the shell up over that page, and unwinds both steps.
// The shell and sales pointers taken at the start must still match at the end, which proves the
// items were hidden and shown again rather than rebuilt.
void RouterViewTest::coveredLayersKeepTheirState()
{
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    f.router->go(QStringLiteral("/sales?tab=leads"));
    QQuickItem* shell = f.top();
    QQuickItem* sales = shown(shell, QStringLiteral("SalesScreen"));
    QVERIFY(sales);
    f.router->push(QStringLiteral("/settings"));
    QVERIFY(shown(f.top(), QStringLiteral("SettingsScreen")));
    // Covered means hidden: the shell item still exists here, and the pointer is used again below.
    QVERIFY(!shell->isVisible());
    f.router->push(QStringLiteral("/sales/deal/D-7"));
    QCOMPARE(f.top(), shell);  // the shell came up over the settings page
    QVERIFY(shown(shell, QStringLiteral("DealDetailScreen")));
    // Undoes the deal, so the settings page is on top again although the shell had been shown over
    // it in between.
    f.router->pop();
    QVERIFY(shown(f.top(), QStringLiteral("SettingsScreen")));
    f.router->pop();
    QCOMPARE(f.top(), shell);
    QCOMPARE(shown(shell, QStringLiteral("SalesScreen")), sales);
}

void RouterViewTest::pagesArriveOnTheirStack_data()
{
    QTest::addColumn<bool>("reducedMotion");
    QTest::newRow("motion") << false;
    QTest::newRow("reduced motion") << true;
}

// A pushed page fades in from the end edge over the page beneath, which stays shown until then; the
// page a pop uncovers comes back from the start edge. With reduced motion pages change at once.
void RouterViewTest::pagesArriveOnTheirStack()
{
    QFETCH(bool, reducedMotion);
    MotionSingleton::instance()->setReducedMotion(reducedMotion);
    // The motion setting lives in a process-wide singleton. The guard resets it even when a
    // failing QVERIFY returns early, so later tests don't inherit reduced motion.
    const auto restore = qScopeGuard([] { MotionSingleton::instance()->setReducedMotion(false); });
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    QQuickItem* shell = f.top();
    testing::spin(100);  // the first layers of a run appear without an arrival
    QVERIFY(shell->isVisible());

    // A page's parent item is its layer, and the layer carries the `arriving` flag, the opacity
    // and the offset. The page itself stays at its place inside it.
    const auto layerOf = [](QQuickItem* page) { return page ? page->parentItem() : nullptr; };
    f.router->push(QStringLiteral("/settings"));
    QQuickItem* settings = layerOf(f.top());
    QVERIFY(settings && f.top() != shell);
    if (reducedMotion) {
        QVERIFY(!settings->property("arriving").toBool());
        QVERIFY(!shell->isVisible());
    } else {
        QVERIFY(settings->property("arriving").toBool());
        QVERIFY(shell->isVisible());
        // Polls while the event loop runs, and the strict bounds hold only in mid-animation: 0 is
        // not yet begun, 1 is already finished.
        QTRY_VERIFY(settings->opacity() > 0 && settings->opacity() < 1);
        // Mapping the layer's origin to the scene gives its offset from the window's left edge, so
        // a positive x lies towards the end edge and a negative one towards the start edge.
        QVERIFY(settings->mapToScene(QPointF(0, 0)).x() > 0);
        // The page beneath is still visible but must take no input while it is being covered.
        QVERIFY(!shell->isEnabled());
        // The page beneath leaves towards the start edge, fading out.
        QTRY_VERIFY(layerOf(shell)->opacity() < 1);
        QVERIFY(layerOf(shell)->mapToScene(QPointF(0, 0)).x() < 0);
    }
    // With reduced motion the flag was never raised, so this passes at once and both rows share
    // the checks below.
    QTRY_VERIFY_WITH_TIMEOUT(!settings->property("arriving").toBool(), 5000);
    QVERIFY(!shell->isVisible());
    // The hidden layer has to be back at full opacity, or the fade-out would still show on it when
    // a pop uncovers it.
    QCOMPARE(layerOf(shell)->opacity(), 1.0);
    QCOMPARE(settings->opacity(), 1.0);
    QCOMPARE(settings->mapToScene(QPointF(0, 0)).x(), 0.0);

    f.router->pop();
    QCOMPARE(f.top(), shell);
    QQuickItem* shellLayer = layerOf(shell);
    // The row's flag is negated to give the expected value: with motion the uncovered layer
    // arrives, with reduced motion it does not.
    QCOMPARE(shellLayer->property("arriving").toBool(), !reducedMotion);
    if (!reducedMotion)
        QTRY_VERIFY(shellLayer->mapToScene(QPointF(0, 0)).x() < 0);
    QTRY_VERIFY_WITH_TIMEOUT(!shellLayer->property("arriving").toBool(), 5000);
    QCOMPARE(shellLayer->mapToScene(QPointF(0, 0)).x(), 0.0);

    // Inside a branch the same: a detail page pushed over the list arrives.
    f.router->go(QStringLiteral("/sales"));
    QQuickItem* sales = shown(shell, QStringLiteral("SalesScreen"));
    QVERIFY(sales);
    // Lets the sales page settle first, so that the arrival checked next can only come from the
    // detail page.
    testing::spin(100);
    f.router->push(QStringLiteral("/sales/deal/D-7"));
    QQuickItem* deal = shown(shell, QStringLiteral("DealDetailScreen"));
    QVERIFY(deal);
    QCOMPARE(layerOf(deal)->property("arriving").toBool(), !reducedMotion);
    // Read straight after the push, before the event loop runs: with motion the list is still
    // visible under the arriving page, with reduced motion it is already hidden.
    QCOMPARE(sales->isVisible(), !reducedMotion);
    QTRY_VERIFY_WITH_TIMEOUT(!sales->isVisible(), 5000);
}

// Follows a location's values into the page's `route` property, first for a path parameter and
// then for a change of query on a page that is already shown.
void RouterViewTest::pagesReceiveTheirArguments()
{
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    // The space is part of the parameter and has to come out unchanged as "WS 1".
    f.router->go(QStringLiteral("/workstations/WS 1"));
    QQuickItem* page = shown(f.top(), QStringLiteral("WorkstationsScreen"));
    QVERIFY(page);
    // The route is a map with a nested `args` map. Reading a missing key gives an empty value, so
    // a lost argument fails the comparison and does not crash.
    const QVariantMap route = page->property("route").toMap();
    QCOMPARE(route.value(QStringLiteral("args")).toMap().value(QStringLiteral("workstation")).toString(),
             QStringLiteral("WS 1"));
    // The same page given a new location (same key) is told, not rebuilt.
    f.router->go(QStringLiteral("/sales?tab=nothing"));
    QQuickItem* sales = shown(f.top(), QStringLiteral("SalesScreen"));
    f.router->go(QStringLiteral("/sales"));
    QCOMPARE(shown(f.top(), QStringLiteral("SalesScreen")), sales);
    // The item is the same, yet its route now says "/sales" without the query, so the page was
    // updated in place.
    QCOMPARE(sales->property("route").toMap().value(QStringLiteral("location")).toString(), QStringLiteral("/sales"));
}

// A location that builds pages beneath its own shows its page first: those beneath are made once that
// page has been drawn, or at once when one of them comes on top before then.
void RouterViewTest::pagesBeneathAreMadeAfterTheFirstFrame()
{
    // Reduced motion takes the arrival animation out of the sequence, which leaves the delayed
    // creation as the one thing being timed.
    MotionSingleton::instance()->setReducedMotion(true);
    const auto restore = qScopeGuard([] { MotionSingleton::instance()->setReducedMotion(false); });
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    // A window that is not exposed draws no frames, and the pages beneath are waiting for one.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QQuickItem* shell = f.top();
    testing::spin(100);
    // Starts as true so that the check below can pass only if the frame handler ran and found no
    // sales page.
    bool beneathAtFirstFrame = true;
    bool drawn = false;
    // The window is also the context object, so the handler runs on the window's thread, where
    // looking through the items is allowed. Only the first frame after the connection is recorded.
    QObject::connect(&f.window, &QQuickWindow::frameSwapped, &f.window, [&] {
        if (!drawn)
            beneathAtFirstFrame = testing::itemNamed(shell, QStringLiteral("SalesScreen")) != nullptr;
        drawn = true;
    });
    f.router->go(QStringLiteral("/sales/deal/D-7"));
    QVERIFY(shown(shell, QStringLiteral("DealDetailScreen")));
    // Unlike shown(), this lookup also finds hidden items, so a null result means the page has not
    // been made at all. That matters further down, where the covered sales page must be found
    // although it is not visible.
    QVERIFY(!testing::itemNamed(shell, QStringLiteral("SalesScreen")));
    QTRY_VERIFY(drawn);
    QVERIFY(!beneathAtFirstFrame);
    QTRY_VERIFY(testing::itemNamed(shell, QStringLiteral("SalesScreen")));

    // Popped before any frame, the page beneath is made as it comes on top.
    f.router->go(QStringLiteral("/dashboard/approvals"));
    // No event loop runs between go() and pop(), so no frame can be drawn in between and the page
    // beneath has to be made by the pop itself.
    QVERIFY(!testing::itemNamed(shell, QStringLiteral("DashboardScreen")));
    f.router->pop();
    QVERIFY(shown(shell, QStringLiteral("DashboardScreen")));
}

// Sends Alt+Left, Esc and the mouse's back button to the window and reads the router's location
// after each. The steps build on each other: /dashboard/production to /dashboard, then to /chat,
// where a further Esc changes nothing.
void RouterViewTest::desktopBackGestures()
{
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    f.router->go(QStringLiteral("/dashboard/production"));
    QTest::keyClick(&f.window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.router->location(), QStringLiteral("/dashboard"));
    QTest::keyClick(&f.window, Qt::Key_Escape);   // a branch root goes to the assistant
    QCOMPARE(f.router->location(), QStringLiteral("/chat"));
    QTest::keyClick(&f.window, Qt::Key_Escape);   // and there nothing happens
    QCOMPARE(f.router->location(), QStringLiteral("/chat"));
    // Gives the back button a page to pop, as /chat has nothing beneath it.
    f.router->push(QStringLiteral("/admin-stats"));
    QTest::mouseClick(&f.window, Qt::BackButton, {}, QPoint(400, 300));
    QCOMPARE(f.router->location(), QStringLiteral("/chat"));
    // Other buttons are no back request.
    f.router->push(QStringLiteral("/admin-stats"));
    QTest::mouseClick(&f.window, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(f.router->location(), QStringLiteral("/admin-stats"));
}

void RouterViewTest::backClosesAnOpenPopupFirst_data()
{
    // The `popup` column holds QML source that the test pastes into its window, and `escape` picks
    // between the Esc key and the mouse's back button.
    QTest::addColumn<QString>("popup");
    QTest::addColumn<bool>("escape");
    QTest::newRow("dialog, Esc") << "AppDialog { title: \"Rename\" }" << true;
    QTest::newRow("menu, Esc") << "AppMenu { AppMenuItem { text: \"Rename\" } }" << true;
    QTest::newRow("dialog, mouse back") << "AppDialog { title: \"Rename\" }" << false;
}

// Opens a popup over a pushed page and sends two back requests: the first may close only the
// popup, the second pops the page. It builds its own setup because the window here is an
// ApplicationWindow made in QML, not the fixture's plain QQuickWindow.
void RouterViewTest::backClosesAnOpenPopupFirst()
{
    QFETCH(QString, popup);
    QFETCH(bool, escape);
    // The root view's kind of window: focus comes back to its content when a popup closes.
    di::Container container;
    container.overrideWith(routerAuthStateProvider, [](di::Ref) { return std::make_shared<AuthStateNotifier>(); });
    auto router = container.read(routerProvider);
    container.notifier(routerAuthStateProvider)->set(AuthState{false, true});
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    di::attachContainer(&engine, &container);
    QQmlComponent component(&engine);
    // The row's popup becomes the value of a window property, which lets the test reach it from
    // C++ by name.
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Tavrin\n"
                      "ApplicationWindow { width: 800; height: 600; visible: true\n"
                      "  property alias view: view\n  RouterView { id: view; anchors.fill: parent }\n"
                      "  property var popup: " + popup.toUtf8() + " }",
                      QUrl(QStringLiteral("qrc:/test/Window.qml")));
    // Declared after the engine and the container, so the window with its view is destroyed before
    // either of them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    router->go(QStringLiteral("/chat"));
    // With /admin-stats over /chat, a back request that slipped past the popup would show up as a
    // change of location.
    router->push(QStringLiteral("/admin-stats"));
    QObject* shownPopup = root->property("popup").value<QObject*>();
    QVERIFY(shownPopup);
    QMetaObject::invokeMethod(shownPopup, "open");
    // Opening may be animated; `opened` turns true once the popup is fully open, and the back
    // request is sent after that.
    QTRY_VERIFY(shownPopup->property("opened").toBool());
    if (escape)
        QTest::keyClick(window, Qt::Key_Escape);
    else
        QTest::mouseClick(window, Qt::BackButton, {}, QPoint(10, 10));
    // `visible` turns false when the closing has finished, so the second request cannot meet a
    // popup on its way out.
    QTRY_VERIFY(!shownPopup->property("visible").toBool());
    QCOMPARE(router->location(), QStringLiteral("/admin-stats"));
    // With the popup gone, the next back request pops the page.
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(router->location(), QStringLiteral("/chat"));
}

// Uses the Navigation object from an item that sits outside the RouterView. The item shares only
// the engine with it, and through the engine the container, which is enough to follow the branch,
// push a page and get its result.
void RouterViewTest::attachedNavigationReachesTheRouter()
{
    ViewFixture f;
    f.auth->set(AuthState{false, true});
    QQmlComponent component(&f.engine);
    component.setData("import QtQuick\nimport Tavrin\nItem {\n"
                      "  property int branch: Navigation.currentBranch\n"
                      "  function open(name) { Navigation.push(Routes.deal(name), null, function(r) { result = r }) }\n"
                      "  property var result\n}",
                      QUrl(QStringLiteral("qrc:/test/Caller.qml")));
    std::unique_ptr<QObject> caller(component.create());
    QVERIFY2(caller, qPrintable(component.errorString()));
    // The branch number follows the page on top: 0 on the assistant, 2 once the deal is pushed,
    // and 0 again after the pop.
    QCOMPARE(caller->property("branch").toInt(), 0);
    // Untyped parameters of a QML function are passed as QVariant, so the argument has to be
    // wrapped as one for the call to match.
    QMetaObject::invokeMethod(caller.get(), "open", Q_ARG(QVariant, QStringLiteral("MDF 16/2800")));
    // The name holds a space and a slash. Had the slash been taken as a path separator, the id
    // would have been cut at "MDF 16".
    QCOMPARE(f.router->topPage()->match.args.value(QStringLiteral("id")).toString(), QStringLiteral("MDF 16/2800"));
    QCOMPARE(caller->property("branch").toInt(), 2);
    // The value given to pop() travels to the callback passed with the push, which stores it in
    // `result`.
    f.router->pop(QStringLiteral("done"));
    QCOMPARE(caller->property("result").toString(), QStringLiteral("done"));
    QCOMPARE(caller->property("branch").toInt(), 0);
}

// Places one item two levels inside a scope and another beside it, then asks both, from C++ and
// from QML, for the scope they belong to. No container is attached, as the lookup goes by the
// item's ancestors alone.
void RouterViewTest::shellScopeIsFoundAboveOnly()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Tavrin\nItem {\n"
                      "  property int opened: 0\n"
                      "  property QtObject drawerObject: QtObject { function open() { opened++ } function close() {} }\n"
                      "  AppShellScope { id: scope; objectName: 'scope'; drawer: drawerObject\n"
                      "    Item { Item { id: deep; objectName: 'deep'; function find() { return AppShellScope.maybeOf() } } } }\n"
                      "  Item { id: outside; objectName: 'outside'; function find() { return AppShellScope.maybeOf() } }\n"
                      "}",
                      QUrl(QStringLiteral("qrc:/test/Scope.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto* scope = root->findChild<AppShellScope*>(QStringLiteral("scope"));
    auto* deep = root->findChild<QQuickItem*>(QStringLiteral("deep"));
    auto* outside = root->findChild<QQuickItem*>(QStringLiteral("outside"));
    QVERIFY(scope && deep && outside);
    QCOMPARE(AppShellScope::maybeOf(deep), scope);
    QCOMPARE(AppShellScope::maybeOf(outside), nullptr);
    // The search starts at the parent, so a scope does not find itself.
    QCOMPARE(AppShellScope::maybeOf(scope), nullptr);
    QVariant found;
    QMetaObject::invokeMethod(deep, "find", Q_RETURN_ARG(QVariant, found));
    QCOMPARE(found.value<QObject*>(), scope);
    QMetaObject::invokeMethod(outside, "find", Q_RETURN_ARG(QVariant, found));
    QCOMPARE(found.value<QObject*>(), nullptr);
    // The call is passed on to the drawer object, whose open() counts up `opened`.
    scope->open();
    QCOMPARE(root->property("opened").toInt(), 1);
    // A frame that is gone: nothing happens.
    delete root->property("drawerObject").value<QObject*>();
    scope->open();
    scope->close();
    // Still 1: the calls made after the drawer object was deleted reached nothing.
    QCOMPARE(root->property("opened").toInt(), 1);
}

void RouterViewTest::devArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("gallery");
    // The location argument is there to show that parsing the size passes over arguments meant for
    // others.
    QTest::newRow("size beside a location") << QStringList{"app", "--location=/sales?tab=leads", "--size=400x800"}
                                            << QSize(400, 800) << false;
    QTest::newRow("none") << QStringList{"app"} << QSize() << false;
    QTest::newRow("gallery") << QStringList{"app", "--gallery", "--size=1200x900"} << QSize(1200, 900) << true;
    // "big" is no width by height, so the size stays unset. The list also has no program name, so
    // the first entry counts as an argument.
    QTest::newRow("bad size ignored") << QStringList{"--size=big"} << QSize() << false;
}

void RouterViewTest::devArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QSize, size);
    QFETCH(bool, gallery);
    const DevNavigationArgs parsed = parseDevNavigationArgs(args);
    // An unset size becomes QSize(), an invalid size that no row with a real size uses, so one
    // column covers both cases.
    QCOMPARE(parsed.size.value_or(QSize()), size);
    QCOMPARE(parsed.gallery, gallery);
}

// The start location of every build: only a path the route table knows, the last one given.
void RouterViewTest::startLocation_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("location");
    QTest::newRow("a screen no menu reaches") << QStringList{"app", "--location=/admin-stats"} << "/admin-stats";
    QTest::newRow("with a query") << QStringList{"app", "--location=/sales?tab=leads", "--size=400x800"}
                                  << "/sales?tab=leads";
    QTest::newRow("with a parameter") << QStringList{"--location=/orders/SO-2026-00022"} << "/orders/SO-2026-00022";
    QTest::newRow("none") << QStringList{"app", "--gallery"} << QString();
    QTest::newRow("relative") << QStringList{"--location=admin-stats"} << QString();
    QTest::newRow("no such screen") << QStringList{"--location=/nowhere/at/all"} << QString();
    QTest::newRow("a web address") << QStringList{"--location=https://example.com/admin-stats"} << QString();
    // Three locations are given: "/team" is known, "/nowhere/x" is not and is passed over, and
    // "/admin-stats" replaces "/team" as the later known one.
    QTest::newRow("the last good one") << QStringList{"--location=/team", "--location=/nowhere/x", "--location=/admin-stats"}
                                       << "/admin-stats";
}

void RouterViewTest::startLocation()
{
    QFETCH(QStringList, args);
    QFETCH(QString, location);
    // A rejected or absent location yields no value, which the rows write as an empty string.
    QCOMPARE(startLocationFrom(args).value_or(QString()), location);
}

TAVRIN_TEST_MAIN(RouterViewTest)

}  // namespace router_view_test

#include "router_view_test.moc"
