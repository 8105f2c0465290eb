/*
 * Drives HttpClient over real loopback sockets and checks both what goes out on the wire and how
 * each outcome comes back. A typical test queues answers in a RawHttpServer, creates a client for
 * its address, awaits a request and then inspects the recorded request or the failure. Answers
 * must be queued before the request is made, because the server falls back to a plain 200 when its
 * queue is empty. Failures are caught as TransportError, and several are then mapped to a
 * FrappeException kind to check what the caller would be told. Two tests go without the raw
 * server: one needs real TLS, the other only joins addresses.
 */
#include "core/api/frappe_exception.h"
#include "core/api/http_client.h"
#include "raw_http_server.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace http_client_test {

using testing::RawAnswer;
using testing::RawHttpServer;

namespace {

// Runs a request to its end and returns the transport failure it ended with.
std::optional<TransportError> failureOf(QCoro::Task<HttpResponse> task)
{
    // Awaiting rethrows what the request ended with. Only TransportError is turned into a value;
    // any other exception passes through and fails the test.
    try {
        testing::await(std::move(task));
    } catch (const TransportError& e) {
        return e;
    }
    return std::nullopt;
}

// Splits the query first and decodes afterwards, so an escaped "&" or "=" inside a value cannot
// cut it: "q=a%26b%3Dc" is one pair and gives "a&b=c". The "<absent>" marker tells a missing key
// from an empty value. Percent-decoding leaves "+" alone, so a plus sent in place of a space would
// show up as a mismatch.
QByteArray decodedQueryValue(const QByteArray& target, const QByteArray& key)
{
    const QByteArray query = target.mid(target.indexOf('?') + 1);
    for (const QByteArray& pair : query.split('&')) {
        const int eq = pair.indexOf('=');
        if (QByteArray::fromPercentEncoding(pair.left(eq)) == key)
            return QByteArray::fromPercentEncoding(pair.mid(eq + 1));
    }
    return QByteArray("<absent>");
}

}  // namespace

// Slots ending in _data fill the rows for the test of the same name. Each test makes its own
// server and client, so no queue, handler or recorded request carries over from one to the next.
class HttpClientTest : public QObject {
    Q_OBJECT

private slots:
    void queryValuesArriveUnchanged_data();
    void queryValuesArriveUnchanged();
    void sendsSharedHeadersAndJsonBody();
    void requestHeaderReplacesDefault();
    void joinsBaseAddressAndPath_data();
    void joinsBaseAddressAndPath();
    void refusesPlainHttpToAnotherMachine();
    void keepsNoCookies();
    void readsEverySetCookieValue();
    void unauthorisedReachesErrorHandlerWithBody_data();
    void unauthorisedReachesErrorHandlerWithBody();
    void handlersSeeEveryOutcomeAndKeepTheOwner();
    void failingHandlerDoesNotChangeTheOutcome();
    void connectionFailuresAreNetworkFailures_data();
    void connectionFailuresAreNetworkFailures();
    void postIsNeverSentTwiceAfterADrop();
    void connectTimeoutIsOurOwnAndANetworkFailure();
    void slowAnswerAfterConnectingSucceeds();
    void waitingForAFreeConnectionIsNotTimed();
    void untrustedCertificateIsRefused();
    void exchangeOutlivesItsClientsLastOwner();
    void multipartCarriesFieldsThenFile();
    void decodesBodies_data();
    void decodesBodies();
};

void HttpClientTest::queryValuesArriveUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("phone with plus and delimiters") << QStringLiteral("+7 701 a&b=c");
    QTest::newRow("percent and hash") << QStringLiteral("100% #1 ?x");
    QTest::newRow("cyrillic and kazakh") << QStringLiteral("Мебель Қазақ");
    // These six characters must arrive as they are, so the percent signs themselves have to be
    // escaped: "%2B" travels as "%252B".
    QTest::newRow("already encoded looking") << QStringLiteral("%2B%20");
    QTest::newRow("json") << QStringLiteral(R"([["status","=","Open"]])");
}

