/*
 * Checks the signed-in shell around the screens: where the sidebar sits at each window size, how
 * the menu button and the drawer react, and what the conversation history offers. The fixture
 * builds a router view on a container with its own preferences, a fixed clock and a session that
 * is signed in before the view exists. Tests then act from three sides, by resizing the window,
 * moving the router or saving threads through their controller, and look up the resulting items by
 * object name. Sidebars, dialogs and menus may be made or removed with a delay, so those lookups
 * are often repeated until they settle.
 */
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "app/shell/sidebar_view_model.h"
#include "core/time/clock.h"
#include "features/assistant/application/threads_controller.h"
#include "core/navigation/app_shell_scope.h"
#include "core/navigation/router_provider.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace shell_view_test {

namespace {

// The router's view in a window of the given size, signed in, on the assistant branch.
struct ShellFixture {
    // Declared first and so destroyed last: the preferences file opened below lies in this
    // directory and is held through the container.
    testing::TempConfigHome home;
    di::Container container;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* view = nullptr;
    std::shared_ptr<Router> router;

    // The overrides come before the first read of the router, and the session is signed in before
    // the view is created, so the view's first page is the shell and not the splash.
    explicit ShellFixture(QSize size)
    {
        container.overrideWith(routerAuthStateProvider, [](di::Ref) { return std::make_shared<AuthStateNotifier>(); });
        // Keeps saved conversations in a file of this fixture, so that a test neither sees what
        // another one saved nor touches the user's own settings.
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + "/prefs.ini"));
        // The time stands still at five past midnight. A conversation from 23:59 is then six
        // minutes old and still belongs to yesterday, which shows that the history goes by
        // calendar day and not by elapsed hours.
        container.overrideWith(clockProvider, [](di::Ref) {
            return Clock([] { return QDateTime(QDate(2026, 3, 2), QTime(0, 5)); });
        });
        router = container.read(routerProvider);
        container.notifier(routerAuthStateProvider)->set(AuthState{false, true});
        engine.addImportPath(QStringLiteral("qrc:/"));
        di::attachContainer(&engine, &container);
        QQmlComponent component(&engine);
        component.setData("import Tavrin\nRouterView {}", QUrl(QStringLiteral("qrc:/test/View.qml")));
        view = qobject_cast<QQuickItem*>(component.create());
        if (!view)
            qWarning() << component.errorString();
        window.resize(size);
        view->setParentItem(window.contentItem());
        view->setSize(size);
        window.show();
        view->forceActiveFocus();
    }
    // The view has the window's content item as visual parent only, so it is deleted here, ahead
    // of the window, the engine and the container.
    ~ShellFixture() { delete view; }

    // The view is not anchored to the window, so both have to be given the new size; the layout
    // follows the view's.
    void resize(QSize size)
    {
        window.resize(size);
        view->setSize(size);
    }
    // Whatever page is on top, which is the shell only as long as no page such as /settings lies
    // over it. The lookups below start from it and share that limit.
    QQuickItem* shell() const { return view->property("topItem").value<QQuickItem*>(); }
    // Returned as a plain QObject because a Qt Quick popup such as a drawer is not an item.
    QObject* drawer() const { return shell()->findChild<QObject*>(QStringLiteral("shellDrawer")); }
    // Null when no such item exists at the moment; the layout test relies on this to tell which of
    // the two sidebars has been made.
    QQuickItem* item(const char* name) const { return shell()->findChild<QQuickItem*>(QString::fromLatin1(name)); }
};

}  // namespace

// Every test starts from a new ShellFixture, so saved conversations, routes and window sizes do
// not carry over.
class ShellViewTest : public QObject {
    Q_OBJECT
private slots:
    // Has to run before the first Controls type is loaded, after which the style can no longer
    // change.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void layoutFollowsTheWindow_data();
    void layoutFollowsTheWindow();
    void resizingKeepsTheScreens();
    void menuButtonFollowsTheLayout_data();
    void menuButtonFollowsTheLayout();
    void coveredPageKeepsItsMenuButton();
    void backClosesTheDrawerFirst();
    void historyListsTheSavedConversations();
    void drawerClosesAfterAChoice();
    void newChatClosesTheOpenConversation();
    void renameFromTheRowMenu();
    void deleteAsksFirst();
    void rowMenuIsMadeWhenOpened();
};

