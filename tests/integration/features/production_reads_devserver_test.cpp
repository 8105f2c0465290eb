// The operations of a work order, the lookup of one work order and the workstation reads against
// the stand-in server: what each read sends, what it makes of the seeded workshop, and how long
// the providers keep what they read.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/json/type_failure.h"
#include "features/production/application/production_providers.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrl>

namespace production_reads_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

// The server files its request log and its scripted answers under these paths, so a constant that
// drifts from the path a repository asks would leave the log lookups without the expected entry.
const QString kWorkOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders");
const QString kOperationsRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.operations");
const QString kWorkstationsRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.workstations");
const QString kQueueRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.station_queue");

// Rows of the seeded workshop. The expected counts, statuses and quantities below belong to these
// two orders and this station; the Cyrillic station name also makes the queue query go through
// percent-encoding.
const QString kInProcess = QStringLiteral("MFG-WO-2026-00012");
const QString kStopped = QStringLiteral("MFG-WO-2026-00010");
const QString kAssembly = QStringLiteral("Сборочный участок");

// QUrl encodes the UTF-8 bytes and leaves letters, digits and "-._~" alone, so MFG-WO-2026-00012
// stays as it is while "WO 7/A" becomes WO%207%2FA. The result is plain ASCII, which fromLatin1
// takes without loss.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

using testing::j;

// Works for any row type with a name that fits a QStringList. The order of the rows is kept, so a
// comparison with the result checks the server's order too.
template <class Row>
QStringList namesOf(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& row : rows)
        out << row.name;
    return out;
}

}  // namespace

class ProductionReadsDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Shared by the repositories built in the tests and by the containers from signedIn(). It is
    // tied to a sign-in on the server, so a test that resets the server has to replace it for the
    // tests that follow.
    std::shared_ptr<FrappeClient> manager;

    // The work-order searches for one text, oldest first.
    QStringList searchesFor(const QString& search)
    {
        // Matches on the end of the raw query, so search has to stay the last parameter. Because
        // "&search=" is part of the match and nothing may follow the text, a search for
        // MFG-WO-2026-0001 does not count one for MFG-WO-2026-00012.
        QStringList out;
        for (const Json& r : server->requestsTo(kWorkOrdersRoute)) {
            const QString query = str(r["rawQuery"]);
            if (query.endsWith(QStringLiteral("&search=") + encoded(search)))
                out << query;
        }
        return out;
    }

    // A container whose client is the manager's, with the system's retry rule.
    std::unique_ptr<di::Container> signedIn()
    {
        // The override puts the signed-in client in place of the one the container would build, so
        // these tests need no session of their own. It is set before the container is handed out,
        // ahead of any provider that reads the client.
        auto container = std::make_unique<di::Container>(retryPolicy);
        container->overrideWithValue(frappeClientProvider, manager);
        return container;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server comes first: the sign-in needs its address.
        server = std::make_unique<testing::DevServer>();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    // Runs before each test, so an answer scripted by one test cannot stand in for the seeded data
    // in the next. Rows added through control() are not scripts and are dealt with by reset().
    void init() { server->clearScripts(); }

    // --- what the reads send and read ----------------------------------------------------------

    void theOperationsOfAWorkOrder()
    {
        // Built on the client without a container, so no provider keeps an answer: the reads below
        // go to the server one by one.
        const WorkOrderRepository repository(manager);
        const QList<WorkOrderOperation> stopped = testing::await(repository.fetchOperations(kStopped));
        // The log may hold several reads of this route, and the newest is the one just awaited.
        const Json sent = server->requestsTo(kOperationsRoute).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("GET"));
        QCOMPARE(str(sent["rawQuery"]), QStringLiteral("work_order=MFG-WO-2026-00010&limit=50&offset=0"));

        // Stopped after one desk: a completed step with scrap, a closed one, the rest pending.
        QCOMPARE(stopped.size(), 5);
        QCOMPARE(stopped[0].name, QStringLiteral("MFG-WO-2026-00010-OP-1"));
        QCOMPARE(stopped[0].operation, QStringLiteral("Раскрой"));
        QCOMPARE(stopped[0].workstation, QStringLiteral("Раскроечный центр"));
        // Both sides become int so that QCOMPARE gets one type; statusEnum() passes through its
        // Value enum on the way.
        QCOMPARE(int(WorkOrderOperationStatus::Value(stopped[0].statusEnum())), int(WorkOrderOperationStatus::completed));
        QCOMPARE(stopped[0].completedQty, 2.0);
        QCOMPARE(stopped[0].scrapQty, 1.0);
        QCOMPARE(stopped[0].plannedMinutes, 36.0);
        QCOMPARE(stopped[0].sequence, std::optional<int>(1));
        // The status decides here: the completed first step and the closed third one cannot be
        // completed, while the pending fourth one can.
        QVERIFY(!stopped[0].canComplete());
        QCOMPARE(int(WorkOrderOperationStatus::Value(stopped[2].statusEnum())), int(WorkOrderOperationStatus::closed));
        QVERIFY(!stopped[2].canComplete());
        QCOMPARE(int(WorkOrderOperationStatus::Value(stopped[3].statusEnum())), int(WorkOrderOperationStatus::pending));
        QVERIFY(stopped[3].canComplete());

        const QList<WorkOrderOperation> running = testing::await(repository.fetchOperations(kInProcess));
        // A step can be part done: the third one stands at 3 while still in progress, and the
        // order is for 6, as the queue test reads it.
        QCOMPARE(int(WorkOrderOperationStatus::Value(running[2].statusEnum())), int(WorkOrderOperationStatus::inProgress));
        QCOMPARE(running[2].completedQty, 3.0);

        const QList<WorkOrderOperation> cancelled = testing::await(repository.fetchOperations(QStringLiteral("MFG-WO-2026-00009")));
        // The size is checked first, since the loop below would pass without a single comparison
        // on an empty list.
        QCOMPARE(cancelled.size(), 5);
        for (const WorkOrderOperation& op : cancelled)
            QCOMPARE(int(WorkOrderOperationStatus::Value(op.statusEnum())), int(WorkOrderOperationStatus::cancelled));

        // A routing without times: no sequence, no minutes.
        const QList<WorkOrderOperation> untimed = testing::await(repository.fetchOperations(QStringLiteral("MFG-WO-2026-00014")));
        QCOMPARE(untimed.size(), 5);
        // The two gaps read differently: a missing sequence stays an empty optional, distinct from
        // step 0, while missing minutes become 0.0.
        QCOMPARE(untimed[0].sequence, std::optional<int>());
        QCOMPARE(untimed[0].plannedMinutes, 0.0);

        // A name with a blank and a slash travels as it is; an unknown work order has no operations.
        QVERIFY(testing::await(repository.fetchOperations(QStringLiteral("WO 7/A"))).isEmpty());
        // The blank goes out as %20 and the slash as %2F, so both reach the server inside the one
        // parameter.
        QCOMPARE(str(server->requestsTo(kOperationsRoute).last()["rawQuery"]), QStringLiteral("work_order=WO%207%2FA&limit=50&offset=0"));
    }

    void theWorkstationsAndAQueue()
    {
        const WorkstationRepository repository(manager);
        const QList<WorkstationItem> stations = testing::await(repository.fetchWorkstations());
        QCOMPARE(str(server->requestsTo(kWorkstationsRoute).last()["method"]), QStringLiteral("GET"));
        QCOMPARE(str(server->requestsTo(kWorkstationsRoute).last()["rawQuery"]), QStringLiteral("limit=50&offset=0"));
        // The list is compared in order because the checks below pick stations by position: 0 is
        // the cutting centre, 3 the assembly station and 5 the milling machine.
        QCOMPARE(namesOf(stations), (QStringList{"Раскроечный центр", "Кромочный станок", "Присадочный станок",
                                                  "Сборочный участок", "Упаковка", "Фрезерный ЧПУ", "Покрасочная камера"}));
        // These counts agree with the queues read further down: the assembly station shows 3
        // waiting and its queue has 3 rows, and the milling machine shows 0 and its queue is
        // empty.
        QCOMPARE(stations[0].waiting, 2);
        QCOMPARE(stations[3].waiting, 3);
        QCOMPARE(stations[5].waiting, 0);  // idle

        const QList<StationOperation> queue = testing::await(repository.fetchStationQueue(kAssembly));
        QCOMPARE(str(server->requestsTo(kQueueRoute).last()["rawQuery"]),
                 QStringLiteral("workstation=") + encoded(kAssembly) + QStringLiteral("&limit=50&offset=0"));
        QCOMPARE(queue.size(), 3);
        const StationOperation first = queue.first();
        QCOMPARE(first.name, QStringLiteral("MFG-WO-2026-00012-OP-4"));
        QCOMPARE(first.workOrder, kInProcess);
        QCOMPARE(first.operation, QStringLiteral("Сборка"));
        QCOMPARE(first.item, QStringLiteral("DESK-OFFICE"));
        QVERIFY(first.itemName.has_value());
        QCOMPARE(first.orderQty, 6.0);
        QCOMPARE(first.plannedMinutes, 210.0);
        QCOMPARE(first.sequence, std::optional<int>(4));
        QVERIFY(first.dueOn.has_value());
        // The seeded due date moves with the calendar, so it is expected seven days from today and
        // not on a fixed day. Text that is not an ISO date parses to an invalid QDate and fails
        // the comparison.
        QCOMPARE(QDate::fromString(*first.dueOn, Qt::ISODate), QDate::currentDate().addDays(7));
        // The kitchen set's routing has no times.
        QCOMPARE(queue.last().workOrder, QStringLiteral("MFG-WO-2026-00014"));
        // No times in the routing means no sequence here either, the same empty optional the
        // operations of this order give.
        QCOMPARE(queue.last().sequence, std::optional<int>());

        QVERIFY(testing::await(repository.fetchStationQueue(QStringLiteral("Фрезерный ЧПУ"))).isEmpty());
    }

    void answersTheClientCannotRead()
    {
        const WorkOrderRepository orders(manager);
        const WorkstationRepository stations(manager);
        // A field of the wrong type fails the whole read; the row is not skipped. In the
        // workstation answer the first row, 'A', is sound, yet the list in the second row's name
        // still ends in TypeFailure.
        server->script(kOperationsRoute, j("{'body':{'message':{'operations':[{'name':7}]}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(orders.fetchOperations(kInProcess)));
        server->script(kWorkstationsRoute, j("{'body':{'message':{'workstations':[{'name':'A'},{'name':['B']}]}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(stations.fetchWorkstations()));
        server->script(kQueueRoute, j("{'body':{'message':{'operations':[{'name':'OP','work_order':12}]}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(stations.fetchStationQueue(kAssembly)));

        // The container is read more leniently than its rows: text where the list belongs gives an
        // empty list and no failure.
        server->script(kWorkstationsRoute, j("{'body':{'message':{'workstations':'none'}}}"));
        QVERIFY(testing::await(stations.fetchWorkstations()).isEmpty());
        // The rows are also found without the "message" wrapper, and a row with nothing but its
        // name and work order is enough to be read.
        server->script(kQueueRoute, j("{'body':{'operations':[{'name':'OP-1','work_order':'WO-1'}]}}"));
        QCOMPARE(namesOf(testing::await(stations.fetchStationQueue(kAssembly))), QStringList{"OP-1"});

        // HTTP refusals keep their own kinds, apart from TypeFailure: 404 becomes NotFoundFailure,
        // 500 ServerFailure and 403 PermissionFailure, so a caller can tell a missing order from a
        // server in trouble.
        server->script(kOperationsRoute, j("{'status':404,'body':{'exc_type':'DoesNotExistError'}}"));
        QVERIFY_THROWS_EXCEPTION(NotFoundFailure, testing::await(orders.fetchOperations(kInProcess)));
        server->script(kWorkstationsRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(stations.fetchWorkstations()));
        server->script(kQueueRoute, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(stations.fetchStationQueue(kAssembly)));
    }

    // --- the lookup of one work order ----------------------------------------------------------

    // Names that only begin with the one asked for, on a short page: not found after one request,
    // and not asked again by the container's retry rule.
    void anUnknownNameCostsOneRequest()
    {
        auto container = signedIn();
        const QString prefix = QStringLiteral("MFG-WO-2026-0001");
        // More than one hit proves that the server does match this text, so the failure below
        // comes from comparing whole names and not from an empty page. This is itself a search for
        // the prefix, which is why the count is taken after it.
        QVERIFY(testing::await(WorkOrderRepository(manager).fetchPage(20, prefix)).size() > 1);
        const qsizetype before = searchesFor(prefix).size();
        try {
            testing::await(container->future(workOrderDetailProvider(prefix)));
            QFAIL("a name that only begins others' must not be found");
        } catch (const NotFoundFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Work Order MFG-WO-2026-0001 not found"));
        }
        testing::spin(800);  // longer than both of the retry rule's delays
        // Counted after the wait, because a retry would only show up once its delay had passed.
        // Exactly one more search means neither a second page nor a second attempt.
        QCOMPARE(searchesFor(prefix).size(), before + 1);
        // The failure remains as the provider's state, where a page can show it.
        QVERIFY(container->read(workOrderDetailProvider(prefix)).hasError());
    }

    void lookupReadsOnWhileFullPagesLackTheName()
    {
        // 25 lookalikes overfill a page of 20, so the first page is full and lacks the exact name.
        // The lookup may not give up there: it goes on at offset 20 and finds the order on the
        // second page.
        server->control("POST", QStringLiteral("/__test/production/lookalikes"),
                        {{"name", kInProcess.toStdString()}, {"lookalikes", 25}});
        auto container = signedIn();
        const WorkOrder order = testing::await(container->future(workOrderDetailProvider(kInProcess)));
        QCOMPARE(order.name, kInProcess);
        QCOMPARE(order.salesOrder, QStringLiteral("SO-2026-00033"));
        // The whole list is compared, so this relies on no earlier test having searched for this
        // name since the server started.
        QCOMPARE(searchesFor(kInProcess), (QStringList{"limit=20&offset=0&search=MFG-WO-2026-00012",
                                                       "limit=20&offset=20&search=MFG-WO-2026-00012"}));

        // A name with a blank and a slash is searched as it is.
        const QString odd = QStringLiteral("WO 7/A");
        // With only two lookalikes the exact name is on the first page, and the lookup stops there
        // although it had to pass over similar names.
        server->control("POST", QStringLiteral("/__test/production/lookalikes"), {{"name", odd.toStdString()}, {"lookalikes", 2}});
        QCOMPARE(testing::await(container->future(workOrderDetailProvider(odd))).name, odd);
        QCOMPARE(searchesFor(odd), QStringList{"limit=20&offset=0&search=WO%207%2FA"});
    }

    // --- how long the providers keep what they read --------------------------------------------

    void aWorkOrderIsKeptUntilInvalidatedOrANewSession()
    {
        // Clears the earlier searches and the added lookalikes: the counts below start from zero,
        // and the order must be found on the first page. The client is renewed for the next test,
        // which gets it through signedIn().
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
        auto secrets = std::make_shared<MemorySecretStore>();
        // This container keeps its own session and no client override, since the last part of the
        // test changes the user and needs the client to follow the session.
        di::Container container(retryPolicy);
        testing::sessionAt(container, server->url(), secrets);
        testing::signInAs(container, server->url(), QStringLiteral("manager@tavrin.kz"));

        // Searches for this order first, then operation reads of any order; nothing but this
        // order's operations is read after the reset.
        const auto count = [&] {
            return std::pair(searchesFor(kInProcess).size(), server->requestsTo(kOperationsRoute).size());
        };
        {
            // The page watches both while it is open.
            const auto page = container.listen(workOrderDetailProvider(kInProcess), [](auto, auto) {});
            const auto steps = container.listen(workOrderOperationsProvider(kInProcess), [](auto, auto) {});
            QCOMPARE(testing::await(container.future(workOrderDetailProvider(kInProcess))).name, kInProcess);
            QCOMPARE(testing::await(container.future(workOrderOperationsProvider(kInProcess))).size(), 5);
        }
        QCOMPARE(count(), std::pair(qsizetype(1), qsizetype(1)));

        // Closed and reopened: both are still there, and nothing is asked.
        testing::spin(50);
        // exists() is asked before read(), so that read() cannot be what brought the provider
        // back. The short wait before it gives the event loop time to let go of anything no longer
        // watched.
        QVERIFY(container.exists(workOrderDetailProvider(kInProcess)));
        QVERIFY(container.read(workOrderDetailProvider(kInProcess)).hasValue());
        QCOMPARE(testing::await(container.future(workOrderOperationsProvider(kInProcess))).size(), 5);
        QCOMPARE(count(), std::pair(qsizetype(1), qsizetype(1)));

        // The page's retry or pull to refresh reads both again.
        container.invalidate(workOrderDetailProvider(kInProcess));
        // Each provider holds its own reading, so both have to be invalidated for both counts to
        // go from 1 to 2.
        container.invalidate(workOrderOperationsProvider(kInProcess));
        testing::await(container.future(workOrderDetailProvider(kInProcess)));
        testing::await(container.future(workOrderOperationsProvider(kInProcess)));
        QCOMPARE(count(), std::pair(qsizetype(2), qsizetype(2)));

        // Another user: the repository is made anew, and the next reading asks with the new session.
        const QString firstCookie = str(server->requestsTo(kOperationsRoute).last()["headers"]["cookie"]);
        // Signs in over the running session without invalidating anything: the change of session
        // alone has to make both providers read again, taking the counts from 2 to 3.
        testing::await(container.notifier(sessionProvider)
                           ->signIn(QStringLiteral("tavrin-demo"), server->url(), QStringLiteral("owner@tavrin.kz")));
        testing::await(container.future(workOrderDetailProvider(kInProcess)));
        testing::await(container.future(workOrderOperationsProvider(kInProcess)));
        QCOMPARE(count(), std::pair(qsizetype(3), qsizetype(3)));
        // The counts show that a request was made, and the cookie shows whose it was: a client
        // left over from the first user would send the old one.
        QVERIFY(str(server->requestsTo(kOperationsRoute).last()["headers"]["cookie"]) != firstCookie);
    }

    void workstationsAreReadAfreshWhenOpenedAgain()
    {
        auto container = signedIn();
        // Held in optionals so that the test can end the watching halfway while the container
        // lives on. They are declared after the container and so are destroyed before it.
        std::optional<di::Subscription> screen = container->listen(workstationsProvider, [](auto, auto) {});
        std::optional<di::Subscription> queue = container->listen(stationQueueProvider(kAssembly), [](auto, auto) {});
        QCOMPARE(testing::await(container->future(workstationsProvider)).size(), 7);
        QCOMPARE(testing::await(container->future(stationQueueProvider(kAssembly))).size(), 3);
        // Earlier tests may have read these routes as well, so only the difference from here on is
        // compared.
        const qsizetype stations = server->requestsTo(kWorkstationsRoute).size();
        const qsizetype queues = server->requestsTo(kQueueRoute).size();

        // While watched, reading again asks nothing.
        QCOMPARE(testing::await(container->future(workstationsProvider)).size(), 7);
        QCOMPARE(server->requestsTo(kWorkstationsRoute).size(), stations);

        // The screen closes: both are let go, and opening it again reads them again.
        screen.reset();
        queue.reset();
        // Letting go may take a turn of the event loop, so the test waits until both are gone.
        // Reading sooner could return the kept value, and the counts below would not rise.
        QVERIFY(waitFor([&] {
            return !container->exists(workstationsProvider) && !container->exists(stationQueueProvider(kAssembly));
        }));
        QCOMPARE(testing::await(container->future(workstationsProvider)).size(), 7);
        QCOMPARE(testing::await(container->future(stationQueueProvider(kAssembly))).size(), 3);
        QCOMPARE(server->requestsTo(kWorkstationsRoute).size(), stations + 1);
        QCOMPARE(server->requestsTo(kQueueRoute).size(), queues + 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ProductionReadsDevServerTest)

}  // namespace production_reads_devserver_test

#include "production_reads_devserver_test.moc"
