// The stand-in server's test controls and the few Frappe answers every other integration test leans on.

#include "support/test_support.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

namespace devserver_test {

namespace {

struct Answer {
    // Stays 0 when no HTTP response arrived, for instance after a dropped connection.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    // One entry per cookie, in the order the reply lists them; loginSetsTheSessionCookieFirst and
    // signIn() depend on that order.
    QList<QByteArray> cookies;
    bool hasWwwAuthenticate = false;
};

// One synchronous exchange with the server, with a generous limit so a loaded machine does not fail it.
Answer exchange(const QByteArray& method, const QString& url, const QByteArray& body = {},
                const QList<QPair<QByteArray, QByteArray>>& headers = {})
{
    // A manager per call keeps connections and cached credentials from passing between exchanges.
    QNetworkAccessManager nam;
    // With no jar Qt adds no cookies of its own, so the session is just what the caller puts in a
    // Cookie header.
    nam.setCookieJar(nullptr);
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = nam.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after 60 s if the reply never finishes; the reply is then read as it stands,
    // with status 0 if no response headers came, so a status check fails instead of the run
    // hanging. With the loop as context, a timer still pending at return is dropped.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        // Header names compare without regard to case. Qt joins repeated Set-Cookie headers into
        // one value separated by newlines, and the split makes them separate entries again.
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            answer.cookies += value.split('\n');
        if (name.compare("www-authenticate", Qt::CaseInsensitive) == 0)
            answer.hasWwwAuthenticate = true;
    }
    reply->deleteLater();
    return answer;
}

// A missing key and a value that is not a string both give an empty QString, so a comparison with
// expected text fails cleanly rather than reading the wrong type.
QString text(const Json& value, const char* key)
{
    return value.contains(key) && value[key].is_string() ? QString::fromStdString(value[key].get<std::string>()) : QString();
}

}  // namespace

