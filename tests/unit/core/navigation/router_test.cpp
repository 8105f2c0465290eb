/*
 * These tests drive a Router through go, push, pop, back and branch switches and compare its
 * location, its layers and the pages of each branch after every step. A router starts on the
 * splash and leaves it when setAuthState ends the restore, so nearly every test sets that state
 * first and then navigates. Full-screen pages and one shell form the layers, bottom to top, and
 * the shell holds a separate page stack for each branch. Further tests cover the parts around the
 * router: location parsing, path building, the providers that feed it the session state, and the
 * list of screens needed at start.
 */
#include "core/auth/session_controller.h"
#include "core/di/container.h"
#include "core/navigation/app_destination.h"
#include "core/navigation/route_paths.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/screen_registry.h"
#include "core/navigation/start_screens.h"
#include "l10n/app_localizations.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <qcoro/qcorotimer.h>

// Qt Test stores table columns as meta types, and authStateOfTheSession_data() has a column of
// this type. The macro specialises a Qt template, so it has to stand outside the namespace below.
Q_DECLARE_METATYPE(di::AsyncValue<Session>)

namespace router_test {

namespace {

// The first flag says that the session is still being restored, the second that the user is signed
// in. While the first is set the router stays on the splash whatever the second says.
AuthState signedIn() { return AuthState{false, true}; }
AuthState signedOut() { return AuthState{false, false}; }

// A router whose restore has ended with the given state.
std::unique_ptr<Router> routerWith(AuthState auth)
{
    // Setting the state moves the router off the splash at once: signed in gives the shell on
    // /chat, signed out gives /login. A state that is still restoring leaves it on the splash,
    // which redirects() makes use of. The router comes back by pointer because a QObject can be
    // neither copied nor moved.
    auto router = std::make_unique<Router>();
    router->setAuthState(auth);
    return router;
}

// Lists the layers from bottom to top. The shell appears as the word "shell" whichever branch it
// shows, so pages inside a branch have to be checked with stackScreens().
QStringList layerScreens(const Router& router)
{
    QStringList out;
    for (const auto& layer : router.layers())
        out << (layer.shell ? QStringLiteral("shell") : layer.page.match.screen);
    return out;
}

// Lists one branch from its root to its top page. A branch that has not been opened since the
// shell was made gives an empty list.
QStringList stackScreens(const Router& router, int branch)
{
    QStringList out;
    for (const auto& page : router.branchStack(branch))
        out << page.match.screen;
    return out;
}

// With the shell on top this is the top page of the current branch, so it names ChatScreen where
// layerScreens() says "shell". Having no page at all gives an empty name and so a failed
// comparison rather than a crash.
QString topScreen(const Router& router)
{
    const auto* page = router.topPage();
    return page ? page->match.screen : QString();
}

// The router must have a top page, as the pointer is used unchecked. A missing argument comes back
// as an invalid variant whose toString() is empty, so callers that compare text can't tell it from
// an empty argument.
QVariant topArg(const Router& router, const char* name)
{
    return router.topPage()->match.args.value(QString::fromLatin1(name));
}

// The coroutine goes on after the call has returned, so the router and both targets must outlive
// it. The result is stored before the flag is raised, which lets a caller that sees the flag read
// the result.
QCoro::Task<void> waitForClaim(Router* router, QVariant* result, bool* finished)
{
    *result = co_await router->pushForResult(QStringLiteral("/claim"), QStringLiteral("https://a.example"));
    *finished = true;
}

}  // namespace

// Qt Test runs the private slots in the order given here and feeds each one from the slot of the
// same name ending in _data, if there is one. A test missing from this list does not run. The
// class has no fields, so tests share nothing and build their own routers. Q_OBJECT in a .cpp file
// needs the moc include at the end.
class RouterTest : public QObject {
    Q_OBJECT
private slots:
    void redirects_data();
    void redirects();
    void startFollowsTheRestore();
    void signOutReplacesEverything();
    void claimServer_data();
    void claimServer();
    void salesTab_data();
    void salesTab();
    void salesTabKeysTheScreen();
    void pathParameters_data();
    void pathParameters();
    void childRouteInsideTheShell();
    void routePaths_data();
    void routePaths();
    void bazisImportKeepsTheOrderName_data();
    void bazisImportKeepsTheOrderName();
    void branchIndex_data();
    void branchIndex();
    void destinationLabels();
    void redirectLimit();
    void completionFiresWhenThePageLeaves();
    void pushForResultWaitsForThePop();
    void pushToAnotherBranchReturnsToTheCaller();
    void pushBranchPageOverCoveringPages();
    void pushBranchRootIntoUnopenedBranch_data();
    void pushBranchRootIntoUnopenedBranch();
    void redirectedPushDoesNotStackSignIn();
    void switchingBranches();
    void backRequests();
    void parsesQueries_data();
    void parsesQueries();
    void providerFollowsTheAuthState();
    void authStateOfTheSession_data();
    void authStateOfTheSession();
    void routerFollowsTheSession();
    void startLocationWaitsForTheRestore();
    void startPageBesideTheShellHasAWayBack_data();
    void startPageBesideTheShellHasAWayBack();
    void pastSplashRunsOnce();
    void startScreens_data();
    void startScreens();
    void aScreenNotInTheModuleIsThePlaceholder();
};

// The redirect is decided before the route is looked up: signed out, /nowhere ends on /login, and
// only a signed-in user gets NotFoundScreen. Pages that are not found keep the location as it was
// asked for, while a redirect replaces it together with its query, so /claim?server=x becomes
// plain /chat.
void RouterTest::redirects_data()
{
    QTest::addColumn<bool>("restoring");
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");

    QTest::newRow("restoring keeps the splash") << true << false << "/" << "/" << "SplashScreen";
    QTest::newRow("restoring sends anything to the splash") << true << true << "/sales" << "/" << "SplashScreen";
    QTest::newRow("out: settings") << false << false << "/settings" << "/login" << "LoginScreen";
    QTest::newRow("out: sales") << false << false << "/sales?tab=leads" << "/login" << "LoginScreen";
    QTest::newRow("out: unknown") << false << false << "/nowhere" << "/login" << "LoginScreen";
    QTest::newRow("out: splash") << false << false << "/" << "/login" << "LoginScreen";
    QTest::newRow("out: login stays") << false << false << "/login" << "/login" << "LoginScreen";
    QTest::newRow("out: register stays") << false << false << "/register" << "/register" << "RegisterScreen";
    QTest::newRow("out: claim stays") << false << false << "/claim" << "/claim" << "ClaimScreen";
    QTest::newRow("in: login") << false << true << "/login" << "/chat" << "ChatScreen";
    QTest::newRow("in: splash") << false << true << "/" << "/chat" << "ChatScreen";
    QTest::newRow("in: register") << false << true << "/register" << "/chat" << "ChatScreen";
    QTest::newRow("in: claim with query") << false << true << "/claim?server=x" << "/chat" << "ChatScreen";
    QTest::newRow("in: settings stays") << false << true << "/settings" << "/settings" << "SettingsScreen";
    QTest::newRow("in: memory stays") << false << true << "/settings/memory" << "/settings/memory" << "MemoryScreen";
    QTest::newRow("in: unknown") << false << true << "/nowhere" << "/nowhere" << "NotFoundScreen";
    QTest::newRow("in: unknown child") << false << true << "/sales/nothing/1" << "/sales/nothing/1" << "NotFoundScreen";
    QTest::newRow("in: no leading slash") << false << true << "sales" << "sales" << "NotFoundScreen";
}

void RouterTest::redirects()
{
    QFETCH(bool, restoring);
    QFETCH(bool, in);
    QFETCH(QString, asked);
    QFETCH(QString, location);
    QFETCH(QString, screen);
    auto router = routerWith(AuthState{restoring, in});
    router->go(asked);
    QCOMPARE(router->location(), location);
    QCOMPARE(topScreen(*router), screen);
    // Pushing runs the same redirect.
    auto pushed = routerWith(AuthState{restoring, in});
    pushed->push(asked);
    // Only the top screen is compared here, because a push keeps what lies beneath: signed in,
    // pushing /settings gives the shell with SettingsScreen over it, while go leaves
    // SettingsScreen alone.
    QCOMPARE(topScreen(*pushed), screen);
}

void RouterTest::startFollowsTheRestore()
{
    // A new router counts as restoring without being told, so it shows the splash until the first
    // setAuthState.
    Router router;
    QCOMPARE(router.location(), QStringLiteral("/"));
    QCOMPARE(topScreen(router), QStringLiteral("SplashScreen"));
    router.setAuthState(signedIn());
    QCOMPARE(router.location(), QStringLiteral("/chat"));
    QVERIFY(router.shellOnTop());
    QCOMPARE(router.currentBranch(), 0);
    QCOMPARE(layerScreens(router), QStringList{QStringLiteral("shell")});

    Router out;
    out.setAuthState(signedOut());
    QCOMPARE(out.location(), QStringLiteral("/login"));
    QCOMPARE(layerScreens(out), QStringList{QStringLiteral("LoginScreen")});

    // A reload of the session shows the splash again.
    router.setAuthState(AuthState{true, true});
    QCOMPARE(topScreen(router), QStringLiteral("SplashScreen"));
    // The reload drops the shell and its branch stacks instead of covering them, so pages opened
    // before it are not there to go back to.
    QVERIFY(!router.hasShell());
}

void RouterTest::signOutReplacesEverything()
{
    auto router = routerWith(signedIn());
    router->go(QStringLiteral("/sales/deal/D-7"));
    int left = 0;
    // Starting from a value that is not null proves that the completion really ran and wrote null,
    // rather than leaving the variable untouched.
    QVariant result = QStringLiteral("unset");
    router->push(QStringLiteral("/settings"), {}, [&](const QVariant& r) {
        ++left;
        result = r;
    });
    // The extra parentheses around a list of two or more names keep the comma inside the braces
    // from being read as a separator of macro arguments.
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("shell"), QStringLiteral("SettingsScreen")}));
    router->setAuthState(signedOut());
    QCOMPARE(layerScreens(*router), QStringList{QStringLiteral("LoginScreen")});
    // The deal page lived in branch 2 under the settings page. Signing out must clear the branch
    // stacks as well as the layers, or the next user would find the pages of the one before.
    QVERIFY(router->branchStack(2).isEmpty());
    QCOMPARE(left, 1);
    QVERIFY(result.isNull());
    // Signing in again builds a fresh shell on the assistant branch.
    router->setAuthState(signedIn());
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    QVERIFY(router->branchStack(2).isEmpty());
}

