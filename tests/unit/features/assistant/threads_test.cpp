/*
 * Tests how assistant conversations are stored, listed and changed, and how a running turn writes
 * into them. The first half works on the store and the threads controller with a fixed clock and a
 * signed-in owner; the second half sends messages through a scripted assistant whose stream can
 * pause at a gate or break at its end. A turn appends the user's message to the open thread, folds
 * the streamed events into one reply and saves the thread, and the tests compare three places: the
 * open thread, the controller's list and the text in preferences. Conversations are keyed by user
 * and server, so many tests switch the session to check what stays with whom. While a turn is
 * paused, the test must see its effect before it opens the gate.
 */
#include "core/config/config_providers.h"
#include "core/time/clock.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/thread_store.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSettings>
#include <QTest>
#include <qcoro/qcorosignal.h>

// Lets the event lists travel through the test data table, whose cells are stored by metatype. It
// stands outside the namespaces because the macro specialises a Qt template.
Q_DECLARE_METATYPE(QList<AssistantEvent>)

namespace threads_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// Read as local time. The milliseconds may be left out, and an unreadable text gives an invalid
// QDateTime.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

ChatMessage userMessage(const QString& id, const QString& body, const char* when = "2026-03-01T10:00:00.000")
{
    ChatMessage m;
    m.id = id;
    m.role = ChatRole::User;
    m.body = body;
    m.sentAt = at(when);
    return m;
}

// Builds a thread with one user message, "Hello " and the id, which also serves as its title when
// it has no name. Equal arguments give equal threads, so a test can build its expected value
// afresh instead of keeping a copy.
ChatThread makeThread(const QString& id, const char* updated, std::optional<QString> name = std::nullopt)
{
    return ChatThread{id, {userMessage(id + "-m", "Hello " + id)}, at(updated), std::move(name)};
}

const QString server = QStringLiteral("https://erp.tavrin.kz");
const QString owner = QStringLiteral("owner@tavrin.kz");

Session sessionOf(const QString& user, const QString& on = server)
{
    return Session{on, AuthCredentials(SessionCredentials{user, "sid-" + user})};
}

// A container with a private preferences file, a fixed clock and the owner signed in.
struct Fixture {
    // Declared first because the preferences file lies inside it; it is destroyed after the
    // container and the preferences.
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(home.path() + "/prefs.ini");
    di::Container container;
    QDateTime now = at("2026-03-02T09:30:00.000");

    Fixture()
    {
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        container.overrideWith(clockProvider, [this](di::Ref) { return Clock([this] { return now; }); });
        testing::restoreSession(container, sessionOf(owner));
        // The session has to be settled before a test touches the threads, since the owner decides
        // which stored conversations are read.
        testing::await(container.future(sessionProvider));
    }
    std::shared_ptr<ThreadsController> threads() { return container.notifier(threadsControllerProvider); }
    std::optional<ChatThread> active() { return container.read(activeThreadProvider); }
    // The signed-in owner's stored conversations.
    QString key(const QString& user = owner, const QString& on = server) const
    {
        return ThreadStore::keyFor(ConversationOwner{on, user});
    }
    // An absent key and a stored empty text both come out as an empty string here; use contains()
    // where the difference matters.
    QString stored() const { return preferences->getString(key()).value_or(QString()); }
    // Sets the session state directly, without any sign-in request. Given nothing, it keeps the
    // server but drops the credentials, which is the signed-out state.
    void become(std::optional<Session> session)
    {
        container.notifier(sessionProvider)
            ->setState(di::AsyncValue<Session>::data(session.value_or(Session{server, std::nullopt})));
    }
};

QStringList ids(const QList<ChatThread>& threads)
{
    QStringList out;
    for (const auto& t : threads)
        out << t.id;
    return out;
}

}  // namespace

namespace {

// Holds a scripted turn at a point until the test opens it.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// One turn of the assistant. The defaults give an empty turn: no event, no pause and an orderly
// end.
struct Script {
    QList<AssistantEvent> events;
    // With -1 no index matches and the turn runs through; 0 waits before anything at all has been
    // sent.
    int pauseBefore = -1;       // the index of the event the turn waits before, at the gate
    bool breakAtEnd = false;    // the stream ends with an error instead
};

struct ConfirmCall {
    QStringList callIds;
    QList<ChatMessage> history;
    QString message;
    QString turnId;
};

// An assistant that plays scripted turns (one per call, in order; none left: an empty turn) and
// keeps what it was asked.
class ScriptedAssistant final : public AssistantRepository {
public:
    // Not a coroutine itself: the request is recorded and its script taken when the call is made,
    // even if the caller never reads from the stream. The part that can be suspended is in play().
    QCoro::AsyncGenerator<AssistantEvent> send(QList<ChatMessage> history, QString message) override
    {
        sent << std::make_pair(history, message);
        return play(sendScripts.isEmpty() ? Script{} : sendScripts.takeFirst(), gate);
    }
    QCoro::AsyncGenerator<AssistantEvent> confirm(QStringList callIds, QList<ChatMessage> history, QString message,
                                                  QString turnId) override
    {
        confirmed << ConfirmCall{callIds, history, message, turnId};
        return play(confirmScripts.isEmpty() ? Script{} : confirmScripts.takeFirst(), gate);
    }
    // The call ids are recorded before the failure is thrown, so a test can check a refusal that
    // failed as well as one that went through.
    QCoro::Task<void> reject(QStringList callIds) override
    {
        rejected << callIds;
        if (rejectFails)
            throw std::runtime_error("refused");
        co_return;
    }

    QList<Script> sendScripts;
    QList<Script> confirmScripts;
    bool rejectFails = false;
    QList<std::pair<QList<ChatMessage>, QString>> sent;
    QList<ConfirmCall> confirmed;
    QList<QStringList> rejected;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

private:
    // Static, with its script by value and the gate by shared pointer, so the coroutine's frame
    // owns all it needs while it is suspended.
    static QCoro::AsyncGenerator<AssistantEvent> play(Script script, std::shared_ptr<Gate> gate)
    {
        for (int i = 0; i < script.events.size(); ++i) {
            // The signal isn't remembered: opening the gate before the turn has arrived here
            // leaves it waiting for another emission.
            if (i == script.pauseBefore)
                co_await qCoro(gate.get(), &Gate::opened);
            AssistantEvent event = script.events[i];
            co_yield event;
        }
        // Thrown after the last event, so the reader has already received everything the script
        // holds.
        if (script.breakAtEnd)
            throw std::runtime_error("stream broke");
    }
};

// A container for turns: its clock advances a millisecond at each reading (two messages must never
// share an id); no assistant info; the scripted assistant, taken for the server's unless told.
struct TurnFixture : Fixture {
    std::shared_ptr<ScriptedAssistant> assistant = std::make_shared<ScriptedAssistant>();
    bool remote = true;

