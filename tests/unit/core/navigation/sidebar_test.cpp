/*
 * Checks that the sidebar's entries and the router agree on where a choice leads and what stays in
 * place behind it. The tests look an entry up by its label key, choose it against a fresh router
 * and read back the location, the current branch and the page stacks. The branch numbers used here
 * are indexes into the app's destination table, so reordering that table changes the expected
 * values. Navigation tests first go to a known location, because the outcome depends on which
 * branch is current when the entry is chosen.
 */
#include "core/navigation/app_destination.h"
#include "core/navigation/router.h"
#include "app/shell/sidebar_entries.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace sidebar_test {

namespace {

// The auth state is set before the caller's first go(), so every navigation in a test runs under
// the same state. Each call builds a new router, so no stack carries over from one test or data
// row to the next.
std::unique_ptr<Router> signedInRouter()
{
    auto router = std::make_unique<Router>();
    router->setAuthState(AuthState{false, true});
    return router;
}

// Searches the top, main and foot lists in that order and returns a reference into the list
// itself, so the first match wins if a key occurs twice. An unknown key aborts the whole run
// through qFatal, which is why there is no fallback return.
const SidebarEntry& entryLabelled(const QString& key)
{
    for (const auto* list : {&sidebarTopEntries(), &sidebarMainEntries(), &sidebarFootEntries()}) {
        for (const auto& e : *list) {
            if (e.labelKey == key)
                return e;
        }
    }
    qFatal("no sidebar entry %s", qPrintable(key));
}

// Reduces a page stack to its screen names, bottom page first as in the list, so two states of a
// stack can be compared without comparing whole pages.
QStringList screens(const QList<Router::Page>& pages)
{
    QStringList out;
    for (const auto& p : pages)
        out << p.match.screen;
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot it
// is named after, which then runs once per row.
class SidebarTest : public QObject {
    Q_OBJECT
private slots:
    void entriesInMenuOrder();
    void onlyTheCurrentBranchIsHighlighted();
    void choosingAnEntry_data();
    void choosingAnEntry();
    void currentBranchReturnsToItsRoot();
    void homeAfterOperations_data();
    void homeAfterOperations();
    void otherBranchShowsAsItWasLeft();
    void pageOverTheShellAndBack();
    void newChatStartsBeforeTheAssistantShows();
};

void SidebarTest::entriesInMenuOrder()
{
    // Comparing whole path lists pins the number of entries as well as their order, so adding,
    // removing or moving an entry must be matched here.
    auto paths = [](const QList<SidebarEntry>& list) {
        QStringList out;
        for (const auto& e : list)
            out << e.path;
        return out;
    };
    QCOMPARE(paths(sidebarTopEntries()), (QStringList{"/chat", ""}));
    QCOMPARE(paths(sidebarMainEntries()),
             (QStringList{"/dashboard", "/sales", "/enquiry-flow", "/tasks", "/dashboard/production", "/profile", "/items",
                          "/materials", "/hardware", "/team"}));
    QCOMPARE(paths(sidebarFootEntries()), QStringList{"/settings"});
    // The branch entries carry the branch table's labels and icons.
    for (const auto* list : {&sidebarTopEntries(), &sidebarMainEntries()}) {
        for (const auto& e : *list) {
            if (e.kind != SidebarKind::Branch)
                continue;
            // The table index comes from the path and not from the place in the menu, because the
            // two differ: /profile is sixth in the main list but belongs to branch 4.
            const auto& d = appDestinations().at(branchIndexOf(e.path));
            QCOMPARE(e.labelKey, d.labelKey);
            QCOMPARE(e.icon, d.icon);
        }
    }
    // One sample of each kind that is not a branch. The later tests show the difference: the link
    // stays inside the shell, the page covers it and the action runs the caller's callback.
    QCOMPARE(entryLabelled("sidebarOperations").kind, SidebarKind::Link);
    QCOMPARE(entryLabelled("sidebarNewChat").kind, SidebarKind::Action);
    QCOMPARE(entryLabelled("sidebarSettings").kind, SidebarKind::Page);
}

void SidebarTest::onlyTheCurrentBranchIsHighlighted()
{
    QVERIFY(isSidebarEntrySelected(entryLabelled("destinationHome"), 1));
    QVERIFY(!isSidebarEntrySelected(entryLabelled("destinationHome"), 2));
    // "Operations" lives on the home branch but is never the highlighted one.
    QVERIFY(!isSidebarEntrySelected(entryLabelled("sidebarOperations"), 1));
    // New chat leads to the chat branch, yet it must not light up there beside the assistant's own
    // entry.
    QVERIFY(!isSidebarEntrySelected(entryLabelled("sidebarNewChat"), 0));
    // With -1 no branch is current, so nothing may be highlighted. An entry without a branch is
    // tried as well, so that a failed lookup yielding -1 could not count as a match.
    QVERIFY(!isSidebarEntrySelected(entryLabelled("sidebarItems"), -1));
    QVERIFY(!isSidebarEntrySelected(entryLabelled("destinationAssistant"), -1));
}

void SidebarTest::choosingAnEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("branch");
    QTest::addColumn<bool>("shellOnTop");
    QTest::newRow("branch") << "destinationSales" << "/sales" << 2 << true;
    QTest::newRow("link on the home branch") << "sidebarOperations" << "/dashboard/production" << 1 << true;
    // A page over the shell changes the location but not the branch beneath it, so the branch is
    // still 0 from the starting point /chat.
    QTest::newRow("page over the shell") << "sidebarItems" << "/items" << 0 << false;
    QTest::newRow("settings") << "sidebarSettings" << "/settings" << 0 << false;
    QTest::newRow("profile") << "destinationProfile" << "/profile" << 4 << true;
}

void SidebarTest::choosingAnEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, location);
    QFETCH(int, branch);
    QFETCH(bool, shellOnTop);
    auto router = signedInRouter();
    // Fixes the starting branch at 0, which the two rows for pages over the shell expect to find
    // unchanged.
    router->go(QStringLiteral("/chat"));
    // No row here chooses an action entry, so the callback is left empty.
    chooseSidebarEntry(entryLabelled(entry), *router, {});
    QCOMPARE(router->location(), location);
    QCOMPARE(router->currentBranch(), branch);
    QCOMPARE(router->shellOnTop(), shellOnTop);
}