void HttpClientTest::queryValuesArriveUnchanged()
{
    QFETCH(QString, value);
    RawHttpServer server;
    auto client = HttpClient::create({server.url()});
    testing::await(client->get(QStringLiteral("/api/method/x"), {{QStringLiteral("q"), value}}));
    const QByteArray target = server.last().target;
    QCOMPARE(QString::fromUtf8(decodedQueryValue(target, "q")), value);
    // Nothing but unreserved characters and escapes travels: a "+" would read as a space.
    const QByteArray raw = target.mid(target.indexOf("q=") + 2);
    // The key q is the only parameter, so all that follows "q=" is its value, and a bare "&" or
    // "=" in it would fail here too.
    for (char c : raw)
        QVERIFY2(QByteArray("%-._~").contains(c) || QChar::fromLatin1(c).isLetterOrNumber(), raw.constData());
}

void HttpClientTest::sendsSharedHeadersAndJsonBody()
{
    RawHttpServer server;
    HttpClientOptions options{server.url(), {{"Authorization", "token k:s"}}};
    auto client = HttpClient::create(options);
    // The key b is added before a, and the expected body has them in that order, so the JSON
    // object must keep insertion order. The body is compared byte for byte: 5.0 keeps its decimal
    // and the Kazakh letter travels as UTF-8, not as an escape.
    Json body = Json::object();
    body["b"] = 5.0;
    body["a"] = "Қ";
    testing::await(client->post(QStringLiteral("/api/method/x"), body));
    const auto request = server.last();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Authorization"), QByteArray("token k:s"));
    QCOMPARE(request.body, QByteArray(R"({"b":5.0,"a":"Қ"})"));

    // A GET has no body, so it must not announce a content type, and with no parameters the target
    // must not end in a "?".
    testing::await(client->get(QStringLiteral("/api/method/y")));
    QVERIFY(!server.last().hasHeader("Content-Type"));
    QCOMPARE(server.last().body, QByteArray());
    QCOMPARE(server.last().target, QByteArray("/api/method/y"));
}

void HttpClientTest::requestHeaderReplacesDefault()
{
    RawHttpServer server;
    auto client = HttpClient::create({server.url(), {{"Authorization", "token k:s"}}});
    // The name differs in case from the default on purpose: header names ignore case, so this has
    // to replace the default and not add a second header.
    testing::await(client->get(QStringLiteral("/x"), {}, {{"authorization", "token other:one"}}));
    // Counts the matches because header() returns just the first one and would hide a duplicate.
    int count = 0;
    for (const auto& [name, value] : server.last().headers)
        if (name.compare("authorization", Qt::CaseInsensitive) == 0)
            ++count;
    QCOMPARE(count, 1);
    QCOMPARE(server.last().header("Authorization"), QByteArray("token other:one"));
}

void HttpClientTest::joinsBaseAddressAndPath_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "https://erp.example.kz" << "/api/method/x" << "https://erp.example.kz/api/method/x";
    QTest::newRow("trailing slashes") << "https://erp.example.kz//" << "/api/method/x"
                                      << "https://erp.example.kz/api/method/x";
    // The path has no leading slash here and the base has a trailing one; exactly one slash must
    // end up between them, and the base's own path must stay.
    QTest::newRow("base with a path") << "https://erp.example.kz/erp/" << "api/method/x"
                                      << "https://erp.example.kz/erp/api/method/x";
    // A path that is already a whole address ignores the base, host included.
    QTest::newRow("whole address wins") << "https://erp.example.kz" << "https://other.example.kz/api/method/login"
                                        << "https://other.example.kz/api/method/login";
    QTest::newRow("no base") << "" << "https://other.example.kz/a" << "https://other.example.kz/a";
    // "%2F" is a slash inside a document name. Decoded, "A%2FB" would become two path segments and
    // point at something else.
    QTest::newRow("encoded doctype stays") << "https://erp.example.kz" << "/api/resource/CRM%20Lead/A%2FB"
                                           << "https://erp.example.kz/api/resource/CRM%20Lead/A%2FB";
}

void HttpClientTest::joinsBaseAddressAndPath()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // resolve() only builds the address, so the hosts in the rows are never contacted.
    auto client = HttpClient::create({base});
    HttpRequest request;
    request.url = path;
    QCOMPARE(QString::fromUtf8(client->resolve(request).toEncoded()), expected);
}

