// Assistant turns against the stand-in: whether there is a channel at all, the socket it opens, turn
// events matched to their turn, the ends of a turn (done, error, time-outs, failures of the POST and of
// the channel), the confirmation and refusal calls, and a channel that is opened again after it gave up.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/time/clock.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/frappe_socket_channel.h"
#include "features/assistant/data/remote_assistant.h"
#include "support/fake_session.h"
#include "support/manual_timers.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QElapsedTimer>
#include <QTest>

namespace assistant_turns_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// The site name is also the namespace the channel joins. endpoint() puts it in the address path,
// the info answers carry it as 'site', and the raw frame in aChannelThatGaveUpIsOpenedAgain names
// it too, so a change here has to be made in those literals as well.
const QString site = QStringLiteral("tavrin.local");
const QString owner = QStringLiteral("owner@tavrin.kz");
const QString sendPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.send");
const QString confirmPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.confirm");
const QString rejectPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.reject");

// Flattens one event to a short text so that a whole turn compares as a QStringList and a failed
// comparison prints readably. A new alternative in AssistantEvent needs its own branch: the last
// std::get throws std::bad_variant_access on anything but AssistantFailed, and readTurn would then
// record that as the turn's error.
QString describe(const AssistantEvent& event)
{
    if (const auto* e = std::get_if<AssistantDelta>(&event))
        return QStringLiteral("delta:") + e->text;
    if (const auto* e = std::get_if<AssistantToolActivity>(&event))
        return QStringLiteral("tool:") + e->tool;
    // Gives, for example, "confirm:turn-1:c1=create_task". The text of the proposal and the
    // arguments of its calls are left out, so a comparison on this string says nothing about them.
    if (const auto* e = std::get_if<AssistantNeedsConfirmation>(&event)) {
        QStringList ids;
        for (const PendingToolCall& call : e->calls)
            ids << call.id + "=" + call.tool;
        return QStringLiteral("confirm:") + e->turnId + ":" + ids.join(',');
    }
    // Absent text and empty text stay apart: no text reads "done:(none)", an empty one "done:".
    if (const auto* e = std::get_if<AssistantDone>(&event))
        return QStringLiteral("done:") + e->text.value_or(QStringLiteral("(none)"));
    const auto& failed = std::get<AssistantFailed>(event);
    return QStringLiteral("failed:") + QString::number(int(failed.reason));
}

// Has to build the same text as the last line of describe(), since expected lists made here are
// compared with what that function wrote.
QString failedAs(AssistantFailure reason) { return QStringLiteral("failed:") + QString::number(int(reason)); }

// What a turn read in the background has given so far; the reading may outlive a failed test.
struct TurnReader {
    // Filled while the turn is still running, so a test can wait for a certain size and act
    // between two events.
    QStringList events;
    bool done = false;
    // What the turn threw, if it did. readAll rethrows it; tests that use startReading directly
    // see only that the turn is done and which events came before.
    std::exception_ptr error;
};

// Both parameters are taken by value because a coroutine keeps such parameters in its own frame.
// References would dangle at the first suspension, when startReading returns and its locals go
// away.
QCoro::Task<void> readTurn(std::shared_ptr<TurnReader> reader, QCoro::AsyncGenerator<AssistantEvent> turn)
{
    try {
        QCORO_FOREACH(const AssistantEvent& event, turn) { reader->events << describe(event); }
    } catch (...) {
        reader->error = std::current_exception();
    }
    // Set after the loop and after a caught exception alike, and after the error is stored, so
    // whoever waits for done can then read both events and error.
    reader->done = true;
}

std::shared_ptr<TurnReader> startReading(QCoro::AsyncGenerator<AssistantEvent> turn)
{
    auto reader = std::make_shared<TurnReader>();
    // A QCoro task starts at once and runs on when its Task object is dropped. The reading
    // therefore goes on whenever the caller spins the event loop, and the coroutine's own
    // shared_ptr keeps the reader alive until it ends.
    readTurn(reader, std::move(turn));
    return reader;
}

// The whole turn; a turn that does not end reads as its events and "(not ended)".
QStringList readAll(QCoro::AsyncGenerator<AssistantEvent> turn, int timeoutMs = 15000)
{
    const auto reader = startReading(std::move(turn));
    // On a time-out the marker is added to the events so far, so the comparison in the test fails
    // and shows how far the turn got. The background reading is not cancelled.
    if (!testing::waitFor([&] { return reader->done; }, timeoutMs))
        return reader->events << QStringLiteral("(not ended)");
    if (reader->error)
        std::rethrow_exception(reader->error);
    return reader->events;
}

// Manual timers that also say which waits were started, so a test can tell when a turn has reached one.
class RecordingTimers : public testing::ManualTimers {
public:
    // Notes the interval and then starts a normal manual timer, which fires only when the test
    // advances time. Tests wait for an interval to appear here before they call advance(), because
    // time moved earlier would not count towards a wait that had not begun.
    std::unique_ptr<Handle> start(std::chrono::milliseconds interval, Repeat repeat, std::function<void()> fire) override
    {
        started << interval.count();
        return ManualTimers::start(interval, repeat, std::move(fire));
    }
    // Intervals in milliseconds, in the order they were started. Entries stay after a timer is
    // cancelled or has fired, and repeats are kept: contains() tells whether a wait was ever
    // started, count() how often.
    QList<qint64> started;
};

// A channel the test drives by hand, for the failures the stand-in cannot provoke.
class ScriptedChannel final : public AssistantChannel {
public:
    // Completes at once, so a turn goes on to its POST without any socket. The co_return is what
    // makes this body a coroutine that yields a Task.
    QCoro::Task<void> events() override
    {
        ++opened;
        co_return;
    }
    // Only tells listeners that the channel is closed, which is the part of a disposal that a
    // running turn can notice. No state is kept, so a later events() call would still complete.
    void dispose() override { emit closed(); }
    void emitFailure(const QString& text) { emit failed(text); }
    // How many times events() was asked for; postFailures uses it to show that a turn opens the
    // channel once even when its POST fails.
    int opened = 0;
};

