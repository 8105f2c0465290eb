// The realtime client against the stand-in's socket.io server: handshake, heartbeat, events,
// reconnection and refusals, asserted on what the client reported and on what the server heard.

#include "core/realtime/socket_error_summary.h"
#include "core/realtime/socket_io_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace socket_io_client_test {

using realtime::SocketIoClient;
using realtime::SocketIoOptions;
using namespace std::chrono_literals;

namespace {

const QString kSite = QStringLiteral("tavrin.local");
const QString kOwner = QStringLiteral("owner@tavrin.kz");

// Compares the serialised text and not the values, so that a failure prints both documents in
// readable form.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(json::dumpText(actual), json::dumpText(expected))

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }
using testing::j;

// Everything one client reported, in order, as short lines ("connected", "disconnect ping timeout").
struct Recorder {
    // Connection life only. Events are kept apart in `events`, so tests can compare this list
    // exactly however many events arrive.
    QStringList lines;
    QList<QPair<QString, Json>> events;
    QList<Json> connectErrors;

    // The lambdas hold `this`, so a recorder must stay where it was built. It is created before
    // open(), otherwise the first signals would be missed.
    explicit Recorder(SocketIoClient* client)
    {
        QObject::connect(client, &SocketIoClient::connected, [this] { lines << QStringLiteral("connected"); });
        QObject::connect(client, &SocketIoClient::disconnected,
                         [this](const QString& reason) { lines << QStringLiteral("disconnect ") + reason; });
        QObject::connect(client, &SocketIoClient::connectError, [this](const Json& error) {
            connectErrors << error;
            lines << QStringLiteral("connect_error");
        });
        // No test expects this line, so an unexpected error signal shows up as a mismatch wherever
        // the whole list is compared.
        QObject::connect(client, &SocketIoClient::error, [this](const Json&) { lines << QStringLiteral("error"); });
        QObject::connect(client, &SocketIoClient::reconnectAttempt,
                         [this](int n) { lines << QStringLiteral("reconnect_attempt %1").arg(n); });
        QObject::connect(client, &SocketIoClient::reconnected,
                         [this](int n) { lines << QStringLiteral("reconnect %1").arg(n); });
        QObject::connect(client, &SocketIoClient::reconnectFailed, [this] { lines << QStringLiteral("reconnect_failed"); });
        QObject::connect(client, &SocketIoClient::eventReceived,
                         [this](const QString& name, const Json& args) { events.append({name, args}); });
    }
    // Matches whole lines: "connected" is not found inside another line, and the number in
    // "reconnect_attempt 2" must agree.
    int count(const QString& line) const { return static_cast<int>(lines.count(line)); }
    // For lines whose ending varies, such as "disconnect" followed by a reason.
    int countPrefix(const QString& prefix) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
    }
};

struct HttpAnswer {
    QByteArray body;
    QList<QByteArray> cookies;
};

// Sends one request and blocks in a local event loop until it finishes, so callers can use it like
// a plain function. An HTTP or network error is not reported as such; the caller notices it from
// an empty or unexpected body or cookie list.
HttpAnswer post(const QString& url, const QByteArray& body, const QByteArray& cookie = QByteArray())
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    QNetworkReply* reply = nam.post(request, body);
    QEventLoop loop;
    // Connecting after post() is early enough, because the reply finishes through the event loop,
    // which does not run before exec().
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    HttpAnswer answer{reply->readAll(), {}};
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        // Qt joins repeated Set-Cookie headers into one value separated by newlines, so it is
        // split to get one entry per cookie. Header names are compared without regard to case, as
        // HTTP requires.
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            answer.cookies += value.split('\n');
    }
    reply->deleteLater();
    return answer;
}

// An item without the key gives an empty text, so the result has as many entries as the list and
// positions still agree.
QStringList texts(const Json& list, const char* key)
{
    QStringList out;
    for (const auto& item : list)
        out << QString::fromStdString(item.value(key, std::string()));
    return out;
}

}  // namespace

class SocketIoClientTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    // Logs in afresh for each test, since the reset comes first and the headers of most clients
    // are built from this session id.
    void init()
    {
        m_server->reset();
        // Short heartbeats: a connection lives through many of them within a test.
        m_server->realtime({{"pingInterval", 100}, {"pingTimeout", 400}});
        const HttpAnswer login = post(m_server->url() + "/api/method/login", q("{'usr':'owner@tavrin.kz','pwd':'tavrin-demo'}").toUtf8());
        // The first cookie must be the session: four characters of "sid=" are skipped and the next
        // 56 taken. With no cookie at all value(0) is empty, and the size check below stops the
        // test instead of letting it run unauthenticated.
        m_sid = login.cookies.value(0).mid(4, 56);
        QCOMPARE(m_sid.size(), 56);
    }
    void cleanupTestCase() { m_server.reset(); }

    void handshakeIsWebSocketOnlyWithTheGivenHeadersInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("session cookie") << "cookie";
        QTest::newRow("API key") << "token";
    }
    void handshakeIsWebSocketOnlyWithTheGivenHeadersInOrder()
    {
        QFETCH(QString, kind);
        QByteArray authName = "Cookie";
        QByteArray authValue = "sid=" + m_sid;
        // The key pair is made with the session cookie, but the client then gets the Authorization
        // header alone, so the join proves that the key works without a cookie.
        if (kind == QLatin1String("token")) {
            const auto keys = json::parse(post(m_server->url() + "/api/method/frappe.core.doctype.user.user.generate_keys",
                                               q("{'user':'owner@tavrin.kz'}").toUtf8(), "sid=" + m_sid).body);
            // A body that is not JSON ends the test here, before the result is dereferenced.
            QVERIFY(keys);
            const Json& message = (*keys)["message"];
            authName = "Authorization";
            authValue = QByteArray("token ") + message["api_key"].get<std::string>().c_str() + ":"
                + message["api_secret"].get<std::string>().c_str();
        }
        // The origin names the socket port, not the port of the HTTP API; rows of
        // serverRefusesWhatItCannotTrust show that a foreign or absent origin is turned away.
        const QByteArray origin = QStringLiteral("http://%1:%2").arg(m_server->host()).arg(m_server->socketPort()).toUtf8();
        auto client = makeClient({{authName, authValue}, {"X-Frappe-Site-Name", kSite.toUtf8()}, {"Origin", origin}});
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        QCOMPARE(client->state(), SocketIoClient::State::Connected);

        const Json heard = m_server->realtime();
        // A client that started with long polling would show more than one handshake, or one that
        // is not an upgrade.
        QCOMPARE(heard["handshakes"].size(), size_t(1));
        const Json& handshake = heard["handshakes"][0];
        QCOMPARE_JSON(handshake["upgrade"], Json(true));
        QCOMPARE_JSON(handshake["url"], Json("/socket.io/?EIO=4&transport=websocket"));
        QStringList extra;
        // Headers that the WebSocket upgrade itself needs. They are filtered out, so what remains
        // must be exactly the three given headers, in their order and spelling; an added
        // User-Agent, for example, would fail the comparison.
        static const QStringList protocolOwn = {"host", "upgrade", "connection", "sec-websocket-key", "sec-websocket-version"};
        for (const auto& pair : handshake["headers"]) {
            const QString name = QString::fromStdString(pair[0].get<std::string>());
            if (!protocolOwn.contains(name.toLower()))
                extra << name + ": " + QString::fromStdString(pair[1].get<std::string>());
        }
        QCOMPARE(extra, QStringList({QString::fromUtf8(authName + ": " + authValue), "X-Frappe-Site-Name: " + kSite,
                                     QString::fromUtf8("Origin: " + origin)}));
        const Json& socket = heard["sockets"][0];
        // The namespace is the path of the client's URL, here the site name, and must agree with
        // the site header.
        QCOMPARE_JSON(socket["namespace"], Json("/tavrin.local"));
        QCOMPARE_JSON(socket["user"], Json("owner@tavrin.kz"));
        // Membership of the user's own room is what lets events addressed to this user arrive;
        // joining twice would be as wrong as not joining.
        QVERIFY(std::count(socket["rooms"].begin(), socket["rooms"].end(), Json("user:owner@tavrin.kz")) == 1);

        client->close();
        // Compared without waiting: close() reports the disconnect before it returns.
        QCOMPARE(recorder.lines, QStringList({"connected", "disconnect io client disconnect"}));
        // The server learns of the goodbye over the network, so its side is polled.
        QVERIFY(testing::waitFor([&] { return m_server->realtime()["sockets"][0]["connected"] == Json(false); }));
        const Json after = m_server->realtime();
        // The reason shows that the client sent a disconnect packet for its namespace and did not
        // merely drop the connection.
        QCOMPARE_JSON(after["sockets"][0]["disconnectReason"], Json("client namespace disconnect"));
        // Nothing but the namespace connect, the answers to pings and the goodbye.
        QStringList sent;
        for (const auto& packet : after["packets"]) {
            const QString type = QString::fromStdString(packet["type"].get<std::string>());
            // A packet with text is written as type and text, one without as the type alone, so an
            // answer to a ping becomes just "pong".
            sent << (packet["data"].is_string() ? type + " " + QString::fromStdString(packet["data"].get<std::string>()) : type);
        }
        // In "0/tavrin.local," the 0 is Socket.IO's connect packet and the comma ends the
        // namespace; with nothing after it, no auth payload was sent. The last packet is the same
        // with 1, a disconnect.
        QCOMPARE(sent.first(), QStringLiteral("message 0/tavrin.local,"));
        QCOMPARE(sent.last(), QStringLiteral("message 1/tavrin.local,"));
        // The number of pings depends on timing, so the expected list is built to fit: with five
        // packets, the three between the first and the last must be pongs.
        QCOMPARE(sent.mid(1, sent.size() - 2), QStringList(sent.size() - 2, QStringLiteral("pong")));
    }

    void heartbeatKeepsTheConnectionOverManyPings()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        // Fifteen ping intervals; each needs its pong within the timeout, or either side gives up.
        testing::spin(1500);
        QCOMPARE(recorder.lines, QStringList({"connected"}));
        const Json heard = m_server->realtime();
        // About fifteen pongs are due in 1500 ms at one per 100 ms. Asking for eight leaves room
        // for a slow machine while still proving that the heartbeat was answered repeatedly.
        QVERIFY(texts(heard["packets"], "type").count("pong") >= 8);
        QCOMPARE(heard["handshakes"].size(), size_t(1));
        // "sent" is the number of connections that got the event, so 1 means that the original
        // connection is still in the user's room.
        QCOMPARE_JSON(m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"data", {{"n", 1}}}})["sent"], Json(1));
        QVERIFY(testing::waitFor([&] { return recorder.events.size() == 1; }));
    }

    void frozenServerEndsInPingTimeoutAndIsJoinedAgainWhenItWakes()
    {
        // A connect timeout of 500 ms in place of two seconds, so that an attempt against the
        // frozen server fails soon.
        auto client = makeClient(ownerHeaders(), 500ms);
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        m_server->realtime({{"frozen", true}});
        // In Engine.IO the server sends the pings, and the client gives up after interval plus
        // timeout without one: 100 + 400 = 500 ms of silence with the values set in init().
        QVERIFY(testing::waitFor([&] { return recorder.countPrefix("disconnect") == 1; }));
        QCOMPARE(recorder.lines.value(1), QStringLiteral("disconnect ping timeout"));
        // While frozen the server takes connections but never answers: attempts time out.
        QVERIFY(testing::waitFor([&] { return recorder.count("connect_error") >= 1; }));
        // The client makes this error itself, in the same shape as a refusal from the server, so
        // listeners need to handle one form.
        QCOMPARE_JSON(recorder.connectErrors.first(), Json({{"message", "timeout"}}));
        m_server->realtime({{"frozen", false}});
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 2; }));
        // "reconnect N" comes directly before the second "connected", hence the last line but one.
        // N is left open, because it depends on how many attempts ran out while the server was
        // frozen.
        QVERIFY(recorder.lines.at(recorder.lines.size() - 2).startsWith("reconnect "));
        // A joined socket is not enough: the new connection must be back in the user's room and
        // deliver an event to the same client object.
        QCOMPARE_JSON(m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"data", {{"n", 1}}}})["sent"], Json(1));
        QVERIFY(testing::waitFor([&] { return recorder.events.size() == 1; }));
    }

    void eventsOfTheNamespaceArriveInOrder()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        for (int n = 1; n <= 5; ++n) {
            Json data = Json::object();
            data["turn_id"] = "t1";
            data["n"] = n;
            // A fraction beside an integer, so the exact text compared below would show a number
            // changed on the way.
            data["share"] = 2.5;
            m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"data", data}});
        }
        // Another user's events never reach this connection.
        m_server->control("POST", "/__test/emit", {{"user", "manager@tavrin.kz"}, {"data", {{"n", 0}}}});
        // Sent after the other user's event on purpose. Once this one has arrived, that one would
        // have arrived too, so a count of six rules it out without an extra pause.
        m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"event", "other_event"}, {"data", "text"}});
        QVERIFY(testing::waitFor([&] { return recorder.events.size() == 6; }));
        for (int n = 1; n <= 5; ++n) {
            // The emits above that name no event go out under this name.
            QCOMPARE(recorder.events[n - 1].first, QStringLiteral("tavrin_ai_chat"));
            // Bytes are compared, so the order of the keys must survive as well as the values:
            // turn_id, n, share.
            QCOMPARE(json::dump(recorder.events[n - 1].second), q("[{'turn_id':'t1','n':%1,'share':2.5}]").arg(n).toUtf8());
        }
        QCOMPARE(recorder.events[5].first, QStringLiteral("other_event"));
        // The arguments come as a list without the event name, even when there is a single plain
        // text.
        QCOMPARE_JSON(recorder.events[5].second, Json::array({"text"}));
    }

    // Each frame is sent between two good events; only those two arrive, and the connection stays.
    void framesThatAreNotEventsOfTheNamespaceAreDropped_data()
    {
        QTest::addColumn<QStringList>("frames");  // "b:<base64>" is a binary frame
        QTest::newRow("other namespace") << QStringList{q("42/other,['tavrin_ai_chat',{'n':0}]")};
        QTest::newRow("main namespace") << QStringList{q("42['tavrin_ai_chat',{'n':0}]")};
        // The digits between the comma and the bracket are an acknowledgement id, here 7. An event
        // that asks for an answer is dropped whole and not delivered without one.
        QTest::newRow("asks for an ack") << QStringList{q("42/tavrin.local,7['tavrin_ai_chat',{'n':0}]")};
        // In "451-" the 4 is an Engine.IO message, the 5 a binary event and the 1 the number of
        // attachments to come. The text frame and the binary frame after it must both be
        // swallowed, or the good event that follows would be mistaken for part of this one.
        QTest::newRow("binary event and its attachment")
            << QStringList{q("451-/tavrin.local,['tavrin_ai_chat',{'_placeholder':true,'num':0}]"), "b:AAEC"};
        // With two attachments, the client must skip exactly two binary frames before it reads
        // normally again.
        QTest::newRow("binary event with two attachments")
            << QStringList{q("452-/tavrin.local,['tavrin_ai_chat',{'_placeholder':true,'num':0},{'_placeholder':true,'num':1}]"),
                           "b:AAEC", "b:AwQ="};
        QTest::newRow("stray binary frame") << QStringList{"b:AAEC"};
        QTest::newRow("ack") << QStringList{q("43/tavrin.local,1[{'n':0}]")};
        QTest::newRow("empty frame") << QStringList{""};
        QTest::newRow("unknown engine type") << QStringList{"9hello", "x"};
        // If it were accepted, it would cut the heartbeat to 1 ms plus 1 ms and the connection
        // would soon end in a ping timeout.
        QTest::newRow("second open packet") << QStringList{q("0{'sid':'x','pingInterval':1,'pingTimeout':1}")};
        // Socket.IO packet types run from 0 to 6, so 7 has no meaning.
        QTest::newRow("unknown socket type") << QStringList{q("47/tavrin.local,['tavrin_ai_chat',{}]")};
        QTest::newRow("empty message") << QStringList{"4"};
        QTest::newRow("broken JSON") << QStringList{q("42/tavrin.local,['tavrin_ai_chat',{'n':")};
        QTest::newRow("payload not a list") << QStringList{q("42/tavrin.local,{'n':0}")};
        QTest::newRow("empty list") << QStringList{"42/tavrin.local,[]"};
        QTest::newRow("name not a text") << QStringList{q("42/tavrin.local,[7,{'n':0}]")};
        // "connect" is reserved in Socket.IO for the library's own notices, so a server event with
        // that name must not pass for one.
        QTest::newRow("reserved name") << QStringList{q("42/tavrin.local,['connect',{'n':0}]")};
        QTest::newRow("namespace without a comma") << QStringList{"42/tavrin.local"};
        QTest::newRow("attachments without a dash") << QStringList{q("451/tavrin.local,['tavrin_ai_chat',{}]")};
        // Twenty digits, larger than a signed 64-bit integer can hold (9223372036854775807), so
        // reading the id must not go wrong on overflow.
        QTest::newRow("huge ack id") << QStringList{q("42/tavrin.local,12345678901234567890['tavrin_ai_chat',{}]")};
        // A second connect packet for a joined namespace must not report "connected" again; the
        // exact list of lines at the end would show it.
        QTest::newRow("connect again") << QStringList{q("40/tavrin.local,{'sid':'x'}")};
        QTest::newRow("connect error when joined") << QStringList{q("44/tavrin.local,{'message':'late'}")};
    }
    void framesThatAreNotEventsOfTheNamespaceAreDropped()
    {
        QFETCH(QStringList, frames);
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        Json list = Json::array();
        // The good events carry n = 1 and n = 2, the dropped ones n = 0 where they have a number,
        // so a wrongly delivered frame can be told apart.
        list.push_back(q("42/tavrin.local,['tavrin_ai_chat',{'n':1}]").toStdString());
        for (const QString& frame : frames) {
            // The "b:" mark is removed and the rest passed on as base64 for the server to send as
            // a binary frame; other entries go out as text, unchanged.
            if (frame.startsWith(QLatin1String("b:")))
                list.push_back({{"binary", frame.mid(2).toStdString()}});
            else
                list.push_back(frame.toStdString());
        }
        list.push_back(q("42/tavrin.local,['tavrin_ai_chat',{'n':2}]").toStdString());
        QCOMPARE_JSON(m_server->control("POST", "/__test/realtime/frames", {{"user", "owner@tavrin.kz"}, {"frames", list}})["sent"], Json(1));
        QVERIFY(testing::waitFor([&] { return recorder.events.size() >= 2; }));
        // The wait above ends at two events. This short pause gives a third one time to appear
        // before the exact count.
        testing::spin(50);
        QCOMPARE(recorder.events.size(), 2);
        QCOMPARE_JSON(recorder.events[0].second, j("[{'n':1}]"));
        QCOMPARE_JSON(recorder.events[1].second, j("[{'n':2}]"));
        QCOMPARE(recorder.lines, QStringList({"connected"}));
        QCOMPARE(client->state(), SocketIoClient::State::Connected);
    }

    void serverGoneGivesUpAfterEightAttempts()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        // The drop is seen as "transport close", which starts reconnecting, unlike a disconnect
        // packet from the server.
        m_server->realtime({{"listening", false}});
        QVERIFY(testing::waitFor([&] { return recorder.count("reconnect_failed") == 1; }));
        // Two lines, then a pair for each of eight attempts, then the final one: 2 + 16 + 1 = 19.
        // The limit of eight is the default of the options, since optionsFor does not set it.
        QStringList expected{"connected", "disconnect transport close"};
        for (int n = 1; n <= 8; ++n)
            expected << QStringLiteral("reconnect_attempt %1").arg(n) << QStringLiteral("connect_error");
        expected << "reconnect_failed";
        QCOMPARE(recorder.lines, expected);
        // Failed marks that the attempts were used up; a client that was closed or sent away by
        // the server is Idle.
        QCOMPARE(client->state(), SocketIoClient::State::Failed);
        // The server is back, but the client no longer tries.
        m_server->realtime({{"listening", true}});
        testing::spin(300);
        QCOMPARE(recorder.lines.size(), expected.size());
        // Still the handshake from the start: the client made no quiet attempt after giving up.
        QCOMPARE(m_server->realtime()["handshakes"].size(), size_t(1));

        // A new open starts afresh.
        client->open();
        // Failed is not final. The attempt count must start again, and the same recorder sees the
        // second connection.
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 2; }));
    }

    void serverBackDuringTheAttemptsIsJoinedAgain()
    {
        // A slower backoff than the default here, 50 to 400 ms against 20 to 80, so that the
        // server can be brought back before the eight attempts are spent.
        auto client = makeClient(ownerHeaders(), 1000ms, {50ms, 400ms, 0.5, {}});
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        m_server->realtime({{"listening", false}});
        // Waiting for the second attempt makes it certain that at least one has failed before the
        // server listens again.
        QVERIFY(testing::waitFor([&] { return recorder.count("reconnect_attempt 2") == 1; }));
        m_server->realtime({{"listening", true}});
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 2; }));
        QVERIFY(recorder.count("reconnect_failed") == 0);
        const QString rejoined = recorder.lines.at(recorder.lines.size() - 2);
        // Characters from the tenth on are the attempt number: "reconnect 3" gives 3. It must be
        // at least 2, because attempt 2 had begun before the server was back.
        QVERIFY2(rejoined.startsWith("reconnect ") && rejoined.mid(10).toInt() >= 2, qPrintable(rejoined));

        const Json heard = m_server->realtime();
        // The server keeps the lost socket in its list, so the new one is at index 1.
        QCOMPARE(heard["sockets"].size(), size_t(2));
        QCOMPARE_JSON(heard["sockets"][1]["namespace"], Json("/tavrin.local"));
        QCOMPARE_JSON(heard["sockets"][1]["connected"], Json(true));
        QCOMPARE_JSON(m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"data", {{"n", 1}}}})["sent"], Json(1));
        QVERIFY(testing::waitFor([&] { return recorder.events.size() == 1; }));
    }

    void closeWhileWaitingEndsTheAttempts()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        m_server->realtime({{"listening", false}});
        // The close falls into the reconnecting phase, when no connection is open but a timer or
        // an attempt is pending.
        QVERIFY(testing::waitFor([&] { return recorder.count("reconnect_attempt 1") == 1; }));
        client->close();
        // Taken after close(), so that a line close() itself may report is not counted; from here
        // on the list must not grow.
        const int seen = recorder.lines.size();
        testing::spin(300);
        QCOMPARE(recorder.lines.size(), seen);
        QCOMPARE(client->state(), SocketIoClient::State::Idle);
    }

    void destroyingAJoinedClientLeavesTheNamespace()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        // No close() is called. The destructor itself must send the disconnect packet, or the
        // server would give another reason than the one checked below.
        client.reset();
        QVERIFY(testing::waitFor([&] { return m_server->realtime()["sockets"][0]["connected"] == Json(false); }));
        QCOMPARE_JSON(m_server->realtime()["sockets"][0]["disconnectReason"], Json("client namespace disconnect"));
    }

    void closingFromAHandlerEndsTheAttempts()
    {
        // Without "refuseTimes" the refusal is not limited to one attempt, so a client that kept
        // trying would add more lines.
        m_server->realtime({{"refuse", "Not now"}});
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        // Connected after the recorder, and Qt calls slots in the order of connection, so the line
        // is recorded before close() runs. Closing inside the signal must leave the client in a
        // state from which it plans no further attempt.
        QObject::connect(client.get(), &SocketIoClient::connectError, client.get(), [&] { client->close(); });
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connect_error") == 1; }));
        testing::spin(200);
        // No "disconnect" line, as the client never was connected, and no "reconnect_attempt"
        // after the close.
        QCOMPARE(recorder.lines, QStringList({"connect_error"}));
        QCOMPARE(client->state(), SocketIoClient::State::Idle);
    }

    void serverDisconnectIsNotRetried()
    {
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        // "41" is a Socket.IO disconnect for the namespace. The server has sent this client away
        // deliberately, so coming back at once would be wrong.
        m_server->control("POST", "/__test/realtime/frames", {{"user", "owner@tavrin.kz"}, {"frames", {"41/tavrin.local,"}}});
        QVERIFY(testing::waitFor([&] { return recorder.lines.size() == 2; }));
        testing::spin(200);
        QCOMPARE(recorder.lines, QStringList({"connected", "disconnect io server disconnect"}));
        QCOMPARE(client->state(), SocketIoClient::State::Idle);
    }

    void refusedHandshakeReportsTheServersMessage()
    {
        // The first half is Cyrillic, two bytes a character in UTF-8, so the text is 150
        // characters but 225 bytes. A limit that counted bytes would cut it in another place.
        const QString message = QString(75, QChar(0x0416)) + QString(75, QLatin1Char('x'));  // 150 characters
        m_server->realtime({{"refuse", message.toStdString()}, {"refuseTimes", 1}});
        auto client = makeClient(ownerHeaders());
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        // A refusal is retried like a failed connection. The number is 1 because the first open is
        // not counted as a reconnect attempt.
        QCOMPARE(recorder.lines, QStringList({"connect_error", "reconnect_attempt 1", "reconnect 1", "connected"}));
        QCOMPARE_JSON(recorder.connectErrors.first(), Json({{"message", message.toStdString()}}));
        // The recorded error keeps the full text; the summary keeps 120 characters, that is 75
        // Cyrillic letters and 45 of x, and adds an ellipsis.
        QCOMPARE(realtime::summariseError(recorder.connectErrors.first()), message.left(120) + QChar(0x2026));
    }

    void serverRefusesWhatItCannotTrust_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("headers");  // "Name: value"; {sid}, {origin} filled in
        QTest::addColumn<QString>("message");
        const QString site = "X-Frappe-Site-Name: tavrin.local";
        // Path and header agree with each other here, yet the server does not serve that site; in
        // the next row they disagree. Both end in the same message.
        QTest::newRow("another site") << "/other.site" << QStringList{"Cookie: sid={sid}", "X-Frappe-Site-Name: other.site", "Origin: {origin}"}
                                      << "Invalid namespace";
        QTest::newRow("site header differs") << "/tavrin.local" << QStringList{"Cookie: sid={sid}", "X-Frappe-Site-Name: other.site", "Origin: {origin}"}
                                             << "Invalid namespace";
        QTest::newRow("no origin") << "/tavrin.local" << QStringList{"Cookie: sid={sid}", site} << "Invalid origin";
        QTest::newRow("foreign origin") << "/tavrin.local" << QStringList{"Cookie: sid={sid}", site, "Origin: http://example.com:9000"}
                                        << "Invalid origin";
        QTest::newRow("no credentials") << "/tavrin.local" << QStringList{site, "Origin: {origin}"}
                                        << "Missing cookie and authorization header. Either one needed for authentication.";
        // A cookie header is present but holds no session, which the server answers differently
        // from having no credentials at all.
        QTest::newRow("cookie without sid") << "/tavrin.local" << QStringList{"Cookie: theme=dark", site, "Origin: {origin}"}
                                            << "No authentication method used. Use cookie or authorization header.";
        QTest::newRow("wrong API secret") << "/tavrin.local" << QStringList{"Authorization: token nokey:nosecret", site, "Origin: {origin}"}
                                          << "Unauthorized: Error: UNAUTHORIZED";
    }
    void serverRefusesWhatItCannotTrust()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QString, message);
        const QString origin = QStringLiteral("http://%1:%2").arg(m_server->host()).arg(m_server->socketPort());
        QList<QPair<QByteArray, QByteArray>> pairs;
        for (QString header : headers) {
            // The loop variable is a copy, so the placeholders are filled in without touching the
            // fetched row.
            header.replace("{sid}", QString::fromLatin1(m_sid)).replace("{origin}", origin);
            const int colon = header.indexOf(QLatin1String(": "));
            pairs.append({header.left(colon).toUtf8(), header.mid(colon + 2).toUtf8()});
        }
        SocketIoOptions options = optionsFor(pairs);
        // The path chooses the namespace, so this replaces the site that optionsFor put there.
        options.url.setPath(path);
        // With no attempts allowed, the first refusal is followed directly by "reconnect_failed",
        // without a "reconnect_attempt" line between them.
        options.reconnectionAttempts = 0;
        SocketIoClient client(options);
        Recorder recorder(&client);
        client.open();
        QVERIFY(testing::waitFor([&] { return recorder.count("reconnect_failed") == 1; }));
        QCOMPARE(recorder.lines, QStringList({"connect_error", "reconnect_failed"}));
        QCOMPARE_JSON(recorder.connectErrors.first(), Json({{"message", message.toStdString()}}));
    }

    void unknownSessionJoinsAsGuestAndHearsNothing()
    {
        // A session id in the right form but unknown to the server. This is not refused, unlike a
        // missing one: the socket joins as Guest.
        auto client = makeClient({{"Cookie", "sid=0123456789abcdef"}, {"X-Frappe-Site-Name", kSite.toUtf8()}, {"Origin", originHeader()}});
        Recorder recorder(client.get());
        client->open();
        QVERIFY(testing::waitFor([&] { return recorder.count("connected") == 1; }));
        const Json socket = m_server->realtime()["sockets"][0];
        QCOMPARE_JSON(socket["user"], Json("Guest"));
        QCOMPARE_JSON(socket["rooms"], Json::array({"website"}));
        // The guest is in no user's room, so an event for the owner reaches zero connections. A
        // client cannot tell this from a quiet server, as it does report "connected".
        QCOMPARE_JSON(m_server->control("POST", "/__test/emit", {{"user", "owner@tavrin.kz"}, {"data", {{"n", 1}}}})["sent"], Json(0));
    }

