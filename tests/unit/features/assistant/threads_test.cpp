#include "core/config/config_providers.h"
#include "core/time/clock.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"
#include "support/test_support.h"

#include <QTest>

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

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

ChatThread makeThread(const QString& id, const char* updated, std::optional<QString> name = std::nullopt)
{
    return ChatThread{id, {userMessage(id + "-m", "Hello " + id)}, at(updated), std::move(name)};
}

// A container with a private preferences file and a fixed clock.
struct Fixture {
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(home.path() + "/prefs.ini");
    di::Container container;
    QDateTime now = at("2026-03-02T09:30:00.000");

    Fixture()
    {
        container.overrideWithValue(sharedPreferencesProvider, preferences);
        container.overrideWith(clockProvider, [this](di::Ref) { return Clock([this] { return now; }); });
    }
    std::shared_ptr<ThreadsController> threads() { return container.notifier(threadsControllerProvider); }
    std::optional<ChatThread> active() { return container.read(activeThreadProvider); }
    QString stored() const { return preferences->getString(ThreadStore::key).value_or(QString()); }
};

QStringList ids(const QList<ChatThread>& threads)
{
    QStringList out;
    for (const auto& t : threads)
        out << t.id;
    return out;
}

}  // namespace

class ThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void storedFormKeepsOrderAndLeavesOutUnset();
    void readsMessageMembers_data();
    void readsMessageMembers();
    void unreadableTextGivesNoThreads_data();
    void unreadableTextGivesNoThreads();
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
};

void ThreadsTest::storedFormKeepsOrderAndLeavesOutUnset()
{
    ChatMessage reply;
    reply.id = "1-reply";
    reply.role = ChatRole::Assistant;
    reply.body = "**Done**";
    reply.sentAt = at("2026-03-01T10:00:01.250");
    reply.card = ContextCardKind::Deals;
    reply.failure = AssistantFailure::Offline;
    reply.unrecognised = true;
    reply.fromFallback = true;
    reply.source = MessageSource::Whatsapp;
    reply.sourceLabel = "+7 701";
    ChatThread named{"1", {userMessage("1", "Budget?"), reply}, at("2026-03-01T10:00:01.250"), "Budget"};
    ChatThread plain = makeThread("2", "2026-02-27T08:00:00.000");
    const QString text = ThreadStore::encode({named, plain});
    QCOMPARE(text, q("[{'id':'1','updatedAt':'2026-03-01T10:00:01.250','name':'Budget','messages':["
                     "{'id':'1','role':'user','body':'Budget?','sentAt':'2026-03-01T10:00:00.000'},"
                     "{'id':'1-reply','role':'assistant','body':'**Done**','sentAt':'2026-03-01T10:00:01.250',"
                     "'card':'deals','unrecognised':true,'failure':'offline','fromFallback':true,"
                     "'source':'whatsapp','source_label':'+7 701'}]},"
                     "{'id':'2','updatedAt':'2026-02-27T08:00:00.000','messages':["
                     "{'id':'2-m','role':'user','body':'Hello 2','sentAt':'2026-03-01T10:00:00.000'}]}]"));
    const auto back = ThreadStore::decode(text);
    QCOMPARE(back, (QList<ChatThread>{named, plain}));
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
    QTest::newRow("other role") << ",'role':'User'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("failure") << ",'failure':'offline'" << "assistant" << "-" << "offline" << "-" << "-";
    QTest::newRow("failure other case") << ",'failure':'Offline'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("failure unknown name") << ",'failure':'exploded'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("source blanks and capitals") << ",'source':'  WhatsApp '" << "assistant" << "-" << "-" << "whatsapp" << "-";
    QTest::newRow("source unmatched") << ",'source':'pigeon'" << "assistant" << "-" << "-" << "unknown" << "-";
    QTest::newRow("card") << ",'card':'deals'" << "assistant" << "deals" << "-" << "-" << "-";
    QTest::newRow("card capital") << ",'card':'Deals'" << "assistant" << "-" << "-" << "-" << "-";
    QTest::newRow("camel label") << ",'sourceLabel':'Anna'" << "assistant" << "-" << "-" << "-" << "Anna";
    QTest::newRow("snake label wins") << ",'source_label':'Ivan','sourceLabel':'Anna'" << "assistant" << "-" << "-" << "-" << "Ivan";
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
    const auto threads = ThreadStore::decode(
        q("[{'id':'1','updatedAt':'2026-03-01T10:00:00','messages':[{'id':'m','sentAt':'2026-03-01T10:00:00'")
        + q(members.toUtf8().constData()) + "}]}]");
    QCOMPARE(threads.size(), 1);
    const ChatMessage m = threads[0].messages.value(0);
    QCOMPARE(wireOf(m.role), role);
    QCOMPARE(m.body, QString());
    QVERIFY(!m.unrecognised && !m.fromFallback);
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

void ThreadsTest::unreadableTextGivesNoThreads_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("not json") << "[{";
    QTest::newRow("not a list") << q("{'id':'1'}");
    QTest::newRow("one bad date empties all")
        << q("[{'id':'1','updatedAt':'2026-03-01T10:00:00'},{'id':'2','updatedAt':'yesterday'}]");
    QTest::newRow("bad message date") << q("[{'id':'1','updatedAt':'2026-03-01T10:00:00','messages':[{'id':'m','sentAt':'2026-13-01'}]}]");
    QTest::newRow("id not a text") << q("[{'id':1,'updatedAt':'2026-03-01T10:00:00'}]");
    QTest::newRow("element not an object") << q("[42]");
}

