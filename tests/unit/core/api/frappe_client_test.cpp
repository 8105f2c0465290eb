/*
 * Runs the client against a local raw HTTP server and checks both directions: the method, target
 * and body that arrive, and the value or error that comes back. A test queues answers first where
 * the reply matters, then makes the call, waits for its task and reads the recorded requests.
 * Failing calls pass through a helper that turns the thrown exception into a kind and a text, so
 * one table of bad answers can serve three different calls.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "raw_http_server.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

namespace frappe_client_test {

using testing::RawAnswer;
using testing::RawHttpServer;

namespace {

// The server must be declared before the client: members are built in that order, and the client
// needs the server's URL. Destruction runs the other way, so the client goes while its server
// still stands.
struct Fixture {
    RawHttpServer server;
    FrappeClient client{HttpClient::create({server.url()})};
};

// The kind and text a call failed with.
std::pair<FrappeException::Kind, QString> failureOf(QCoro::Task<Json> task)
{
    try {
        testing::await(std::move(task));
    } catch (const FrappeException& e) {
        return {e.kind(), e.message()};
    }
    // Stands outside the try, so an unexpected success leaves the helper as an exception instead
    // of being returned as a kind and text.
    throw std::runtime_error("the call succeeded");
}

}  // namespace

class FrappeClientTest : public QObject {
    Q_OBJECT

private slots:
    void callMethodRequests();
    void getListSendsTheQueryAndKeepsObjects();
    void getDocEncodesTypeAndName();
    void runDocMethodNamesPendingAction();
    void uploadFileSendsFieldsThenFile();
    void badAnswers_data();
    void badAnswers();
    void clientDroppedMidCallStillFinishes();
};

void FrappeClientTest::callMethodRequests()
{
    Fixture f;
    // Nothing is queued here, yet the server answers: its default body has a message of "ok",
    // which the last check of this test reads.
    testing::await(f.client.callMethod(QStringLiteral("frappe.auth.get_logged_user")));
    QCOMPARE(f.server.last().method, QByteArray("GET"));
    QCOMPARE(f.server.last().target, QByteArray("/api/method/frappe.auth.get_logged_user"));

    // The third argument turns the call into a POST. With no parameters there is no body, and so
    // no Content-Type either, rather than an empty JSON object.
    testing::await(f.client.callMethod(QStringLiteral("logout"), std::nullopt, true));
    QCOMPARE(f.server.last().method, QByteArray("POST"));
    QCOMPARE(f.server.last().body, QByteArray());
    QVERIFY(!f.server.last().hasHeader("Content-Type"));

    // The keys are out of alphabetical order on purpose of the checks below: they must leave in
    // the order they were added. 5.0 must also keep its fraction, in the query as well as in the
    // body.
    Json params = Json::object();
    params["doctype"] = "CRM Lead";
    params["limit"] = 5.0;
    params["flag"] = true;
    testing::await(f.client.callMethod(QStringLiteral("frappe.client.get_count"), params));
    QCOMPARE(f.server.last().target,
             QByteArray("/api/method/frappe.client.get_count?doctype=CRM%20Lead&limit=5.0&flag=true"));

    // The same parameters now travel as compact JSON in the body instead of the query.
    const Json answer = testing::await(f.client.callMethod(QStringLiteral("x.y"), params, true));
    QCOMPARE(f.server.last().body, QByteArray(R"({"doctype":"CRM Lead","limit":5.0,"flag":true})"));
    QCOMPARE(answer.value("message", ""), std::string("ok"));  // the whole body comes back
}

void FrappeClientTest::getListSendsTheQueryAndKeepsObjects()
{
    Fixture f;
    // Rows that are not objects are dropped: five elements come in, the number, the text and the
    // null go, and B moves from index 2 to index 1.
    f.server.enqueue(RawAnswer::json(200, R"({"data":[{"name":"A"},5,{"name":"B"},"x",null]})"));
    // The empty second value adds nothing to the target, while the field names travel as one
    // percent-encoded JSON array, ["name","status"].
    const FrappeQuery query{{"name", "status"}, {}, QStringLiteral("modified desc"), 40, 20};
    const QList<Json> rows = testing::await(f.client.getList(QStringLiteral("CRM Lead"), query));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].value("name", ""), std::string("B"));
    QCOMPARE(f.server.last().target,
             QByteArray("/api/resource/CRM%20Lead?fields=%5B%22name%22%2C%22status%22%5D"
                        "&order_by=modified%20desc&limit_start=40&limit_page_length=20"));
}

void FrappeClientTest::getDocEncodesTypeAndName()
{
    Fixture f;
    // Queued answers are used up in order, the first by the request for 42 and the second by the
    // request for the file.
    f.server.enqueue(RawAnswer::json(200, R"({"data":{"name":"42"}})"));
    f.server.enqueue(RawAnswer::json(200, R"({"data":{"name":"x"}})"));
    const Json doc = testing::await(f.client.getDoc(QStringLiteral("Sales Order"), 42));
    QCOMPARE(doc.value("name", ""), std::string("42"));
    QCOMPARE(f.server.requests()[0].target, QByteArray("/api/resource/Sales%20Order/42"));
    // The name has to stay one path segment. A bare slash would split it, and a bare ? or # would
    // start a query or a fragment, so they become %2F, %3F and %23.
    testing::await(f.client.getDoc(QStringLiteral("File"), "a/b c?.pdf#1"));
    QCOMPARE(f.server.requests()[1].target, QByteArray("/api/resource/File/a%2Fb%20c%3F.pdf%231"));
}

void FrappeClientTest::runDocMethodNamesPendingAction()
{
    Fixture f;
    // A numeric name is sent as text, 17 becoming "17", and args is left out altogether when none
    // are given.
    testing::await(f.client.runDocMethod(17, QStringLiteral("approve")));
    QCOMPARE(f.server.last().target, QByteArray("/api/method/run_doc_method"));
    QCOMPARE(f.server.last().body, QByteArray(R"({"dt":"Pending Action","dn":"17","method":"approve"})"));
    Json args = Json::object();
    args["reason"] = "late";
    testing::await(f.client.runDocMethod("PA-1", QStringLiteral("reject"), args));
    QCOMPARE(f.server.last().body,
             QByteArray(R"({"dt":"Pending Action","dn":"PA-1","method":"reject","args":{"reason":"late"}})"));
}

void FrappeClientTest::uploadFileSendsFieldsThenFile()
{
    Fixture f;
    Json fields = Json::object();
    fields["is_private"] = 1;
    fields["doctype"] = "Sales Order";
    testing::await(f.client.uploadFile(QStringLiteral("upload_file"), "<xml/>", QStringLiteral("kitchen.xml"), fields));
    const auto request = f.server.last();
    QCOMPARE(request.target, QByteArray("/api/method/upload_file"));
    const QByteArray body = request.body;
    // A form part is its headers, a blank line, then the value, so the number 1 must appear as
    // plain text between line breaks.
    const int isPrivate = body.indexOf("name=\"is_private\"\r\n\r\n1\r\n");
    const int doctype = body.indexOf("name=\"doctype\"\r\n\r\nSales Order\r\n");
    const int file = body.indexOf("name=\"file\"; filename=\"kitchen.xml\"");
    // indexOf gives -1 for a missing part. The first test rules that out for is_private, and the
    // chain of comparisons then rules it out for the other two while also fixing the order.
    QVERIFY(isPrivate > 0 && doctype > isPrivate && file > doctype);
    QVERIFY(body.contains("\r\n\r\n<xml/>\r\n"));
}

void FrappeClientTest::badAnswers_data()
{
    // Selects the client call in badAnswers: "list" or "doc", and anything else runs callMethod.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<FrappeException::Kind>("kind");
    QTest::addColumn<QString>("message");
    using K = FrappeException::Kind;
    // Status 200 is not enough for success. An empty body and a JSON null share one text, while
    // other bodies that are not objects get the general one.
    QTest::newRow("empty body") << "method" << 200 << QByteArray() << K::Server << "Empty response from the server.";
    QTest::newRow("null body") << "method" << 200 << QByteArray("null") << K::Server << "Empty response from the server.";
    QTest::newRow("list body") << "method" << 200 << QByteArray("[1,2]") << K::Server << "Something went wrong.";
    QTest::newRow("text body") << "method" << 200 << QByteArray("\"hi\"") << K::Server << "Something went wrong.";
    QTest::newRow("html body") << "method" << 200 << QByteArray("<html></html>") << K::Server << "Something went wrong.";
    QTest::newRow("list data not a list") << "list" << 200 << QByteArray(R"({"data":{"name":"A"}})") << K::Server
                                          << "Unexpected response shape for a list.";
    QTest::newRow("list without data") << "list" << 200 << QByteArray(R"({"message":[]})") << K::Server
                                       << "Unexpected response shape for a list.";
    QTest::newRow("doc data a list") << "doc" << 200 << QByteArray(R"({"data":[{}]})") << K::Server
                                     << "Unexpected response shape for a document.";
    // The server's messages are JSON inside JSON: a text holding a list, whose entries are texts
    // holding objects. The innermost message replaces the default text for a 404.
    QTest::newRow("404 resource") << "doc" << 404
                                  << QByteArray(R"({"exc_type":"DoesNotExistError","_server_messages":"[\"{\\\"message\\\": \\\"CRM Lead X not found\\\"}\"]"})")
                                  << K::NotFound << "CRM Lead X not found";
    QTest::newRow("403 resource") << "list" << 403 << QByteArray(R"({"exc_type":"PermissionError"})") << K::Permission
                                  << "You don't have access to this.";
}

void FrappeClientTest::badAnswers()
{
    QFETCH(QString, call);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(FrappeException::Kind, kind);
    QFETCH(QString, message);
    Fixture f;
    f.server.enqueue(RawAnswer::json(status, body));
    const QString doctype("CRM Lead");
    const FrappeQuery query{{"name"}};
    // (Built outside the coroutine: g++ 12 rejects some braced initialisers inside coroutines.)
    auto task = [&]() -> QCoro::Task<Json> {
        // getList yields a list of rows, not a Json, so the rows are dropped and an empty Json
        // fits the shared task type. If the call fails, the exception passes through the co_await.
        if (call == QLatin1String("list")) {
            co_await f.client.getList(doctype, query);
            co_return Json();
        }
        if (call == QLatin1String("doc"))
            co_return co_await f.client.getDoc(doctype, Json("X"));
        co_return co_await f.client.callMethod(QString("x"));
    };
    // The coroutine reaches its captures through the lambda object, so task has to outlive the
    // run. It does, because failureOf waits for the end before returning.
    const auto [gotKind, gotMessage] = failureOf(task());
    QCOMPARE(gotKind, kind);
    QCOMPARE(gotMessage, message);
}

void FrappeClientTest::clientDroppedMidCallStillFinishes()
{
    RawHttpServer server;
    RawAnswer slow = RawAnswer::json(200, R"({"data":[{"name":"A"}]})");
    // Keeps the answer back long enough for the client to be dropped while the call is still
    // waiting.
    slow.delayMs = 200;
    server.enqueue(slow);
    auto client = std::make_shared<FrappeClient>(HttpClient::create({server.url()}));
    auto task = client->getList(QStringLiteral("CRM Lead"), FrappeQuery{{"name"}});
    // Lets go of the test's own reference to the client. The running task must therefore hold what
    // it needs itself, and still deliver its one row.
    client.reset();
    QCOMPARE(testing::await(std::move(task)).size(), 1);
}

TAVRIN_TEST_GUILESS_MAIN(FrappeClientTest)

}  // namespace frappe_client_test

#include "frappe_client_test.moc"