// Namespace connections the realtime service took, also those that ended.
int connections(testing::DevServer& server)
{
    // Since ended connections still count, 1 after two turns means the socket was shared, and a
    // channel that was opened again gives at least 2. The cast gives QCOMPARE the same type on
    // both sides.
    return int(server.realtime()["sockets"].size());
}

ChatMessage message(ChatRole role, const QString& body)
{
    ChatMessage m;
    m.role = role;
    m.body = body;
    return m;
}

}  // namespace

class AssistantTurnsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and before each of its data rows. One server
    // serves the whole suite, and tests read handshakes[0] or expect exactly one request, so they
    // depend on its records starting empty. Loops inside one test function get no such reset.
    void init() { m_server->reset(); }

    void endpoint_data();
    void endpoint();
    void channelFollowsTheServersInfo_data();
    void channelFollowsTheServersInfo();
    void noChannelWithoutCredentials();

    void noSocketBeforeTheFirstTurnAndOneForTwoTurns();
    void theCredentialsDecideTheAuthenticationHeader_data();
    void theCredentialsDecideTheAuthenticationHeader();
    void firstTurnAfterStartWaitsForTheNamespace();
    void eventsAreMatchedToTheirTurn();
    void twoTurnsAtOnceHearOnlyTheirOwnEvents();
    void aTurnEndsAtItsTerminalEvent_data();
    void aTurnEndsAtItsTerminalEvent();
    void bodiesOfSendAndConfirm();
    void rejectPostsTheCallsAndPassesFailuresOn();

    void noEventWithinTheWaitEndsOffline();
    void anyEventOfTheTurnCancelsTheWait();
    void theRealFirstEventWait();
    void aSilentTurnEndsOffline();
    void aTurnThatNeverStopsEndsAtItsWholeBound();
    void thePostHasABound();
    void postFailures_data();
    void postFailures();
    void channelFailureOrDisposalEndsTheTurnOffline();

    void aChannelThatGaveUpIsOpenedAgain_data();
    void aChannelThatGaveUpIsOpenedAgain();
    void connectErrorsAreLoggedShort();

    void aConversationsTurnsReachTheServer();

private:
    // Builds a new channel against the server with a session id of its own. Passing the same
    // timers to RemoteAssistant lets one advance() move the waits of both; with none given, the
    // channel runs on its default timers.
    std::shared_ptr<FrappeSocketChannel> channel(std::shared_ptr<TimerSource> timers = nullptr,
                                                 std::chrono::milliseconds joinWait = std::chrono::milliseconds(5000));
    std::shared_ptr<FrappeClient> client() { return testing::signedInClient(m_server->url(), owner); }
    // Has to be called before the turn is sent, since the script decides how the server answers
    // that POST and which events follow it. Turns sent without a script get the server's plain
    // echo, "You wrote: ...".
    void scriptTurns(const Json& turns) { m_server->control("POST", QStringLiteral("/__test/assistant"), Json{{"turns", turns}}); }

    // Created in initTestCase and shared by the whole suite. The helpers client(), channel() and
    // scriptTurns() dereference it without a check, so none of them may run earlier.
    std::unique_ptr<testing::DevServer> m_server;
    QString m_sid;
};

void AssistantTurnsTest::initTestCase()
{
    qRegisterMetaType<Json>();
    m_server = std::make_unique<testing::DevServer>();
    // The client looks for a plain-http server's realtime service on port 9000 only, so without it
    // these tests would test nothing: the suite fails rather than passing unseen.
    QVERIFY2(m_server->socketPort() == 9000,
             "the stand-in's realtime service could not have port 9000 on any loopback address it drew "
             "(something listens on port 9000 of every address); free the port and run the suite again");
}

std::shared_ptr<FrappeSocketChannel> AssistantTurnsTest::channel(std::shared_ptr<TimerSource> timers,
                                                                 std::chrono::milliseconds joinWait)
{
    const QString sid = testing::demoSid(m_server->url(), owner);
    FrappeSocketChannel::Options options;
    options.timers = std::move(timers);
    options.joinWait = joinWait;
    // With first and longest both at 5 ms the delay between attempts cannot grow. A channel that
    // is going to give up thus does so well within the time a test waits for it.
    options.backoff.first = std::chrono::milliseconds(5);
    options.backoff.longest = std::chrono::milliseconds(5);
    return std::make_shared<FrappeSocketChannel>(m_server->url(), site, AuthCredentials(SessionCredentials{owner, sid}),
                                                 QStringLiteral("tavrin_ai_chat"), std::move(options));
}

void AssistantTurnsTest::endpoint_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    // An https address keeps its host and port, as the realtime service is expected behind the
    // same front. Plain http goes to port 9000 whatever port was given, and a path such as /desk
    // gives way to the site name.
    QTest::newRow("https keeps host and port") << "https://erp.example.kz" << "https://erp.example.kz/tavrin.local";
    QTest::newRow("https with a port") << "https://erp.example.kz:8443" << "https://erp.example.kz:8443/tavrin.local";
    QTest::newRow("http on 8000") << "http://127.0.0.1:8000" << "http://127.0.0.1:9000/tavrin.local";
    QTest::newRow("http without a port") << "http://erp.local" << "http://erp.local:9000/tavrin.local";
    QTest::newRow("a path is replaced") << "http://erp.local:8000/desk" << "http://erp.local:9000/tavrin.local";
}

void AssistantTurnsTest::endpoint()
{
    QFETCH(QString, base);
    QFETCH(QString, address);
    QCOMPARE(FrappeSocketChannel::endpoint(base, site).toString(), address);
}

