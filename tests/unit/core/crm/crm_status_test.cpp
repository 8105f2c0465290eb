/*
 * Checks how CRM statuses are read from server rows, looked up by name and loaded through
 * statusCatalogProvider. The parsing tests work on plain values, while the fetch and provider
 * tests run a real FrappeClient against a local RawHttpServer that hands out queued answers and
 * records requests. For the provider tests, containerFor swaps in that client and settled polls
 * until the load ends, after which the number of requests shows whether a retry took place.
 */
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/crm/crm_status.h"
#include "core/crm/status_catalog_repository.h"
#include "../api/raw_http_server.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

// Lets the enum be a test data column and be fetched with QFETCH. The macro specialises a Qt
// template, so it stands at global scope, before the namespace opens.
Q_DECLARE_METATYPE(CrmStatusType::Value)

namespace crm_status_test {

using testing::RawAnswer;
using testing::RawHttpServer;

namespace {

const QString leadStatus = QStringLiteral("CRM Lead Status");

// A container whose FrappeClient talks to the given server, with the system's retry rule.
std::unique_ptr<di::Container> containerFor(const RawHttpServer& server)
{
    // The retry rule has to be passed in here: the request counts expected in catalogProvider
    // depend on it.
    auto container = std::make_unique<di::Container>(retryPolicy);
    // The provider under test gets its client from frappeClientProvider, so this override is what
    // sends its requests to the local server.
    container->overrideWithValue(frappeClientProvider,
                                 std::make_shared<FrappeClient>(HttpClient::create({server.url()})));
    return container;
}

// Waits until the provider has settled (data or error).
di::AsyncValue<StatusCatalog> settled(di::Container& container, const di::FutureProvider<StatusCatalog>& provider)
{
    // The first read starts the load; later reads in the loop pick up its current state.
    auto value = container.read(provider);
    QElapsedTimer timer;
    timer.start();
    // Gives up after 20 seconds and returns the value still loading, so a hang ends in the
    // caller's checks and not in an endless loop.
    while (value.isLoading() && timer.elapsed() < 20000) {
        testing::spin(20);
        value = container.read(provider);
    }
    return value;
}

}  // namespace

class CrmStatusTest : public QObject {
    Q_OBJECT

private slots:
    void typesFromWire_data();
    void typesFromWire();
    void readsRows_data();
    void readsRows();
    void typeThatIsNoTextFailsTheRow();
    void resolvesNames();
    void fetchAsksForEveryRowByPosition();
    void catalogProvider_data();
    void catalogProvider();
};

void CrmStatusTest::typesFromWire_data()
{
    QTest::addColumn<QString>("wire");   // "<none>": absent
    QTest::addColumn<CrmStatusType::Value>("type");
    QTest::addColumn<StatusIntent>("tone");
    QTest::newRow("Open") << "Open" << CrmStatusType::open << StatusIntent::neutral;
    QTest::newRow("Ongoing") << "Ongoing" << CrmStatusType::ongoing << StatusIntent::info;
    QTest::newRow("On Hold") << "On Hold" << CrmStatusType::onHold << StatusIntent::warning;
    QTest::newRow("Won") << "Won" << CrmStatusType::won << StatusIntent::success;
    QTest::newRow("Lost") << "Lost" << CrmStatusType::lost << StatusIntent::danger;
    // Matching is case-sensitive: "won" is not "Won" and falls back to open with a neutral tone.
    QTest::newRow("case differs") << "won" << CrmStatusType::open << StatusIntent::neutral;
    QTest::newRow("unknown") << "Paused" << CrmStatusType::open << StatusIntent::neutral;
    QTest::newRow("absent") << "<none>" << CrmStatusType::open << StatusIntent::neutral;
}

void CrmStatusTest::typesFromWire()
{
    QFETCH(QString, wire);
    QFETCH(CrmStatusType::Value, type);
    QFETCH(StatusIntent, tone);
    const CrmStatusType read =
        CrmStatusType::fromWire(wire == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(wire));
    QCOMPARE(CrmStatusType::Value(read), type);
    QCOMPARE(read.tone(), tone);
    // The wire text is compared only where the type was recognised. "won", "Paused" and the absent
    // value all become open, whose wire text is "Open" and so differs from what came in.
    if (type != CrmStatusType::open || wire == QLatin1String("Open"))
        QCOMPARE(read.wireText(), wire);
}

void CrmStatusTest::readsRows_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<CrmStatusType::Value>("type");
    QTest::addColumn<int>("position");
    QTest::newRow("complete") << QByteArray(R"({"name":"Won","type":"Won","position":5})") << "Won"
                              << CrmStatusType::won << 5;
    // A number sent as text is accepted: "12" becomes 12.
    QTest::newRow("position as digits") << QByteArray(R"({"name":"New","type":"Open","position":"12"})") << "New"
                                        << CrmStatusType::open << 12;
    QTest::newRow("position missing") << QByteArray(R"({"name":"New","type":"Open"})") << "New"
                                      << CrmStatusType::open << 0;
    // An unreadable position becomes 0 and the row is still kept. The type is left out here as
    // well and reads as open.
    QTest::newRow("position not a number") << QByteArray(R"({"name":"New","position":"first"})") << "New"
                                           << CrmStatusType::open << 0;
    // A fraction is not cut down to a whole number: 2.5 gives 0, not 2.
    QTest::newRow("position a real") << QByteArray(R"({"name":"New","position":2.5})") << "New"
                                     << CrmStatusType::open << 0;
    QTest::newRow("unknown type") << QByteArray(R"({"name":"Paused","type":"Frozen","position":3})") << "Paused"
                                  << CrmStatusType::open << 3;
    // Surrounding spaces are part of the name, because resolve() later looks it up by its exact
    // text.
    QTest::newRow("name kept as spelled") << QByteArray(R"({"name":" On Hold ","type":"On Hold"})") << " On Hold "
                                          << CrmStatusType::onHold << 0;
    // A numeric name is turned into text, 7 into "7", and a null type counts as absent.
    QTest::newRow("numeric name") << QByteArray(R"({"name":7,"type":null})") << "7" << CrmStatusType::open << 0;
}