void HttpClientTest::refusesPlainHttpToAnotherMachine()
{
    int errors = 0;
    auto client = HttpClient::create({QStringLiteral("http://erp.example.kz")});
    client->addErrorHandler([&](const TransportError&) { ++errors; });
    // The refusal takes the same way out as any other failure: it is thrown to the caller and
    // reported once to the error handler. It has no response, since no server answered.
    const auto failure = failureOf(client->post(QStringLiteral("/api/method/login"), Json::object()));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::Unknown);
    QVERIFY(!failure->response());
    QCOMPARE(errors, 1);

    // With neither a base nor a whole address the path names no server, and the request must fail
    // instead of going anywhere.
    auto empty = HttpClient::create();
    QVERIFY(failureOf(empty->get(QStringLiteral("/api/method/x"))));
    // Loopback servers may use plain http.
    for (const QString& host : {QStringLiteral("http://localhost:1"), QStringLiteral("http://127.0.0.2:1"),
                                QStringLiteral("http://[::1]:1")}) {
        HttpRequest request;
        request.url = host + QStringLiteral("/x");
        QVERIFY(HttpClient::create()->resolve(request).isValid());
    }
}

void HttpClientTest::keepsNoCookies()
{
    RawHttpServer server;
    // Two cookies are set by the login answer, so a client with a working cookie jar would send
    // them with the next request to the same server. Qt's network manager has such a jar by
    // default.
    server.enqueue(RawAnswer::json(200, R"({"message":"Logged In"})",
                                   "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie: system_user=yes; Path=/\r\n"));
    auto client = HttpClient::create({server.url()});
    testing::await(client->post(QStringLiteral("/api/method/login"), Json::object()));
    testing::await(client->get(QStringLiteral("/api/method/frappe.auth.get_logged_user")));
    QVERIFY(!server.last().hasHeader("Cookie"));
    // A Cookie header set by the caller goes out as given.
    testing::await(client->get(QStringLiteral("/x"), {}, {{"Cookie", "sid=given"}}));
    QCOMPARE(server.last().header("Cookie"), QByteArray("sid=given"));
}

void HttpClientTest::readsEverySetCookieValue()
{
    RawHttpServer server;
    server.enqueue(RawAnswer::json(
        200, R"({"message":"Logged In"})",
        "Set-Cookie: sid=0123abc; Expires=Wed, 24 Dec 2026 10:00:00 GMT; Max-Age=864000; HttpOnly; Path=/\r\n"
        "Set-Cookie: full_name=A%20B; Path=/\r\n"));
    // This client has no base address, so the post below gives the whole address itself.
    auto client = HttpClient::create();
    const HttpResponse response = testing::await(client->post(server.url() + QStringLiteral("/api/method/login")));
    // The Expires date contains a comma, so joining the two headers with commas and splitting them
    // again would cut the first cookie after "Wed". Each header line must come back as its own
    // value, whatever the case of the name asked for.
    const auto cookies = response.headerValues("set-cookie");
    QCOMPARE(cookies.size(), 2);
    QVERIFY(cookies[0].startsWith("sid=0123abc; Expires=Wed, 24 Dec 2026"));
    QCOMPARE(cookies[1], QByteArray("full_name=A%20B; Path=/"));
    QCOMPARE(response.headerValues("Content-Type"), QList<QByteArray>{"application/json"});
}

void HttpClientTest::unauthorisedReachesErrorHandlerWithBody_data()
{
    QTest::addColumn<QByteArray>("extraHeaders");
    QTest::newRow("as Frappe sends it") << QByteArray();
    // Even a challenge must not start Qt's own authentication.
    QTest::newRow("with a challenge") << QByteArray("WWW-Authenticate: Basic realm=\"erp\"\r\n");
}

void HttpClientTest::unauthorisedReachesErrorHandlerWithBody()
{
    QFETCH(QByteArray, extraHeaders);
    RawHttpServer server;
    const QByteArray body = R"({"exc_type":"AuthenticationError","message":"Invalid login credentials"})";
    server.enqueue(RawAnswer::json(401, body, extraHeaders));
    auto client = HttpClient::create({server.url()});
    std::optional<TransportError> seen;
    client->addErrorHandler([&](const TransportError& e) { seen = e; });
    const auto failure = failureOf(client->post(QStringLiteral("/api/method/login"), Json::object()));
    // The failure must arrive twice, once at the handler and once as the exception from the
    // awaited call.
    QVERIFY(failure && seen);
    QCOMPARE(seen->type(), TransportError::Type::BadResponse);
    QCOMPARE(seen->statusCode(), std::optional<int>(401));
    // The response keeps the body both as the bytes received and as decoded JSON in data, even for
    // an error status.
    QCOMPARE(seen->response()->body, body);
    QCOMPARE(seen->response()->data.value("exc_type", ""), std::string("AuthenticationError"));
    // One recorded request shows that the 401 did not lead to a second try with other credentials.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(FrappeException::fromTransportError(*failure)->kind(), FrappeException::Kind::Auth);
}