    // With `scripted` false the repository and the remote flag keep their usual providers; having
    // neither assistant info nor a channel, they come out as local mode.
    explicit TurnFixture(bool scripted = true)
    {
        container.overrideWith(clockProvider, [this](di::Ref) {
            return Clock([this] {
                // The reading is taken before the step, so `now` is always one millisecond past
                // the latest reading. Ids are built from the clock, and two readings in the same
                // millisecond would give the same id.
                const QDateTime reading = now;
                now = now.addMSecs(1);
                return reading;
            });
        });
        container.overrideWith(assistantInfoProvider,
                               [](di::Ref) -> QCoro::Task<std::optional<AssistantInfo>> { co_return std::nullopt; });
        container.overrideWithValue(assistantChannelProvider, nullptr);
        if (scripted) {
            container.overrideWithValue(assistantRepositoryProvider, assistant);
            // Reads `remote` when the provider is evaluated, so a test that wants another value
            // sets it before its first turn.
            container.overrideWith(assistantIsRemoteProvider, [this](di::Ref) { return remote; });
        }
    }
    // Returns when the turn is over, and throws the turn's error if it had one.
    void send(const QString& text) { testing::await(sendMessage(container, text)); }
    bool busy() { return container.read(assistantBusyProvider); }
    std::optional<AssistantNeedsConfirmation> pending() { return container.read(pendingConfirmationProvider); }
    // Needs an open thread: value() throws without one. An open thread with no messages would give
    // a default message, not an error.
    ChatMessage lastOfActive() { return active().value().messages.value(active()->messages.size() - 1); }
};

// A turn run in the background, for a test that acts while it runs.
struct Running {
    // Set after a failure too, so waiting for it ends either way; `error` must then be checked
    // separately.
    bool done = false;
    std::exception_ptr error;
};

// QCoro tasks start at once, so by the time this returns the turn has run up to its first real
// suspension. The caller keeps the returned record to learn how it ended.
std::shared_ptr<Running> startInBackground(QCoro::Task<void> task)
{
    auto running = std::make_shared<Running>();
    // The record and the task are passed as parameters, which are moved into the coroutine's
    // frame. Captures would belong to the temporary lambda object, which is gone after this
    // statement while the coroutine may still be waiting.
    [](std::shared_ptr<Running> r, QCoro::Task<void> t) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (...) {
            // Kept instead of thrown, since nobody awaits this outer coroutine and the error would
            // otherwise go unseen.
            r->error = std::current_exception();
        }
        r->done = true;
    }(running, std::move(task));
    return running;
}

AssistantEvent delta(const char* text) { return AssistantDelta{QString::fromUtf8(text)}; }
// With neither argument it just ends the turn, leaving the pieces already received as the reply.
AssistantEvent done(std::optional<QString> text = std::nullopt, std::optional<ContextCardKind> card = std::nullopt)
{
    return AssistantDone{std::move(text), card};
}
// Always the same two calls, c1 then c2; the tests on approving and refusing expect these ids in
// this order.
AssistantNeedsConfirmation proposal(std::optional<QString> text, const QString& turnId = "t-7")
{
    return AssistantNeedsConfirmation{std::move(text),
                                      {PendingToolCall{"c1", "inventory.create_material_request", Json{{"qty", 2}}},
                                       PendingToolCall{"c2", "tasks.create", Json::object()}},
                                      turnId};
}

// Turning the number back into text rejects forms that parse but were not written as a plain
// number: "007" reads as 7, which prints as "7" and doesn't match.
bool isMicros(const QString& id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok && value > 0 && QString::number(value) == id;
}

}  // namespace

// The first group of slots checks storage and the controller, the second, from
// blankTextDoesNothing() on, whole turns. Each slot sets up its own container and preferences
// file, so they can run alone or in another order.
class ThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void storedFormKeepsOrderAndLeavesOutUnset();
    void readsMessageMembers_data();
    void readsMessageMembers();
    void unreadableStoredTextKeepsWhatCanBeRead_data();
    void unreadableStoredTextKeepsWhatCanBeRead();
    void conversationsBelongToTheirOwner();
    void unownedConversationsGoToTheFirstOwner();
    void unknownMembersAreIgnored();
    void writeKeepsTheFirstTwenty();
    void groupsByDay_data();
    void groupsByDay();
    void title_data();
    void title();
    void savePutsTheThreadFirst();
    void renameTrimsAndClears();
    void unknownIdsChangeNothing();
    void deletingTheOpenThreadClosesIt();
    void appendStartsAThreadFromTheClock();

    void blankTextDoesNothing();
    void firstMessageStartsAThreadSavedFirst();
    void eventsFoldIntoOneReply_data();
    void eventsFoldIntoOneReply();
    void aBrokenStreamStillEndsTheTurn();
    void approveAndRejectThePendingCalls();
    void aReplyStaysInItsOwnThread_data();
    void aReplyStaysInItsOwnThread();
    void localModeAnswersWithCards();
    void twentyOneThreadsTwentyStored();
    void aSignOutTakesTheConversationStateWithIt();
    void aTurnThatOutlivesItsSessionStaysWithItsOwner();
};

// Pins the stored text character by character, because conversations already on disk have to stay
// readable. A change to the order or names of members shows up here first.
void ThreadsTest::storedFormKeepsOrderAndLeavesOutUnset()
{
    ChatMessage reply;
    reply.id = "1-reply";
    reply.role = ChatRole::Assistant;
    reply.body = "**Done**";
    reply.sentAt = at("2026-03-01T10:00:01.250");
    // Every optional member is set on this message, so the comparison covers all of them; the
    // user's messages below leave them unset.
    reply.card = ContextCardKind::Deals;
    reply.failure = AssistantFailure::Offline;
    reply.unrecognised = true;
    reply.fromFallback = true;
    reply.source = MessageSource::Whatsapp;
    reply.sourceLabel = "+7 701";
    ChatThread named{"1", {userMessage("1", "Budget?"), reply}, at("2026-03-01T10:00:01.250"), "Budget"};
    ChatThread plain = makeThread("2", "2026-02-27T08:00:00.000");
    const QString text = ThreadStore::encode({named, plain});
    // The user's message holds four members and nothing else: flags that are false and optional
    // values that are unset are left out, not written as false or null. The label alone goes under
    // a snake-case name.
    QCOMPARE(text, q("[{'id':'1','updatedAt':'2026-03-01T10:00:01.250','name':'Budget','messages':["
                     "{'id':'1','role':'user','body':'Budget?','sentAt':'2026-03-01T10:00:00.000'},"
                     "{'id':'1-reply','role':'assistant','body':'**Done**','sentAt':'2026-03-01T10:00:01.250',"
                     "'card':'deals','unrecognised':true,'failure':'offline','fromFallback':true,"
                     "'source':'whatsapp','source_label':'+7 701'}]},"
                     "{'id':'2','updatedAt':'2026-02-27T08:00:00.000','messages':["
                     "{'id':'2-m','role':'user','body':'Hello 2','sentAt':'2026-03-01T10:00:00.000'}]}]"));
    const auto back = ThreadStore::decode(text);
    QCOMPARE(back, (QList<ChatThread>{named, plain}));
    // A name that was left out comes back as unset, not as an empty text.
    QVERIFY(!back[1].name);
}