void AssistantTurnsTest::channelFollowsTheServersInfo_data()
{
    QTest::addColumn<Json>("answer");
    QTest::addColumn<bool>("hasChannel");
    // The first five rows are answers without a usable site: null, missing, empty, of the wrong
    // type, or not an object at all. They have to give no channel rather than an error. The last
    // row also names an event, which has to replace the default 'tavrin_ai_chat'.
    QTest::newRow("null") << j("{'message':null}") << false;
    QTest::newRow("no message") << j("{}") << false;
    QTest::newRow("empty site") << j("{'message':{'site':''}}") << false;
    QTest::newRow("site not text") << j("{'message':{'site':5}}") << false;
    QTest::newRow("message not an object") << j("{'message':'tavrin.local'}") << false;
    QTest::newRow("a site") << j("{'message':{'site':'tavrin.local'}}") << true;
    QTest::newRow("a site and its event") << j("{'message':{'site':'tavrin.local','event':'other_chat'}}") << true;
}

void AssistantTurnsTest::channelFollowsTheServersInfo()
{
    QFETCH(Json, answer);
    QFETCH(bool, hasChannel);
    // Declared before the container and so destroyed after it, which keeps it in place while the
    // container's providers are torn down.
    testing::TempConfigHome home;
    m_server->script(Json{{"route", "GET /api/method/tavrin_ai.tavrin_ai.chat.info"}, {"body", answer}, {"times", 0}});
    const QString sid = testing::demoSid(m_server->url(), owner);
    di::Container container;
    container.overrideWithValue(appConfigProvider, AppConfig{m_server->url(), QStringLiteral("dev")});
    container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
    const QString server = m_server->url();
    // Captures by value because the container keeps this function and calls it when the session is
    // first needed.
    container.overrideWith(sessionProvider, [server, sid](di::Ref) {
        return std::make_shared<testing::FakeSession>(Session{server, AuthCredentials(SessionCredentials{owner, sid})});
    });
    testing::await(container.future(sessionProvider));
    auto watching = container.listen(assistantInfoProvider, [](const auto&, const auto&) {});
    QVERIFY(testing::waitFor([&] { return !container.read(assistantInfoProvider).isLoading(); }));
    // This local hides the member function channel(): what is tested here is the channel the
    // provider built from the info answer, not one made by the helper.
    const auto channel = container.read(assistantChannelProvider);
    QCOMPARE(channel != nullptr, hasChannel);
    QVERIFY(m_server->requestsTo(QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.info")).front()["method"] == "GET");
    // The rows without a usable site end here. Below, answer["message"] is known to be an object,
    // which value() needs, as it throws on other types.
    if (!channel)
        return;

    // The channel listens to the event the server named, and only to object data.
    const QString event = QString::fromStdString(answer["message"].value("event", std::string("tavrin_ai_chat")));
    QList<Json> heard;
    // Connected before the namespace is joined and before anything is emitted, so no event can
    // slip past the list.
    connect(channel.get(), &AssistantChannel::eventReceived, this, [&](const Json& e) { heard << e; });
    testing::await(channel->events());
    // Both names are emitted in both rows, and just one of them is the event this channel was told
    // to listen to. The payload carries the name, so the first item heard shows which one got
    // through.
    for (const char* name : {"tavrin_ai_chat", "other_chat"})
        m_server->control("POST", "/__test/emit", Json{{"event", name}, {"user", owner.toStdString()}, {"data", {{"from", name}}}});
    // The right event with a plain string as data, which the channel must drop because a turn can
    // only read objects.
    m_server->control("POST", "/__test/emit", Json{{"event", event.toStdString()}, {"user", owner.toStdString()}, {"data", "text"}});
    // A marker sent after the others. Once it has arrived, anything wrongly let through would have
    // arrived before it, so the count below is final: four emits, two heard, namely the named
    // event and this marker.
    m_server->control("POST", "/__test/emit", Json{{"event", event.toStdString()}, {"user", owner.toStdString()}, {"data", {{"last", true}}}});
    QVERIFY(testing::waitFor([&] { return !heard.isEmpty() && heard.back().contains("last"); }));
    QCOMPARE(heard.size(), 2);
    QCOMPARE(QString::fromStdString(heard.front()["from"].get<std::string>()), event);

    // Signing out disposes it: the socket leaves the namespace.
    container.notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(Session{server, std::nullopt}));
    // The local shared_ptr still holds the old channel at this point. If the socket closes below,
    // that is the work of the disposal and not of the object's destructor.
    QVERIFY(container.read(assistantChannelProvider) == nullptr);
    QVERIFY(testing::waitFor([&] { return m_server->realtime()["sockets"][0]["connected"] == false; }));
    // Socket.IO gives this reason when the client itself sent a disconnect for the namespace. A
    // connection that was merely dropped would carry a different one.
    QVERIFY(m_server->realtime()["sockets"][0]["disconnectReason"] == "client namespace disconnect");
}

void AssistantTurnsTest::noChannelWithoutCredentials()
{
    testing::TempConfigHome home;
    di::Container container;
    container.overrideWithValue(appConfigProvider, AppConfig{m_server->url(), QStringLiteral("dev")});
    container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
    const QString server = m_server->url();
    container.overrideWith(sessionProvider, [server](di::Ref) {
        return std::make_shared<testing::FakeSession>(Session{server, std::nullopt});
    });
    testing::await(container.future(sessionProvider));
    // Without credentials the info provider settles on an empty value instead of failing, and does
    // so without asking the server, as the last check confirms.
    QCOMPARE(testing::await(container.future(assistantInfoProvider)), std::optional<AssistantInfo>());
    QVERIFY(container.read(assistantChannelProvider) == nullptr);
    QVERIFY(m_server->requestsTo(QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.info")).isEmpty());
}

void AssistantTurnsTest::noSocketBeforeTheFirstTurnAndOneForTwoTurns()
{
    const auto ch = channel();
    RemoteAssistant assistant(client(), ch);
    // Gives a connection that was wrongly opened at construction time to show up, on the client
    // through hasSocket() and on the server through its count.
    testing::spin(100);
    QVERIFY(!ch->hasSocket());
    QCOMPARE(connections(*m_server), 0);

    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "one")}, "one")),
             QStringList({"delta:You wrote: one", "done:You wrote: one"}));
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "two")}, "two")),
             QStringList({"delta:You wrote: two", "done:You wrote: two"}));
    QCOMPARE(connections(*m_server), 1);

    // The handshake carries the credentials, the site and an origin of the socket's own address.
    const Json handshake = m_server->realtime()["handshakes"][0];
    QStringList names;
    QMap<QString, QString> values;
    // The headers come as a list of pairs, which keeps the order they were sent in. Names are
    // lowered because HTTP header names ignore case, while the order still has to be checked.
    for (const Json& pair : handshake["headers"]) {
        const QString name = QString::fromStdString(pair[0].get<std::string>());
        names << name.toLower();
        values[name.toLower()] = QString::fromStdString(pair[1].get<std::string>());
    }
    const int cookie = names.indexOf("cookie");
    // Needed for the two position checks after it. For a missing cookie indexOf gives -1, and a
    // site header in first place, index 0, would then pass as "cookie + 1".
    QVERIFY(cookie >= 0);
    QCOMPARE(names.indexOf("x-frappe-site-name"), cookie + 1);
    QCOMPARE(names.indexOf("origin"), cookie + 2);
    QVERIFY(!names.contains("authorization"));
    QVERIFY(values["cookie"].startsWith("sid="));
    QCOMPARE(values["x-frappe-site-name"], site);
    // The origin names port 9000, where the socket goes, and not the port of the HTTP API the
    // client was given.
    QCOMPARE(values["origin"], QStringLiteral("http://%1:9000").arg(m_server->host()));
    QVERIFY(handshake["transport"] == "websocket");
}