// The server may come from the query or from the extra value handed to push or go. The type of the
// extra decides: text takes precedence over the query, while a number such as 42, or no extra at
// all, falls back to the query.
void RouterTest::claimServer_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QVariant>("extra");
    QTest::addColumn<QString>("server");
    QTest::newRow("query") << "/claim?server=https://a.example" << QVariant() << "https://a.example";
    QTest::newRow("encoded query") << "/claim?server=https%3A%2F%2Fa.example%2F" << QVariant() << "https://a.example/";
    QTest::newRow("extra wins over query") << "/claim?server=https://a.example" << QVariant(QStringLiteral("https://b.example"))
                                           << "https://b.example";
    QTest::newRow("empty extra text wins") << "/claim?server=https://a.example" << QVariant(QString(""))
                                           << "";
    QTest::newRow("non-text extra ignored") << "/claim?server=https://a.example" << QVariant(42) << "https://a.example";
    QTest::newRow("nothing") << "/claim" << QVariant() << "";
}

void RouterTest::claimServer()
{
    QFETCH(QString, location);
    QFETCH(QVariant, extra);
    QFETCH(QString, server);
    auto router = routerWith(signedOut());
    router->push(location, extra);
    QCOMPARE(topScreen(*router), QStringLiteral("ClaimScreen"));
    QCOMPARE(topArg(*router, "server").toString(), server);
    // The same location and extra go in a second time through go, since both ways of navigating
    // have to carry the extra through to the page's arguments.
    router->go(location, extra);
    QCOMPARE(topArg(*router, "server").toString(), server);
}