void ThreadsTest::readsMessageMembers_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("label");
    // "-" stands for none.
    QTest::newRow("bare") << "" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("user role") << ",'role':'user'" << "user" << "-" << "-" << "-" << "-";
    // Names are matched with their exact case, and a role that isn't recognised falls back to the
    // assistant, as a missing one does.
    QTest::newRow("other role") << ",'role':'User'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("failure") << ",'failure':'offline'" << "assistant" << "-" << "offline" << "-" << "-";
    QTest::newRow("failure other case") << ",'failure':'Offline'" << "assistant" << "-" << "-" << "-" << "-";
    // An unknown failure is dropped and the message still reads; it doesn't count as a failed
    // reply.
    QTest::newRow("failure unknown name") << ",'failure':'exploded'" << "assistant" << "-" << "-" << "-" << "-";
    // The source is the lenient one: it is trimmed and compared without regard to case, while
    // role, card and failure are not.
    QTest::newRow("source blanks and capitals") << ",'source':'  WhatsApp '" << "assistant" << "-" << "-" << "whatsapp" << "-";
    // An unmatched source becomes "unknown" rather than none, so a message from somewhere else is
    // still marked as such.
    QTest::newRow("source unmatched") << ",'source':'pigeon'" << "assistant" << "-" << "-" << "unknown" << "-";
    QTest::newRow("card") << ",'card':'deals'" << "assistant" << "deals" << "-" << "-" << "-";
    QTest::newRow("card capital") << ",'card':'Deals'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("camel label") << ",'sourceLabel':'Anna'" << "assistant" << "-" << "-" << "-" << "Anna";
    QTest::newRow("snake label wins") << ",'source_label':'Ivan','sourceLabel':'Anna'" << "assistant" << "-" << "-" << "-" << "Ivan";
    // A null counts as absent, so the other spelling gets its turn.
    QTest::newRow("null snake label") << ",'source_label':null,'sourceLabel':'Anna'" << "assistant" << "-" << "-" << "-" << "Anna";
}

void ThreadsTest::readsMessageMembers()
{
    QFETCH(QString, members);
    QFETCH(QString, role);
    QFETCH(QString, card);
    QFETCH(QString, failure);
    QFETCH(QString, source);
    QFETCH(QString, label);
    // The row's members are spliced in after sentAt, which is why each begins with its own comma.
    // The message has no role or body, so those fall to their defaults unless the row gives them.
    const auto threads = ThreadStore::decode(
        q("[{'id':'1','updatedAt':'2026-03-01T10:00:00','messages':[{'id':'m','sentAt':'2026-03-01T10:00:00'")
        + q(members.toUtf8().constData()) + "}]}]");
    QCOMPARE(threads.size(), 1);
    const ChatMessage m = threads[0].messages.value(0);
    QCOMPARE(wireOf(m.role), role);
    QCOMPARE(m.body, QString());
    QVERIFY(!m.unrecognised && !m.fromFallback);
    // "-" stands in for an unset value on both sides, so one text column can say either "none" or
    // a name.
    QCOMPARE(m.card ? wireOf(*m.card) : "-", card);
    QCOMPARE(m.failure ? nameOf(*m.failure) : "-", failure);
    QCOMPARE(m.source ? wireOf(*m.source) : "-", source);
    QCOMPARE(m.sourceLabel.value_or("-"), label);
    // Written back, a label read from "sourceLabel" goes under "source_label".
    if (m.sourceLabel) {
        QVERIFY(QString::fromStdString(m.toJson().dump()).contains("\"source_label\""));
        QVERIFY(!QString::fromStdString(m.toJson().dump()).contains("\"sourceLabel\""));
    }
}

void ThreadsTest::unreadableStoredTextKeepsWhatCanBeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("damaged");
    const QString good = q("{'id':'1','updatedAt':'2026-03-01T10:00:00'}");
    // Nothing stored yet is an ordinary state, not damage: no copy is kept aside and no notice is
    // raised.
    QTest::newRow("empty") << "" << QStringList() << false;
    QTest::newRow("not json") << "[{" << QStringList() << true;
    QTest::newRow("not a list") << q("{'id':'1'}") << QStringList() << true;
    QTest::newRow("one bad date keeps the other")
        << q("[{'id':'1','updatedAt':'2026-03-01T10:00:00'},{'id':'2','updatedAt':'yesterday'}]") << QStringList{"1"} << true;
    // The 13th month makes the message's date unreadable, and the whole conversation goes with it,
    // though its own date is good. Salvaging works by conversation, not by message.
    QTest::newRow("bad message date") << q("[{'id':'1','updatedAt':'2026-03-01T10:00:00','messages':[{'id':'m','sentAt':'2026-13-01'}]}]")
                                      << QStringList() << true;
    QTest::newRow("id not a text") << "[" + good + "," + q("{'id':1,'updatedAt':'2026-03-01T10:00:00'}]") << QStringList{"1"} << true;
    QTest::newRow("element not an object") << q("[42,") + good + "]" << QStringList{"1"} << true;
    // The text stops in the middle of the second object. The complete first element is still
    // recovered, so reading can't depend on the whole text being valid JSON.
    QTest::newRow("cut short") << "[" + good + "," + q("{'id':'2','updatedAt':'2026-03-0") << QStringList{"1"} << true;
}

// One unreadable conversation never costs the others: what can be read is kept, the whole text is
// kept aside once, and the user is told once.
void ThreadsTest::unreadableStoredTextKeepsWhatCanBeRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    QFETCH(bool, damaged);
    // The decoder is tried alone first, then the same text goes through the controller, which adds
    // the copy, the rewriting and the notice.
    const ThreadStore::Decoded decoded = ThreadStore::decodeSalvaging(text);
    QCOMPARE(ids(decoded.threads), kept);
    QCOMPARE(decoded.damaged, damaged);

    Fixture f;
    // Written before the controller is first read, because that first read is what loads the
    // conversations.
    f.preferences->setString(f.key(), text);
    QCOMPARE(ids(f.container.read(threadsControllerProvider)), kept);
    QCOMPARE(f.threads()->takeUnreadableNotice(), damaged);
    // Taking the notice clears it, so the second call says no even after damage.
    QVERIFY(!f.threads()->takeUnreadableNotice());
    // The file is opened below by a separate QSettings, which sees what has been written out to
    // disk.
    f.preferences->sync();
    QSettings file(f.preferences->path(), QSettings::IniFormat);
    QStringList aside;
    for (const QString& k : file.allKeys()) {
        if (k.startsWith(f.key() + ".unreadable-"))
            aside << k;
    }
    // Text that reads well must be left exactly as it was, including the empty one: loading alone
    // rewrites nothing.
    if (!damaged) {
        QVERIFY(aside.isEmpty());
        QCOMPARE(f.stored(), text);
        return;
    }
    QCOMPARE(aside.size(), 1);
    // The copy holds the full original text, the unreadable part included, so nothing is lost by
    // the rewriting of the main key.
    QCOMPARE(f.preferences->getString(aside[0]), std::optional<QString>(text));
    // The main key now holds just the conversations that were kept, in readable form. This is why
    // a later load finds no damage.
    QCOMPARE(ThreadStore::decodeSalvaging(f.stored()).damaged, false);
    QCOMPARE(ids(ThreadStore::decode(f.stored())), kept);

    // Read again (the next sign-in): nothing more is kept aside and nothing is said.
    f.become(std::nullopt);
    // Signing out and in again makes the controller load from preferences a second time.
    f.become(sessionOf(owner));
    QCOMPARE(ids(f.container.read(threadsControllerProvider)), kept);
    QVERIFY(!f.threads()->takeUnreadableNotice());
    f.preferences->sync();
    QSettings again(f.preferences->path(), QSettings::IniFormat);
    int asideAgain = 0;
    for (const QString& k : again.allKeys())
        asideAgain += k.startsWith(f.key() + ".unreadable-") ? 1 : 0;
    // A second copy here would mean that every sign-in adds one more.
    QCOMPARE(asideAgain, 1);
}

