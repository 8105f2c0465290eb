// Status catalogues read from the stand-in server through the container, as the screens get them.

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/crm/status_catalog_repository.h"
#include "signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace status_catalog_devserver_test {

namespace {

// Each test builds a container around a signed-in client, lets statusCatalogProvider load through
// it, and checks both the settled value and the number of requests the server logged. The
// container gets the retryPolicy, so repeated attempts are part of what is measured. The server is
// shared by the class and reset before each test, which keeps the counts separate.
std::unique_ptr<di::Container> containerFor(std::shared_ptr<FrappeClient> client)
{
    auto container = std::make_unique<di::Container>(retryPolicy);
    container->overrideWithValue(frappeClientProvider, std::move(client));
    return container;
}

// The first read starts the load, and each value is a snapshot, so the provider is read again
// after every 20 ms spin. After 30 seconds the value is returned even if it is still loading,
// leaving the caller's checks to fail.
di::AsyncValue<StatusCatalog> settled(di::Container& container, const QString& doctype)
{
    auto value = container.read(statusCatalogProvider(doctype));
    QElapsedTimer timer;
    timer.start();
    while (value.isLoading() && timer.elapsed() < 30000) {
        testing::spin(20);
        value = container.read(statusCatalogProvider(doctype));
    }
    return value;
}

}  // namespace

class StatusCatalogDevServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init() { m_server->reset(); }
    void readsTheServersStatuses();
    void withoutAccessTheCatalogIsEmptyAfterOneRequest();
    void serverFailureIsRetriedThenAnError();

private:
    std::unique_ptr<testing::DevServer> m_server;
};

void StatusCatalogDevServerTest::readsTheServersStatuses()
{
    auto container = containerFor(testing::signedInClient(m_server->url(), QStringLiteral("manager@tavrin.kz")));
    const auto value = settled(*container, QStringLiteral("CRM Lead Status"));
    QVERIFY(value.value());
    const StatusCatalog& catalog = *value.value();
    QVERIFY(catalog.statuses.size() >= 2);
    // Equal positions are allowed; only a step backwards fails.
    for (int i = 1; i < catalog.statuses.size(); ++i)
        QVERIFY(catalog.statuses[i - 1].position <= catalog.statuses[i].position);
    const CrmStatus first = catalog.statuses.first();
    QCOMPARE(catalog.resolve(first.name), first);
    // An unknown name resolves to a neutral status instead of failing.
    QCOMPARE(catalog.resolve(QStringLiteral("No such status")).type.tone(), StatusIntent::neutral);
    const Json request = m_server->lastRequest(QStringLiteral("/api/resource/"));
    QCOMPARE(QString::fromStdString(request["path"].get<std::string>()), QStringLiteral("/api/resource/CRM%20Lead%20Status"));
    // A limit of 0 asks Frappe for all rows, so no status is cut off by paging.
    QCOMPARE(QString::fromStdString(request["query"]["limit_page_length"].get<std::string>()), QStringLiteral("0"));

    // Every type the server uses reads as one of the five.
    bool sawWon = false;
    // One won status is enough to show that the server's type text is really read and not replaced
    // by a fallback throughout.
    for (const CrmStatus& s : catalog.statuses)
        sawWon |= s.type == CrmStatusType::won;
    QVERIFY(sawWon);
}

void StatusCatalogDevServerTest::withoutAccessTheCatalogIsEmptyAfterOneRequest()
{
    auto container = containerFor(testing::signedInClient(m_server->url(), QStringLiteral("worker@tavrin.kz")));
    const auto value = settled(*container, QStringLiteral("CRM Deal Status"));
    // The refusal is turned into an empty catalogue, so a user without CRM access gets a value and
    // not an error.
    QVERIFY(!value.hasError());
    QVERIFY(value.value() && value.value()->isEmpty());
    // Waits on after the value has settled, so that a late retry would still be counted; a refusal
    // must not be repeated.
    testing::spin(800);
    QCOMPARE(int(m_server->requestsTo(QStringLiteral("/api/resource/CRM%20Deal%20Status")).size()), 1);
}

void StatusCatalogDevServerTest::serverFailureIsRetriedThenAnError()
{
    auto container = containerFor(testing::signedInClient(m_server->url(), QStringLiteral("manager@tavrin.kz")));
    m_server->script(Json::object({{"route", "/api/resource/CRM%20Deal%20Status"},
                                   {"status", 500},
                                   {"body", Json::object({{"exc_type", "Exception"}})},
                                   {"times", 0}}));
    const auto value = settled(*container, QStringLiteral("CRM Deal Status"));
    QVERIFY(value.hasError());
    QCOMPARE(frappeKindOf(value.error()), std::optional(FrappeException::Kind::Server));
    testing::spin(800);
    // The first request and two retries. The extra wait above shows that no fourth follows.
    QCOMPARE(int(m_server->requestsTo(QStringLiteral("/api/resource/CRM%20Deal%20Status")).size()), 3);
}

TAVRIN_TEST_GUILESS_MAIN(StatusCatalogDevServerTest)

}  // namespace status_catalog_devserver_test

#include "status_catalog_devserver_test.moc"