// Tab names are matched exactly, case included, so "Leads" is as unknown as "nothing". Whatever is
// not recognised turns into "deals", so the screen receives a usable tab.
void RouterTest::salesTab_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("tab");
    QTest::newRow("leads") << "/sales?tab=leads" << "leads";
    QTest::newRow("quotes") << "/sales?tab=quotes" << "quotes";
    QTest::newRow("customers") << "/sales?tab=customers" << "customers";
    QTest::newRow("wrong case") << "/sales?tab=Leads" << "deals";
    QTest::newRow("unknown") << "/sales?tab=nothing" << "deals";
    QTest::newRow("empty") << "/sales?tab=" << "deals";
    QTest::newRow("missing") << "/sales" << "deals";
}

void RouterTest::salesTab()
{
    QFETCH(QString, location);
    QFETCH(QString, tab);
    auto router = routerWith(signedIn());
    router->go(location);
    QCOMPARE(router->currentBranch(), 2);
    QCOMPARE(topScreen(*router), QStringLiteral("SalesScreen"));
    QCOMPARE(topArg(*router, "tab").toString(), tab);
}

void RouterTest::salesTabKeysTheScreen()
{
    auto router = routerWith(signedIn());
    router->go(QStringLiteral("/sales?tab=leads"));
    // The page id tells whether the router kept a page or built a new one. Going to the same tab
    // keeps the id and with it the page, while a different tab gives a new id.
    const quint64 leads = router->topPage()->id;
    router->go(QStringLiteral("/sales?tab=leads"));
    QCOMPARE(router->topPage()->id, leads);
    router->go(QStringLiteral("/sales?tab=deals"));
    const quint64 deals = router->topPage()->id;
    QVERIFY(deals != leads);
    // An unknown name is the deals tab: the same screen stays.
    router->go(QStringLiteral("/sales?tab=x"));
    QCOMPARE(router->topPage()->id, deals);
    // The page is reused but the location still records the text that was asked for, so the
    // location alone does not tell which tab is shown.
    QCOMPARE(router->location(), QStringLiteral("/sales?tab=x"));
}

// The last column lists the layers that one go builds. Orders and single workstations open with
// their list beneath them, while a stock item or a work order stands alone. An empty QVariant in
// the value column means that the argument is absent.
void RouterTest::pathParameters_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("workstations") << "/workstations" << "WorkstationsScreen" << "workstation" << QVariant()
                                  << QStringList{"WorkstationsScreen"};
    QTest::newRow("one workstation") << "/workstations/WS 1" << "WorkstationsScreen" << "workstation"
                                     << QVariant(QStringLiteral("WS 1"))
                                     << QStringList{"WorkstationsScreen", "WorkstationsScreen"};
    QTest::newRow("encoded workstation") << "/workstations/WS%201" << "WorkstationsScreen" << "workstation"
                                         << QVariant(QStringLiteral("WS 1"))
                                         << QStringList{"WorkstationsScreen", "WorkstationsScreen"};
    // The slash in the item code is escaped to /warehouse/MDF 16%2F2800, which keeps the code in
    // one path segment. Decoding has to come after the path is split, or 16 and 2800 would end up
    // in two segments and the route would not match.
    QTest::newRow("stock item with slash") << Routes::stockItem(QStringLiteral("MDF 16/2800")) << "StockDetailScreen"
                                           << "itemCode" << QVariant(QStringLiteral("MDF 16/2800"))
                                           << QStringList{"StockDetailScreen"};
    QTest::newRow("order") << Routes::order(QStringLiteral("SO-1 #2?")) << "OrderDetailScreen" << "name"
                           << QVariant(QStringLiteral("SO-1 #2?")) << QStringList{"OrdersScreen", "OrderDetailScreen"};
    QTest::newRow("work order") << Routes::workOrder(QStringLiteral("WO 100%")) << "WorkOrderDetailScreen" << "id"
                                << QVariant(QStringLiteral("WO 100%")) << QStringList{"WorkOrderDetailScreen"};
    QTest::newRow("cyrillic") << Routes::order(QStringLiteral("Заказ 1")) << "OrderDetailScreen" << "name"
                              << QVariant(QStringLiteral("Заказ 1")) << QStringList{"OrdersScreen", "OrderDetailScreen"};
    // A percent sign without two hex digits after it is kept as plain text, so a badly typed
    // location still opens the page with the name as given.
    QTest::newRow("bad escape stays") << "/production/WO%zz" << "WorkOrderDetailScreen" << "id"
                                      << QVariant(QStringLiteral("WO%zz")) << QStringList{"WorkOrderDetailScreen"};
    QTest::newRow("bazis without order") << "/bazis-import" << "BazisImportScreen" << "salesOrder" << QVariant()
                                         << QStringList{"BazisImportScreen"};
    QTest::newRow("bazis with order") << "/bazis-import?sales_order=SO%2F1" << "BazisImportScreen" << "salesOrder"
                                      << QVariant(QStringLiteral("SO/1")) << QStringList{"BazisImportScreen"};
    QTest::newRow("enquiry capture") << "/enquiry-flow?capture=CAP-1" << "EnquiryZuriScreen" << "capture"
                                     << QVariant(QStringLiteral("CAP-1")) << QStringList{"EnquiryZuriScreen"};
    QTest::newRow("enquiry without capture") << "/enquiry-flow" << "EnquiryZuriScreen" << "capture" << QVariant()
                                             << QStringList{"EnquiryZuriScreen"};
}

void RouterTest::pathParameters()
{
    QFETCH(QString, location);
    QFETCH(QString, screen);
    QFETCH(QString, arg);
    QFETCH(QVariant, value);
    QFETCH(QStringList, stack);
    auto router = routerWith(signedIn());
    router->go(location);
    QCOMPARE(topScreen(*router), screen);
    // The variants themselves are compared, not their text, so an argument that is absent stays
    // distinct from one that holds an empty text.
    QCOMPARE(router->topPage()->match.args.value(arg), value);
    QCOMPARE(layerScreens(*router), stack);
}

