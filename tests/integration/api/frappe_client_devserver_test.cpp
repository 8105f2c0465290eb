// The server client against the stand-in server: what reaches the server (its request log) and
// what the caller gets back, failures included.

#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QElapsedTimer>
#include <QTest>

namespace frappe_client_devserver_test {

namespace {

const QString owner = QStringLiteral("owner@tavrin.kz");

// Awaits a call that must fail and hands back what its FrappeException carried. Success ends in
// the runtime_error below, so a test cannot pass on a call that went through; exceptions of other
// types travel on to the test.
std::pair<FrappeException::Kind, QString> failureOf(QCoro::Task<Json> task, int timeoutMs = 60000)
{
    try {
        testing::await(std::move(task), timeoutMs);
    } catch (const FrappeException& e) {
        return {e.kind(), e.message()};
    }
    throw std::runtime_error("the call succeeded");
}

// Folds the list into one Json array, so a test can index it, count it and dump it as text. The
// parameters are taken by value because the coroutine frame must own them across the co_await.
QCoro::Task<Json> listAsJson(std::shared_ptr<FrappeClient> client, QString doctype, FrappeQuery query)
{
    const QList<Json> rows = co_await client->getList(doctype, query);
    Json out = Json::array();
    for (const Json& row : rows)
        out.push_back(row);
    co_return out;
}

// The body goes into the rule as the Json it is given: an object for a JSON answer, or a Json
// string when the test needs exact text that may not be valid JSON. The route may carry a method
// in front, as in "POST /api/method/tavrin.save", or be a bare path.
Json scriptRule(const QString& route, int status, const Json& body)
{
    Json rule = Json::object();
    rule["route"] = route.toStdString();
    rule["status"] = status;
    rule["body"] = body;
    return rule;
}

}  // namespace

class FrappeClientDevServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void getListSendsExactlyTheQuery();
    void getListKeepsOnlyObjects();
    void queryValuesReachTheServerUnchanged();
    void readsDocumentsAndMethods();
    void badAnswers_data();
    void badAnswers();
    void serverMessagesBecomeTheText();
    void droppedOrRefusedIsNoConnection();
    void slowAnswerStillSucceeds();
    void hostileAnswers_data();
    void hostileAnswers();
    void redirectIsNotFollowed();
    void silenceAndDribbleEndAsNoConnection_data();
    void silenceAndDribbleEndAsNoConnection();

private:
    // Started in initTestCase and shared by all tests, so what one test scripts is left to the
    // reset in init.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
};

void FrappeClientDevServerTest::initTestCase()
{
    m_server = std::make_unique<testing::DevServer>();
}

void FrappeClientDevServerTest::init()
{
    // The reset comes first and the sign-in then makes a login request of its own, so tests look
    // requests up by path and not by their position.
    m_server->reset();
    m_client = testing::signedInClient(m_server->url(), owner);
}