void HttpClientTest::handlersSeeEveryOutcomeAndKeepTheOwner()
{
    RawHttpServer server;
    server.enqueue(RawAnswer::json(200, R"({"message":1})"));
    server.enqueue(RawAnswer::json(417, R"({"exc_type":"ValidationError"})"));
    // The owner is held as std::any, so it has to be read back with the exact type stored, here
    // QString.
    auto client = HttpClient::create({server.url()}, QStringLiteral("session of anna"));
    QList<int> answers;
    QList<std::optional<int>> failures;
    client->addResponseHandler([&](const HttpResponse& r) { answers << r.statusCode; });
    client->addErrorHandler([&](const TransportError& e) { failures << e.statusCode(); });
    testing::await(client->get(QStringLiteral("/a")));
    QVERIFY(failureOf(client->get(QStringLiteral("/b"))));
    // Each outcome goes to one kind of handler only: the 200 to the response handler, the 417 to
    // the error handler.
    QCOMPARE(answers, QList<int>{200});
    QCOMPARE(failures, (QList<std::optional<int>>{417}));
    QCOMPARE(std::any_cast<QString>(client->owner()), QStringLiteral("session of anna"));
}

void HttpClientTest::failingHandlerDoesNotChangeTheOutcome()
{
    RawHttpServer server;
    auto client = HttpClient::create({server.url()});
    int later = 0;
    // The throwing handler is registered first, so the count of 1 below shows that the next
    // handler still ran. The exception must not reach the caller either, who gets the 200.
    client->addResponseHandler([](const HttpResponse&) { throw std::runtime_error("handler broke"); });
    client->addResponseHandler([&](const HttpResponse&) { ++later; });
    const HttpResponse response = testing::await(client->get(QStringLiteral("/a")));
    QCOMPARE(response.statusCode, 200);
    QCOMPARE(later, 1);
}

void HttpClientTest::connectionFailuresAreNetworkFailures_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("refused") << QStringLiteral("refused");
    QTest::newRow("dropped after reading the request") << QStringLiteral("drop");
    QTest::newRow("answer cut short") << QStringLiteral("cut");
}

void HttpClientTest::connectionFailuresAreNetworkFailures()
{
    QFETCH(QString, how);
    RawHttpServer server;
    QString url = server.url();
    if (how == QLatin1String("refused")) {
        // A port that was free a moment ago.
        auto probe = std::make_unique<RawHttpServer>();
        url = probe->url();
        probe.reset();
    } else if (how == QLatin1String("drop")) {
        // Qt sends a GET again on a fresh connection when one closes unanswered; a server that
        // keeps dropping it is out of reach.
        for (int i = 0; i < 5; ++i)
            server.enqueue(RawAnswer::drop());
    } else {
        // The headers promise 500 bytes but only 11 follow before the server closes. The 200
        // status must not turn this into a success with half a body.
        RawAnswer cut;
        cut.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"message\":";
        server.enqueue(cut);
    }
    auto client = HttpClient::create({url});
    // The three ways to fail must look the same from here on: one transport type, one kind and one
    // message for the user.
    const auto failure = failureOf(client->get(QStringLiteral("/api/method/x")));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::ConnectionError);
    const auto kind = FrappeException::fromTransportError(*failure);
    QCOMPARE(kind->kind(), FrappeException::Kind::Network);
    QCOMPARE(kind->message(), QStringLiteral("No connection to the server."));
}

void HttpClientTest::postIsNeverSentTwiceAfterADrop()
{
    RawHttpServer server;
    // One drop is for the JSON post and one for the upload. A silent repeat would show in the
    // request counts, which must be 1 and then 2. It matters because a server may have acted on a
    // POST before the connection closed, and sending it again would act twice.
    server.enqueue(RawAnswer::drop());
    server.enqueue(RawAnswer::drop());
    auto client = HttpClient::create({server.url()});
    auto failure = failureOf(client->post(QStringLiteral("/api/method/x"), Json::object()));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::ConnectionError);
    QCOMPARE(server.requests().size(), 1);

    // An upload is a POST as well but takes its own method, postMultipart, so it needs its own
    // check.
    MultipartForm form;
    form.file = MultipartForm::File{QStringLiteral("file"), QStringLiteral("a.txt"), "abc"};
    failure = failureOf(client->postMultipart(QStringLiteral("/api/method/upload"), form));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::ConnectionError);
    QCOMPARE(server.requests().size(), 2);
}