// Each user on each server has conversations of their own; the stored form of a thread is the same.
void ThreadsTest::conversationsBelongToTheirOwner()
{
    Fixture f;
    f.threads()->save(makeThread("1", "2026-03-01T10:00:00.000"));
    f.threads()->open("1");
    QCOMPARE(f.active()->id, QString("1"));

    f.become(sessionOf("sales@tavrin.kz"));
    QVERIFY(f.container.read(threadsControllerProvider).isEmpty());
    QVERIFY(!f.active());
    // Saved under the second user, and looked up at the end by that user's key to show that it
    // stayed there.
    f.threads()->save(makeThread("2", "2026-03-01T11:00:00.000"));

    // The same user name on another server is a different owner and starts with an empty list.
    f.become(sessionOf(owner, "https://other.tavrin.kz"));
    QVERIFY(f.container.read(threadsControllerProvider).isEmpty());

    f.become(std::nullopt);
    QVERIFY(f.container.read(threadsControllerProvider).isEmpty());
    f.threads()->save(makeThread("3", "2026-03-01T12:00:00.000"));  // signed out: kept nowhere

    f.become(sessionOf(owner));
    QCOMPARE(ids(f.container.read(threadsControllerProvider)), QStringList{"1"});
    QCOMPARE(ids(ThreadStore::decode(f.stored())), QStringList{"1"});
    QCOMPARE(ids(ThreadStore::decode(f.preferences->getString(f.key("sales@tavrin.kz")).value_or(""))), QStringList{"2"});
    // Comparing the text, not just the ids, shows that the switches between owners left the first
    // one's data unchanged.
    QCOMPARE(f.stored(), ThreadStore::encode({makeThread("1", "2026-03-01T10:00:00.000")}));
    // ThreadStore::key is the place for conversations without an owner; not even the thread saved
    // while signed out may end up there.
    QVERIFY(!f.preferences->contains(ThreadStore::key));
}

void ThreadsTest::unownedConversationsGoToTheFirstOwner()
{
    Fixture f;
    // Stored under the key that names no user, and before the first read, so the signed-in owner's
    // first load comes upon it.
    const QString before = ThreadStore::encode({makeThread("1", "2026-03-01T10:00:00.000")});
    f.preferences->setString(ThreadStore::key, before);
    QCOMPARE(ids(f.container.read(threadsControllerProvider)), QStringList{"1"});
    // Moved over with its text unchanged, and then removed from the old key, so that the next user
    // can't take the same conversations.
    QCOMPARE(f.stored(), before);
    QVERIFY(!f.preferences->contains(ThreadStore::key));

    f.become(sessionOf("sales@tavrin.kz"));
    QVERIFY(f.container.read(threadsControllerProvider).isEmpty());

    // An owner who already has conversations takes none: the unowned ones wait for one who has not.
    const QString later = ThreadStore::encode({makeThread("9", "2026-03-01T10:00:00.000")});
    f.preferences->setString(ThreadStore::key, later);
    // This owner's key was filled by the first move, so the load goes by it and leaves the new
    // unowned text where it is.
    f.become(sessionOf(owner));
    QCOMPARE(ids(f.container.read(threadsControllerProvider)), QStringList{"1"});
    QCOMPARE(f.preferences->getString(ThreadStore::key), std::optional<QString>(later));
}

void ThreadsTest::unknownMembersAreIgnored()
{
    // Three things at once: an unknown member, a time with microseconds, and null in place of the
    // message list. None of them costs the conversation.
    const auto threads = ThreadStore::decode(
        q("[{'id':'1','pinned':true,'updatedAt':'2026-03-01T10:00:00.000123','messages':null}]"));
    QCOMPARE(threads.size(), 1);
    // The digits past the milliseconds, 123 microseconds, are dropped in reading.
    QCOMPARE(threads[0].updatedAt, at("2026-03-01T10:00:00.000"));
    QVERIFY(threads[0].messages.isEmpty());
}

void ThreadsTest::writeKeepsTheFirstTwenty()
{
    Fixture f;
    QList<ChatThread> many;
    for (int i = 0; i < 25; ++i)
        many << makeThread(QString::number(100 + i), "2026-03-01T10:00:00.000");
    ThreadStore(f.preferences).write(many);
    // Read through a second store object, so the result comes from the preferences. The limit
    // keeps the front of the list, ids 100 to 119, which is where the controller puts the latest
    // threads.
    QCOMPARE(ThreadStore(f.preferences).read(), many.mid(0, 20));
}

// A thread's id is its index in the `updated` list, so "today:2" means that the third date landed
// in today.
void ThreadsTest::groupsByDay_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("updated");
    QTest::addColumn<QString>("expected");   // band:ids per group
    // 23:59 is just six minutes before the reading but falls in yesterday; 28 February is two
    // calendar days back and so is earlier. The bands follow dates, not hours.
    QTest::newRow("just past midnight")
        << "2026-03-02T00:05:00.000"
        << QStringList{"2026-03-01T23:59:00.000", "2026-02-28T12:00:00.000", "2026-03-02T00:01:00.000"}
        << "today:2 yesterday:0 earlier:1";
    // Nothing falls in yesterday, and the group is left out instead of being returned empty.
    QTest::newRow("today and three days ago")
        << "2026-03-05T15:00:00.000" << QStringList{"2026-03-02T15:00:00.000", "2026-03-05T08:00:00.000"}
        << "today:1 earlier:0";
    // A clock that was set back can leave threads dated ahead of now; they join today instead of
    // falling out of the list.
    QTest::newRow("a later date counts as today")
        << "2026-03-05T15:00:00.000" << QStringList{"2026-03-07T08:00:00.000"} << "today:0";
    // The input is oldest first, so the result "1,0" shows that the grouping sorts and doesn't
    // rely on the order it is given.
    QTest::newRow("newest first within a band")
        << "2026-03-05T15:00:00.000" << QStringList{"2026-03-05T08:00:00.000", "2026-03-05T14:00:00.000"}
        << "today:1,0";
    QTest::newRow("none") << "2026-03-05T15:00:00.000" << QStringList{} << "";
}

void ThreadsTest::groupsByDay()
{
    QFETCH(QString, now);
    QFETCH(QStringList, updated);
    QFETCH(QString, expected);
    QList<ChatThread> threads;
    for (int i = 0; i < updated.size(); ++i)
        threads << makeThread(QString::number(i), updated[i].toLatin1().constData());
    QStringList got;
    for (const auto& g : groupThreads(threads, at(now.toLatin1().constData()))) {
        // Indexed by the band's numeric value, so it relies on the enum starting at 0 in this
        // order.
        const char* names[] = {"today", "yesterday", "earlier"};
        got << QString::fromLatin1(names[int(g.band)]) + ":" + ids(g.threads).join(',');
    }
    QCOMPARE(got.join(' '), expected);
}