void AssistantTurnsTest::theCredentialsDecideTheAuthenticationHeader_data()
{
    QTest::addColumn<bool>("apiKey");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("absent");
    QTest::newRow("session") << false << "cookie" << "authorization";
    QTest::newRow("api key") << true << "authorization" << "cookie";
}

void AssistantTurnsTest::theCredentialsDecideTheAuthenticationHeader()
{
    QFETCH(bool, apiKey);
    QFETCH(QString, header);
    QFETCH(QString, absent);
    const AuthCredentials credentials = apiKey ? AuthCredentials(ApiKeyCredentials{owner, "key1", "secret1"})
                                               : AuthCredentials(SessionCredentials{owner, "abc"});
    // These timers are never advanced, so no wait that runs on them can expire: events() has to
    // return because the server answered.
    auto timers = std::make_shared<RecordingTimers>();
    FrappeSocketChannel::Options options;
    options.timers = timers;
    FrappeSocketChannel ch(m_server->url(), site, credentials, QStringLiteral("tavrin_ai_chat"), options);
    testing::await(ch.events());   // joined, or refused for the made-up credentials
    QStringList names;
    QMap<QString, QString> values;
    const Json handshake = m_server->realtime()["handshakes"][0];
    for (const Json& pair : handshake["headers"]) {
        names << QString::fromStdString(pair[0].get<std::string>()).toLower();
        values[names.back()] = QString::fromStdString(pair[1].get<std::string>());
    }
    QVERIFY(!names.contains(absent));
    // Should the expected header be missing, this line could pass with the site header at index 0
    // (-1 + 1), but the next check would fail on the empty value.
    QCOMPARE(names.indexOf("x-frappe-site-name"), names.indexOf(header) + 1);
    QCOMPARE(values[header], apiKey ? QStringLiteral("token key1:secret1") : QStringLiteral("sid=abc"));
    ch.dispose();
}

void AssistantTurnsTest::firstTurnAfterStartWaitsForTheNamespace()
{
    // The server answers and emits at once; a turn that posted before the namespace was joined
    // would lose every event and end only by its time-out.
    auto timers = std::make_shared<RecordingTimers>();
    // Nobody advances the shared timers, so a lost event could not be covered up by a time-out.
    // The turn would hang and readAll would report "(not ended)".
    RemoteAssistant assistant(client(), channel(timers), timers);
    scriptTurns(j("[{'events':[{'data':{'type':'delta','text':'Hello'}},{'data':{'type':'done','text':'Hello'}}]}]"));
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "hi")}, "hi")), QStringList({"delta:Hello", "done:Hello"}));
    QCOMPARE(m_server->realtime()["sockets"].size(), size_t(1));
}

void AssistantTurnsTest::eventsAreMatchedToTheirTurn()
{
    RemoteAssistant assistant(client(), channel());
    // The turn learns its id, t-7, only from the POST's answer, which is held back 150 ms. Events
    // marked 'before' come earlier and have to be kept until then: a, the tool and b are passed on
    // in order, x is dropped as t-other's. After that c is passed on, the other turn's done ends
    // nothing, the empty delta and the unknown type yield nothing, and done:abc ends the turn
    // before 'late'.
    scriptTurns(j("[{'turnId':'t-7','answer':{'delayMs':150},'events':["
                  "{'before':true,'data':{'type':'delta','text':'a'}},"
                  "{'before':true,'turnId':'t-other','data':{'type':'delta','text':'x'}},"
                  "{'before':true,'data':{'type':'tool','tool':'get_deals','ok':true}},"
                  "{'before':true,'data':{'type':'delta','text':'b'}},"
                  "{'delayMs':20,'data':{'type':'delta','text':'c'}},"
                  "{'turnId':'t-other','data':{'type':'done','text':'other'}},"
                  "{'data':{'type':'delta','text':''}},"
                  "{'data':{'type':'unknown'}},"
                  "{'data':{'type':'done','text':'abc'}},"
                  "{'data':{'type':'delta','text':'late'}}]}]"));
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "q")}, "q")),
             QStringList({"delta:a", "tool:get_deals", "delta:b", "delta:c", "done:abc"}));
}

