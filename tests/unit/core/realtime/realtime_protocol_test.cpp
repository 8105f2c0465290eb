// The realtime client's pieces that need no server: packet reading, the handshake address, the
// waits between reconnection attempts and the one-line error summary.

#include "core/realtime/engine_io_packet.h"
#include "core/realtime/reconnection_backoff.h"
#include "core/realtime/socket_error_summary.h"
#include "core/realtime/socket_io_client.h"
#include "core/realtime/socket_io_packet.h"
#include "support/test_main.h"

#include <QTest>

namespace realtime_protocol_test {

using namespace realtime;
using namespace std::chrono_literals;

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// A packet in one line, or "invalid": "<type> <nsp> ack=<id> att=<n> <payload>".
QString describe(const std::optional<SocketIoPacket>& packet)
{
    if (!packet)
        return QStringLiteral("invalid");
    QString out = QString::number(packet->type) + QLatin1Char(' ') + packet->nsp;
    // Tested for presence, so an id of 0 would still be printed, while an attachment count of 0 is
    // left out.
    if (packet->ackId)
        out += QStringLiteral(" ack=%1").arg(*packet->ackId);
    if (packet->attachments)
        out += QStringLiteral(" att=%1").arg(packet->attachments);
    if (packet->payload)
        out += QLatin1Char(' ') + json::dumpText(*packet->payload);
    return out;
}

}  // namespace