void ThreadsTest::title_data()
{
    QTest::addColumn<QString>("name");       // "-" for none
    QTest::addColumn<QStringList>("bodies"); // "a:" for an assistant message, "u:" for the user's
    QTest::addColumn<QString>("title");
    // A given name wins over the messages and is shown without its outer blanks.
    QTest::newRow("name wins") << "  Budget  " << QStringList{"u:Hi"} << "Budget";
    // A name of blanks counts as none. The assistant's message comes first but is passed over: the
    // title comes from the user's words, trimmed.
    QTest::newRow("blank name") << "   " << QStringList{"a:Welcome", "u:  Sofa price  "} << "Sofa price";
    // The first user message is blank, so the search goes on to the next one.
    QTest::newRow("no name") << "-" << QStringList{"u: ", "u:Second"} << "Second";
    // With no usable user text the title stays empty; the assistant's reply is not used in its
    // place.
    QTest::newRow("all blank") << "-" << QStringList{"u:  ", "a:Reply"} << "";
}

void ThreadsTest::title()
{
    QFETCH(QString, name);
    QFETCH(QStringList, bodies);
    QFETCH(QString, title);
    ChatThread t{"1", {}, at("2026-03-01T10:00:00.000"), name == "-" ? std::nullopt : std::optional<QString>(name)};
    for (const auto& b : bodies) {
        // Drops the two-character prefix, which the next line reads to pick the role.
        ChatMessage m = userMessage("x", b.mid(2));
        m.role = b.startsWith("u:") ? ChatRole::User : ChatRole::Assistant;
        t.messages << m;
    }
    QCOMPARE(t.title(), title);
}

void ThreadsTest::savePutsTheThreadFirst()
{
    Fixture f;
    auto threads = f.threads();
    threads->save(makeThread("1", "2026-03-01T10:00:00.000"));
    threads->save(makeThread("2", "2026-03-01T11:00:00.000"));
    // Saving an id that is already listed replaces that thread and brings it to the front; the
    // list never holds it twice.
    threads->save(makeThread("1", "2026-03-01T12:00:00.000"));
    QCOMPARE(ids(threads->state()), (QStringList{"1", "2"}));
    // A thread without messages isn't kept at all, neither in the list nor in the stored text.
    threads->save(ChatThread{"3", {}, at("2026-03-01T12:00:00.000"), std::nullopt});
    QCOMPARE(ids(threads->state()), (QStringList{"1", "2"}));
    QCOMPARE(ids(ThreadStore::decode(f.stored())), (QStringList{"1", "2"}));
    // A 21st thread stays in memory; 20 are stored.
    for (int i = 0; i < 19; ++i)
        threads->save(makeThread(QString::number(100 + i), "2026-03-01T12:00:00.000"));
    // Two threads from before and 19 new ones make 21. The cut to 20 applies to what is written,
    // so the oldest thread stays usable until the list is loaded again.
    QCOMPARE(threads->state().size(), 21);
    QCOMPARE(ThreadStore::decode(f.stored()).size(), 20);
}

void ThreadsTest::renameTrimsAndClears()
{
    Fixture f;
    auto threads = f.threads();
    threads->save(makeThread("1", "2026-03-01T10:00:00.000"));
    threads->save(makeThread("2", "2026-03-01T11:00:00.000"));
    threads->open("1");
    threads->rename("1", "  Budget  ");
    // Index 1 is thread "1": thread "2" was saved later and stands first.
    QCOMPARE(threads->state()[1].name, std::optional<QString>("Budget"));
    QCOMPARE(threads->state()[1].title(), QString("Budget"));
    // The open thread is held apart from the list, so a rename has to reach both copies.
    QCOMPARE(f.active()->name, std::optional<QString>("Budget"));
    // Renaming does not move the thread.
    QCOMPARE(ids(threads->state()), (QStringList{"2", "1"}));
    threads->rename("1", "   ");
    QVERIFY(!threads->state()[1].name);
    // Without a name the title falls back to the first user message.
    QCOMPARE(threads->state()[1].title(), QString("Hello 1"));
    QVERIFY(!ThreadStore::decode(f.stored())[1].name);
}

void ThreadsTest::unknownIdsChangeNothing()
{
    Fixture f;
    auto threads = f.threads();
    threads->save(makeThread("1", "2026-03-01T10:00:00.000"));
    // Puts a text there behind the controller's back. Any write would replace it, so finding it
    // unchanged proves that the calls below stored nothing, not even the same list again.
    f.preferences->setString(f.key(), "marker");
    threads->rename("9", "Name");
    threads->remove("9");
    threads->open("9");
    QCOMPARE(f.stored(), QString("marker"));
    QCOMPARE(ids(threads->state()), QStringList{"1"});
    QVERIFY(!f.active());
}

void ThreadsTest::deletingTheOpenThreadClosesIt()
{
    Fixture f;
    auto threads = f.threads();
    threads->save(makeThread("1", "2026-03-01T10:00:00.000"));
    threads->save(makeThread("2", "2026-03-01T11:00:00.000"));
    threads->open("2");
    QCOMPARE(f.active()->id, QString("2"));
    threads->remove("1");
    // Removing some other thread leaves the open one alone.
    QCOMPARE(f.active()->id, QString("2"));
    threads->remove("2");
    QVERIFY(!f.active());
    QVERIFY(threads->state().isEmpty());
    // Deleting the last thread writes an empty list; the key itself stays.
    QCOMPARE(f.stored(), QString("[]"));
    threads->save(makeThread("3", "2026-03-01T11:00:00.000"));
    threads->open("3");
    threads->startNew();
    QVERIFY(!f.active());
    // Starting a new chat closes the open thread but doesn't remove it from the list.
    QCOMPARE(ids(threads->state()), QStringList{"3"});
}

void ThreadsTest::appendStartsAThreadFromTheClock()
{
    Fixture f;
    auto active = f.container.notifier(activeThreadProvider);
    active->append(userMessage("a", "Hi"));
    // A new thread's id is the clock's milliseconds times 1000, a number in microseconds: a
    // reading of 5 ms would give 5000. Two threads started in the same millisecond would therefore
    // share an id.
    QCOMPARE(f.active()->id, QString::number(f.now.toMSecsSinceEpoch() * 1000));
    QCOMPARE(f.active()->updatedAt, f.now);
    f.now = f.now.addSecs(60);
    ChatMessage reply = userMessage("a-reply", "Hello");
    reply.role = ChatRole::Assistant;
    active->append(reply);
    reply.body = "Hello there";
    f.now = f.now.addSecs(60);
    active->replaceMessage(reply);
    QCOMPARE(f.active()->messages.size(), 2);
    QCOMPARE(f.active()->messages[1].body, QString("Hello there"));
    // The append moved the time to its own moment; the replacement a minute later didn't. A
    // streamed reply that is replaced piece by piece keeps the time of its first piece.
    QCOMPARE(f.active()->updatedAt, f.now.addSecs(-60));
}

void ThreadsTest::blankTextDoesNothing()
{
    TurnFixture f;
    // Covers the empty text, plain spaces, and line breaks with tabs: all that trimming reduces to
    // nothing. No thread may be started for them.
    for (const char* blank : {"", "   ", " \n\t "})
        f.send(QString::fromUtf8(blank));
    QVERIFY(!f.active());
    QVERIFY(!f.busy());
    QVERIFY(f.assistant->sent.isEmpty());
    QVERIFY(f.threads()->state().isEmpty());
}