void FrappeClientDevServerTest::getListSendsExactlyTheQuery()
{
    // No filters here: the comparison below then also shows that an empty filter list adds no
    // parameter to the query.
    const FrappeQuery plain{{"name", "status"}, {}, QStringLiteral("modified desc"), 0, 20};
    const Json rows = testing::await(listAsJson(m_client, QStringLiteral("CRM Lead"), plain));
    QVERIFY(rows.size() > 0);
    QVERIFY(rows[0].contains("status"));
    Json request = m_server->lastRequest(QStringLiteral("/api/resource/"));
    // The log holds the path as sent, so the space in the doctype must show as %20.
    QCOMPARE(QString::fromStdString(request["path"].get<std::string>()), QStringLiteral("/api/resource/CRM%20Lead"));
    const Json expected = Json::object({{"fields", R"(["name","status"])"},
                                        {"order_by", "modified desc"},
                                        {"limit_start", "0"},
                                        {"limit_page_length", "20"}});
    // Compares the whole query, not single keys, so an unexpected extra parameter fails the test
    // too. The numbers are strings because query values are text.
    QCOMPARE(json::dumpText(request["query"]), json::dumpText(expected));

    // With nullopt as its order this query must leave order_by out altogether, which is checked
    // below.
    const FrappeQuery filtered{{"name"}, {FrappeFilter("status", "=", "New")}, std::nullopt, 0, 0};
    const Json news = testing::await(listAsJson(m_client, QStringLiteral("CRM Lead"), filtered));
    request = m_server->lastRequest(QStringLiteral("/api/resource/"));
    // Filters travel as JSON text inside one parameter: a list of [field, operator, value]
    // triples.
    QCOMPARE(QString::fromStdString(request["query"]["filters"].get<std::string>()),
             QStringLiteral(R"([["status","=","New"]])"));
    QVERIFY(!request["query"].contains("order_by"));
    // The first list stops at 20 rows. With 12 leads in all, at most 12 can be new; with a full
    // page of 20 there may be more new leads than rows, so the comparison is waived.
    QVERIFY(news.size() <= rows.size() || rows.size() == 20);
}

void FrappeClientDevServerTest::getListKeepsOnlyObjects()
{
    // The 7 stands between two objects, so the result shows that a stray entry is dropped without
    // failing the call or disturbing the order of the rest.
    m_server->script(scriptRule(QStringLiteral("GET /api/resource/CRM%20Lead"), 200,
                                *json::parse(QByteArray(R"({"data":[{"name":"A"},7,{"name":"B"}]})"))));
    const Json rows = testing::await(listAsJson(m_client, QStringLiteral("CRM Lead"), FrappeQuery{{"name"}}));
    QCOMPARE(json::dump(rows), QByteArray(R"([{"name":"A"},{"name":"B"}])"));
}

void FrappeClientDevServerTest::queryValuesReachTheServerUnchanged()
{
    m_server->script(scriptRule(QStringLiteral("/api/method/tavrin.lookup"), 200, Json::object({{"message", "ok"}})));
    // Each value breaks if it is not escaped: a bare + can be read as a space, & starts a new
    // parameter and % opens an escape. The Cyrillic name covers text outside ASCII.
    const Json params = Json::object({{"phone", "+7 701 a&b=c"}, {"name", "Әлия 100%"}});
    testing::await(m_client->callMethod(QStringLiteral("tavrin.lookup"), params));
    const Json request = m_server->lastRequest(QStringLiteral("/api/method/tavrin.lookup"));
    QCOMPARE(QString::fromStdString(request["query"]["phone"].get<std::string>()), QStringLiteral("+7 701 a&b=c"));
    QCOMPARE(QString::fromStdString(request["query"]["name"].get<std::string>()), QStringLiteral("Әлия 100%"));
    QCOMPARE(QString::fromStdString(request["headers"]["accept"].get<std::string>()), QStringLiteral("application/json"));
    // The session travels in the Cookie header that signedInClient sets, so no Authorization
    // header may appear.
    QVERIFY(!request["headers"].contains("authorization"));
}

