// Work orders, stock rows and the staff list read from the stand-in server: what each read sends,
// what it makes of the answers, and how the providers follow the session.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/json/type_failure.h"
#include "features/production/application/production_providers.h"
#include "features/team/application/team_providers.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace shared_reads_devserver_test {

using testing::waitFor;

namespace {

// Each path serves twice, as the route given to script() and as the filter given to requestsTo(),
// so a prepared answer and the check of the request log speak of the same endpoint.
const QString kWorkOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders");
const QString kStockRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock");
const QString kMembersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.staff.members");

using testing::str;

using testing::j;

}  // namespace

// Checks three repositories and their providers by what the server logged and by what the answers
// became. One server and one signed-in client serve all the tests. The request log outlives
// clearScripts(), so the repository tests look at the last entry for a path and not at a count.
// The last test first resets the server, because it does count requests from zero.
class SharedReadsDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // The repositories under test are built on this client. providersFollowTheSession signs in
    // again after its reset and puts the new client here.
    std::shared_ptr<FrappeClient> manager;

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<testing::DevServer>();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    // An answer prepared in one test must not be given to a read of the next. Requests already
    // logged stay.
    void init() { server->clearScripts(); }

    // Each row gives the arguments of fetchPage and the exact query string they must produce. The
    // query has a fixed order of its own, limit, offset, status, search, which is not the order of
    // the arguments.
    void workOrderPagesSendTheirParametersInOrder_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("status");  // -1: none
        QTest::addColumn<QString>("query");
        // The search is trimmed before it is encoded: "  Стол " becomes four letters of two UTF-8
        // bytes each, from %D0%A1 to %D0%BB. The space in the status "In Process" goes out as %20
        // and not as a plus sign.
        QTest::newRow("status and search") << 20 << QStringLiteral("  Стол ") << 40 << int(WorkOrderStatus::inProcess)
                                           << "limit=20&offset=40&status=In%20Process&search=%D0%A1%D1%82%D0%BE%D0%BB";
        // Three spaces trim to nothing, and then the whole parameter is left out instead of being
        // sent as an empty "search=". The status of -1 leaves its parameter out in the same way.
        QTest::newRow("blank search is not sent") << 5 << QStringLiteral("   ") << 0 << -1 << "limit=5&offset=0";
        QTest::newRow("status without search") << 20 << QString() << 0 << int(WorkOrderStatus::stockPartiallyReserved)
                                               << "limit=20&offset=0&status=Stock%20Partially%20Reserved";
    }
    void workOrderPagesSendTheirParametersInOrder()
    {
        QFETCH(int, limit);
        QFETCH(QString, search);
        QFETCH(int, offset);
        QFETCH(int, status);
        QFETCH(QString, query);
        const WorkOrderRepository repository(manager);
        // The sign is tested before the cast, since -1 only marks a missing status in the table
        // and must not be turned into an enum value.
        const auto wanted = status < 0 ? std::nullopt : std::optional<WorkOrderStatus>(WorkOrderStatus::Value(status));
        testing::await(repository.fetchPage(limit, search, offset, wanted));
        const QList<Json> sent = server->requestsTo(kWorkOrdersRoute);
        // last() needs a list that is not empty, so this check has to come first.
        QVERIFY(!sent.isEmpty());
        QCOMPARE(str(sent.last()["method"]), QStringLiteral("GET"));
        // The raw text is compared, not decoded pairs, so a change in the order of the parameters
        // or in their escaping fails the test too.
        QCOMPARE(str(sent.last()["rawQuery"]), query);
        QCOMPARE(str(sent.last()["headers"]["accept"]), QStringLiteral("application/json"));
    }

    void workOrdersOfTheSeededWorkshop()
    {
        const WorkOrderRepository repository(manager);
        // Without further arguments the page starts at offset 0 and no status is sent.
        const QList<WorkOrder> all = testing::await(repository.fetchPage(20, QString()));
        QVERIFY(all.size() >= 5);
        const QList<WorkOrder> stopped = testing::await(repository.fetchPage(20, QString(), 0, WorkOrderStatus::stopped));
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(int(WorkOrderStatus::Value(stopped.first().status)), int(WorkOrderStatus::stopped));
        // Known only by its deal: both fields carry it.
        QCOMPARE(stopped.first().salesOrder, stopped.first().originatingDeal);
        QVERIFY(stopped.first().plannedEndDate.has_value());

        // There is no endpoint of its own for a deal: fetchForDeal sends the order's name as the
        // search text to the same path, with a limit of 50 and no status.
        const QList<WorkOrder> forOrder = testing::await(repository.fetchForDeal(QStringLiteral("SO-2026-00033")));
        QCOMPARE(str(server->requestsTo(kWorkOrdersRoute).last()["rawQuery"]), QStringLiteral("limit=50&offset=0&search=SO-2026-00033"));
        QCOMPARE(forOrder.size(), 1);
        QCOMPARE(forOrder.first().name, QStringLiteral("MFG-WO-2026-00012"));
        QCOMPARE(forOrder.first().salesOrder, QStringLiteral("SO-2026-00033"));
    }

    // Three bad answers with different outcomes: a field of the wrong type throws, a missing list
    // counts as no orders, and a server error throws its own failure type.
    void workOrderAnswersTheClientCannotRead()
    {
        const WorkOrderRepository repository(manager);
        // The status must be text. The number 2 is not mapped to a status by its position, and one
        // such order fails the whole page.
        server->script(kWorkOrdersRoute, j("{'body':{'message':{'orders':[{'name':'WO-1','status':2}]}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(repository.fetchPage(20, QString())));
        // Here "orders" is a string where a list belongs. The read still succeeds and gives an
        // empty page, unlike the wrong type inside an order above.
        server->script(kWorkOrdersRoute, j("{'body':{'message':{'orders':'none'}}}"));
        QCOMPARE(testing::await(repository.fetchPage(20, QString())).size(), 0);
        server->script(kWorkOrdersRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(repository.fetchPage(20, QString())));
    }

    void stockRowsOfASearch()
    {
        const StockRepository repository(manager);
        // The search is trimmed here as for work orders, so " ldsp " goes out as "ldsp".
        const StockPage page = testing::await(repository.fetchStock(QStringLiteral(" ldsp "), 5));
        QCOMPARE(str(server->requestsTo(kStockRoute).last()["rawQuery"]), QStringLiteral("limit=5&offset=0&search=ldsp"));
        QCOMPARE(page.total, 2);
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items.first().itemCode, QStringLiteral("LDSP-16-OAK"));
        QVERIFY(page.items.first().itemName.has_value());
        QCOMPARE(page.items.first().stockUom, QStringLiteral("Лист"));

        // With nullopt no search is sent. The total counts all the matching rows and not just this
        // page: 3 rows come back from offset 6 while the total is above 6.
        const StockPage paged = testing::await(repository.fetchStock(std::nullopt, 3, 6));
        QCOMPARE(str(server->requestsTo(kStockRoute).last()["rawQuery"]), QStringLiteral("limit=3&offset=6"));
        QCOMPARE(paged.items.size(), 3);
        QVERIFY(paged.total > 6);
        // A blank search is treated like nullopt, and the limit falls back to 50 and the offset to
        // 0.
        testing::await(repository.fetchStock(QStringLiteral("  ")));
        QCOMPARE(str(server->requestsTo(kStockRoute).last()["rawQuery"]), QStringLiteral("limit=50&offset=0"));

        // An answer of another shape: the items lie directly in the body, without "message". The
        // total '9' is text and is not used, so the number of rows, 1, takes its place. The
        // quantity '4', also text, is read as 4.0, and the missing item code is filled from the
        // name.
        server->script(kStockRoute, j("{'body':{'items':[{'name':'N-1','actual_qty':'4'}],'total':'9'}}"));
        const StockPage odd = testing::await(repository.fetchStock(std::nullopt));
        QCOMPARE(odd.total, 1);
        QCOMPARE(odd.items.first().itemCode, QStringLiteral("N-1"));
        QCOMPARE(odd.items.first().actualQty, 4.0);
        // A refusal for lack of rights has its own failure type, apart from the ServerFailure that
        // a 500 gives.
        server->script(kStockRoute, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(repository.fetchStock(std::nullopt)));
    }

    void staffListOfTheWorkshop()
    {
        const TeamRepository repository(manager);
        const QList<TeamMember> staff = testing::await(repository.fetchTeamMembers());
        const Json sent = server->requestsTo(kMembersRoute).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("GET"));
        // The staff list takes no parameters. What tells the server who is asking is the session
        // cookie checked below.
        QCOMPARE(str(sent["rawQuery"]), QString());
        QVERIFY(str(sent["headers"]["cookie"]).startsWith(QStringLiteral("sid=")));

        // The map lets the checks below name a person without relying on a position in the list.
        // Only the first entry is checked by position.
        QMap<QString, TeamMember> byEmail;
        for (const TeamMember& m : staff)
            byEmail.insert(m.email, m);
        QCOMPARE(staff.first().email, QStringLiteral("owner@tavrin.kz"));  // the server's order
        QVERIFY(staff.first().isOwner);
        QCOMPARE(int(EmployeePosition::Value(byEmail.value("bekzat@tavrin.kz").position)), int(EmployeePosition::measurer));
        QCOMPARE(int(EmployeePosition::Value(byEmail.value("gulzhan@tavrin.kz").position)), int(EmployeePosition::shopManager));
        QVERIFY(byEmail.value("gulzhan@tavrin.kz").enabled);
        QCOMPARE(int(EmployeePosition::Value(byEmail.value("aidos@tavrin.kz").position)), int(EmployeePosition::warehouse));
        QVERIFY(!byEmail.value("ruslan@tavrin.kz").enabled);
        // This member has a first name, yet the display name is the email: the first name does not
        // fill in for it.
        QCOMPARE(byEmail.value("nurlan.k@tavrin.kz").displayName, QStringLiteral("nurlan.k@tavrin.kz"));
        QCOMPARE(byEmail.value("nurlan.k@tavrin.kz").firstName, QStringLiteral("Нурлан"));

        // The message is an object that wraps a list, not the list itself. This must throw with
        // the text of membersNotAList, even though the inner list is there and empty, or a changed
        // answer would look like a workshop without staff.
        server->script(kMembersRoute, j("{'body':{'message':{'members':[]}}}"));
        try {
            testing::await(repository.fetchTeamMembers());
            QFAIL("a staff list that is no list must fail");
        } catch (const ServerFailure& e) {
            QCOMPARE(e.message(), TeamRepository::membersNotAList);
        }
        // A null message is passed over and the list is taken from "data". The entry has no email
        // of its own, so its name serves as the email.
        server->script(kMembersRoute, j("{'body':{'message':null,'data':[{'name':'d@t.kz'}]}}"));
        const QList<TeamMember> fromData = testing::await(repository.fetchTeamMembers());
        QCOMPARE(fromData.size(), 1);
        QCOMPARE(fromData.first().email, QStringLiteral("d@t.kz"));
    }

    // The provider as the pickers watch it: read while watched, let go when no screen watches, and
    // read again with the new credentials when the session changes.
    void providersFollowTheSession()
    {
        // The reset empties the log as well, which lets the check below expect exactly one request
        // for the staff list.
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
        auto secrets = std::make_shared<MemorySecretStore>();
        di::Container container(retryPolicy);
        testing::sessionAt(container, server->url(), secrets);
        testing::signInAs(container, server->url(), QStringLiteral("manager@tavrin.kz"));

        // The repositories of the first session are held here so they can be compared with those
        // made after the user changes.
        const auto workOrders = container.read(workOrderRepositoryProvider);
        const auto stock = container.read(stockRepositoryProvider);
        const auto team = container.read(teamRepositoryProvider);

        // The subscription sits in an optional so that the test can end it at a chosen point with
        // reset().
        std::optional<di::Subscription> watching = container.listen(teamMembersProvider, [](auto, auto) {});
        QVERIFY(waitFor([&] { return container.read(teamMembersProvider).value().has_value(); }));
        // Reading the provider over and over inside waitFor must not start further requests while
        // the list is being watched.
        QCOMPARE(server->requestsTo(kMembersRoute).size(), 1);
        const QString firstCookie = str(server->requestsTo(kMembersRoute).last()["headers"]["cookie"]);

        // Another user on the same server: every repository is made anew and the list read again.
        testing::await(container.notifier(sessionProvider)
                           ->signIn(QStringLiteral("tavrin-demo"), server->url(), QStringLiteral("owner@tavrin.kz")));
        QVERIFY(container.read(workOrderRepositoryProvider) != workOrders);
        QVERIFY(container.read(stockRepositoryProvider) != stock);
        QVERIFY(container.read(teamRepositoryProvider) != team);
        // A value alone would prove nothing, since it could be the first user's list. The read
        // must have ended, and the last request must carry a cookie other than the first one.
        QVERIFY(waitFor([&] {
            const auto value = container.read(teamMembersProvider);
            return !value.isLoading() && value.value().has_value()
                   && str(server->requestsTo(kMembersRoute).last()["headers"]["cookie"]) != firstCookie;
        }));

        // Nobody watches: the list is let go, and the next reader asks the server again.
        watching.reset();
        // The provider need not be gone at the moment the subscription ends, so its removal is
        // waited for.
        QVERIFY(waitFor([&] { return !container.exists(teamMembersProvider); }));
        // The log already holds the reads of both sessions, so the new read is measured as a
        // difference of one.
        const qsizetype before = server->requestsTo(kMembersRoute).size();
        const QList<TeamMember> again = testing::await(container.future(teamMembersProvider));
        QVERIFY(!again.isEmpty());
        QCOMPARE(server->requestsTo(kMembersRoute).size(), before + 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(SharedReadsDevServerTest)

}  // namespace shared_reads_devserver_test

#include "shared_reads_devserver_test.moc"