void HttpClientTest::connectTimeoutIsOurOwnAndANetworkFailure()
{
    // The server takes the connection but never completes the TLS handshake.
    RawHttpServer server;
    server.setMute(true);
    // The address is https while the server speaks no TLS. The TCP connection succeeds, so only a
    // limit that includes the handshake can end the wait.
    HttpClientOptions options{QStringLiteral("https://127.0.0.1:%1").arg(server.port())};
    options.connectTimeout = std::chrono::milliseconds(300);
    auto client = HttpClient::create(options);
    QElapsedTimer timer;
    timer.start();
    const auto failure = failureOf(client->get(QStringLiteral("/api/method/x")));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::ConnectionTimeout);
    // The lower bound shows that the limit of 300 ms really ran out, and not that the connection
    // failed at once. The 50 ms of slack allow for coarse timers.
    QVERIFY(timer.elapsed() >= 250);
    QCOMPARE(FrappeException::fromTransportError(*failure)->kind(), FrappeException::Kind::Network);
}

void HttpClientTest::slowAnswerAfterConnectingSucceeds()
{
    RawHttpServer server;
    RawAnswer slow = RawAnswer::json(200, R"({"message":"late"})");
    // The answer takes five times the limit of 300 ms, so the request succeeds only if the limit
    // stops counting once the connection is made.
    slow.delayMs = 1500;
    server.enqueue(slow);
    HttpClientOptions options{server.url()};
    options.connectTimeout = std::chrono::milliseconds(300);
    auto client = HttpClient::create(options);
    const HttpResponse response = testing::await(client->get(QStringLiteral("/slow")));
    QCOMPARE(response.data.value("message", ""), std::string("late"));
}

void HttpClientTest::waitingForAFreeConnectionIsNotTimed()
{
    // Qt opens at most six connections to one server; the rest wait for one of them to finish.
    RawHttpServer server;
    constexpr int calls = 8;
    for (int i = 0; i < calls; ++i) {
        RawAnswer slow = RawAnswer::json(200, R"({"message":"late"})");
        // Six calls hold the connections for 1000 ms, so the last two wait over three times the
        // 300 ms limit before they can even connect. If their time ran from the call itself, they
        // would fail.
        slow.delayMs = 1000;
        server.enqueue(slow);
    }
    HttpClientOptions options{server.url()};
    options.connectTimeout = std::chrono::milliseconds(300);
    auto client = HttpClient::create(options);
    // QCoro tasks start when they are created, so collecting them all before awaiting the first
    // makes the eight requests overlap. Awaiting inside the first loop would send them one by one
    // and never fill the connections.
    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (int i = 0; i < calls; ++i)
        tasks.push_back(client->get(QStringLiteral("/slow/%1").arg(i)));
    for (auto& task : tasks)
        QCOMPARE(testing::await(std::move(task)).statusCode, 200);
    QCOMPARE(server.requests().size(), calls);
}

void HttpClientTest::untrustedCertificateIsRefused()
{
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    // Makes a key and a self-signed certificate for 127.0.0.1. The -nodes option leaves the key
    // without a passphrase, so QSslKey can read it below. If openssl is not installed, execute()
    // returns a negative code and the test is skipped.
    const int made = QProcess::execute(QStringLiteral("openssl"),
                                       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                        "/CN=127.0.0.1", "-keyout", key, "-out", cert});
    if (made != 0)
        QSKIP("openssl cannot make a test certificate here");
    QFile keyFile(key), certFile(cert);
    QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    // The server gets a matching key and certificate, so the handshake can fail only on the
    // client's side, where no trusted authority vouches for the certificate.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    QSslServer server;
    server.setSslConfiguration(tls);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));

    auto client = HttpClient::create({QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort())});
    const auto failure = failureOf(client->get(QStringLiteral("/api/method/x")));
    QVERIFY(failure);
    QCOMPARE(failure->type(), TransportError::Type::BadCertificate);
    const auto kind = FrappeException::fromTransportError(*failure);
    // Unlike a lost connection, a bad certificate does not count as a network failure: the user
    // gets the general message, not the one about having no connection.
    QCOMPARE(kind->kind(), FrappeException::Kind::Server);
    QCOMPARE(kind->message(), QStringLiteral("Something went wrong."));
}