// Qt Test runs the private slots in declaration order, and a slot with a matching _data slot runs
// once per row. The helpers under plain "private" are not slots and so are not taken for tests.
class DevServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<testing::DevServer>();
        // The server must listen on a loopback address. A failure here makes Qt Test skip all the
        // test functions.
        QVERIFY(m_server->url().startsWith(QStringLiteral("http://127.")));
        QVERIFY(m_server->socketPort() > 0);
    }
    // Runs before every row, not just every function. Scripts with times 0 do not run out, so
    // without this they would answer the tests that follow.
    void init() { m_server->reset(); }
    // Destroys the server object, unlike m_server->reset() above, which clears the state of a
    // running one.
    void cleanupTestCase() { m_server.reset(); }

    void logKeepsRawPathBodyAndHeaders()
    {
        // The double space and the Cyrillic text make the check strict: a body parsed and written
        // out again by the log could differ from these bytes.
        const QByteArray body = "{\"usr\": \"nobody@tavrin.kz\",  \"pwd\": \"Пароль 1\"}";
        exchange("POST", m_server->url() + "/api/method/login", body,
                 {{"Content-Type", "application/json"}, {"X-Probe", "one"}});
        exchange("GET", m_server->url() + "/api/resource/CRM%20Lead?fields=%5B%22name%22%5D&limit_page_length=0");
        // Sent so that the count below proves something: three requests go out and two are logged.
        exchange("GET", m_server->url() + "/__test/requests");

        const Json log = m_server->requests();
        QCOMPARE(int(log.size()), 2);  // controls are not logged
        QCOMPARE(text(log[0], "method"), QStringLiteral("POST"));
        QCOMPARE(QByteArray::fromStdString(log[0]["body"].get<std::string>()), body);
        // Sent as X-Probe and found as x-probe: the log keeps header names in lower case.
        QCOMPARE(text(log[0]["headers"], "x-probe"), QStringLiteral("one"));
        QCOMPARE(text(log[1], "path"), QStringLiteral("/api/resource/CRM%20Lead"));
        QCOMPARE(text(log[1], "rawQuery"), QStringLiteral("fields=%5B%22name%22%5D&limit_page_length=0"));
        // The same parameter is logged twice over: rawQuery keeps %5B%22name%22%5D as sent, while
        // query holds it decoded as ["name"].
        QCOMPARE(text(log[1]["query"], "fields"), QStringLiteral("[\"name\"]"));
    }

    void scriptedAnswerReplacesTheNextOnes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("times");
        // How many of the three GET requests should get the scripted answer.
        QTest::addColumn<int>("scriptedAnswers");
        QTest::newRow("method and path, once") << "GET /api/method/tavrin_manufacturing.api.provisioning.status" << 1 << 1;
        QTest::newRow("path only, twice") << "/api/method/tavrin_manufacturing.api.provisioning.status" << 2 << 2;
        // A times of 0 means no limit, so all three requests are scripted.
        QTest::newRow("until reset") << "/api/method/tavrin_manufacturing.api.provisioning.status" << 0 << 3;
        QTest::newRow("other method does not match") << "POST /api/method/tavrin_manufacturing.api.provisioning.status" << 1 << 0;
    }
    void scriptedAnswerReplacesTheNextOnes()
    {
        QFETCH(QString, route);
        QFETCH(int, times);
        QFETCH(int, scriptedAnswers);
        // The status 502 marks a scripted answer, since the real one is 200. With times 1 the
        // three requests give 502, 200, 200 and the count ends at 1.
        m_server->script({{"route", route.toStdString()}, {"status", 502}, {"body", "not json at all"},
                          {"headers", {{"X-Scripted", "yes"}}}, {"times", times}});
        int scripted = 0;
        for (int i = 0; i < 3; ++i) {
            const Answer answer = exchange("GET", m_server->url() + "/api/method/tavrin_manufacturing.api.provisioning.status");
            if (answer.status == 502) {
                QCOMPARE(answer.body, QByteArray("not json at all"));
                ++scripted;
            } else {
                QCOMPARE(answer.status, 200);
            }
        }
        QCOMPARE(scripted, scriptedAnswers);
        QCOMPARE(int(m_server->requests().size()), 3);  // scripted requests are logged too
    }

    void clearingScriptsKeepsTheSessions()
    {
        const QString path = m_server->url() + "/api/method/tavrin_manufacturing.api.provisioning.status";
        // With times 0 the script cannot run out, so the later 200 can come only from the clear.
        // Its route leaves the login in signIn() untouched.
        m_server->script({{"route", "/api/method/tavrin_manufacturing.api.provisioning.status"}, {"status", 503}, {"times", 0}});
        const QByteArray sid = signIn();
        QCOMPARE(exchange("GET", path).status, 503);
        m_server->control("POST", QStringLiteral("/__test/script/clear"));
        QCOMPARE(exchange("GET", path).status, 200);
        // The session made before the clear still answers as its user.
        const Answer user = exchange("GET", m_server->url() + "/api/method/frappe.auth.get_logged_user", {},
                                     {{"Cookie", "sid=" + sid}});
        QCOMPARE(user.status, 200);
        QVERIFY(user.body.contains("owner@tavrin.kz"));
    }

    void droppedConnectionStillLogsTheBody()
    {
        // The script closes the connection instead of answering. The client learns nothing, yet
        // the log must show what it had sent.
        m_server->script({{"route", "POST /api/method/tavrin_manufacturing.api.production.start_production"}, {"drop", true}});
        const QByteArray body = R"({"sales_order":"SO-2026-00031","idempotency_key":"mobile-abc-1"})";
        const Answer dropped = exchange("POST", m_server->url() + "/api/method/tavrin_manufacturing.api.production.start_production",
                                        body, {{"Content-Type", "application/json"}});
        QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
        const Json last = m_server->lastRequest(QStringLiteral("/api/method/tavrin_manufacturing.api.production.start_production"));
        QCOMPARE(QByteArray::fromStdString(last["body"].get<std::string>()), body);
    }

    void droppedIdempotentRequestStaysDroppedWhenResent()
    {
        m_server->script({{"route", "/api/method/tavrin_manufacturing.api.provisioning.status"}, {"drop", true}});
        // If the client library sent this GET again and got a normal answer, the error would be
        // NoError; the check therefore needs any resend to be dropped as well.
        const Answer dropped = exchange("GET", m_server->url() + "/api/method/tavrin_manufacturing.api.provisioning.status");
        QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    }

    void delayOnlyDelaysTheRealAnswer()
    {
        // Neither status nor body is scripted, so the real answer follows once the delay is over.
        m_server->script({{"route", "/api/method/tavrin_manufacturing.api.provisioning.status"}, {"delayMs", 700}});
        QElapsedTimer timer;
        timer.start();
        const Answer answer = exchange("GET", m_server->url() + "/api/method/tavrin_manufacturing.api.provisioning.status");
        // The bound is 100 ms under the scripted 700 to allow for imprecise timers.
        QVERIFY(timer.elapsed() >= 600);
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.body.contains("\"claimed\":true"));
    }

    void resetEmptiesLogScriptsAndModes()
    {
        m_server->script({{"route", "/api/method/logout"}, {"status", 500}, {"times", 0}});
        m_server->control("POST", QStringLiteral("/__test/mode"), {{"unclaimed", true}});
        // Puts an entry in the log, so that the count of 0 after the reset means something.
        exchange("GET", m_server->url() + "/api/method/logout");
        m_server->reset();
        // Must come before the exchanges below, which are logged themselves.
        QCOMPARE(int(m_server->requests().size()), 0);
        QCOMPARE(exchange("GET", m_server->url() + "/api/method/logout").status, 200);
        const Answer status = exchange("GET", m_server->url() + "/api/method/tavrin_manufacturing.api.provisioning.status");
        QVERIFY(status.body.contains("\"claimed\":true"));
    }

    void answersAsFrappeDoes_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("excType");
        // One whole header as "Name: value", or empty to send none.
        QTest::addColumn<QByteArray>("credentials");
        QTest::addColumn<bool>("sessionExpired");
        QTest::newRow("wrong password") << QByteArray("POST") << "/api/method/login"
                                        << QByteArray(R"({"usr":"owner@tavrin.kz","pwd":"wrong"})") << 401
                                        << QByteArray("AuthenticationError") << QByteArray() << false;
        QTest::newRow("who am I without credentials") << QByteArray("GET") << "/api/method/frappe.auth.get_logged_user"
                                                      << QByteArray() << 403 << QByteArray("PermissionError")
                                                      << QByteArray() << false;
        // Same status and exception type as the row without credentials; the session_expired flag
        // is what tells a stale session from a missing one.
        QTest::newRow("who am I with an unknown session")
            << QByteArray("GET") << "/api/method/frappe.auth.get_logged_user" << QByteArray() << 403
            << QByteArray("PermissionError") << QByteArray("Cookie: sid=0123abcd") << true;
        QTest::newRow("key that matches nobody") << QByteArray("GET") << "/api/method/frappe.auth.get_logged_user"
                                                 << QByteArray() << 401 << QByteArray("AuthenticationError")
                                                 << QByteArray("Authorization: token abc:def") << false;
        QTest::newRow("unknown method") << QByteArray("GET") << "/api/method/tavrin_manufacturing.api.nothing"
                                        << QByteArray() << 417 << QByteArray("ValidationError") << QByteArray() << false;
    }
    void answersAsFrappeDoes()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, excType);
        QFETCH(QByteArray, credentials);
        QFETCH(bool, sessionExpired);
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
        // Splits at the first colon and skips the space after it. "Authorization: token abc:def"
        // has that colon at index 13, giving the name "Authorization" and the value "token
        // abc:def" with its own colon intact.
        if (!credentials.isEmpty())
            headers.append({credentials.left(credentials.indexOf(':')), credentials.mid(credentials.indexOf(':') + 2)});
        const Answer answer = exchange(method, m_server->url() + path, body, headers);
        QCOMPARE(answer.status, status);
        QVERIFY(!answer.hasWwwAuthenticate);
        const auto parsed = json::parse(answer.body);
        QVERIFY(parsed.has_value());
        QCOMPARE(text(*parsed, "exc_type").toUtf8(), excType);
        // A missing flag counts as 0, so rows expecting false pass whether the key is absent or 0.
        QCOMPARE(parsed->value("session_expired", 0) == 1, sessionExpired);
    }

    // The owner a claim or a registration makes manages the staff and the company's details, as the
    // seeded owner does: the staff list knows them as the owner.
    void provisionedOwnerManagesTheCompany_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("user");
        // %CODE% is filled in by the test, because the claim code is known only once the server is
        // running. The registration body has no such mark, and the replacement leaves it as it is.
        QTest::newRow("claim") << "/api/method/tavrin_manufacturing.api.provisioning.claim"
                               << QByteArray(R"({"code":"%CODE%","company":"ТОО «Новый цех»","owner_name":"Асель Каримова",)"
                                             R"("owner_email":"asel@cex.kz","owner_password":"secret-1","language":"kk"})")
                               << QByteArray("asel@cex.kz");
        QTest::newRow("registration") << "/api/method/tavrin_manufacturing.api.registration.register"
                                      << QByteArray(R"({"company_name":"ТОО «Ещё цех»","owner_name":"Ержан Ахметов",)"
                                                    R"("email":"erzhan@cex.kz","password":"secret-1"})")
                                      << QByteArray("erzhan@cex.kz");
    }
    void provisionedOwnerManagesTheCompany()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, user);
        // Puts the server in the unclaimed mode before its claim code is read; the registration
        // row runs in that mode too.
        m_server->control("POST", QStringLiteral("/__test/mode"), {{"unclaimed", true}});
        const QByteArray code = QByteArray::fromStdString(m_server->control("GET", "/__test/mode")["claimCode"].get<std::string>());
        // This variable shares its name with the scope in json::parse below. That still compiles,
        // because lookup of a name before :: ignores variables.
        const QList<QPair<QByteArray, QByteArray>> json{{"Content-Type", "application/json"}};
        QCOMPARE(exchange("POST", m_server->url() + path, body.replace("%CODE%", code), json).status, 200);
        // Both rows create their owner with this password, so the two must change together.
        const QByteArray sid = signIn(user, "secret-1");
        QVERIFY(!sid.isEmpty());
        const QList<QPair<QByteArray, QByteArray>> session{{"Cookie", "sid=" + sid}};
        const Answer canInvite = exchange("GET", m_server->url() + "/api/method/tavrin_manufacturing.api.staff.can_invite",
                                          {}, session);
        QCOMPARE(canInvite.status, 200);
        QCOMPARE(json::parse(canInvite.body)->value("message", false), true);
        const Answer company = exchange(
            "GET", m_server->url() + "/api/method/tavrin_manufacturing.api.company_details.read", {}, session);
        QCOMPARE(company.status, 200);
    }

    void commandRepeatedWithItsKeyTakesEffectOnce()
    {
        const QByteArray sid = signIn();
        const QString start = m_server->url() + "/api/method/tavrin_manufacturing.api.production.start_production";
        const QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}, {"Cookie", "sid=" + sid}};
        const Answer first = exchange("POST", start, R"({"sales_order":"SO-2026-00031","idempotency_key":"mobile-k1-1"})", headers);
        // Same key, so the stored outcome must come back byte for byte. Had the command run again,
        // the order would already be in production and the body would say already_started, as it
        // does for the new key in the next request.
        const Answer repeat = exchange("POST", start, R"({"sales_order":"SO-2026-00031","idempotency_key":"mobile-k1-1"})", headers);
        const Answer other = exchange("POST", start, R"({"sales_order":"SO-2026-00031","idempotency_key":"mobile-k1-2"})", headers);
        QCOMPARE(first.status, 200);
        QCOMPARE(repeat.body, first.body);
        const auto started = json::parse(first.body);
        QCOMPARE(text((*started)["message"], "status"), QStringLiteral("started"));
        QCOMPARE(text((*json::parse(other.body))["message"], "status"), QStringLiteral("already_started"));
    }

    void realtimeNeedsACredential()
    {
        const QByteArray sid = signIn();
        // The first 16 characters are exactly "40/tavrin.local,", which cuts off whatever payload
        // follows.
        QCOMPARE(socketNamespaceAnswer("sid=" + sid).left(16), QByteArray("40/tavrin.local,"));
        // As Frappe's: an unknown session is taken as Guest (who hears nothing), no session refused.
        QCOMPARE(socketNamespaceAnswer("sid=0123abcd").left(16), QByteArray("40/tavrin.local,"));
        QCOMPARE(socketNamespaceAnswer("theme=dark").left(16), QByteArray("44/tavrin.local,"));
    }

    void loginSetsTheSessionCookieFirst()
    {
        const Answer answer = exchange("POST", m_server->url() + "/api/method/login",
                                       R"({"usr":"owner@tavrin.kz","pwd":"tavrin-demo"})",
                                       {{"Content-Type", "application/json"}});
        QCOMPARE(answer.status, 200);
        // Guards the indexes 0 and 3 used below.
        QVERIFY(answer.cookies.size() >= 5);
        // Pins what signIn() relies on: the session cookie comes first and its id is 56 hex digits
        // long. Max-Age 864000 is ten days in seconds.
        QVERIFY(QRegularExpression(QStringLiteral("^sid=[0-9a-f]{56}; Expires=.+ GMT; Max-Age=864000; HttpOnly; Path=/; SameSite=Lax$"))
                    .match(QString::fromUtf8(answer.cookies[0])).hasMatch());
        QVERIFY(answer.cookies[3].startsWith("user_id=owner%40tavrin.kz"));
    }