void RouterTest::childRouteInsideTheShell()
{
    auto router = routerWith(signedIn());
    router->go(QStringLiteral("/dashboard/production"));
    QVERIFY(router->shellOnTop());
    QCOMPARE(router->currentBranch(), 1);
    // One go fills the branch with the parent page as well as the child, which is what gives
    // back() a page to return to.
    QCOMPARE(stackScreens(*router, 1), (QStringList{QStringLiteral("DashboardScreen"), QStringLiteral("OperationsScreen")}));
    QVERIFY(router->canPop());
    QVERIFY(router->back());
    QCOMPARE(stackScreens(*router, 1), QStringList{QStringLiteral("DashboardScreen")});
    QCOMPARE(router->location(), QStringLiteral("/dashboard"));
    QCOMPARE(router->currentBranch(), 1);

    // The deal's sales page beneath it sees the same query.
    router->go(QStringLiteral("/sales/deal/D-7?tab=leads"));
    QCOMPARE(stackScreens(*router, 2), (QStringList{QStringLiteral("SalesScreen"), QStringLiteral("DealDetailScreen")}));
    // Each page of a matched chain reads the query of the whole location. Going back from the deal
    // therefore shows the sales page on the leads tab, not on the default one.
    QCOMPARE(router->branchStack(2).first().match.args.value(QStringLiteral("tab")).toString(), QStringLiteral("leads"));
    QCOMPARE(topArg(*router, "id").toString(), QStringLiteral("D-7"));
    // Other branches were kept while the shell lived.
    QCOMPARE(stackScreens(*router, 1), QStringList{QStringLiteral("DashboardScreen")});
}

// Slash, question mark, hash and percent would change how a path is read, so they are escaped,
// while spaces stay as they are. The percent sign must not be escaped after the others, or the %2F
// made from a slash would turn into %252F. A hero tag is no path and keeps its name unescaped.
void RouterTest::routePaths_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    QTest::newRow("deal") << Routes::deal(QStringLiteral("D-7")) << "/sales/deal/D-7";
    QTest::newRow("lead") << Routes::lead(QStringLiteral("CRM-LEAD-1")) << "/sales/lead/CRM-LEAD-1";
    QTest::newRow("customer") << Routes::customer(QStringLiteral("Acme LLP")) << "/sales/customer/Acme LLP";
    QTest::newRow("order keeps spaces") << Routes::order(QStringLiteral("SO 1")) << "/orders/SO 1";
    QTest::newRow("work order") << Routes::workOrder(QStringLiteral("WO-1")) << "/production/WO-1";
    QTest::newRow("stock item") << Routes::stockItem(QStringLiteral("MDF 16/2800")) << "/warehouse/MDF 16%2F2800";
    QTest::newRow("breaking characters") << Routes::deal(QStringLiteral("a/b?c#d%e")) << "/sales/deal/a%2Fb%3Fc%23d%25e";
    QTest::newRow("hero tag") << Routes::heroTag(QStringLiteral("D-7")) << "title:D-7";
    QTest::newRow("hero tag keeps the name") << Routes::heroTag(QStringLiteral("a/b")) << "title:a/b";
}

void RouterTest::routePaths()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

// These names travel in a query, where more characters have a meaning than in a path: & and =
// separate fields, and + is read as a blank. The name "100%2B" must come back just so; left
// unescaped it would be decoded to "100+".
void RouterTest::bazisImportKeepsTheOrderName_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("plain") << "SO-2026-00031";
    QTest::newRow("ampersand and equals") << "SO-1&x=2";
    QTest::newRow("hash") << "SO #7";
    QTest::newRow("plus") << "SO+1";
    QTest::newRow("slash") << "ЗК 7/26";
    QTest::newRow("blanks kept") << " SO  1 ";
    QTest::newRow("percent, even before hex digits") << "100%2B";
    QTest::newRow("question mark") << "SO?1";
    QTest::newRow("empty") << "";
}

void RouterTest::bazisImportKeepsTheOrderName()
{
    QFETCH(QString, order);
    const QString location = Routes::bazisImport(order);
    // Only the start of the location is fixed here. How the name is escaped is left open, as long
    // as matchLocation() below gives back the same name.
    QVERIFY2(location.startsWith(QStringLiteral("/bazis-import?sales_order=")), qPrintable(location));
    const std::optional<RouteMatch> match = matchLocation(location);
    QVERIFY(match);
    QCOMPARE(match->screen, QStringLiteral("BazisImportScreen"));
    QCOMPARE(match->args.value(QStringLiteral("salesOrder")).toString(), order);
    // The text comparison above would also pass for a missing argument when the name is empty,
    // because an invalid variant converts to empty text. Checking the type shows that the argument
    // is really there.
    QVERIFY(match->args.value(QStringLiteral("salesOrder")).typeId() == QMetaType::QString);
}

// Only the exact root path of a branch has an index; pages below it give -1. A trailing slash is
// not forgiven here, whereas parseLocation() drops it, so "/sales/" has to be parsed before it is
// looked up.
void RouterTest::branchIndex_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::newRow("chat") << "/chat" << 0;
    QTest::newRow("dashboard") << "/dashboard" << 1;
    QTest::newRow("sales") << "/sales" << 2;
    QTest::newRow("tasks") << "/tasks" << 3;
    QTest::newRow("profile") << "/profile" << 4;
    QTest::newRow("child") << "/sales/deal/D-7" << -1;
    QTest::newRow("operations") << "/dashboard/production" << -1;
    QTest::newRow("trailing slash") << "/sales/" << -1;
    QTest::newRow("empty") << "" << -1;
}

void RouterTest::branchIndex()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QCOMPARE(branchIndexOf(path), index);
    // The index must lead back to the same path, which ties branch numbers to positions in
    // appDestinations(). The check is skipped for -1, which is no valid position.
    if (index >= 0)
        QCOMPARE(appDestinations().at(index).path, path);
}

// The position in this list is the branch number that switchBranch() takes, so changing the order
// of the destinations changes what 0 to 4 mean throughout these tests.
void RouterTest::destinationLabels()
{
    const QStringList en{"Assistant", "Home", "Sales", "Tasks", "Profile"};
    AppLocalizationsEn english;
    AppLocalizationsRu russian;
    AppLocalizationsKk kazakh;
    for (int i = 0; i < en.size(); ++i) {
        QCOMPARE(appDestinations().at(i).label(english), en.at(i));
        QVERIFY(!appDestinations().at(i).label(russian).isEmpty());
    }
    // "Profile" is the same word in Russian and Kazakh.
    QCOMPARE(appDestinations().at(4).label(russian), QStringLiteral("Профиль"));
    QCOMPARE(appDestinations().at(4).label(kazakh), QStringLiteral("Профиль"));
    QCOMPARE(appDestinations().at(2).icon, char32_t(0xEBCB));
}