void ShellViewTest::layoutFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("large");
    // The large layout needs at least 768 in width and 600 in height. This row meets both limits
    // exactly; 767x900 is one short in width and 1200x599 one short in height, so either one alone
    // is enough for the small layout.
    QTest::newRow("768x600") << QSize(768, 600) << true;
    QTest::newRow("767x900") << QSize(767, 900) << false;
    QTest::newRow("1200x599") << QSize(1200, 599) << false;
    QTest::newRow("400x800") << QSize(400, 800) << false;
}

// Creates the shell at the row's size and checks the layout's three consequences: which sidebar
// exists, what width it takes, and whether the screens can find a scope through which to open the
// drawer.
void ShellViewTest::layoutFollowsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, large);
    ShellFixture f(size);
    QVERIFY(f.shell());
    QCOMPARE(QByteArray(f.shell()->metaObject()->className()).startsWith("AdaptiveShell"), true);
    QCOMPARE(f.shell()->property("large").toBool(), large);
    // One sidebar is made, the one the layout shows: fixed when large, in the drawer when small.
    // (The shell starts at no size, so the drawer's may be on its way out.)
    QTRY_COMPARE(f.item("fixedSidebar") != nullptr, large);
    QTRY_COMPARE(f.item("drawerSidebar") != nullptr, !large);
    auto* sidebar = f.item("fixedSidebar");
    if (large) {
        QVERIFY(sidebar->isVisible());
        // The sidebar takes 280 and the divider 1, so the content has to begin at 281.
        QCOMPARE(sidebar->width(), 280.0);
        QCOMPARE(f.item("sidebarDivider")->width(), 1.0);
        // An item's x is relative to its parent, so the parent's offset is added to get the
        // position within the shell.
        QCOMPARE(f.item("shellContent")->x() + f.item("shellContent")->parentItem()->x(), 281.0);
    } else {
        // The drawer takes 86 percent of the width, rounded to whole pixels: 767 gives 659.62 and
        // so 660, 400 gives 344.
        QCOMPARE(f.drawer()->property("width").toReal(), qRound(size.width() * 0.86) * 1.0);
        // The screens find the scope only in the small layout.
        auto* content = f.item("shellContent");
        QVERIFY(AppShellScope::maybeOf(content));
    }
    // With the sidebar fixed there is no drawer to open, and the missing scope is how a screen can
    // tell.
    if (large)
        QCOMPARE(AppShellScope::maybeOf(f.item("shellContent")), nullptr);
}

// Goes from the large layout to the small one and back with a detail page open. The page must be
// the same item afterwards and the location unchanged, so a resize costs the user nothing on
// screen.
void ShellViewTest::resizingKeepsTheScreens()
{
    ShellFixture f(QSize(1000, 700));
    f.router->go(QStringLiteral("/sales/deal/D-7"));
    QTRY_VERIFY(testing::itemNamed(f.shell(), QStringLiteral("DealDetailScreen")));
    // A QPointer turns null when its object is deleted, so a page destroyed during the resizing is
    // caught by the check below and is not compared through a dangling pointer.
    QPointer<QQuickItem> deal = testing::itemNamed(f.shell(), QStringLiteral("DealDetailScreen"));
    f.resize(QSize(500, 700));
    QVERIFY(!f.shell()->property("large").toBool());
    QVERIFY(f.item("drawerSidebar"));
    f.resize(QSize(1000, 700));
    // The fixed sidebar was removed in the small layout and is made anew here, hence the wait; the
    // page, by contrast, has to have survived.
    QTRY_VERIFY(f.item("fixedSidebar"));
    QVERIFY(deal);
    QCOMPARE(testing::itemNamed(f.shell(), QStringLiteral("DealDetailScreen")), deal.data());
    QCOMPARE(f.router->location(), QStringLiteral("/sales/deal/D-7"));
}