private:
    // Returns the session id, or an empty array when the login sets no cookie. The arguments are
    // spliced into the JSON unescaped, so they must not contain quotes or backslashes.
    QByteArray signIn(const QByteArray& user = "owner@tavrin.kz", const QByteArray& password = "tavrin-demo")
    {
        const Answer answer = exchange("POST", m_server->url() + "/api/method/login",
                                       R"({"usr":")" + user + R"(","pwd":")" + password + R"("})",
                                       {{"Content-Type", "application/json"}});
        // Skips the four characters of "sid=" and takes the 56 of the id, leaving out the cookie's
        // attributes.
        return answer.cookies.value(0).mid(4, 56);
    }

    // Opens the site's socket.io namespace over a bare WebSocket and returns the server's answer to
    // the namespace connect ("40/<site>,..." accepted, "44/<site>,..." refused).
    QByteArray socketNamespaceAnswer(const QByteArray& cookie)
    {
        const QString endpoint = QStringLiteral("%1:%2").arg(m_server->host()).arg(m_server->socketPort());
        // Asks for Engine.IO protocol 4 directly over WebSocket, with no polling handshake first.
        QNetworkRequest request(QUrl("ws://" + endpoint + "/socket.io/?EIO=4&transport=websocket"));
        request.setRawHeader("Cookie", cookie);
        request.setRawHeader("X-Frappe-Site-Name", "tavrin.local");
        request.setRawHeader("Origin", ("http://" + endpoint).toUtf8());
        QWebSocket socket;
        QByteArray answer;
        QEventLoop loop;
        // The server's open packet starts with 0 and is answered with the namespace connect; the
        // next packet starting with 4 is the verdict. Others, such as a ping (2), are passed over.
        // The loop is the context object and is destroyed before answer and socket, so the handler
        // cannot run on dead locals.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& message) {
            if (message.startsWith('0'))
                socket.sendTextMessage(QStringLiteral("40/tavrin.local,"));
            else if (message.startsWith(QStringLiteral("4"))) {
                answer = message.toUtf8();
                loop.quit();
            }
        });
        // A connection that closes early, or 30 s without a verdict, ends the wait with an empty
        // answer, which matches neither expected prefix.
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        socket.open(request);
        loop.exec();
        socket.close();
        return answer;
    }

    // Lives from initTestCase to cleanupTestCase; every test and both helpers below the slots
    // depend on it or on requests sent to it.
    std::unique_ptr<testing::DevServer> m_server;
};

TAVRIN_TEST_GUILESS_MAIN(DevServerTest)

}  // namespace devserver_test

#include "devserver_test.moc"