void ThreadsTest::firstMessageStartsAThreadSavedFirst()
{
    TurnFixture f;
    f.threads()->save(makeThread("1", "2026-03-01T10:00:00.000"));
    f.assistant->sendScripts << Script{{delta("A"), delta("B"), done()}};
    QList<bool> busy;
    auto busyWatch = f.container.listen(assistantBusyProvider, [&](const auto&, const bool& next) { busy << next; });
    QStringList shown;   // the reply's body at each change of the open thread
    auto shownWatch = f.container.listen(activeThreadProvider, [&](const auto&, const std::optional<ChatThread>& t) {
        // Before the reply exists the thread has just the user's message; waiting for two leaves
        // out that first change.
        if (t && t->messages.size() == 2)
            shown << t->messages[1].body;
    });
    const QDateTime start = f.now;

    f.send("  Hi  ");
    // Two changes and no more: busy doesn't flicker between pieces.
    QCOMPARE(busy, (QList<bool>{true, false}));
    // Appended at the first piece, replaced at the second and once more at the end.
    QCOMPARE(shown, (QStringList{"A", "AB", "AB"}));
    const ChatThread thread = f.active().value();
    QVERIFY(isMicros(thread.id));
    // The lower bound is inclusive and the upper one strict, because each reading is taken before
    // the clock steps on, which leaves `now` past all of them.
    QVERIFY(thread.id.toLongLong() >= start.toMSecsSinceEpoch() * 1000 && thread.id.toLongLong() < f.now.toMSecsSinceEpoch() * 1000);
    QCOMPARE(thread.messages.size(), 2);
    const ChatMessage user = thread.messages[0];
    QCOMPARE(user.role, ChatRole::User);
    QCOMPARE(user.body, QString("Hi"));
    QVERIFY(isMicros(user.id));
    const ChatMessage reply = thread.messages[1];
    QCOMPARE(reply.role, ChatRole::Assistant);
    QCOMPARE(reply.body, QString("AB"));
    // "-reply" is six characters long; what stands before it must be a plain clock id.
    QVERIFY(reply.id.endsWith("-reply") && isMicros(reply.id.chopped(6)));
    QVERIFY(!reply.unrecognised && !reply.fromFallback && !reply.card && !reply.failure);
    // The assistant heard the trimmed text, with the new message as the history's last element.
    QCOMPARE(f.assistant->sent.size(), 1);
    QCOMPARE(f.assistant->sent[0].second, QString("Hi"));
    // The history passed on already includes the message being sent, so an assistant that adds the
    // message to the history again would double it.
    QCOMPARE(f.assistant->sent[0].first, QList<ChatMessage>{user});
    // Saved first, and stored.
    QCOMPARE(ids(f.threads()->state()), (QStringList{thread.id, "1"}));
    // The saved copy equals the open thread in full, the finished reply included.
    QCOMPARE(f.threads()->state()[0], thread);
    QCOMPARE(ids(ThreadStore::decode(f.stored())), (QStringList{thread.id, "1"}));

    // The next message continues the open thread.
    f.send("Again");
    QCOMPARE(f.active()->id, thread.id);
    QCOMPARE(f.active()->messages.size(), 4);
    // The first message, its reply and the new message: the history is taken before the second
    // reply exists.
    QCOMPARE(f.assistant->sent[1].first.size(), 3);
}

void ThreadsTest::eventsFoldIntoOneReply_data()
{
    QTest::addColumn<QList<AssistantEvent>>("events");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("card");        // "-" for none
    QTest::addColumn<QString>("failure");     // "-" for none
    QTest::addColumn<bool>("unrecognised");
    QTest::addColumn<bool>("pending");
    // The text of the done event is final: it takes the place of the pieces and isn't added to
    // them.
    QTest::newRow("done text replaces the pieces") << QList<AssistantEvent>{delta("x"), done("Final")} << "Final" << "-" << "-" << false << false;
    // A card alone is a full answer, so an empty body doesn't mark the reply as unrecognised.
    QTest::newRow("done with a card and no text") << QList<AssistantEvent>{done(std::nullopt, ContextCardKind::Deals)} << "" << "deals" << "-" << false << false;
    // An empty final text must not wipe out what was streamed; it is treated like no text.
    QTest::newRow("empty done text keeps the pieces") << QList<AssistantEvent>{delta("x"), done("")} << "x" << "-" << "-" << false << false;
    // Even a turn without events leaves a reply in the thread, marked as unrecognised, so that a
    // question never stands there unanswered.
    QTest::newRow("no event at all") << QList<AssistantEvent>{} << "" << "-" << "-" << true << false;
    QTest::newRow("empty piece") << QList<AssistantEvent>{delta(""), done()} << "" << "-" << "-" << true << false;
    QTest::newRow("failure after text") << QList<AssistantEvent>{delta("part"), AssistantFailed{AssistantFailure::Offline}}
                                        << "part" << "-" << "offline" << false << false;
    // A failure explains the empty body, so the reply isn't also marked as unrecognised.
    QTest::newRow("failure alone") << QList<AssistantEvent>{AssistantFailed{AssistantFailure::RateLimited}}
                                   << "" << "-" << "rateLimited" << false << false;
    // The proposal's own text replaces the pieces, as a done text does; in the next row it has
    // none and the pieces stay.
    QTest::newRow("proposal with text") << QList<AssistantEvent>{delta("so far"), proposal("Create the request?")}
                                        << "Create the request?" << "-" << "-" << false << true;
    QTest::newRow("proposal without text") << QList<AssistantEvent>{delta("so far"), proposal(std::nullopt)}
                                           << "so far" << "-" << "-" << false << true;
}

void ThreadsTest::eventsFoldIntoOneReply()
{
    QFETCH(QList<AssistantEvent>, events);
    QFETCH(QString, body);
    QFETCH(QString, card);
    QFETCH(QString, failure);
    QFETCH(bool, unrecognised);
    QFETCH(bool, pending);
    TurnFixture f;
    f.assistant->sendScripts << Script{events};
    f.send("Question");
    const ChatThread thread = f.active().value();
    QCOMPARE(thread.messages.size(), 2);
    const ChatMessage reply = thread.messages[1];
    QCOMPARE(reply.body, body);
    QCOMPARE(reply.card ? wireOf(*reply.card) : "-", card);
    QCOMPARE(reply.failure ? nameOf(*reply.failure) : "-", failure);
    QCOMPARE(reply.unrecognised, unrecognised);
    QCOMPARE(f.pending().has_value(), pending);
    if (pending)
        QCOMPARE(f.pending()->calls.size(), 2);
    QVERIFY(!f.busy());
    // Whatever the events were, the turn ends with the thread saved exactly as it is shown.
    QCOMPARE(f.threads()->state().value(0), thread);
}