class RealtimeProtocolTest : public QObject {
    Q_OBJECT

private slots:
    void readsSocketIoPackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The rows show the order of the parts: a type digit, a namespace closed by a comma, an
        // ack id, then JSON. Namespace, id and payload may be absent where the type allows it.
        QTest::newRow("connect answer") << q("0/tavrin.local,{'sid':'a'}") << q("0 /tavrin.local {'sid':'a'}");
        // Without a namespace in the text the packet belongs to the main one, `/`.
        QTest::newRow("connect main") << "0" << "0 /";
        QTest::newRow("connect with a list") << q("0/tavrin.local,['a']") << "invalid";
        QTest::newRow("disconnect") << "1/tavrin.local," << "1 /tavrin.local";
        QTest::newRow("disconnect with payload") << q("1/tavrin.local,{}") << "invalid";
        QTest::newRow("event") << q("2/tavrin.local,['tavrin_ai_chat',{'n':1}]") << q("2 /tavrin.local ['tavrin_ai_chat',{'n':1}]");
        QTest::newRow("event main namespace") << q("2['e']") << q("2 / ['e']");
        // Digits between the comma and the payload are the ack id, here 12.
        QTest::newRow("event with ack id") << q("2/tavrin.local,12['e']") << q("2 /tavrin.local ack=12 ['e']");
        QTest::newRow("event, no payload") << "2/tavrin.local," << "invalid";
        QTest::newRow("event, empty list") << "2/tavrin.local,[]" << "invalid";
        QTest::newRow("event, name a number") << "2/tavrin.local,[1]" << "invalid";
        // The name of a connection event must not arrive as an ordinary event, or a server message
        // could pass for a disconnect.
        QTest::newRow("event, reserved name") << q("2['disconnect']") << "invalid";
        QTest::newRow("event, broken JSON") << q("2['e',") << "invalid";
        QTest::newRow("ack") << q("3/tavrin.local,4['x']") << q("3 /tavrin.local ack=4 ['x']");
        QTest::newRow("connect error object") << q("4/tavrin.local,{'message':'Invalid origin'}")
                                              << q("4 /tavrin.local {'message':'Invalid origin'}");
        QTest::newRow("connect error text") << q("4/tavrin.local,'No'") << q("4 /tavrin.local 'No'");
        QTest::newRow("connect error empty") << "4/tavrin.local," << "invalid";
        // `51-` reads as type 5, one attachment and the dash that closes the count. The two rows
        // after this one leave out the count or the dash and are refused.
        QTest::newRow("binary event") << q("51-/tavrin.local,['e',{'_placeholder':true,'num':0}]")
                                      << q("5 /tavrin.local att=1 ['e',{'_placeholder':true,'num':0}]");
        QTest::newRow("binary without count") << q("5/tavrin.local,['e']") << "invalid";
        QTest::newRow("binary without dash") << q("51/tavrin.local,['e']") << "invalid";
        // With nothing after the namespace the closing comma may be missing.
        QTest::newRow("namespace to the end") << "1/tavrin.local" << "1 /tavrin.local";
        QTest::newRow("unknown type") << "7" << "invalid";
        QTest::newRow("empty") << "" << "invalid";
        // Sixteen digits are refused rather than cut or wrapped into some other id.
        QTest::newRow("ack id too long") << q("2/a,1234567890123456['e']") << "invalid";
        // U+0661 is a digit by Unicode's rules, so `QChar::isDigit` would accept it; the reader
        // must take 0 to 9 only.
        QTest::newRow("non-ASCII digits are no ack id") << q("2/a,\u0661['e']") << "invalid";
    }
    void readsSocketIoPackets()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Comparing one line covers type, namespace, id, attachments and payload together, and a
        // failure prints them all.
        QCOMPARE(describe(SocketIoPacket::parse(text)), expected);
    }

    void writesTheClientsPackets()
    {
        QCOMPARE(SocketIoPacket::connect("/tavrin.local"), QStringLiteral("0/tavrin.local,"));
        // The main namespace is not written out, and the comma goes with it.
        QCOMPARE(SocketIoPacket::connect("/"), QStringLiteral("0"));
        QCOMPARE(SocketIoPacket::disconnect("/tavrin.local"), QStringLiteral("1/tavrin.local,"));
        // The Engine.IO digit for a message, 4, goes in front of the whole Socket.IO packet
        // `0/s,`.
        QCOMPARE(EngineIoPacket::encode(EngineIoPacket::Message, SocketIoPacket::connect("/s")), QStringLiteral("40/s,"));
        QCOMPARE(EngineIoPacket::encode(EngineIoPacket::Pong), QStringLiteral("3"));
    }

    void readsTheOpenPacket_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("interval");  // 0: not an open packet with usable ping times
        QTest::addColumn<int>("timeout");
        QTest::newRow("server default") << q("0{'sid':'s1','upgrades':[],'pingInterval':25000,'pingTimeout':20000,'maxPayload':1000000}")
                                        << 25000 << 20000;
        // One unusable field spoils the whole handshake: both expected times are 0 although the
        // packet gives valid ones.
        QTest::newRow("no sid") << q("0{'pingInterval':1,'pingTimeout':1}") << 0 << 0;
        QTest::newRow("times as text") << q("0{'sid':'s','pingInterval':'1','pingTimeout':1}") << 0 << 0;
        QTest::newRow("fractional") << q("0{'sid':'s','pingInterval':1.5,'pingTimeout':1}") << 0 << 0;
        QTest::newRow("zero") << q("0{'sid':'s','pingInterval':0,'pingTimeout':1}") << 0 << 0;
        // 1e12 would not fit a 32-bit int either, so the range has to be checked before the number
        // is converted.
        QTest::newRow("beyond a day") << q("0{'sid':'s','pingInterval':1e12,'pingTimeout':1}") << 0 << 0;
        QTest::newRow("not JSON") << "0{" << 0 << 0;
        QTest::newRow("a ping") << "2" << 0 << 0;
        QTest::newRow("unknown type") << "8{}" << 0 << 0;
    }
    void readsTheOpenPacket()
    {
        QFETCH(QString, frame);
        QFETCH(int, interval);
        QFETCH(int, timeout);
        const auto packet = EngineIoPacket::parse(frame);
        // The frame type is checked first, so the data of a ping never reaches the handshake
        // reader.
        const auto handshake = packet && packet->type == EngineIoPacket::Open ? EngineIoHandshake::parse(packet->data)
                                                                             : std::nullopt;
        // 0 stands for no handshake. The row with a zero interval can still tell the difference,
        // since accepting it would give a timeout of 1.
        QCOMPARE(handshake ? handshake->pingInterval : 0, interval);
        QCOMPARE(handshake ? handshake->pingTimeout : 0, timeout);
    }

    void handshakeAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("expected");
        // The path of the server address names the namespace and is not part of the connection
        // address; `/socket.io/` takes its place, while https becomes wss.
        QTest::newRow("https keeps host and port") << "https://erp.example.kz/tavrin.local"
                                                   << "wss://erp.example.kz/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("https with a port") << "https://erp.example.kz:8443/site" << "wss://erp.example.kz:8443/socket.io/?EIO=4&transport=websocket";
        QTest::newRow("http") << "http://127.0.0.1:9000/tavrin.local" << "ws://127.0.0.1:9000/socket.io/?EIO=4&transport=websocket";
    }
    void handshakeAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, expected);
        QCOMPARE(SocketIoClient::handshakeUrl(QUrl(server)).toString(), expected);
    }

    void namespaceComesFromThePath()
    {
        SocketIoOptions options;
        options.url = QUrl("http://127.0.0.1:9000/tavrin.local");
        QCOMPARE(SocketIoClient(options).namespaceName(), QStringLiteral("/tavrin.local"));
        // An address without a path leads to the main namespace.
        options.url = QUrl("http://127.0.0.1:9000");
        QCOMPARE(SocketIoClient(options).namespaceName(), QStringLiteral("/"));
    }

    void waitsGrowUpToTheirBound_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<QList<int>>("waits");
        // first 100, longest 1000, up to half of each wait taken off at random
        QTest::newRow("no luck") << 0.0 << QList<int>{100, 200, 400, 800, 1000, 1000, 1000, 1000};
        // Half of the allowed half comes off: 100 * (1 - 0.5 * 0.5) = 75. The fifth wait doubles
        // to 1600, is cut to 1000 and then becomes 750; cutting after the random part would give
        // 1000 instead.
        QTest::newRow("halfway") << 0.5 << QList<int>{75, 150, 300, 600, 750, 750, 750, 750};
        QTest::newRow("most luck") << 1.0 << QList<int>{50, 100, 200, 400, 500, 500, 500, 500};
    }
    void waitsGrowUpToTheirBound()
    {
        QFETCH(double, random);
        QFETCH(QList<int>, waits);
        // A fixed random source makes the waits exact enough to compare.
        ReconnectionBackoff backoff({100ms, 1000ms, 0.5, [random] { return random; }});
        QList<int> seen;
        for (int i = 0; i < waits.size(); ++i)
            seen << static_cast<int>(backoff.next().count());
        QCOMPARE(seen, waits);
        QCOMPARE(backoff.attempts(), waits.size());
        // After a reset the next wait is the first one again, not the longest.
        backoff.reset();
        QCOMPARE(static_cast<int>(backoff.next().count()), waits.first());
    }

    void waitsAreRandomisedAndBounded()
    {
        // No random source is given, so the backoff uses its own and the checks can only test a
        // range.
        ReconnectionBackoff backoff({1000ms, 5000ms, 0.5, {}});
        QSet<qint64> distinct;
        for (int round = 0; round < 20; ++round) {
            backoff.reset();
            for (int i = 0; i < 8; ++i) {
                const qint64 wait = backoff.next().count();
                // Doubles with each attempt up to the bound: 1000, 2000, 4000, then 5000 in place
                // of 8000.
                const qint64 base = std::min<qint64>(1000LL << i, 5000);
                QVERIFY(wait >= base / 2 && wait <= base);
                // Only the eighth wait is collected. Its base is 5000 in each round, so a
                // difference between rounds can come from chance alone.
                if (i == 7)
                    distinct << wait;
            }
        }
        // Twenty equal draws between 2500 and 5000 are so unlikely that a single value means
        // nothing was randomised.
        QVERIFY(distinct.size() > 1);
        // Many attempts never overflow the doubling.
        for (int i = 0; i < 100; ++i)
            QVERIFY(backoff.next() <= 5000ms);
    }

    void summarisesErrors_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("expected");
        const QString x150(150, QLatin1Char('x'));
        QTest::newRow("message") << q("{'message':'Invalid origin','data':1}") << "Invalid origin";
        // The text is cut to 120 characters and the ellipsis comes on top, making 121. Exactly 120
        // stay as they are, as the next row shows.
        QTest::newRow("long message") << q("{'message':'%1'}").arg(x150) << x150.left(120) + QChar(0x2026);
        QTest::newRow("exactly 120") << q("{'message':'%1'}").arg(x150.left(120)) << x150.left(120);
        // A null message counts as none, so the whole object is shown, with its keys unquoted.
        QTest::newRow("null message") << q("{'message':null,'code':5}") << "{message: null, code: 5}";
        // A message that is an object is itself written in the short form.
        QTest::newRow("message not a text") << q("{'message':{'a':1}}") << "{a: 1}";
        QTest::newRow("plain text") << q("'timeout'") << "timeout";
        QTest::newRow("number") << "42" << "42";
        // 119 letters and an emoji outside the basic plane, then more: the emoji stays whole.
        QTest::newRow("surrogate pair at the cut") << q("'%1\U0001F600yyy'").arg(x150.left(119))
                                                   << x150.left(119) + QString::fromUcs4(U"\U0001F600") + QChar(0x2026);
    }
    void summarisesErrors()
    {
        QFETCH(QString, error);
        QFETCH(QString, expected);
        // The parsed value is dereferenced directly, so each fixture in the table has to be valid
        // JSON.
        QCOMPARE(summariseError(*json::parse(error)), expected);
    }
};

TAVRIN_TEST_GUILESS_MAIN(RealtimeProtocolTest)

}  // namespace realtime_protocol_test

#include "realtime_protocol_test.moc"