private:
    // Built on each call from the running server, since it must name the host and port that the
    // server listens on.
    QByteArray originHeader() const
    {
        return QStringLiteral("http://%1:%2").arg(m_server->host()).arg(m_server->socketPort()).toUtf8();
    }
    QList<QPair<QByteArray, QByteArray>> ownerHeaders() const
    {
        return {{"Cookie", "sid=" + m_sid}, {"X-Frappe-Site-Name", kSite.toUtf8()}, {"Origin", originHeader()}};
    }
    // The defaults keep delays between attempts at tens of milliseconds, so a run through all
    // eight ends quickly. The number of attempts is left at the options' own default, on which
    // serverGoneGivesUpAfterEightAttempts relies.
    SocketIoOptions optionsFor(QList<QPair<QByteArray, QByteArray>> headers, std::chrono::milliseconds connectTimeout = 2000ms,
                               realtime::ReconnectionBackoff::Options backoff = {20ms, 80ms, 0.5, {}}) const
    {
        SocketIoOptions options;
        options.url = QUrl(m_server->socketUrl(kSite));
        options.extraHeaders = std::move(headers);
        options.connectTimeout = connectTimeout;
        options.backoff = std::move(backoff);
        return options;
    }
    // Returns a client that is not yet opened, so a test can attach its recorder first and then
    // call open().
    std::unique_ptr<SocketIoClient> makeClient(QList<QPair<QByteArray, QByteArray>> headers,
                                               std::chrono::milliseconds connectTimeout = 2000ms,
                                               realtime::ReconnectionBackoff::Options backoff = {20ms, 80ms, 0.5, {}})
    {
        return std::make_unique<SocketIoClient>(optionsFor(std::move(headers), connectTimeout, std::move(backoff)));
    }

    std::unique_ptr<testing::DevServer> m_server;
    // Renewed by init() for each test; kept as bytes because it goes straight into a Cookie
    // header.
    QByteArray m_sid;
};

TAVRIN_TEST_GUILESS_MAIN(SocketIoClientTest)

}  // namespace socket_io_client_test

#include "socket_io_client_test.moc"