void ThreadsTest::aBrokenStreamStillEndsTheTurn()
{
    TurnFixture f;
    // No pause (-1), then the stream breaks after both events have been delivered.
    f.assistant->sendScripts << Script{{AssistantToolActivity{"crm.get_deal"}, delta("A")}, -1, true};
    QList<std::optional<QString>> activity;
    auto watch = f.container.listen(assistantActivityProvider,
                                    [&](const auto&, const std::optional<QString>& next) { activity << next; });
    try {
        f.send("Deals?");
        QFAIL("the stream's error must reach the caller");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("stream broke"));
    }
    QVERIFY(!f.busy());
    // The activity is set once and cleared once. Without the clearing the screen would go on
    // showing a tool at work after the turn is over.
    QCOMPARE(activity, (QList<std::optional<QString>>{QString("crm.get_deal"), std::nullopt}));
    // What had come is kept and saved; no failure is made up for it.
    const ChatThread saved = f.threads()->state().value(0);
    // The thread is saved although the error goes on to the caller, so the saving has to happen on
    // the way out and not just after an orderly end.
    QCOMPARE(saved, f.active().value());
    QCOMPARE(saved.messages.size(), 2);
    QCOMPARE(saved.messages[1].body, QString("A"));
    QVERIFY(!saved.messages[1].failure);
}

void ThreadsTest::approveAndRejectThePendingCalls()
{
    TurnFixture f;
    f.remote = false;   // an approval's reply is never marked as the local assistant's
    // The two sends of this test both end in a proposal: the first is approved, the second
    // refused.
    f.assistant->sendScripts << Script{{delta("x"), proposal("Create the request?")}}
                             << Script{{proposal(std::nullopt, "t-8")}};
    f.assistant->confirmScripts << Script{{AssistantToolActivity{"inventory.create_material_request"}, delta("Do"),
                                           done("Done.", ContextCardKind::Deals)}};
    f.send("Order boards");
    QVERIFY(f.pending());
    QVERIFY(!f.busy());
    // Taken before the approval, to compare with the history that the confirmation sends.
    const ChatThread before = f.active().value();

    // Two presses in quick succession send one confirmation.
    auto first = startInBackground(approvePendingAction(f.container));
    auto second = startInBackground(approvePendingAction(f.container));
    // Checked before any waiting: the first call takes the proposal away before it suspends. The
    // second call then finds nothing pending, which is what keeps a double press from running the
    // calls twice.
    QVERIFY(!f.pending());
    QVERIFY(testing::waitFor([&] { return first->done && second->done; }));
    QVERIFY(!first->error && !second->error);
    QCOMPARE(f.assistant->confirmed.size(), 1);
    const ConfirmCall call = f.assistant->confirmed[0];
    QCOMPARE(call.callIds, (QStringList{"c1", "c2"}));
    QCOMPARE(call.turnId, QString("t-7"));
    // The confirmation repeats the user's text that led to the proposal, along with the whole
    // thread, the proposal's reply included.
    QCOMPARE(call.message, QString("Order boards"));
    QCOMPARE(call.history, before.messages);
    const ChatMessage reply = f.lastOfActive();
    // "-confirmed" is ten characters long. The answer to an approval is a message of its own, with
    // its own clock id, and doesn't overwrite the proposal's reply.
    QVERIFY(reply.id.endsWith("-confirmed") && isMicros(reply.id.chopped(10)));
    QCOMPARE(reply.body, QString("Done."));
    // The done event carried a card, yet the reply has none: a confirmed turn takes over the text
    // alone.
    QVERIFY(!reply.card && !reply.fromFallback && !reply.unrecognised);
    // The question, the proposal's reply and the confirmation's reply; an approval adds no message
    // in the user's name.
    QCOMPARE(f.active()->messages.size(), 3);
    QCOMPARE(f.threads()->state().value(0), f.active().value());
    QVERIFY(!f.busy());
    QVERIFY(!f.container.read(assistantActivityProvider));

    // Refusing: the calls are cleared, the refusal's failure is swallowed, the thread stays as it is.
    f.send("Another");
    QCOMPARE(f.pending()->turnId, QString("t-8"));
    const ChatThread open = f.active().value();
    const QString stored = f.stored();
    f.assistant->rejectFails = true;
    testing::await(rejectPendingAction(f.container));
    QVERIFY(!f.pending());
    // The refusal was sent with both ids, and then failed. The user's decision holds all the same,
    // so no error comes out of the await above.
    QCOMPARE(f.assistant->rejected, (QList<QStringList>{{"c1", "c2"}}));
    QCOMPARE(f.active().value(), open);
    // A refusal writes nothing: neither the open thread nor the stored text changes.
    QCOMPARE(f.stored(), stored);
    // Nothing pending: neither does anything.
    testing::await(rejectPendingAction(f.container));
    testing::await(approvePendingAction(f.container));
    QCOMPARE(f.assistant->rejected.size(), 1);
    QCOMPARE(f.assistant->confirmed.size(), 1);
    QCOMPARE(f.active().value(), open);
}

// Each row names something the user does in the middle of the turn, with the thread open
// afterwards and the list left behind. The list starts as "1", "2" because "1" was saved last.
void ThreadsTest::aReplyStaysInItsOwnThread_data()
{
    // The turn runs in saved thread "1"; while its reply streams the user does this.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("openAfter");    // "-" for none; "+" after a thread id: it shows the whole turn
    QTest::addColumn<QStringList>("savedAfter");
    QTest::addColumn<QString>("nameAfter");    // of thread "1" in the saved list
    QTest::newRow("new chat") << "new chat" << "-" << QStringList{"1", "2"} << "-";
    // The reply must not show up in thread "2", which is the open one by the time the reply ends.
    QTest::newRow("open another") << "open 2" << "2" << QStringList{"1", "2"} << "-";
    QTest::newRow("open its thread again") << "reopen" << "1+" << QStringList{"1", "2"} << "-";
    QTest::newRow("rename it") << "rename" << "1+" << QStringList{"1", "2"} << "Budget";
    // A deleted thread mustn't come back when its turn ends and would normally be saved.
    QTest::newRow("delete it") << "delete" << "-" << QStringList{"2"} << "-";
}