// Pairs two kinds of screen with both starting layouts, since a button that reads the layout only
// when it is created would be right in the first layout and wrong after the first crossing.
void ShellViewTest::menuButtonFollowsTheLayout_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QSize>("first");
    const QString profile = QStringLiteral("ProfileScreen");
    const QString tasks = QStringLiteral("TasksScreen");
    QTest::newRow("framed screen, wide first") << QStringLiteral("/profile") << profile << QSize(1000, 700);
    QTest::newRow("framed screen, narrow first") << QStringLiteral("/profile") << profile << QSize(500, 700);
    QTest::newRow("placeholder, wide first") << QStringLiteral("/tasks") << tasks << QSize(1000, 700);
    QTest::newRow("placeholder, narrow first") << QStringLiteral("/tasks") << tasks << QSize(500, 700);
}

// A branch root offers the menu only while the sidebar sits in the drawer, however often the window
// crosses the threshold after the screen was made.
void ShellViewTest::menuButtonFollowsTheLayout()
{
    QFETCH(QString, location);
    QFETCH(QString, screenName);
    QFETCH(QSize, first);
    ShellFixture f(first);
    f.router->go(location);
    QQuickItem* screen = nullptr;
    // The inner parentheses hold an assignment: each poll looks the screen up again and keeps the
    // pointer for the code below.
    QTRY_VERIFY((screen = testing::itemNamed(f.shell(), screenName)));
    // The button goes by one of two names depending on how the screen is built, so the second is
    // tried when the first is not there.
    QQuickItem* menu = testing::itemNamed(screen, QStringLiteral("appScreenLeading"));
    if (!menu)
        menu = testing::itemNamed(screen, QStringLiteral("menuButton"));
    QVERIFY(menu);
    // Takes the size from the far side of the 768 threshold, whichever side the row started on.
    const QSize other = first.width() >= 768 ? QSize(500, 700) : QSize(1000, 700);
    // The first entry repeats the starting size, then the window crosses the threshold three
    // times.
    for (const QSize size : {first, other, first, other}) {
        f.resize(size);
        // Width alone decides here, because both sizes are 700 high and so clear the height limit
        // of 600.
        const bool narrow = size.width() < 768;
        QTRY_COMPARE(menu->isVisible(), narrow);
    }
}

// While a page arrives over a branch root on a narrow window, the root beneath still shows its menu
// button (it has no page beneath it), and the arriving page offers Back.
void ShellViewTest::coveredPageKeepsItsMenuButton()
{
    // A width of 500 gives the small layout, the one in which a branch root has a menu button at
    // all.
    ShellFixture f(QSize(500, 700));
    f.router->go(QStringLiteral("/profile"));
    QQuickItem* profile = nullptr;
    QTRY_VERIFY((profile = testing::itemNamed(f.shell(), QStringLiteral("ProfileScreen"))));
    QTRY_VERIFY(profile->property("showsMenuButton").toBool());

    f.router->push(QStringLiteral("/settings"));
    QQuickItem* settings = nullptr;
    QTRY_VERIFY((settings = testing::itemNamed(f.shell(), QStringLiteral("SettingsScreen"))));
    // Both pages are asked as soon as the settings page is found, without waiting for its arrival
    // to end, so a root that confuses the page above it with one beneath is caught here.
    QVERIFY(profile->property("showsMenuButton").toBool());
    QVERIFY(!profile->property("showsBackButton").toBool());
    QVERIFY(settings->property("showsBackButton").toBool());
    QVERIFY(!settings->property("showsMenuButton").toBool());
}

// Presses Esc twice on a branch root with the drawer open. The first press may only close the
// drawer and must leave the location at /sales; the second reaches the router and leads to /chat.
void ShellViewTest::backClosesTheDrawerFirst()
{
    ShellFixture f(QSize(500, 800));
    f.router->go(QStringLiteral("/sales"));
    QMetaObject::invokeMethod(f.drawer(), "open");
    // Waits until the shell reports the drawer as open, so that Esc meets an open drawer and not
    // one still on its way.
    QTRY_VERIFY(f.shell()->property("drawerOpen").toBool());
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QTRY_VERIFY(!f.shell()->property("drawerOpen").toBool());
    QCOMPARE(f.router->location(), QStringLiteral("/sales"));
    // Closed: a branch root goes to the assistant and the application stays.
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QCOMPARE(f.router->location(), QStringLiteral("/chat"));
}