void HttpClientTest::exchangeOutlivesItsClientsLastOwner()
{
    RawHttpServer server;
    RawAnswer slow = RawAnswer::json(200, R"({"message":"done"})");
    // The delay leaves the request in flight when the client's last outside reference goes away.
    slow.delayMs = 200;
    server.enqueue(slow);
    auto client = HttpClient::create({server.url()});
    std::weak_ptr<HttpClient> weak = client;
    auto task = client->get(QStringLiteral("/a"));
    client.reset();
    QVERIFY(!weak.expired());  // the exchange holds it
    const HttpResponse response = testing::await(std::move(task));
    QCOMPARE(response.statusCode, 200);
    // The exchange may let go of the client slightly after its result is delivered, so the event
    // loop gets 50 ms before the check that nothing keeps the client alive.
    testing::spin(50);
    QVERIFY(weak.expired());
}

void HttpClientTest::multipartCarriesFieldsThenFile()
{
    RawHttpServer server;
    auto client = HttpClient::create({server.url()});
    MultipartForm form;
    form.fields = {{QStringLiteral("doctype"), QStringLiteral("Sales Order")},
                   {QStringLiteral("docname"), QStringLiteral("SO-0001")}};
    // The file name holds quotes and a line break, and the content holds a line starting with
    // "--". The first could break out of the part's header, the second could be taken for a
    // boundary.
    form.file = MultipartForm::File{QStringLiteral("file"), QStringLiteral("plan \"v2\"\r\nX-Evil: 1.xml"),
                                    QByteArray("<xml/>\r\n--not-a-boundary"), "application/octet-stream"};
    testing::await(client->postMultipart(QStringLiteral("/api/method/upload"), form));
    const auto request = server.last();
    const QByteArray type = request.header("Content-Type");
    QVERIFY(type.startsWith("multipart/form-data; boundary="));
    // In the body each delimiter is the announced boundary with "--" in front. The 9 skips
    // "boundary=", and the rest of the header is taken as the boundary, so it must be the last
    // parameter and unquoted.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    const QByteArray body = request.body;
    const int doctype = body.indexOf("name=\"doctype\"");
    const int docname = body.indexOf("name=\"docname\"");
    // Quotes become %22 and the line break becomes %0D%0A, which keeps the name within one header
    // line.
    const int file = body.indexOf("name=\"file\"; filename=\"plan %22v2%22%0D%0AX-Evil: 1.xml\"");
    // indexOf gives -1 for a missing part, so this checks presence and order together: the fields
    // as given, then the file.
    QVERIFY(doctype > 0 && docname > doctype && file > docname);
    QVERIFY(body.contains("\r\n\r\nSales Order\r\n" + boundary));
    // The file's bytes are unchanged, and the delimiter after them ends in "--", which closes the
    // form. No part may follow the file.
    QVERIFY(body.contains("\r\n\r\n<xml/>\r\n--not-a-boundary\r\n" + boundary + "--"));
    QVERIFY(!body.contains("\r\nX-Evil"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
}

void HttpClientTest::decodesBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");  // compact JSON of the decoded value
    QTest::newRow("object") << QByteArray(R"({"a": 5.0})") << QByteArray(R"({"a":5.0})");
    // An empty body, or one of white space alone, decodes to null instead of failing to parse.
    QTest::newRow("empty") << QByteArray() << QByteArray("null");
    QTest::newRow("blank") << QByteArray(" \r\n") << QByteArray("null");
    // A body that is not JSON becomes a JSON string of the whole text, so an HTML error page can
    // still be read from data.
    QTest::newRow("html page") << QByteArray("<html>oops</html>") << QByteArray(R"("<html>oops</html>")");
    QTest::newRow("list") << QByteArray("[1]") << QByteArray("[1]");
}

void HttpClientTest::decodesBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    // Decoded values are compared as compact JSON, which also shows their types: 5.0 must not
    // become 5, nor null an empty string.
    QCOMPARE(json::dump(HttpResponse::decode(body)), expected);
}

TAVRIN_TEST_GUILESS_MAIN(HttpClientTest)

}  // namespace http_client_test

#include "http_client_test.moc"