void SidebarTest::currentBranchReturnsToItsRoot()
{
    auto router = signedInRouter();
    // Starts below the branch root, so that choosing the branch already showing has something to
    // undo.
    router->go(QStringLiteral("/sales/deal/D-7"));
    QCOMPARE(router->currentBranch(), 2);
    chooseSidebarEntry(entryLabelled("destinationSales"), *router, {});
    QCOMPARE(router->location(), QStringLiteral("/sales"));
    // The location alone would not show pages left in the stack; a size of 1 proves that only the
    // root remains.
    QCOMPARE(router->branchStack(2).size(), 1);
}

// "Operations" is a page of the home branch: "Home" tapped while it shows returns the branch to its
// root; tapped from another branch it shows the home branch as it was left, and a second tap then
// returns it to its root.
void SidebarTest::homeAfterOperations_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("location");
    QTest::newRow("home while operations shows") << QStringList{"sidebarOperations", "destinationHome"} << "/dashboard";
    // Operations leaves branch 1 at /dashboard/production, Sales moves to branch 2, and Home comes
    // back to branch 1 with that page still on it.
    QTest::newRow("home from another branch")
        << QStringList{"sidebarOperations", "destinationSales", "destinationHome"} << "/dashboard/production";
    QTest::newRow("home tapped again")
        << QStringList{"sidebarOperations", "destinationSales", "destinationHome", "destinationHome"} << "/dashboard";
}

void SidebarTest::homeAfterOperations()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, location);
    auto router = signedInRouter();
    router->go(QStringLiteral("/chat"));
    // All taps act on one router, so each starts from the state the previous one left.
    for (const QString& tap : taps)
        chooseSidebarEntry(entryLabelled(tap), *router, {});
    QCOMPARE(router->location(), location);
    QCOMPARE(router->currentBranch(), 1);
}

// The counterpart of currentBranchReturnsToItsRoot: leaving a branch and choosing it again from
// elsewhere keeps its open page, here the deal.
void SidebarTest::otherBranchShowsAsItWasLeft()
{
    auto router = signedInRouter();
    router->go(QStringLiteral("/sales/deal/D-7"));
    chooseSidebarEntry(entryLabelled("destinationTasks"), *router, {});
    QCOMPARE(router->currentBranch(), 3);
    chooseSidebarEntry(entryLabelled("destinationSales"), *router, {});
    QCOMPARE(router->location(), QStringLiteral("/sales/deal/D-7"));
}

void SidebarTest::pageOverTheShellAndBack()
{
    auto router = signedInRouter();
    router->go(QStringLiteral("/tasks"));
    // Taken before the page opens, so the last check can tell whether going there and back
    // disturbed the branch stack underneath.
    const QStringList before = screens(router->branchStack(3));
    chooseSidebarEntry(entryLabelled("sidebarTeam"), *router, {});
    QVERIFY(!router->shellOnTop());
    QVERIFY(router->back());
    QVERIFY(router->shellOnTop());
    QCOMPARE(router->location(), QStringLiteral("/tasks"));
    QCOMPARE(screens(router->branchStack(3)), before);
}

void SidebarTest::newChatStartsBeforeTheAssistantShows()
{
    auto router = signedInRouter();
    router->go(QStringLiteral("/sales"));
    // No branch has index -1, so the comparison with 2 also fails if the callback never runs.
    int branchWhenStarted = -1;
    // The callback records the branch at the moment it is called. Seeing 2, the sales branch,
    // proves that it ran before the router moved on to /chat.
    chooseSidebarEntry(entryLabelled("sidebarNewChat"), *router, [&] { branchWhenStarted = router->currentBranch(); });
    QCOMPARE(branchWhenStarted, 2);
    QCOMPARE(router->location(), QStringLiteral("/chat"));
}

TAVRIN_TEST_MAIN(SidebarTest)

}  // namespace sidebar_test

#include "sidebar_test.moc"