// The texts shown below `root`, in visual order of creation.
void collectTexts(QQuickItem* root, QStringList& out)
{
    // A hidden item ends the walk for everything below it, so texts of collapsed or covered parts
    // do not count as shown.
    if (!root || !root->isVisible())
        return;
    // QML types carry a generated suffix in their class name, so the comparisons below look at how
    // the name starts.
    const QByteArray className = root->metaObject()->className();
    // A section heading shows its text upper-cased; the text it was given is what counts here.
    if (className.startsWith("SectionLabel")) {
        out << root->property("text").toString();
        // Stops here so that the upper-cased text inside the heading is not collected as a second
        // entry.
        return;
    }
    if (className.startsWith("AppText"))
        out << root->property("text").toString();
    // An item's own text comes before those of its children, and siblings follow in child order.
    // The history test relies on this to find a heading ahead of the rows beneath it.
    for (QQuickItem* child : root->childItems())
        collectTexts(child, out);
}

// Saves two conversations from different days and compares the sidebar's texts with the expected
// bands, then renames one and clears the name again. It reads the visible texts and not the model,
// so the bands, their order and the titles are checked together.
void ShellViewTest::historyListsTheSavedConversations()
{
    ShellFixture f(QSize(1000, 800));
    auto threads = f.container.notifier(threadsControllerProvider);
    auto message = [](const char* body) {
        ChatMessage m;
        m.id = "m";
        m.role = ChatRole::User;
        m.body = QString::fromUtf8(body);
        return m;
    };
    // Collected anew on every call, since the sidebar changes after each save or rename and an
    // older list would not.
    auto texts = [&] {
        QStringList out;
        collectTexts(f.item("fixedSidebar"), out);
        return out;
    };
    // None saved: no "History" and no bands.
    QVERIFY(!texts().contains("History"));
    threads->save(ChatThread{"1", {message("Sofa price")}, QDateTime(QDate(2026, 2, 27), QTime(9, 0)), std::nullopt});
    // Saved second but dated later, so it has to come out above the first one, in its own band.
    threads->save(ChatThread{"2", {message("Late deliveries")}, QDateTime(QDate(2026, 3, 1), QTime(23, 59)), std::nullopt});
    QTRY_VERIFY(texts().contains("History"));
    QStringList shown = texts();
    const int history = shown.indexOf("History");
    // Five entries from the heading on: the heading itself, then two bands with one conversation
    // each. With the clock on the second of March, the first is yesterday and the 27th of February
    // falls under "Earlier".
    QCOMPARE(shown.mid(history, 5), (QStringList{"History", "Yesterday", "Late deliveries", "Earlier", "Sofa price"}));
    QVERIFY(!shown.contains("Today"));
    // The spaces around the name are dropped, so the row reads "Budget".
    threads->rename("2", "  Budget  ");
    QTRY_VERIFY(texts().contains("Budget"));
    // A name of spaces alone counts as none, and the row falls back to the text of its message.
    threads->rename("2", "   ");
    QTRY_VERIFY(texts().contains("Late deliveries"));
    QVERIFY(!texts().contains("Budget"));
}

// Opens the drawer on a narrow window and makes a choice through the sidebar's model, as a tapped
// entry would. The location has to change at once, while the drawer may take its time to close.
void ShellViewTest::drawerClosesAfterAChoice()
{
    ShellFixture f(QSize(420, 800));
    QMetaObject::invokeMethod(f.drawer(), "open");
    QTRY_VERIFY(f.shell()->property("drawerOpen").toBool());
    // The sidebar is looked up once the drawer is open, and the model is then found among its
    // QObject children by type, as it needs no object name.
    auto* sidebar = f.shell()->findChild<QObject*>(QStringLiteral("drawerSidebar"));
    QVERIFY(sidebar);
    auto* model = sidebar->findChild<SidebarViewModel*>();
    QVERIFY(model);
    model->choose(QStringLiteral("main"), 1);   // "Sales"
    QCOMPARE(f.router->location(), QStringLiteral("/sales"));
    QTRY_VERIFY(!f.shell()->property("drawerOpen").toBool());
}