void AssistantTurnsTest::twoTurnsAtOnceHearOnlyTheirOwnEvents()
{
    RemoteAssistant assistant(client(), channel());
    // Each script entry names the message it belongs to, so it does not matter which POST arrives
    // first. The delays differ so that the two turns overlap on the socket, and each has to skip
    // the events of the other.
    scriptTurns(j("[{'message':'a','turnId':'t-a','events':[{'delayMs':30,'data':{'type':'delta','text':'a1'}},"
                  "{'delayMs':60,'data':{'type':'done','text':'a'}}]},"
                  "{'message':'b','turnId':'t-b','events':[{'delayMs':10,'data':{'type':'delta','text':'b1'}},"
                  "{'delayMs':40,'data':{'type':'done','text':'b'}}]}]"));
    const auto first = startReading(assistant.send({message(ChatRole::User, "a")}, "a"));
    const auto second = startReading(assistant.send({message(ChatRole::User, "b")}, "b"));
    QVERIFY(testing::waitFor([&] { return first->done && second->done; }));
    QCOMPARE(first->events, QStringList({"delta:a1", "done:a"}));
    QCOMPARE(second->events, QStringList({"delta:b1", "done:b"}));
    // Both turns were started before any socket existed. They have to share one opening instead of
    // connecting once each.
    QCOMPARE(connections(*m_server), 1);
}

void AssistantTurnsTest::aTurnEndsAtItsTerminalEvent_data()
{
    QTest::addColumn<Json>("events");
    QTest::addColumn<QStringList>("expected");
    // Two rows put a done event after the terminal one. It must not be read, since an error or a
    // request for confirmation has already ended the turn.
    QTest::newRow("error with a code") << j("[{'data':{'type':'error','reason':'AI_TOOL_NOT_SUPPORTED'}},{'data':{'type':'done'}}]")
                                       << QStringList{failedAs(AssistantFailure::ModelNotFound)};
    QTest::newRow("error without a reason") << j("[{'data':{'type':'error'}}]") << QStringList{failedAs(AssistantFailure::Unknown)};
    QTest::newRow("needs confirmation")
        << j("[{'data':{'type':'needs_confirmation','text':'Shall I?','calls':[{'id':'c1','tool':'create_task','arguments':{'a':1}}]}},"
             "{'data':{'type':'done'}}]")
        << QStringList{"confirm:turn-1:c1=create_task"};
    QTest::newRow("done without text") << j("[{'data':{'type':'done'}}]") << QStringList{"done:(none)"};
}

void AssistantTurnsTest::aTurnEndsAtItsTerminalEvent()
{
    QFETCH(Json, events);
    QFETCH(QStringList, expected);
    RemoteAssistant assistant(client(), channel());
    // The turn id is fixed because the confirmation row expects it in its text,
    // "confirm:turn-1:c1=create_task".
    scriptTurns(Json::array({Json{{"turnId", "turn-1"}, {"events", events}}}));
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "q")}, "q")), expected);
}

void AssistantTurnsTest::bodiesOfSendAndConfirm()
{
    RemoteAssistant assistant(client(), channel());
    // Covers what happens to message text on its way out: the reply of only white space is left
    // out of the history, while "  first  " keeps its spaces. Four messages go in and three are
    // sent.
    const QList<ChatMessage> history{message(ChatRole::User, "  first  "), message(ChatRole::Assistant, " \n "),
                                     message(ChatRole::Assistant, "reply"), message(ChatRole::User, "second")};
    // The events do not matter here, but the turn has to be read to its end so that its POST has
    // been made before the requests are looked at.
    readAll(assistant.send(history, "second"));
    readAll(assistant.confirm({"c1", "c2"}, history, "second", "turn-9"));
    const QList<Json> sent = m_server->requestsTo(sendPath);
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent[0]["method"] == "POST");
    // Compares the raw body with the dumped fixture, so a missing or extra field counts as a
    // difference, and so does spacing.
    QCOMPARE(QString::fromStdString(sent[0]["body"].get<std::string>()),
             QString::fromUtf8(json::dump(j("{'message':'second','history':[{'role':'user','text':'  first  '},"
                                            "{'role':'assistant','text':'reply'},{'role':'user','text':'second'}]}"))));
    const QList<Json> confirmed = m_server->requestsTo(confirmPath);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(QString::fromStdString(confirmed[0]["body"].get<std::string>()),
             QString::fromUtf8(json::dump(j("{'turn_id':'turn-9','call_ids':['c1','c2'],'message':'second','history':["
                                            "{'role':'user','text':'  first  '},{'role':'assistant','text':'reply'},"
                                            "{'role':'user','text':'second'}]}"))));
}

void AssistantTurnsTest::rejectPostsTheCallsAndPassesFailuresOn()
{
    // A rejection is one POST that starts no turn, so the channel needs no socket.
    RemoteAssistant assistant(client(), std::make_shared<ScriptedChannel>());
    testing::await(assistant.reject({"c1", "c2"}));
    const QList<Json> sent = m_server->requestsTo(rejectPath);
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent[0]["method"] == "POST");
    QCOMPARE(QString::fromStdString(sent[0]["body"].get<std::string>()), QStringLiteral("{\"call_ids\":[\"c1\",\"c2\"]}"));

    // Unlike a turn, which turns a failed POST into an AssistantFailed event, reject() throws. A
    // 403 has to arrive as a FrappeException of kind Permission.
    m_server->script(Json{{"route", "POST " + rejectPath.toStdString()}, {"status", 403}, {"body", j("{'exc_type':'PermissionError'}")}});
    try {
        testing::await(assistant.reject({"c3"}));
        QFAIL("a refused rejection must reach the caller");
    } catch (const FrappeException& failure) {
        QCOMPARE(failure.kind(), FrappeException::Kind::Permission);
    }
}