void RouterTest::redirectLimit()
{
    // Five redirects in a row are allowed.
    Router five;
    // From /r0 the chain is /r1, /r2, /r3, /r4 and /settings, exactly five redirects. Starting at
    // /r-1 adds one step in front and makes six. The function set here takes the place of the
    // sign-in redirect, which is why /settings opens although this router was never told that the
    // restore had ended.
    five.setRedirect([](const QString&, const QString& path) -> std::optional<QString> {
        const int n = path.mid(2).toInt();
        if (path.startsWith(QStringLiteral("/r")) && n < 4)
            return QStringLiteral("/r%1").arg(n + 1);
        if (path == QStringLiteral("/r4"))
            return QStringLiteral("/settings");
        return std::nullopt;
    });
    five.go(QStringLiteral("/r0"));
    QCOMPARE(topScreen(five), QStringLiteral("SettingsScreen"));
    // A sixth one is too many.
    five.go(QStringLiteral("/r-1"));
    QCOMPARE(topScreen(five), QStringLiteral("RouteErrorScreen"));

    // A loop ends on the error page, which lists where it went.
    Router loop;
    loop.setRedirect([](const QString&, const QString& path) -> std::optional<QString> {
        return path == QStringLiteral("/a") ? QStringLiteral("/b") : QStringLiteral("/a");
    });
    loop.go(QStringLiteral("/a"));
    QCOMPARE(topScreen(loop), QStringLiteral("RouteErrorScreen"));
    QCOMPARE(topArg(loop, "location").toString(), QStringLiteral("/a"));
    // The list holds the location asked for, the targets within the limit and the one that went
    // over it. With a limit of five that makes 1 + 5 + 1 = 7 entries.
    QCOMPARE(topArg(loop, "redirects").toStringList().size(), Router::kRedirectLimit + 2);
    loop.push(QStringLiteral("/b"));
    QCOMPARE(topScreen(loop), QStringLiteral("RouteErrorScreen"));
    // A push that fails still adds a layer, so the second error page lies over the first and can
    // be popped like any other page.
    QCOMPARE(loop.layers().size(), 2);
}

void RouterTest::completionFiresWhenThePageLeaves()
{
    auto router = routerWith(signedIn());
    QVariantList results;
    auto record = [&results](const QVariant& r) { results << r; };
    router->push(QStringLiteral("/settings"), {}, record);
    router->push(QStringLiteral("/settings/ai"), {}, record);
    // The result goes to the completion of the page on top only. The one given with /settings
    // keeps waiting and fires two steps later, when go removes that page.
    router->pop(QStringLiteral("saved"));
    QCOMPARE(results, QVariantList{QStringLiteral("saved")});
    QCOMPARE(topScreen(*router), QStringLiteral("SettingsScreen"));
    // Replaced by a go: it leaves without a result.
    router->go(QStringLiteral("/today"));
    QCOMPARE(results.size(), 2);
    QVERIFY(results.last().isNull());
    // Nothing below: pop does nothing and the completion stays unfired.
    router->push(QStringLiteral("/team"), {}, record);
    // This pop removes the team page and fires the third result, a null one. The next pop finds
    // TodayScreen with nothing beneath it, so "again" reaches no completion and the count stays at
    // three.
    router->pop();
    router->pop(QStringLiteral("again"));
    QCOMPARE(results.size(), 3);
    QCOMPARE(layerScreens(*router), QStringList{QStringLiteral("TodayScreen")});

    // A completion that navigates runs once the state is whole.
    router->push(QStringLiteral("/team"), {}, [&](const QVariant&) { router->push(QStringLiteral("/items")); });
    // The team page is already gone when its completion pushes, so ItemsScreen lands directly on
    // TodayScreen. If the completion ran before the page was removed, the new page would be
    // stacked on one that is leaving.
    router->pop();
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("TodayScreen"), QStringLiteral("ItemsScreen")}));
}

void RouterTest::pushForResultWaitsForThePop()
{
    auto router = routerWith(signedOut());
    bool finished = false;
    QVariant result;
    // The coroutine runs up to its co_await inside this call, so the claim page is already on top
    // in the next line. The task is kept in a variable because it has to be awaited further down.
    auto waiting = waitForClaim(router.get(), &result, &finished);
    QCOMPARE(topArg(*router, "server").toString(), QStringLiteral("https://a.example"));
    testing::spin(20);
    QVERIFY(!finished);
    // The pop is put on the event loop because await() blocks this function until the task ends. A
    // zero timer fires only once the loop runs, so the page leaves while the task is truly being
    // waited for. The lambda uses locals by reference, which stay alive as long as await() holds
    // the function here.
    QTimer::singleShot(0, [&] { router->pop(QStringLiteral("claimed")); });
    testing::await(std::move(waiting));
    QVERIFY(finished);
    QCOMPARE(result.toString(), QStringLiteral("claimed"));
    QCOMPARE(topScreen(*router), QStringLiteral("LoginScreen"));
}

void RouterTest::pushToAnotherBranchReturnsToTheCaller()
{
    auto router = routerWith(signedIn());
    QCOMPARE(router->currentBranch(), 0);
    router->push(Routes::deal(QStringLiteral("D-7")));
    QCOMPARE(router->currentBranch(), 2);
    // Branch 2 had not been opened before, so the push builds its root as well. After the pop that
    // root stays in the branch, while the shell goes back to the branch that made the push.
    QCOMPARE(stackScreens(*router, 2), (QStringList{QStringLiteral("SalesScreen"), QStringLiteral("DealDetailScreen")}));
    router->pop();
    QCOMPARE(router->currentBranch(), 0);
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    QCOMPARE(stackScreens(*router, 2), QStringList{QStringLiteral("SalesScreen")});

    // Within the same branch there is nothing to return to.
    router->switchBranch(2);
    router->push(Routes::lead(QStringLiteral("L-1")));
    router->pop();
    QCOMPARE(router->currentBranch(), 2);

    // Leaving the branch in between forgets the return.
    router->switchBranch(0);
    router->push(Routes::deal(QStringLiteral("D-8")));
    // The push of D-8 noted branch 0 as the place to return to. Choosing another branch by hand
    // cancels that note, so the later pop only uncovers the sales page and stays on branch 2.
    router->switchBranch(1);
    router->switchBranch(2);
    router->pop();
    QCOMPARE(router->currentBranch(), 2);
}