void FrappeClientDevServerTest::readsDocumentsAndMethods()
{
    // The answer names the user only if the session cookie reached the server.
    const Json user = testing::await(m_client->callMethod(QStringLiteral("frappe.auth.get_logged_user")));
    QCOMPARE(QString::fromStdString(user["message"].get<std::string>()), owner);

    // Takes a name from the list, so the test depends on no particular demo record.
    const QList<Json> leads = testing::await(m_client->getList(QStringLiteral("CRM Lead"), FrappeQuery{{"name"}}));
    QVERIFY(!leads.isEmpty());
    const QString name = QString::fromStdString(leads[0]["name"].get<std::string>());
    // getDoc returns the document itself, with its fields at the top, while callMethod above
    // leaves the "message" wrapper in place.
    const Json doc = testing::await(m_client->getDoc(QStringLiteral("CRM Lead"), json::fromQString(name)));
    QCOMPARE(QString::fromStdString(doc["name"].get<std::string>()), name);

    const auto [kind, text] = failureOf(m_client->getDoc(QStringLiteral("CRM Lead"), Json("NO-SUCH-LEAD")));
    QCOMPARE(kind, FrappeException::Kind::NotFound);
    // An unknown method is reported as Validation, unlike the missing document above, and the text
    // has to name the method.
    const auto [methodKind, methodText] = failureOf(m_client->callMethod(QStringLiteral("no.such.method")));
    QCOMPARE(methodKind, FrappeException::Kind::Validation);
    QVERIFY2(methodText.contains(QStringLiteral("no.such.method")), qPrintable(methodText));

    // Signed in without CRM access.
    auto worker = testing::signedInClient(m_server->url(), QStringLiteral("worker@tavrin.kz"));
    // This user has a valid session, so the failure must be the permission type and not an expired
    // sign-in.
    QVERIFY_THROWS_EXCEPTION(PermissionFailure,
                             testing::await(worker->getList(QStringLiteral("CRM Lead"), FrappeQuery{{"name"}})));
}

void FrappeClientDevServerTest::badAnswers_data()
{
    // Chooses the call: true reads a list, false calls a method. The two expect different shapes,
    // so each row runs against the call that should reject it.
    QTest::addColumn<bool>("list");
    QTest::addColumn<QByteArray>("body");   // raw text of a 200 answer
    QTest::addColumn<QString>("message");
    QTest::newRow("empty body") << false << QByteArray() << "Empty response from the server.";
    QTest::newRow("a JSON list") << false << QByteArray("[1,2]") << "Something went wrong.";
    QTest::newRow("data not a list") << true << QByteArray(R"({"data":{"name":"A"}})")
                                     << "Unexpected response shape for a list.";
}

void FrappeClientDevServerTest::badAnswers()
{
    QFETCH(bool, list);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const QString route = list ? QStringLiteral("/api/resource/CRM%20Lead") : QStringLiteral("/api/method/tavrin.x");
    m_server->script(scriptRule(route, 200, Json(body.toStdString())));
    // getList yields a QList, so this coroutine wraps it to give both branches the type
    // Task<Json>. The client is a parameter and not a capture: the lambda object is gone after
    // this statement, while the coroutine frame keeps its own copy of the parameter.
    auto task = list ? [](std::shared_ptr<FrappeClient> c) -> QCoro::Task<Json> {
        co_await c->getList(QString("CRM Lead"), FrappeQuery{});
        co_return Json();
    }(m_client)
                     : m_client->callMethod(QStringLiteral("tavrin.x"));
    const auto [kind, text] = failureOf(std::move(task));
    // The status was 200, yet an unusable body counts as the server's failure.
    QCOMPARE(kind, FrappeException::Kind::Server);
    QCOMPARE(text, message);
}

void FrappeClientDevServerTest::serverMessagesBecomeTheText()
{
    const Json first = Json::object({{"message", "<strong>Phone</strong> must be <em>11</em> digits"},
                                     {"title", "Message"}, {"indicator", "red"}, {"raise_exception", 1}});
    // The entries are encoded twice: the list is JSON text, and its first entry is again JSON text
    // holding an object. The second entry is plain text and must come through as it is.
    const Json messages = Json::array({json::dump(first).toStdString(), "Plain text from the server"});
    m_server->script(scriptRule(QStringLiteral("POST /api/method/tavrin.save"), 417,
                                Json::object({{"exc_type", "ValidationError"},
                                              {"_server_messages", json::dump(messages).toStdString()}})));
    // The last argument makes the call a POST, which the scripted route asks for.
    auto [kind, text] = failureOf(m_client->callMethod(QStringLiteral("tavrin.save"), Json::object(), true));
    QCOMPARE(kind, FrappeException::Kind::Validation);
    // Only the message of the first entry is shown, without its tags or title, and the entries are
    // joined by a line break.
    QCOMPARE(text, QStringLiteral("Phone must be 11 digits\nPlain text from the server"));

    const QString exception = QStringLiteral("frappe.exceptions.ValidationError: <b>Stock</b> is short");
    // The same exc_type now comes with status 500 and gives Server instead of Validation. The
    // exception's text is passed on whole, with its class name and tags.
    m_server->script(scriptRule(QStringLiteral("POST /api/method/tavrin.save"), 500,
                                Json::object({{"exc_type", "ValidationError"},
                                              {"_server_messages", ""},
                                              {"exception", exception.toStdString()}})));
    std::tie(kind, text) = failureOf(m_client->callMethod(QStringLiteral("tavrin.save"), Json::object(), true));
    QCOMPARE(kind, FrappeException::Kind::Server);
    QCOMPARE(text, exception);
}