void AssistantTurnsTest::noEventWithinTheWaitEndsOffline()
{
    auto timers = std::make_shared<RecordingTimers>();
    RemoteAssistant assistant(client(), channel(timers), timers);
    scriptTurns(j("[{'events':[]}]"));
    const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
    // Time may be moved only once the turn has started its wait for a first event; an earlier
    // advance would be lost.
    QVERIFY(testing::waitFor([&] { return timers->started.contains(45000); }));
    timers->advance(44999);
    // Lets the event loop run, so that a turn ended 1 ms too early would show up as done. The next
    // advance brings the total to exactly 45000.
    testing::spin(20);
    QVERIFY(!reader->done);
    timers->advance(1);
    QVERIFY(testing::waitFor([&] { return reader->done; }));
    QCOMPARE(reader->events, QStringList{failedAs(AssistantFailure::Offline)});
}

void AssistantTurnsTest::anyEventOfTheTurnCancelsTheWait()
{
    // An event that produces nothing still counts; so the wait never fires, and only the silence
    // bound can end such a turn.
    auto timers = std::make_shared<RecordingTimers>();
    RemoteAssistant assistant(client(), channel(timers), timers);
    scriptTurns(j("[{'events':[{'data':{'type':'delta','text':''}}]}]"));
    const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
    // The silence bound starts when an event of the turn is heard, so its appearance shows that
    // the empty delta got through although the reader received nothing.
    QVERIFY(testing::waitFor([&] { return timers->started.contains(120000); }));
    // Goes far past the 45000 of the first-event wait. Had the empty delta not cancelled it, the
    // turn would already be over at the check below.
    timers->advance(119999);
    testing::spin(20);
    QVERIFY(!reader->done);
    timers->advance(1);
    QVERIFY(testing::waitFor([&] { return reader->done; }));
    QCOMPARE(reader->events, QStringList{failedAs(AssistantFailure::Offline)});
}

void AssistantTurnsTest::theRealFirstEventWait()
{
    RemoteAssistant assistant(client(), channel());
    // No timers are passed, so this test runs in real time and takes over 45 seconds. readAll gets
    // 60 seconds for it, as its default of 15 would give up first.
    QCOMPARE(assistant.timing().firstEvent, std::chrono::milliseconds(45000));
    scriptTurns(j("[{'events':[]}]"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "q")}, "q"), 60000), QStringList{failedAs(AssistantFailure::Offline)});
    QVERIFY(clock.elapsed() >= 45000);
}

void AssistantTurnsTest::aSilentTurnEndsOffline()
{
    auto timers = std::make_shared<RecordingTimers>();
    RemoteAssistant assistant(client(), channel(timers), timers);
    scriptTurns(j("[{'events':[{'data':{'type':'delta','text':'Thinking'}},{'delayMs':50,'data':{'type':'tool','tool':'x'}}]}]"));
    const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
    // Waits for both events before moving time. The second one comes a little later and restarts
    // the bound, and an advance in between would count against the first.
    QVERIFY(testing::waitFor([&] { return reader->events.size() == 2; }));
    // Each event starts the silence bound again.
    QCOMPARE(timers->started.count(120000), 2);
    timers->advance(120000);
    QVERIFY(testing::waitFor([&] { return reader->done; }));
    QCOMPARE(reader->events, QStringList({"delta:Thinking", "tool:x", failedAs(AssistantFailure::Offline)}));
}

// Events that keep coming, each within the silence bound, do not keep a turn open past its whole bound.
void AssistantTurnsTest::aTurnThatNeverStopsEndsAtItsWholeBound()
{
    auto timers = std::make_shared<RecordingTimers>();
    // The bounds this test calculates with are set here, so its sums do not depend on the default
    // values.
    RemoteAssistant::Timing timing;
    timing.silence = std::chrono::milliseconds(120000);
    timing.total = std::chrono::milliseconds(300000);
    RemoteAssistant assistant(client(), channel(timers), timers, timing);
    // The 400 ms between events is real time, not timer time. It leaves the loop below room to see
    // each new event and advance the timers before the next one arrives.
    scriptTurns(j("[{'events':[{'data':{'type':'delta','text':'a'}},{'delayMs':400,'data':{'type':'delta','text':'b'}},"
                  "{'delayMs':400,'data':{'type':'delta','text':'c'}},{'delayMs':400,'data':{'type':'delta','text':'d'}},"
                  "{'delayMs':400,'data':{'type':'done','text':'late'}}]}]"));
    const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
    for (int heard = 1; heard <= 3; ++heard) {
        QVERIFY(testing::waitFor([&] { return reader->events.size() == heard; }));
        // After a, b and c the timers stand at 100000, 200000 and 300000. The silence bound
        // restarted at c, at 200000, would run until 320000, so it is the whole bound of 300000
        // that ends the turn, before d is heard.
        timers->advance(100000);  // less than the silence bound each time
    }
    QVERIFY(testing::waitFor([&] { return reader->done; }));
    QCOMPARE(reader->events, QStringList({"delta:a", "delta:b", "delta:c", failedAs(AssistantFailure::Offline)}));
}

void AssistantTurnsTest::thePostHasABound()
{
    auto timers = std::make_shared<RecordingTimers>();
    RemoteAssistant::Timing timing;
    RemoteAssistant assistant(client(), channel(timers), timers, timing);
    scriptTurns(j("[{'answer':{'never':true},'events':[]}]"));
    const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
    // Once the server has the request, the namespace has been dealt with and the turn is waiting
    // for the answer that never comes. The time advanced below therefore falls on the POST's own
    // bound.
    QVERIFY(testing::waitFor([&] { return m_server->requestsTo(sendPath).size() == 1; }));
    QVERIFY(timers->started.contains(timing.post.count()));
    // Takes the length from timing.post, so the test still holds if the default changes.
    timers->advance(timing.post.count());
    QVERIFY(testing::waitFor([&] { return reader->done; }));
    QCOMPARE(reader->events, QStringList{failedAs(AssistantFailure::Offline)});
}