void RouterTest::pushBranchPageOverCoveringPages()
{
    auto router = routerWith(signedIn());
    router->push(QStringLiteral("/settings"));
    router->push(Routes::deal(QStringLiteral("D-7")));
    QVERIFY(router->shellOnTop());
    // There is a single shell, and pushing a branch page lifts it above the settings page instead
    // of adding a second one. The pop has to undo both moves: the shell goes back beneath and
    // shows branch 0 again.
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("SettingsScreen"), QStringLiteral("shell")}));
    QCOMPARE(router->location(), QStringLiteral("/sales/deal/D-7"));
    router->pop();
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("shell"), QStringLiteral("SettingsScreen")}));
    QCOMPARE(router->location(), QStringLiteral("/settings"));
    QCOMPARE(router->currentBranch(), 0);

    // Without a shell underneath, one is made for the page and stays beneath afterwards.
    router->go(QStringLiteral("/today"));
    router->push(QStringLiteral("/dashboard/notifications"));
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("TodayScreen"), QStringLiteral("shell")}));
    QCOMPARE(stackScreens(*router, 1), (QStringList{QStringLiteral("DashboardScreen"), QStringLiteral("NotificationsScreen")}));
    router->pop();
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("shell"), QStringLiteral("TodayScreen")}));
    QCOMPARE(router->location(), QStringLiteral("/today"));
}

void RouterTest::pushBranchRootIntoUnopenedBranch_data()
{
    QTest::addColumn<int>("branch");
    // The rows come from the destinations themselves, so a new branch is covered without a change
    // here. The list must have at least kBranchCount entries.
    for (int i = 0; i < Router::kBranchCount; ++i)
        QTest::newRow(qPrintable(appDestinations().at(i).path)) << i;
}

void RouterTest::pushBranchRootIntoUnopenedBranch()
{
    // From a page beside the shell, a branch root with a query lands on the branch's own root, so
    // the pushed page can be left again and the page beneath comes back on top.
    QFETCH(int, branch);
    auto router = routerWith(signedIn());
    router->go(QStringLiteral("/today"));
    const QString root = appDestinations().at(branch).path;
    const QString pushed = root + QStringLiteral("?filter=today");
    router->push(pushed);
    QCOMPARE(router->location(), pushed);
    QCOMPARE(router->currentBranch(), branch);
    // The two pages are the plain root and the pushed root with its query, for example /sales and
    // /sales?filter=today. With the pushed page alone in the branch there would be nothing beneath
    // it to pop to.
    QCOMPARE(router->branchStack(branch).size(), 2);
    QCOMPARE(router->branchStack(branch).first().match.location, root);
    QVERIFY(router->canPop());
    router->pop();
    QCOMPARE(router->location(), QStringLiteral("/today"));
    QCOMPARE(layerScreens(*router).last(), QStringLiteral("TodayScreen"));
}

void RouterTest::redirectedPushDoesNotStackSignIn()
{
    auto router = routerWith(signedOut());
    QCOMPARE(router->location(), QStringLiteral("/login"));
    bool completed = false;
    router->push(QStringLiteral("/settings"), {}, [&completed](const QVariant&) { completed = true; });
    QCOMPARE(layerScreens(*router), QStringList{QStringLiteral("LoginScreen")});
    // The completion fires during the push even though the settings page never appeared. Without
    // that, a caller waiting for a result would wait for a page that can't be closed.
    QVERIFY(completed);
    // A page the redirect leaves alone is still pushed.
    router->push(QStringLiteral("/register"));
    QCOMPARE(layerScreens(*router), (QStringList{QStringLiteral("LoginScreen"), QStringLiteral("RegisterScreen")}));
}

void RouterTest::switchingBranches()
{
    auto router = routerWith(signedIn());
    router->go(QStringLiteral("/sales/deal/D-7?tab=leads"));
    router->switchBranch(0);
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    QVERIFY(router->branchStack(3).isEmpty());  // built on first show only
    router->switchBranch(3);
    QCOMPARE(stackScreens(*router, 3), QStringList{QStringLiteral("TasksScreen")});
    // Another branch is shown as it was left.
    router->switchBranch(2);
    QCOMPARE(router->location(), QStringLiteral("/sales/deal/D-7?tab=leads"));
    // The current branch goes back to its root, without query: a fresh deals screen.
    const quint64 leadsPage = router->branchStack(2).first().id;
    router->switchBranch(2);
    QCOMPARE(stackScreens(*router, 2), QStringList{QStringLiteral("SalesScreen")});
    QCOMPARE(router->location(), QStringLiteral("/sales"));
    // Going to the root drops tab=leads, and the tab is part of what identifies a sales page, so a
    // new page with a new id takes the place of the old root.
    QVERIFY(router->topPage()->id != leadsPage);
    QCOMPARE(topArg(*router, "tab").toString(), QStringLiteral("deals"));
    // At its root without query it keeps the same page.
    const quint64 root = router->topPage()->id;
    router->switchBranch(2);
    QCOMPARE(router->topPage()->id, root);

    // Switching while signed out is redirected like any other navigation.
    router->setAuthState(signedOut());
    router->switchBranch(2);
    QCOMPARE(router->location(), QStringLiteral("/login"));
}

// The return value of back() tells whether the router used the request. It first leaves a page
// that has another beneath it, then goes from the root of another branch to the assistant, and
// otherwise returns false with the location unchanged.
void RouterTest::backRequests()
{
    auto router = routerWith(signedIn());
    QVERIFY(!router->back());  // the assistant root: nothing happens
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    router->switchBranch(2);
    QVERIFY(router->back());   // a branch root goes to the assistant
    QCOMPARE(router->currentBranch(), 0);
    router->push(QStringLiteral("/settings"));
    QVERIFY(router->back());
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    // Unlike the push above, go replaces the shell, so the settings page is left as the only
    // layer.
    router->go(QStringLiteral("/settings"));
    QVERIFY(!router->back());  // a lone page has nothing beneath it
    QCOMPARE(router->location(), QStringLiteral("/settings"));
}