void FrappeClientDevServerTest::droppedOrRefusedIsNoConnection()
{
    Json drop = Json::object({{"route", "/api/resource/CRM%20Lead"}, {"drop", true}});
    m_server->script(drop);
    auto [kind, text] = failureOf([](std::shared_ptr<FrappeClient> c) -> QCoro::Task<Json> {
        co_await c->getList(QString("CRM Lead"), FrappeQuery{});
        co_return Json();
    }(m_client));
    QCOMPARE(kind, FrappeException::Kind::Network);
    QCOMPARE(text, QStringLiteral("No connection to the server."));

    drop["route"] = "POST /api/method/tavrin.save";
    m_server->script(drop);
    std::tie(kind, text) = failureOf(m_client->callMethod(QStringLiteral("tavrin.save"), Json::object(), true));
    QCOMPARE(kind, FrappeException::Kind::Network);
    int saves = 0;
    // Adds 1 for each logged save. Exactly 1 also proves that the write reached the server before
    // the connection was dropped.
    for (const Json& entry : m_server->requests())
        saves += entry["path"] == "/api/method/tavrin.save";
    QCOMPARE(saves, 1);  // a write is never sent twice

    // A second server, started only to obtain an address where nothing listens once it has
    // stopped; the shared one keeps running for the other tests.
    testing::DevServer gone;
    const QString url = gone.url();
    gone.stop();
    const FrappeClient refused(HttpClient::create({url}));
    std::tie(kind, text) = failureOf(refused.callMethod(QStringLiteral("frappe.auth.get_logged_user")));
    QCOMPARE(kind, FrappeException::Kind::Network);
    QCOMPARE(text, QStringLiteral("No connection to the server."));
}

void FrappeClientDevServerTest::slowAnswerStillSucceeds()
{
    // Longer than the connect time-out: there is no read time-out.
    m_server->script(Json::object({{"route", "/api/method/frappe.auth.get_logged_user"}, {"delayMs", 20000}}));
    // The wait allowed here must exceed the scripted delay of 20 seconds, or the test would give
    // up before the client does.
    const Json user =
        testing::await(m_client->callMethod(QStringLiteral("frappe.auth.get_logged_user")), 90000);
    QCOMPARE(QString::fromStdString(user["message"].get<std::string>()), owner);
}

void FrappeClientDevServerTest::hostileAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");   // "{deep}" stands for 100,000 nested lists
    QTest::addColumn<FrappeException::Kind>("kind");
    QTest::addColumn<QString>("message");
    const auto server = FrappeException::Kind::Server;
    QTest::newRow("deep list, 200") << 200 << QString() << server << "Something went wrong.";
    QTest::newRow("deep message, 200") << 200 << QStringLiteral("{'message':{deep}}") << server
                                       << "Something went wrong.";
    // With no usable text in the body, the status alone decides the kind, and the text is a
    // general one for that kind: 417 gives Validation, and the rows below give Auth for 401 and
    // Server for 500.
    QTest::newRow("deep error body, 417") << 417 << QStringLiteral("{'exc_type':'X','x':{deep}}")
                                          << FrappeException::Kind::Validation << "That could not be saved.";
    QTest::newRow("deep, 401") << 401 << QString() << FrappeException::Kind::Auth << "Your session has expired.";
    QTest::newRow("deep, 500") << 500 << QString() << server << "Something went wrong.";
}