void ThreadsTest::unreadableTextGivesNoThreads()
{
    QFETCH(QString, text);
    QCOMPARE(ThreadStore::decode(text), QList<ChatThread>());
    Fixture f;
    f.preferences->setString(ThreadStore::key, text);
    QCOMPARE(f.container.read(threadsControllerProvider), QList<ChatThread>());
    // The text stays until a write replaces it.
    QCOMPARE(f.stored(), text);
}

void ThreadsTest::unknownMembersAreIgnored()
{
    const auto threads = ThreadStore::decode(
        q("[{'id':'1','pinned':true,'updatedAt':'2026-03-01T10:00:00.000123','messages':null}]"));
    QCOMPARE(threads.size(), 1);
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
    QCOMPARE(ThreadStore(f.preferences).read(), many.mid(0, 20));
}

void ThreadsTest::groupsByDay_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("updated");
    QTest::addColumn<QString>("expected");   // band:ids per group
    QTest::newRow("just past midnight")
        << "2026-03-02T00:05:00.000"
        << QStringList{"2026-03-01T23:59:00.000", "2026-02-28T12:00:00.000", "2026-03-02T00:01:00.000"}
        << "today:2 yesterday:0 earlier:1";
    QTest::newRow("today and three days ago")
        << "2026-03-05T15:00:00.000" << QStringList{"2026-03-02T15:00:00.000", "2026-03-05T08:00:00.000"}
        << "today:1 earlier:0";
    QTest::newRow("a later date counts as today")
        << "2026-03-05T15:00:00.000" << QStringList{"2026-03-07T08:00:00.000"} << "today:0";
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
    QTest::newRow("name wins") << "  Budget  " << QStringList{"u:Hi"} << "Budget";
    QTest::newRow("blank name") << "   " << QStringList{"a:Welcome", "u:  Sofa price  "} << "Sofa price";
    QTest::newRow("no name") << "-" << QStringList{"u: ", "u:Second"} << "Second";
    QTest::newRow("all blank") << "-" << QStringList{"u:  ", "a:Reply"} << "";
}

void ThreadsTest::title()
{
    QFETCH(QString, name);
    QFETCH(QStringList, bodies);
    QFETCH(QString, title);
    ChatThread t{"1", {}, at("2026-03-01T10:00:00.000"), name == "-" ? std::nullopt : std::optional<QString>(name)};
    for (const auto& b : bodies) {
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
    threads->save(makeThread("1", "2026-03-01T12:00:00.000"));
    QCOMPARE(ids(threads->state()), (QStringList{"1", "2"}));
    threads->save(ChatThread{"3", {}, at("2026-03-01T12:00:00.000"), std::nullopt});
    QCOMPARE(ids(threads->state()), (QStringList{"1", "2"}));
    QCOMPARE(ids(ThreadStore::decode(f.stored())), (QStringList{"1", "2"}));
    // A 21st thread stays in memory; 20 are stored.
    for (int i = 0; i < 19; ++i)
        threads->save(makeThread(QString::number(100 + i), "2026-03-01T12:00:00.000"));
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
    QCOMPARE(threads->state()[1].name, std::optional<QString>("Budget"));
    QCOMPARE(threads->state()[1].title(), QString("Budget"));
    QCOMPARE(f.active()->name, std::optional<QString>("Budget"));
    // Renaming does not move the thread.
    QCOMPARE(ids(threads->state()), (QStringList{"2", "1"}));
    threads->rename("1", "   ");
    QVERIFY(!threads->state()[1].name);
    QCOMPARE(threads->state()[1].title(), QString("Hello 1"));
    QVERIFY(!ThreadStore::decode(f.stored())[1].name);
}

void ThreadsTest::unknownIdsChangeNothing()
{
    Fixture f;
    auto threads = f.threads();
    threads->save(makeThread("1", "2026-03-01T10:00:00.000"));
    f.preferences->setString(ThreadStore::key, "marker");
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
    QCOMPARE(f.active()->id, QString("2"));
    threads->remove("2");
    QVERIFY(!f.active());
    QVERIFY(threads->state().isEmpty());
    QCOMPARE(f.stored(), QString("[]"));
    threads->save(makeThread("3", "2026-03-01T11:00:00.000"));
    threads->open("3");
    threads->startNew();
    QVERIFY(!f.active());
    QCOMPARE(ids(threads->state()), QStringList{"3"});
}

void ThreadsTest::appendStartsAThreadFromTheClock()
{
    Fixture f;
    auto active = f.container.notifier(activeThreadProvider);
    active->append(userMessage("a", "Hi"));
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
    QCOMPARE(f.active()->updatedAt, f.now.addSecs(-60));
}

QTEST_MAIN(ThreadsTest)
#include "threads_test.moc"