void RouterTest::parsesQueries_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "/a?x=1" << "/a" << "x" << "1";
    // A plus has to become a blank before the percent escapes are decoded. The other way round,
    // the %2B in the next row would first turn into a plus and then into a blank.
    QTest::newRow("plus is a space") << "/a?x=a+b" << "/a" << "x" << "a b";
    QTest::newRow("encoded plus") << "/a?x=a%2Bb" << "/a" << "x" << "a+b";
    QTest::newRow("last wins") << "/a?x=1&x=2" << "/a" << "x" << "2";
    QTest::newRow("no value") << "/a?x" << "/a" << "x" << "";
    QTest::newRow("fragment dropped") << "/a?x=1#top" << "/a" << "x" << "1";
    QTest::newRow("trailing slash") << "/sales/?tab=leads" << "/sales" << "tab" << "leads";
    QTest::newRow("empty location") << "" << "/" << "x" << "";
    // The two escaped bytes together form one Cyrillic letter, so escapes have to be gathered as
    // bytes and read as UTF-8, not turned into characters one at a time.
    QTest::newRow("utf-8") << "/a?x=%D0%90" << "/a" << "x" << "А";
}

void RouterTest::parsesQueries()
{
    QFETCH(QString, location);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const ParsedLocation parsed = parseLocation(location);
    QCOMPARE(parsed.path, path);
    QCOMPARE(parsed.query.value(name), value);
}

void RouterTest::providerFollowsTheAuthState()
{
    di::Container container;
    container.overrideWith(routerAuthStateProvider,
                           [](di::Ref) { return std::make_shared<AuthStateNotifier>(); });
    // The router is read while the state is still restoring, so the steps below show that it
    // follows later changes and does not just take the state it was created with.
    auto router = container.read(routerProvider);
    QCOMPARE(router->location(), QStringLiteral("/"));
    auto auth = container.notifier(routerAuthStateProvider);
    auth->set(signedIn());
    QCOMPARE(router->location(), QStringLiteral("/chat"));
    router->push(QStringLiteral("/settings"));
    auth->set(signedOut());
    QCOMPARE(router->location(), QStringLiteral("/login"));
    // A change of the auth state must reach the existing router and not cause the provider to
    // build another, since a new router would start without the pages and completions of the old
    // one.
    QCOMPARE(container.read(routerProvider), router);  // one router per run

}

// Loading counts as restoring even when an earlier session is still at hand, so a reload shows the
// splash. An error is not restoring: it falls back on the value it kept, and without one the user
// is signed out. Both sessions have the same server, so the credentials alone decide.
void RouterTest::authStateOfTheSession_data()
{
    using V = di::AsyncValue<Session>;
    const Session in{QStringLiteral("https://a.example"), AuthCredentials(SessionCredentials{QStringLiteral("u"), QStringLiteral("sid")})};
    const Session out{QStringLiteral("https://a.example"), std::nullopt};
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    QTest::addColumn<V>("session");
    QTest::addColumn<bool>("restoring");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("first restore") << V::loading() << true << false;
    QTest::newRow("reload of a signed-in session") << V::loading(in) << true << false;
    QTest::newRow("with credentials") << V::data(in) << false << true;
    QTest::newRow("without credentials") << V::data(out) << false << false;
    QTest::newRow("error without value") << V::error(failure) << false << false;
    QTest::newRow("error keeping a signed-in value") << V::error(failure, in) << false << true;
}

void RouterTest::authStateOfTheSession()
{
    using V = di::AsyncValue<Session>;
    QFETCH(V, session);
    QFETCH(bool, restoring);
    // This local flag hides the helper function signedIn() for the rest of the test, so the helper
    // can't be called here.
    QFETCH(bool, signedIn);
    QCOMPARE(authStateOf(session), (AuthState{restoring, signedIn}));
}

void RouterTest::routerFollowsTheSession()
{
    const Session in{QStringLiteral("https://a.example"), AuthCredentials(SessionCredentials{QStringLiteral("u"), QStringLiteral("sid")})};
    di::Container container;
    // Only the session is replaced, so its state reaches the router through the real auth state
    // provider, which providerFollowsTheAuthState() overrides.
    container.overrideWith(sessionProvider, [in](di::Ref) { return std::make_shared<testing::FakeSession>(in); });
    auto router = container.read(routerProvider);
    QCOMPARE(router->location(), QStringLiteral("/"));
    // The fake session finishes its restore only after control returns to the event loop, so the
    // location is polled here. The change of state further down is expected to arrive at once and
    // is compared directly.
    QTRY_COMPARE(router->location(), QStringLiteral("/chat"));
    router->push(QStringLiteral("/settings"));
    // Signing out (here: the controller's state changes) sends the user to sign-in.
    container.notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(Session{in.serverUrl, std::nullopt}));
    QCOMPARE(router->location(), QStringLiteral("/login"));
}

void RouterTest::startLocationWaitsForTheRestore()
{
    Router router;
    // The start location is stored while the restore runs and opened when it ends. A go at this
    // point would not do, as it is redirected to the splash.
    router.setStartLocation(QStringLiteral("/sales?tab=leads"));
    QCOMPARE(router.location(), QStringLiteral("/"));
    router.setAuthState(signedIn());
    QCOMPARE(router.location(), QStringLiteral("/sales?tab=leads"));
    QCOMPARE(topArg(router, "tab").toString(), QStringLiteral("leads"));

    Router out;
    out.setStartLocation(QStringLiteral("/sales"));
    out.setAuthState(signedOut());
    // The stored location passes through the same redirect as other navigation, so a page that
    // needs a session ends on /login.
    QCOMPARE(out.location(), QStringLiteral("/login"));

    // After the restore it applies at once.
    Router late;
    late.setAuthState(signedIn());
    late.setStartLocation(QStringLiteral("/workstations/WS 1"));
    QCOMPARE(topArg(late, "workstation").toString(), QStringLiteral("WS 1"));
}