void AssistantTurnsTest::postFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("body");
    QTest::addColumn<int>("reason");
    // A known ai_error_code decides the reason, as with RATE_LIMITED on 429. Without a code the
    // status does, so 403 is Refused and 500 Unknown; a code that is not listed ends as Unknown
    // too.
    QTest::newRow("403 without a code") << 403 << j("{'exc_type':'PermissionError'}") << int(AssistantFailure::Refused);
    QTest::newRow("429 rate limited") << 429 << j("{'exc_type':'Exception','ai_error_code':'RATE_LIMITED'}") << int(AssistantFailure::RateLimited);
    QTest::newRow("417 not configured") << 417 << j("{'exc_type':'ValidationError','ai_error_code':'AI_NOT_CONFIGURED'}") << int(AssistantFailure::NotConfigured);
    QTest::newRow("an unlisted code") << 500 << j("{'exc_type':'Exception','ai_error_code':'SOMETHING'}") << int(AssistantFailure::Unknown);
    QTest::newRow("500 without a code") << 500 << j("{'exc_type':'Exception'}") << int(AssistantFailure::Unknown);
    // 0 is not an HTTP status. It tells the test to use an address where nothing listens, and the
    // body is not used.
    QTest::newRow("connection refused") << 0 << Json() << int(AssistantFailure::Offline);
}

void AssistantTurnsTest::postFailures()
{
    QFETCH(int, status);
    QFETCH(Json, body);
    QFETCH(int, reason);
    auto channel = std::make_shared<ScriptedChannel>();
    std::shared_ptr<FrappeClient> frappe;
    if (status == 0) {
        HttpClientOptions options;
        options.baseUrl = testing::closedAddress();
        frappe = std::make_shared<FrappeClient>(HttpClient::create(options));
    } else {
        frappe = client();
        Json turn = Json::object();
        turn["answer"] = Json{{"status", status}, {"body", body}};
        scriptTurns(Json::array({turn}));
    }
    RemoteAssistant assistant(frappe, channel);
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "q")}, "q")), QStringList{failedAs(AssistantFailure(reason))});
    // The channel was opened although the POST failed, because a turn opens it before posting, and
    // it was not opened a second time for the failure.
    QCOMPARE(channel->opened, 1);
}

void AssistantTurnsTest::channelFailureOrDisposalEndsTheTurnOffline()
{
    // The socket's own error cannot be provoked by the stand-in; the channel's signal stands for it.
    for (const bool dispose : {false, true}) {
        auto channel = std::make_shared<ScriptedChannel>();
        RemoteAssistant assistant(client(), channel);
        // The scripted channel has no socket and does not hear this event from the server. The
        // script is there to give the turn the id t-1, and the test emits the delta itself with
        // the same id.
        scriptTurns(j("[{'turnId':'t-1','events':[{'data':{'type':'delta','text':'a'}}]}]"));
            const auto reader = startReading(assistant.send({message(ChatRole::User, "q")}, "q"));
        // Both passes of the loop run in one test function, so the server's record is not reset
        // between them and the second pass looks for two requests.
        QVERIFY(testing::waitFor([&] { return m_server->requestsTo(sendPath).size() == (dispose ? 2 : 1); }));
        // Gives the POST's answer time to reach the turn, so that the event is matched against a
        // known turn id.
        testing::spin(100);
        emit channel->eventReceived(j("{'type':'delta','text':'a','turn_id':'t-1'}"));
        QVERIFY(testing::waitFor([&] { return reader->events.size() == 1; }));
        if (dispose)
            channel->dispose();
        else
            channel->emitFailure(QStringLiteral("Assistant channel error: broken pipe"));
        QVERIFY(testing::waitFor([&] { return reader->done; }));
        QCOMPARE(reader->events, QStringList({"delta:a", failedAs(AssistantFailure::Offline)}));
    }
}

void AssistantTurnsTest::aChannelThatGaveUpIsOpenedAgain_data()
{
    QTest::addColumn<bool>("putOut");
    QTest::newRow("gave up reconnecting") << false;
    QTest::newRow("put out by the server") << true;
}

void AssistantTurnsTest::aChannelThatGaveUpIsOpenedAgain()
{
    QFETCH(bool, putOut);
    const auto ch = channel();
    QList<ChannelStatus> statuses;
    // The statuses are collected in a list because one may be replaced by the next before the test
    // looks; contains() still finds it.
    connect(ch.get(), &AssistantChannel::statusChanged, this, [&](ChannelStatus s) { statuses << s; });
    RemoteAssistant assistant(client(), ch);
    // Opens the socket for the first time and reads a delta and a done, so what follows happens to
    // a channel that was working.
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "one")}, "one")).size(), 2);
    if (putOut) {
        // Sends a raw packet in the Socket.IO wire format: 4 is an Engine.IO message, 1 a
        // disconnect, followed by the namespace. The client is put out of the namespace while the
        // connection under it stays up.
        m_server->control("POST", "/__test/realtime/frames",
                          Json{{"user", owner.toStdString()}, {"frames", Json::array({"41/tavrin.local,"})}});
        QVERIFY(testing::waitFor([&] { return statuses.contains(ChannelStatus::Disconnected); }));
    } else {
        // With nothing listening, the attempts to reconnect fail until the channel gives up and
        // reports Failed. The service must be listening again before the second turn, which has to
        // open the same channel object anew.
        m_server->realtime(Json{{"listening", false}});
        QVERIFY(testing::waitFor([&] { return statuses.contains(ChannelStatus::Failed); }));
        m_server->realtime(Json{{"listening", true}});
    }
    QCOMPARE(readAll(assistant.send({message(ChatRole::User, "two")}, "two")),
             QStringList({"delta:You wrote: two", "done:You wrote: two"}));
    QVERIFY(connections(*m_server) >= 2);
}

namespace {
// A Qt message handler is a plain function without a context argument, so the list it writes to
// has to be reachable from here. While this is null the handler drops what it gets.
QStringList* capturedLines = nullptr;
// Keeps debug lines only. Warnings and other types are neither stored nor passed to the previous
// handler while this one is installed.
void captureDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && capturedLines)
        capturedLines->append(text);
}
}  // namespace