void FrappeClientDevServerTest::hostileAnswers()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(FrappeException::Kind, kind);
    QFETCH(QString, message);
    Json rule = Json::object({{"route", "/api/method/tavrin.x"}, {"status", status}, {"deep", 100000}});
    // The rows use single quotes for legibility: {'message':{deep}} becomes {"message":{deep}}. It
    // is sent as a string because the placeholder is not JSON until the server fills it in. Rows
    // without a body leave the key out of the rule.
    if (!body.isEmpty())
        rule["body"] = body.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString();
    m_server->script(rule);
    const auto [gotKind, text] = failureOf(m_client->callMethod(QStringLiteral("tavrin.x")));
    QCOMPARE(gotKind, kind);
    QCOMPARE(text, message);
}

void FrappeClientDevServerTest::redirectIsNotFollowed()
{
    m_server->script(Json::object({{"route", "POST /api/method/tavrin.save"},
                                   {"status", 302},
                                   {"headers", {{"Location", "/api/method/tavrin.elsewhere"}}},
                                   {"body", ""}}));
    const auto [kind, text] = failureOf(m_client->callMethod(QStringLiteral("tavrin.save"), Json::object(), true));
    QCOMPARE(kind, FrappeException::Kind::Server);
    // The error alone would not show whether the target was visited, so the log is searched for
    // it.
    for (const Json& entry : m_server->requests())
        QVERIFY(entry["path"] != "/api/method/tavrin.elsewhere");
}

void FrappeClientDevServerTest::silenceAndDribbleEndAsNoConnection_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("accepts and never answers") << QStringLiteral("stall");
    QTest::newRow("one byte at a time") << QStringLiteral("dribble");
}

void FrappeClientDevServerTest::silenceAndDribbleEndAsNoConnection()
{
    QFETCH(QString, mode);
    Json rule = Json::object({{"route", "/api/method/tavrin.slow"}});
    // Each mode runs into a different limit. A stall sends nothing and meets the 300 ms silence
    // limit. The dribble's 40 ms gaps stay below that, so only the total limit of 1000 ms can end
    // it: its 202 bytes would take about 8 seconds. The leading spaces are valid JSON whitespace,
    // so an answer read to its end would count as a success.
    if (mode == QLatin1String("stall"))
        rule["stall"] = true;
    else
        rule.update(Json::object({{"dribbleMs", 40}, {"body", std::string(200, ' ') + "{}"}}));
    m_server->script(rule);
    HttpClientOptions options;
    options.baseUrl = m_server->url();
    options.silenceTimeout = std::chrono::milliseconds(300);
    options.totalTimeout = std::chrono::milliseconds(1000);
    // A client of its own, because the limits are set when the HttpClient is created.
    const FrappeClient client(HttpClient::create(options));
    QElapsedTimer clock;
    clock.start();
    // The 10 second wait is longer than the whole dribble, so a client without a total limit would
    // succeed and make failureOf throw.
    const auto [kind, text] = failureOf(client.callMethod(QStringLiteral("tavrin.slow")), 10000);
    QCOMPARE(kind, FrappeException::Kind::Network);
    // Leaves room above the 1000 ms limit for a slow machine, yet stays below the 8 seconds of the
    // full dribble.
    QVERIFY2(clock.elapsed() < 5000, "the bound ended the wait");
}

TAVRIN_TEST_GUILESS_MAIN(FrappeClientDevServerTest)

}  // namespace frappe_client_devserver_test

#include "frappe_client_devserver_test.moc"