// A page beside the shell opened first (the dev build's start location) has nothing beneath it; its
// back control leads to the assistant, while the stack and the back request stay as they are.
void RouterTest::startPageBesideTheShellHasAWayBack_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<QString>("start");
    // True only for a signed-in user on a known page that is the sole layer. /orders/SO-1 opens
    // with the order list beneath it and a deal opens inside the shell, so both already have a way
    // back.
    QTest::addColumn<bool>("leads");
    QTest::newRow("a page beside the shell") << true << "/orders" << true;
    QTest::newRow("a page with its parent") << true << "/orders/SO-1" << false;
    QTest::newRow("a branch's page") << true << "/sales/deal/D-1" << false;
    QTest::newRow("no such page") << true << "/nowhere" << false;
    QTest::newRow("signed out") << false << "/orders" << false;
    QTest::newRow("signed out, registering") << false << "/register" << false;
}

void RouterTest::startPageBesideTheShellHasAWayBack()
{
    QFETCH(bool, in);
    QFETCH(QString, start);
    QFETCH(bool, leads);
    Router router;
    router.setStartLocation(start);
    router.setAuthState(in ? signedIn() : signedOut());
    const QString before = router.location();
    QCOMPARE(router.leadsToShell(), leads);
    // Called in every row on purpose: where leadsToShell() is false, this must leave the location
    // as it was.
    router.leaveToShell();
    QCOMPARE(router.location(), leads ? QStringLiteral("/chat") : before);
    // The shell exists either because leaving has just created it or because the start page is a
    // branch page that was opened inside it.
    QCOMPARE(router.hasShell(), leads || before.startsWith(QStringLiteral("/sales")));
}

// An action waiting for the end of the restore runs once, when the router leaves the splash; asked
// later, it runs at once; its context gone first, it never runs.
void RouterTest::pastSplashRunsOnce()
{
    Router router;
    int runs = 0;
    // The first argument is the context that ties the action to an object's life. Passing the
    // router itself keeps this action valid for the whole test.
    router.whenPastSplash(&router, [&runs] { ++runs; });
    auto gone = std::make_unique<QObject>();
    int goneRuns = 0;
    router.whenPastSplash(gone.get(), [&goneRuns] { ++goneRuns; });
    // The context is destroyed while its action is still waiting. The action must be dropped with
    // it, as it could otherwise use what went away together with its owner.
    gone.reset();
    router.go(QStringLiteral("/chat"));  // still restoring: redirected back to the splash
    QCOMPARE(runs, 0);
    router.setAuthState(signedIn());
    QCOMPARE(runs, 1);
    router.go(QStringLiteral("/settings"));
    // The action was used up when the splash was left, so further navigation does not repeat it.
    QCOMPARE(runs, 1);
    QCOMPARE(goneRuns, 0);

    int later = 0;
    router.whenPastSplash(&router, [&later] { ++later; });
    QCOMPARE(later, 1);
}

void RouterTest::startScreens_data()
{
    // Three states are packed into one number: -1 for not known, 0 for no stored credentials and 1
    // for stored ones.
    QTest::addColumn<int>("credentials");  // -1: not known yet
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("screens");

    // The expected lists are in order: the splash if it will be shown, then the shell if the page
    // lives in a branch, then the pages from bottom to top. Without stored credentials the splash
    // is left out and the sign-in or register page comes alone.
    const QString shell = QStringLiteral("AdaptiveShell");
    QTest::newRow("not known yet") << -1 << "" << QStringList{"SplashScreen"};
    QTest::newRow("not known, a page asked for") << -1 << "/orders" << QStringList{"SplashScreen"};
    QTest::newRow("none stored") << 0 << "" << QStringList{"LoginScreen"};
    QTest::newRow("none stored, a page asked for") << 0 << "/orders" << QStringList{"LoginScreen"};
    QTest::newRow("none stored, registering") << 0 << "/register" << QStringList{"RegisterScreen"};
    QTest::newRow("stored") << 1 << "" << QStringList{"SplashScreen", shell, "ChatScreen"};
    QTest::newRow("stored, sign-in asked for") << 1 << "/login" << QStringList{"SplashScreen", shell, "ChatScreen"};
    QTest::newRow("stored, a branch's page")
        << 1 << "/dashboard/approvals" << QStringList{"SplashScreen", shell, "DashboardScreen", "ApprovalsScreen"};
    QTest::newRow("stored, a page beside the shell") << 1 << "/settings/memory" << QStringList{"SplashScreen", "MemoryScreen"};
    // A page whose parent is the same screen names it once.
    QTest::newRow("stored, a workstation with the list beneath")
        << 1 << "/workstations/Saw" << QStringList{"SplashScreen", "WorkstationsScreen"};
    QTest::newRow("stored, a page with its parent beneath")
        << 1 << "/orders/SO-1" << QStringList{"SplashScreen", "OrdersScreen", "OrderDetailScreen"};
    // A location without a route adds no screen, so only the splash is listed and the page shown
    // for it is not.
    QTest::newRow("stored, no such page") << 1 << "/nowhere" << QStringList{"SplashScreen"};
}

void RouterTest::startScreens()
{
    QFETCH(int, credentials);
    QFETCH(QString, start);
    QFETCH(QStringList, screens);
    // Writing out the optional type gives both sides of the condition a common type, which a bare
    // bool beside nullopt would not have. Any negative number means not known.
    const auto urls = screens::atStart(credentials < 0 ? std::nullopt : std::optional<bool>(credentials > 0), start);
    QStringList names;
    for (const QUrl& url : urls)
        names << url.fileName().chopped(4);
    QCOMPARE(names, screens);
}

void RouterTest::aScreenNotInTheModuleIsThePlaceholder()
{
    // Every route has its screen today; a route added before its screen still opens, on the placeholder.
    QVERIFY(!screens::exists(QStringLiteral("NotBuiltYetScreen")));
    QCOMPARE(screens::urlFor(QStringLiteral("NotBuiltYetScreen")), screens::placeholderUrl());
    // A screen that does exist must be found too; otherwise an exists() that answered false to
    // everything would pass the first check.
    QVERIFY(screens::exists(QStringLiteral("WorkstationsScreen")));
}

// The tests compare screens by name and URL and never show one, so they run without a GUI.
TAVRIN_TEST_GUILESS_MAIN(RouterTest)

}  // namespace router_test

#include "router_test.moc"