// An open conversation is a state of its own beside the location, so both are checked: "New chat"
// must leave no active thread and also lead back to /chat.
void ShellViewTest::newChatClosesTheOpenConversation()
{
    ShellFixture f(QSize(1000, 800));
    auto threads = f.container.notifier(threadsControllerProvider);
    ChatMessage m;
    m.id = "m";
    m.role = ChatRole::User;
    m.body = "Sofa price";
    threads->save(ChatThread{"1", {m}, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), std::nullopt});
    threads->open("1");
    // Moves away from the assistant first; otherwise the location would be /chat already and the
    // check below would prove nothing.
    f.router->go(QStringLiteral("/tasks"));
    auto* model = f.item("fixedSidebar")->findChild<SidebarViewModel*>();
    QVERIFY(model);
    model->choose(QStringLiteral("top"), 1);    // "New chat"
    QVERIFY(!f.container.read(activeThreadProvider));
    QCOMPARE(f.router->location(), QStringLiteral("/chat"));
    // Deleting the open conversation leaves none open.
    threads->open("1");
    threads->remove("1");
    QVERIFY(!f.container.read(activeThreadProvider));
}

namespace {

// Builds a conversation with a single user message and no name, so its title in the sidebar is the
// message text.
ChatThread savedThread(const char* id, const char* body)
{
    ChatMessage m;
    m.id = "m";
    m.role = ChatRole::User;
    m.body = QString::fromUtf8(body);
    return ChatThread{QString::fromLatin1(id), {m}, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), std::nullopt};
}

// The popup named `name`, from the sidebar (its own dialogs) or the window's notice host.
QObject* popupNamed(ShellFixture& f, const char* name)
{
    // Looks below the shell first and then below the window's content. The result is null when the
    // popup is in neither, which the tests also use to see that a dialog is gone.
    const QString objectName = QString::fromLatin1(name);
    if (auto* popup = f.shell()->findChild<QObject*>(objectName))
        return popup;
    return f.window.contentItem()->findChild<QObject*>(objectName);
}

// The popup named `name` once it has opened.
QObject* openedPopup(ShellFixture& f, const char* name)
{
    // Looks the popup up again on every poll, because it may not exist yet when the wait begins.
    // After five seconds without an open one the result is null, which the caller's QVERIFY
    // reports.
    QObject* popup = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        popup = popupNamed(f, name);
        return popup && popup->property("opened").toBool();
    }, 5000);
    return opened ? popup : nullptr;
}

}  // namespace

// Runs the rename dialog twice, once accepted and once closed, and compares the controller's
// stored name after each. The dialog is opened through the history's askRename(), the function
// behind the row menu, which keeps the menu itself out of this test.
void ShellViewTest::renameFromTheRowMenu()
{
    ShellFixture f(QSize(1000, 800));
    auto threads = f.container.notifier(threadsControllerProvider);
    threads->save(savedThread("1", "Sofa price"));
    QQuickItem* history = f.item("fixedSidebar")->findChild<QQuickItem*>(QStringLiteral("threadHistory"));

    // The dialog starts with the shown title, all of it selected.
    QMetaObject::invokeMethod(history, "askRename", Q_ARG(QVariant, "1"), Q_ARG(QVariant, "Sofa price"));
    QObject* dialog = openedPopup(f, "threadRenameDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Conversation name"));
    auto* field = dialog->findChild<QQuickItem*>(QStringLiteral("threadNameField"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("Sofa price"));
    QCOMPARE(field->property("selectedText").toString(), QStringLiteral("Sofa price"));

    // Spaces around the new name reach the controller, which keeps the name without them.
    field->setProperty("text", QStringLiteral("  Budget  "));
    QMetaObject::invokeMethod(dialog, "accept");
    // One conversation was saved, so it sits at index 0. The name is optional, and the comparison
    // needs it to be set as well as equal.
    QCOMPARE(threads->state().at(0).name, std::optional<QString>(QStringLiteral("Budget")));

    // Closing the dialog any other way changes nothing.
    QMetaObject::invokeMethod(history, "askRename", Q_ARG(QVariant, "1"), Q_ARG(QVariant, "Budget"));
    dialog = openedPopup(f, "threadRenameDialog");
    QVERIFY(dialog);
    // The field is changed before closing, so that a dialog that saved on every way out would
    // store "Other" and fail the last check.
    dialog->findChild<QQuickItem*>(QStringLiteral("threadNameField"))->setProperty("text", QStringLiteral("Other"));
    QMetaObject::invokeMethod(dialog, "close");
    // Waits for the dialog to be gone altogether and not just hidden, as the lookup finds popups
    // whatever their state.
    QTRY_VERIFY(!popupNamed(f, "threadRenameDialog"));
    QCOMPARE(threads->state().at(0).name, std::optional<QString>(QStringLiteral("Budget")));
}