void CrmStatusTest::readsRows()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, name);
    QFETCH(CrmStatusType::Value, type);
    QFETCH(int, position);
    // The parse result is dereferenced without a check, so each row in the table has to be valid
    // JSON.
    const CrmStatus status = CrmStatus::fromRow(*json::parse(row));
    QCOMPARE(status.name, name);
    QCOMPARE(CrmStatusType::Value(status.type), type);
    QCOMPARE(status.position, position);
}

// Unknown text such as "Frozen" falls back to open, but a type that is not text at all means a
// malformed answer and throws. The provider's "unreadable row" case builds on this.
void CrmStatusTest::typeThatIsNoTextFailsTheRow()
{
    QVERIFY_THROWS_EXCEPTION(ServerFailure, CrmStatus::fromRow(*json::parse(QByteArray(R"({"name":"X","type":3})"))));
}

void CrmStatusTest::resolvesNames()
{
    const StatusCatalog catalog{{{"New", CrmStatusType::open, 1}, {"Won", CrmStatusType::won, 5}}};
    QCOMPARE(catalog.resolve(QStringLiteral("Won")), (CrmStatus{"Won", CrmStatusType::won, 5}));
    // The lookup is exact, so "won" misses the "Won" entry. A miss still yields a usable status
    // that carries the asked name, the open type and position 0.
    QCOMPARE(catalog.resolve(QStringLiteral("won")), (CrmStatus{"won", CrmStatusType::open, 0}));
    QCOMPARE(catalog.resolve(QString()), CrmStatus{});
    // An empty name never matches, even a (malformed) catalog entry with an empty name.
    const StatusCatalog odd{{{"", CrmStatusType::lost, 9}}};
    QCOMPARE(odd.resolve(QString()), (CrmStatus{"", CrmStatusType::open, 0}));
    QVERIFY(StatusCatalog::empty.isEmpty());
    // An empty catalog resolves names the same way as a miss, so callers need no separate path
    // while the user may not read the statuses.
    QCOMPARE(StatusCatalog::empty.resolve(QStringLiteral("Qualified")),
             (CrmStatus{"Qualified", CrmStatusType::open, 0}));
}

void CrmStatusTest::fetchAsksForEveryRowByPosition()
{
    RawHttpServer server;
    // One position is a number and the other is text, as in the row tests; both must end up as
    // integers in the catalog.
    server.enqueue(RawAnswer::json(
        200, R"({"data":[{"name":"New","type":"Open","position":1},{"name":"Won","type":"Won","position":"5"}]})"));
    StatusCatalogRepository repository(std::make_shared<FrappeClient>(HttpClient::create({server.url()})));
    const StatusCatalog catalog = testing::await(repository.fetch(leadStatus));
    const StatusCatalog expected{{{"New", CrmStatusType::open, 1}, {"Won", CrmStatusType::won, 5}}};
    QCOMPARE(catalog, expected);
    // The whole target is compared, encoding included. Decoded, fields is
    // ["name","type","position"], and limit_page_length=0 asks for all rows without paging.
    QCOMPARE(server.last().target,
             QByteArray("/api/resource/CRM%20Lead%20Status?fields=%5B%22name%22%2C%22type%22%2C%22position%22%5D"
                        "&order_by=position%20asc&limit_start=0&limit_page_length=0"));
}

void CrmStatusTest::catalogProvider_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Counts the first try as well, so 3 means one request and two retries.
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("statuses");
    QTest::newRow("read") << 200 << QByteArray(R"({"data":[{"name":"New","type":"Open","position":1}]})") << 1
                          << false << 1;
    // A refusal is turned into an empty catalog, which is a value and not an error, so the retry
    // rule never comes into play.
    QTest::newRow("no permission: empty, no retry") << 403 << QByteArray(R"({"exc_type":"PermissionError"})") << 1
                                                    << false << 0;
    QTest::newRow("server failure: retried twice") << 500 << QByteArray(R"({"exc_type":"Exception"})") << 3 << true
                                                   << 0;
    // The HTTP answer is fine but the numeric type throws while the row is read, and that failure
    // is retried just like a 500.
    QTest::newRow("unreadable row: retried twice") << 200 << QByteArray(R"({"data":[{"name":"X","type":1}]})") << 3
                                                   << true << 0;
    // Unlike the 403, this stays an error, yet it settles after a single request.
    QTest::newRow("not found: no retry") << 404 << QByteArray(R"({"exc_type":"DoesNotExistError"})") << 1 << true << 0;
}

void CrmStatusTest::catalogProvider()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(bool, fails);
    QFETCH(int, statuses);
    RawHttpServer server;
    // Three answers cover the longest case, one try and two retries; the cases without a retry
    // leave two of them unused.
    for (int i = 0; i < 3; ++i)
        server.enqueue(RawAnswer::json(status, body));
    auto container = containerFor(server);
    const auto value = settled(*container, statusCatalogProvider(leadStatus));
    QCOMPARE(value.hasError(), fails);
    // A failed load has no catalog to count, so the statuses column is ignored in those rows.
    if (!fails)
        QCOMPARE(value.value()->statuses.size(), statuses);
    testing::spin(700);  // a retry that should not come would have come by now
    QCOMPARE(server.requests().size(), requests);
}

TAVRIN_TEST_GUILESS_MAIN(CrmStatusTest)

}  // namespace crm_status_test

#include "crm_status_test.moc"