void ThreadsTest::aReplyStaysInItsOwnThread()
{
    QFETCH(QString, action);
    QFETCH(QString, openAfter);
    QFETCH(QStringList, savedAfter);
    QFETCH(QString, nameAfter);
    TurnFixture f;
    auto threads = f.threads();
    threads->save(makeThread("2", "2026-03-01T10:00:00.000"));
    threads->save(makeThread("1", "2026-03-01T11:00:00.000"));
    threads->open("1");
    // The pause at index 1 lies between "A" and the tool activity, so part of the reply is visible
    // when the user acts and the rest comes afterwards.
    f.assistant->sendScripts << Script{{delta("A"), AssistantToolActivity{"tasks.list"}, delta("B"), done()}, 1};
    auto turn = startInBackground(sendMessage(f.container, "More"));
    // Three messages are the saved one, "More" and the reply that begins with "A". Seeing the
    // third means that the first piece has been taken in and the turn is heading for the gate.
    QVERIFY(testing::waitFor([&] { return f.active() && f.active()->messages.size() == 3; }));

    if (action == "new chat") {
        threads->startNew();
    } else if (action == "open 2") {
        threads->open("2");
    } else if (action == "reopen") {
        threads->startNew();
        threads->open("1");   // the saved copy, from before the turn
        // The list still holds the thread as it was before the turn, so reopening shows one
        // message for now. When the turn goes on, its messages must get into this reopened copy
        // too.
        QCOMPARE(f.active()->messages.size(), 1);
    } else if (action == "rename") {
        threads->rename("1", "Budget");
    } else if (action == "delete") {
        threads->remove("1");
    }
    emit f.assistant->gate->opened();
    QVERIFY(testing::waitFor([&] { return turn->done; }));
    QVERIFY(!turn->error);
    QVERIFY(!f.busy());

    QCOMPARE(ids(threads->state()), savedAfter);
    QCOMPARE(ids(ThreadStore::decode(f.stored())), savedAfter);
    const ChatThread other = makeThread("2", "2026-03-01T10:00:00.000");
    for (const ChatThread& t : threads->state()) {
        if (t.id == "2") {
            // The thread that had no part in the turn is compared whole, so even a changed time
            // would be noticed.
            QCOMPARE(t, other);
        } else {
            QCOMPARE(t.messages.size(), 3);
            QCOMPARE(t.messages[1].body, QString("More"));
            QCOMPARE(t.messages[2].body, QString("AB"));
            // The name given during the turn must survive the save at its end, which would be lost
            // if the turn wrote back the copy it started with.
            QCOMPARE(t.name.value_or("-"), nameAfter);
        }
    }
    if (openAfter == "-") {
        QVERIFY(!f.active());
    } else if (openAfter == "2") {
        QCOMPARE(f.active().value(), other);
    } else {
        // Open and saved copies agree again, whichever way the thread came to be open.
        QCOMPARE(f.active().value(), threads->state().value(0));
    }
}

void ThreadsTest::localModeAnswersWithCards()
{
    TurnFixture f(false);
    QVERIFY(!f.container.read(assistantIsRemoteProvider));
    f.send("Show my deals");
    ChatMessage reply = f.lastOfActive();
    // Local mode answers with a card and no text; the words for it are left to whoever shows the
    // reply.
    QCOMPARE(reply.body, QString());
    QCOMPARE(reply.card, std::optional<ContextCardKind>(ContextCardKind::Deals));
    // Recognised, but marked as coming from the local assistant rather than the server.
    QVERIFY(reply.fromFallback && !reply.unrecognised);
    f.send("Hello there");
    reply = f.lastOfActive();
    QCOMPARE(reply.body, QString());
    QVERIFY(!reply.card);
    // With no match the reply has neither text nor card, and the two flags together tell the
    // screen what to say.
    QVERIFY(reply.fromFallback && reply.unrecognised);
    QCOMPARE(f.active()->messages.size(), 4);
}

void ThreadsTest::twentyOneThreadsTwentyStored()
{
    TurnFixture f(false);
    for (int i = 0; i < 21; ++i) {
        // Closes the open thread, so that each message starts a conversation of its own instead of
        // adding to the last one.
        f.threads()->startNew();
        f.send(QStringLiteral("What is overdue? %1").arg(i));
    }
    QCOMPARE(f.threads()->state().size(), 21);
    const auto stored = ThreadStore::decode(f.stored());
    QCOMPARE(stored.size(), 20);
    // What is missing from the stored text is the end of the list, the conversation started first.
    QCOMPARE(stored, f.threads()->state().mid(0, 20));
    // The loop counts from 0, so "20" is the last message sent, and it stands at the front.
    QCOMPARE(stored[0].messages[0].body, QString("What is overdue? 20"));
}

// What a session's conversation shows (the open thread, a proposal waiting for approval, busy, the
// activity) goes with it: the next user can neither see nor approve the previous one's proposal.
void ThreadsTest::aSignOutTakesTheConversationStateWithIt()
{
    TurnFixture f;
    // The gate is before index 0, so the turn is running but has delivered nothing yet when the
    // user signs out.
    f.assistant->sendScripts << Script{{AssistantToolActivity{"inventory.create_material_request"},
                                        proposal("Create the request?")},
                                       0};
    auto turn = startInBackground(sendMessage(f.container, "Order boards"));
    // Holds without waiting, since the turn runs up to the gate inside the call that starts it.
    QVERIFY(f.busy());
    f.become(std::nullopt);
    QVERIFY(!f.busy());
    QVERIFY(!f.active());
    f.become(sessionOf("sales@tavrin.kz"));
    // Opened after the next user has signed in: the proposal arrives late, for a session that no
    // longer exists, and must not be put in front of this user.
    Q_EMIT f.assistant->gate->opened();
    QVERIFY(testing::waitFor([&] { return turn->done; }));
    QVERIFY(!turn->error);
    QVERIFY(!f.pending());
    QVERIFY(!f.busy());
    QVERIFY(!f.active());
    QVERIFY(!f.container.read(assistantActivityProvider));
    // Approving with nothing pending sends nothing, so the previous user's calls can't be run from
    // this session.
    testing::await(approvePendingAction(f.container));
    QVERIFY(f.assistant->confirmed.isEmpty());

    // A proposal made within the session goes at its sign-out.
    f.assistant->sendScripts << Script{{proposal("Create the request?", "t-9")}};
    // This turn runs to its end, so here the proposal is already in place at the sign-out, unlike
    // the late one above.
    f.send("Order boards");
    QVERIFY(f.pending());
    QVERIFY(f.active());
    f.become(std::nullopt);
    QVERIFY(!f.pending());
    QVERIFY(!f.active());
    f.become(sessionOf("sales@tavrin.kz"));
    // Even the very user who received the proposal doesn't find it again after signing back in; it
    // lived with the session.
    QVERIFY(!f.pending());
    testing::await(approvePendingAction(f.container));
    QVERIFY(f.assistant->confirmed.isEmpty());
}

// A turn that ends after its user signed out is saved among that user's conversations, never the
// next user's.
void ThreadsTest::aTurnThatOutlivesItsSessionStaysWithItsOwner()
{
    TurnFixture f;
    // The pause comes after "Your ", so the session changes in the middle of the reply.
    f.assistant->sendScripts << Script{{delta("Your "), delta("deals"), done()}, 1};
    auto turn = startInBackground(sendMessage(f.container, "Show my deals"));
    // The question and the beginning of the reply. The id has to be read now, as the thread is
    // closed by the change of session.
    QVERIFY(testing::waitFor([&] { return f.active() && f.active()->messages.size() == 2; }));
    const QString id = f.active()->id;
    f.become(sessionOf("sales@tavrin.kz"));
    Q_EMIT f.assistant->gate->opened();
    QVERIFY(testing::waitFor([&] { return turn->done; }));
    QVERIFY(!f.active());
    QVERIFY(f.container.read(threadsControllerProvider).isEmpty());
    // Not even an empty list was written for the next user, who never saved anything.
    QVERIFY(!f.preferences->contains(f.key("sales@tavrin.kz")));
    const auto stored = ThreadStore::decode(f.stored());
    // The thread is found under the owner's key, although another user was signed in when the turn
    // ended; the turn has to remember whose it is from its start.
    QCOMPARE(ids(stored), QStringList{id});
    QCOMPARE(stored[0].messages.size(), 2);
    // The piece that came after the change of session is there too, so the turn was carried to its
    // end and not cut off.
    QCOMPARE(stored[0].messages[1].body, QString("Your deals"));
}

TAVRIN_TEST_MAIN(ThreadsTest)

}  // namespace threads_test

#include "threads_test.moc"