void AssistantTurnsTest::connectErrorsAreLoggedShort()
{
    const QString longMessage = QString(150, QLatin1Char('m'));
    // Only one connection is refused, so the log shows both the error and a later success.
    m_server->realtime(Json{{"refuse", longMessage.toStdString()}, {"refuseTimes", 1}});
    auto timers = std::make_shared<RecordingTimers>();
    const auto ch = channel(timers);
    QStringList lines;
    capturedLines = &lines;
    const auto previous = qInstallMessageHandler(captureDebug);
    testing::await(ch->events());   // the first attempt failed: the turn may post
    // Waits for the success line, which comes after the refusal and the retry, so the lines
    // checked below have been written by then.
    QVERIFY(testing::waitFor([&] { return lines.join('\n').contains("socket.connected"); }));
    qInstallMessageHandler(previous);
    capturedLines = nullptr;
    // The message is 150 characters long, and the log must keep 120 and end in an ellipsis. As the
    // pattern is anchored at both ends, a line with 121 characters, or one without the ellipsis,
    // does not match.
    const QRegularExpression pattern(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] socket\\.connect_error m{120}…$"));
    QVERIFY2(!lines.filter(pattern).isEmpty(), qPrintable(lines.join('\n')));
    // Attempts count from 1, and the first retry after the refusal is number 1.
    QVERIFY(!lines.filter(QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\] socket\\.reconnect_attempt attempt=1$")).isEmpty());
}

void AssistantTurnsTest::aConversationsTurnsReachTheServer()
{
    // The whole chain of a signed-in session: the server's info names a site, so the server's
    // assistant answers; a proposal is approved, the next one refused.
    testing::TempConfigHome home;
    const QString sid = testing::demoSid(m_server->url(), owner);
    const QString server = m_server->url();
    di::Container container;
    container.overrideWithValue(appConfigProvider, AppConfig{server, QStringLiteral("dev")});
    container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
    container.overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + "/prefs.ini"));
    // Shared by pointer because the clock function is copied. It moves on 1 ms with each reading,
    // so two readings never give the same time, even when a whole turn ends within one real
    // millisecond.
    auto now = std::make_shared<QDateTime>(QDateTime::currentDateTime());
    container.overrideWith(clockProvider, [now](di::Ref) {
        return Clock([now] { return *now = now->addMSecs(1); });
    });
    container.overrideWith(sessionProvider, [server, sid](di::Ref) {
        return std::make_shared<testing::FakeSession>(Session{server, AuthCredentials(SessionCredentials{owner, sid})});
    });
    testing::await(container.future(sessionProvider));
    // The entries are bound to the send method, so the confirm call between the two sends does not
    // use up the second one. It gets the server's own answer, the "Done." checked below.
    scriptTurns(j("[{'method':'send','turnId':'t-1','events':[{'data':{'type':'needs_confirmation','text':'Create it?',"
                  "'calls':[{'id':'c1','tool':'inventory.create_material_request','arguments':{'qty':2}}]}}]},"
                  "{'method':'send','turnId':'t-2','events':[{'data':{'type':'needs_confirmation',"
                  "'calls':[{'id':'c9','tool':'tasks.create','arguments':{}}]}}]}]"));

    testing::await(sendMessage(container, QStringLiteral("Order boards")));
    QVERIFY(container.read(assistantIsRemoteProvider));
    QCOMPARE(container.read(pendingConfirmationProvider)->turnId, QStringLiteral("t-1"));
    testing::await(approvePendingAction(container));
    const ChatThread thread = container.read(activeThreadProvider).value();
    // The user's message, the proposal and the result of the approved call. The proposal's text
    // became the body of the assistant's message.
    QCOMPARE(thread.messages.size(), 3);
    QCOMPARE(thread.messages[1].body, QStringLiteral("Create it?"));
    QVERIFY(!thread.messages[1].fromFallback);
    QVERIFY(thread.messages[2].id.endsWith("-confirmed"));
    QCOMPARE(thread.messages[2].body, QStringLiteral("Done."));
    QVERIFY(!thread.messages[2].fromFallback);
    // The active thread and the first entry of the thread list have to be equal, so the approval
    // must have been written to both.
    QCOMPARE(container.read(threadsControllerProvider).value(0), thread);

    testing::await(sendMessage(container, QStringLiteral("And a task")));
    testing::await(rejectPendingAction(container));
    QVERIFY(!container.read(pendingConfirmationProvider));
    // The second exchange adds the user's message and the proposal, 3 + 2 = 5. The refusal clears
    // the pending confirmation without adding a message.
    QCOMPARE(container.read(activeThreadProvider)->messages.size(), 5);

    QStringList order;
    for (const Json& entry : m_server->requests()) {
        const QString path = QString::fromStdString(entry["path"].get<std::string>());
        // The log also holds other requests, such as those of signing in, so only chat methods are
        // kept, shortened to their last part.
        if (path.startsWith("/api/method/tavrin_ai.tavrin_ai.chat."))
            order << path.mid(QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.").size());
    }
    // The info is asked for once and before the first send, and the approval and the refusal each
    // make one call of their own.
    QCOMPARE(order, (QStringList{"info", "send", "confirm", "send", "reject"}));
    // The confirm call repeats the user's request as 'message' and sends a history that already
    // ends with the proposal, so the server can go on from the point where the turn stopped.
    QCOMPARE(QString::fromStdString(m_server->requestsTo(confirmPath)[0]["body"].get<std::string>()),
             QString::fromUtf8(json::dump(j("{'turn_id':'t-1','call_ids':['c1'],'message':'Order boards','history':["
                                            "{'role':'user','text':'Order boards'},{'role':'assistant','text':'Create it?'}]}"))));
    QCOMPARE(QString::fromStdString(m_server->requestsTo(rejectPath)[0]["body"].get<std::string>()),
             QStringLiteral("{\"call_ids\":[\"c9\"]}"));
}

TAVRIN_TEST_MAIN(AssistantTurnsTest)

}  // namespace assistant_turns_test

#include "assistant_turns_test.moc"