// Asks for the same deletion twice. The first request is cancelled and must leave the saved list
// alone; the second is confirmed and must empty it.
void ShellViewTest::deleteAsksFirst()
{
    ShellFixture f(QSize(1000, 800));
    auto threads = f.container.notifier(threadsControllerProvider);
    threads->save(savedThread("1", "Sofa price"));
    QQuickItem* history = f.item("fixedSidebar")->findChild<QQuickItem*>(QStringLiteral("threadHistory"));

    QMetaObject::invokeMethod(history, "askDelete", Q_ARG(QVariant, "1"), Q_ARG(QVariant, "Sofa price"));
    QObject* dialog = openedPopup(f, "confirmDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Delete conversation?"));
    // The message quotes the title the history passed in, inside curly quotation marks; those are
    // not ASCII, hence the conversion from UTF-8.
    QCOMPARE(dialog->property("message").toString(),
             QString::fromUtf8("\u201cSofa price\u201d will be removed from this device. This cannot be undone."));
    QCOMPARE(dialog->property("confirmLabel").toString(), QStringLiteral("Delete"));
    // Cancelling keeps the conversation.
    QMetaObject::invokeMethod(dialog->findChild<QObject*>(QStringLiteral("confirmCancel")), "clicked");
    // The cancelled dialog has to be gone before the next request, or the search for the second
    // one could find the first.
    QTRY_VERIFY(!popupNamed(f, "confirmDialog"));
    QCOMPARE(threads->state().size(), 1);

    QMetaObject::invokeMethod(history, "askDelete", Q_ARG(QVariant, "1"), Q_ARG(QVariant, "Sofa price"));
    dialog = openedPopup(f, "confirmDialog");
    QVERIFY(dialog);
    QMetaObject::invokeMethod(dialog->findChild<QObject*>(QStringLiteral("confirmAccept")), "clicked");
    QTRY_VERIFY(threads->state().isEmpty());
}

// A row's menu exists only while it is open, and its entries still reach the conversation.
void ShellViewTest::rowMenuIsMadeWhenOpened()
{
    ShellFixture f(QSize(1000, 800));
    auto threads = f.container.notifier(threadsControllerProvider);
    threads->save(savedThread("1", "Sofa price"));
    QQuickItem* history = f.item("fixedSidebar")->findChild<QQuickItem*>(QStringLiteral("threadHistory"));
    QQuickItem* button = nullptr;
    // The rows are built from the saved conversations with a possible delay, so the button is
    // awaited before it is used.
    QTRY_VERIFY((button = testing::itemNamed(history, QStringLiteral("threadMenuButton"))));
    // The menu's entries sit in the window's popup layer once it is open.
    const auto entry = [&] { return testing::itemNamed(f.window.contentItem(), QStringLiteral("threadDelete")); };
    QVERIFY(!entry());

    QMetaObject::invokeMethod(button, "clicked");
    QTRY_VERIFY(entry());
    // Triggers the entry as a choice from the menu would. The confirmation that follows shows that
    // the entry still knew its conversation.
    QMetaObject::invokeMethod(entry(), "triggered");
    QVERIFY(openedPopup(f, "confirmDialog"));
    // The entry is gone once the choice is made, even though the confirmation it led to has
    // opened.
    QTRY_VERIFY(!entry());
}

TAVRIN_TEST_MAIN(ShellViewTest)

}  // namespace shell_view_test

#include "shell_view_test.moc"
