// The dashboard summary: the reading rules of the answer, and the repository and controller against
// the stand-in server (what it received, scripted answers, a change of session).

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/json/type_failure.h"
#include "core/outbox/outbox_providers.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace dashboard_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Puts the counters on one line in the order the summary holds them, so a single comparison covers
// keys, values and order. A counter without a value is written out, not skipped: 1, nothing and 3
// give "first=1 x=none last=3".
QString metricsText(const DashboardSummary& summary)
{
    QStringList out;
    for (const auto& [key, value] : summary.metrics)
        out << key + "=" + (value ? QString::number(*value) : QStringLiteral("none"));
    return out.join(QLatin1Char(' '));
}

// Writes the five fields of an item in a fixed order, parted by bars. Title and subtitle stand in
// quotes so that blanks and an empty text can be seen, and so that a subtitle reading none would
// differ from a missing one. The name is bare, since the rows check its exact text form.
QString itemText(const AttentionItem& item)
{
    return wireOf(item.kind) + "|" + item.name + "|'" + item.title + "'|"
           + (item.subtitle ? "'" + *item.subtitle + "'" : QStringLiteral("none")) + "|"
           + (item.due ? item.due->toString(Qt::ISODateWithMs) : QStringLiteral("none"));
}

// Keeps the order of the summary, so comparing the lists also checks that the items were not
// rearranged.
QStringList itemsText(const DashboardSummary& summary)
{
    QStringList out;
    for (const AttentionItem& item : summary.attention)
        out << itemText(item);
    return out;
}

// Builds an expected due text by parsing and printing it in the local zone. Qt prints a local time
// without an offset, while a UTC time ends in Z, so the due rows can tell the two apart whatever
// zone the machine runs in.
QString local(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toString(Qt::ISODateWithMs); }

// Serves both to pick requests out of the server's log and to name the route whose answer is
// scripted, so counting and scripting stay on the same endpoint.
const QString summaryPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.dashboard.get_summary");

// Picks the requests whose path matches exactly and keeps them in the order received. Other
// traffic does not disturb the counts, and sent[0] and sent[1] can be taken as the earlier and the
// later read.
QList<Json> summaryRequests(testing::DevServer& server)
{
    QList<Json> out;
    for (const Json& entry : server.requests()) {
        if (QString::fromStdString(entry["path"].get<std::string>()) == summaryPath)
            out << entry;
    }
    return out;
}

}  // namespace

// One server serves all the tests, and each test starts from a reset. The parsing tests call the
// static parse() on a message built in place; the later ones go over HTTP, first through the
// repository and then through the controller in a container.
class DashboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    // Qt Test calls this before each test function and again before each data row. The exact
    // request counts below rely on it, as does a scripted answer staying with the row that set it.
    void init() { m_server->reset(); }

    // Reading rules, without a server.
    void counters_data();
    void counters();
    void metricsThatAreNoObjectGiveNoCounters();
    void attentionItems_data();
    void attentionItems();
    void dueDates_data();
    void dueDates();
    void membersOfTheWrongTypeFailTheWholeRead_data();
    void membersOfTheWrongTypeFailTheWholeRead();

    // Against the stand-in.
    void readsTheSignedInUsersFiguresInTheServersOrder();
    void answersWithoutAnObjectMessageAreRefused_data();
    void answersWithoutAnObjectMessageAreRefused();
    void failuresOfTheCallPassThrough();
    void controllerLoadsOnceAndReadsAgainWhenInvalidated();
    void refreshOfAnUnreachableServerEndsInErrorAndCompletes();
    void anotherSessionReadsAgainWithItsOwnClient();

private:
    std::unique_ptr<testing::DevServer> m_server;
};

// The value column is a fragment of JSON, not a finished value: 7 is a number while '7' is a text.
// The read column is what metricsText() prints for it.
void DashboardTest::counters_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    // A whole number is read from a number or from a text, with a sign or outer blanks allowed.
    // Anything written as a real is not, even when its value is whole, as 2.0 and 1e3 are.
    // 9223372036854775807 is the largest qint64; one more reads as none instead of wrapping round.
    const std::pair<const char*, const char*> rows[] = {
        {"7", "7"},
        {"-2", "-2"},
        {"0", "0"},
        {"'7'", "7"},
        {"' 12 '", "12"},
        {"'-3'", "-3"},
        {"'+4'", "4"},
        {"2.0", "none"},
        {"2.5", "none"},
        {"1e3", "none"},
        {"'1e3'", "none"},
        {"'2.0'", "none"},
        {"'0x1F'", "none"},
        {"'seven'", "none"},
        {"''", "none"},
        {"true", "none"},
        {"null", "none"},
        {"[1]", "none"},
        {"{'n':1}", "none"},
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", "none"},
        {"'99999999999999999999'", "none"},
    };
    // The fragment is also the row's name, so a failure shows directly which value was misread.
    // Two rows with the same fragment could not be told apart.
    for (const auto& [value, read] : rows)
        QTest::newRow(value) << QString::fromLatin1(value) << QString::fromLatin1(read);
}

void DashboardTest::counters()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    // The value under test sits between two good counters, so a bad one that ended the loop or
    // dropped its neighbour would show. For 2.5 the line must come out as "first=1 x=none last=3".
    const Json message = j(("{'metrics':{'first':1,'x':" + value + ",'last':'3'}}").toUtf8().constData());
    const DashboardSummary summary = DashboardRepository::parse(message);
    // A value that reads as none keeps its key and its place.
    QCOMPARE(metricsText(summary), "first=1 x=" + read + " last=3");
    // Lookup by key gives an empty optional both for a counter that could not be read and for a
    // key that was not sent. Only the metrics list tells the two apart.
    QCOMPARE(summary[QStringLiteral("x")] ? QString::number(*summary[QStringLiteral("x")]) : QStringLiteral("none"), read);
    QCOMPARE(summary[QStringLiteral("missing")], std::nullopt);
}

void DashboardTest::metricsThatAreNoObjectGiveNoCounters()
{
    // A list, a text, a missing member and null all count as having no counters and raise nothing.
    // This is milder than the rule for text members such as title, where a wrong type ends the
    // read.
    for (const char* message : {"{'metrics':[1,2],'attention':[]}", "{'metrics':'7'}", "{}", "{'metrics':null}"}) {
        const DashboardSummary summary = DashboardRepository::parse(j(message));
        // The loop has no data rows, so the message is passed along to name the shape that failed.
        QVERIFY2(summary.metrics.isEmpty(), message);
        QVERIFY2(summary.attention.isEmpty(), message);
    }
    // A mixed answer: a numeric text counts, a real and a flag do not.
    const DashboardSummary summary =
        DashboardRepository::parse(j("{'metrics':{'open_deals':'7','overdue_tasks':2.0,'x':true}}"));
    QCOMPARE(summary[QStringLiteral("open_deals")], std::optional<qint64>(7));
    QCOMPARE(summary[QStringLiteral("overdue_tasks")], std::nullopt);
    // This key was not sent at all, while overdue_tasks was sent as 2.0. Both look the same here;
    // the text compared next shows that only the sent one has an entry.
    QCOMPARE(summary[QStringLiteral("open_leads")], std::nullopt);
    QCOMPARE(metricsText(summary), QStringLiteral("open_deals=7 overdue_tasks=none x=none"));
}

// Each row pairs the JSON of the attention member with the lines itemText() should give for the
// items that are kept. Dropped items leave no line and no gap.
void DashboardTest::attentionItems_data()
{
    QTest::addColumn<QString>("attention");
    QTest::addColumn<QStringList>("items");
    // The first name is sent as the number 17 and must come out as the text 17, because names are
    // held as text whatever type they arrive in.
    QTest::newRow("both kinds in the order sent")
        << "[{'kind':'overdue_task','name':17,'title':'Call back'},"
           "{'kind':'pending_action','name':'PA-1','title':'Discount 7%','subtitle':'Dmitry'}]"
        << QStringList{"overdue_task|17|'Call back'|none|none", "pending_action|PA-1|'Discount 7%'|'Dmitry'|none"};
    // Kinds are compared exactly: a capital letter or one trailing blank is enough to lose the
    // item. The last element is valid, which shows that the dropped ones before it do not stop the
    // loop.
    QTest::newRow("unknown, differently cased or missing kinds are dropped")
        << "[{'kind':'Overdue_Task','title':'a'},{'kind':'overdue_task ','title':'b'},{'kind':'memo','title':'c'},"
           "{'title':'d'},{'kind':null,'title':'e'},{'kind':'overdue_task','title':'kept','name':'T'}]"
        << QStringList{"overdue_task|T|'kept'|none|none"};
    QTest::newRow("an item without a title is dropped; an empty title is a title")
        << "[{'kind':'pending_action','name':'A'},{'kind':'pending_action','name':'B','title':null},"
           "{'kind':'pending_action','name':'C','title':''}]"
        << QStringList{"pending_action|C|''|none|none"};
    // A list inside the list is not opened, so the valid item nested in it is lost along with the
    // text, the number and the null.
    QTest::newRow("elements that are not objects are skipped")
        << "['overdue_task',3,null,[{'kind':'overdue_task','title':'nested'}],{'kind':'overdue_task','title':'x','name':'N'}]"
        << QStringList{"overdue_task|N|'x'|none|none"};
    QTest::newRow("subtitle trimmed, blank is none; the title keeps its blanks")
        << "[{'kind':'overdue_task','name':'1','title':'  Call  ','subtitle':'  word  '},"
           "{'kind':'overdue_task','name':'2','title':'t','subtitle':'   '},"
           "{'kind':'overdue_task','name':'3','title':'t','subtitle':null}]"
        << QStringList{"overdue_task|1|'  Call  '|'word'|none", "overdue_task|2|'t'|none|none",
                       "overdue_task|3|'t'|none|none"};
    // The name is the JSON value written as text: 2.0 keeps its decimal and true stays a word. A
    // missing name becomes the word null and does not cost the item its place.
    QTest::newRow("the name in its text form")
        << "[{'kind':'overdue_task','title':'a','name':2.0},{'kind':'overdue_task','title':'b'},"
           "{'kind':'overdue_task','title':'c','name':true}]"
        << QStringList{"overdue_task|2.0|'a'|none|none", "overdue_task|null|'b'|none|none",
                       "overdue_task|true|'c'|none|none"};
    // The object would be a valid item inside a list, but it is not taken as a list of one.
    QTest::newRow("attention that is no list") << "{'kind':'overdue_task','title':'a'}" << QStringList{};
}

void DashboardTest::attentionItems()
{
    QFETCH(QString, attention);
    QFETCH(QStringList, items);
    // The message holds no metrics member, which is why the counters must be empty at the end:
    // either half of the summary can be read without the other.
    const DashboardSummary summary =
        DashboardRepository::parse(j(("{'attention':" + attention + "}").toUtf8().constData()));
    QCOMPARE(itemsText(summary), items);
    QVERIFY(summary.metrics.isEmpty());
}

// Times without a zone are expected in local time and therefore go through local(). The row with Z
// has its text written out, since it must stay UTC and keep its suffix.
void DashboardTest::dueDates_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("read");
    QTest::newRow("blank between date and time") << "'2026-03-05 14:30:00'" << local("2026-03-05T14:30:00.000");
    QTest::newRow("T between date and time") << "'2026-03-05T14:30:00'" << local("2026-03-05T14:30:00.000");
    // Six digits of fraction are microseconds; the due time keeps milliseconds, so .250000 becomes
    // .250.
    QTest::newRow("fraction of a second") << "'2026-03-05 14:30:00.250000'" << local("2026-03-05T14:30:00.250");
    QTest::newRow("date alone is midnight") << "'2026-03-05'" << local("2026-03-05T00:00:00.000");
    QTest::newRow("zone designator is UTC") << "'2026-03-05T14:30:00Z'" << QStringLiteral("2026-03-05T14:30:00.000Z");
    QTest::newRow("a word") << "'tomorrow'" << QStringLiteral("none");
    QTest::newRow("impossible date") << "'2026-02-30'" << QStringLiteral("none");
    // The digits could pass for a date without dashes, but a due time is taken from a text, so a
    // number gives none.
    QTest::newRow("a number") << "20260305" << QStringLiteral("none");
    QTest::newRow("null") << "null" << QStringLiteral("none");
}

void DashboardTest::dueDates()
{
    QFETCH(QString, due);
    QFETCH(QString, read);
    const DashboardSummary summary = DashboardRepository::parse(
        j(("{'attention':[{'kind':'overdue_task','title':'t','name':'n','due':" + due + "}]}").toUtf8().constData()));
    // An unreadable due time costs the item its date, not its place. The size is also checked
    // before first(), which must not be called on an empty list.
    QCOMPARE(summary.attention.size(), 1);
    const auto& when = summary.attention.first().due;
    QCOMPARE(when ? when->toString(Qt::ISODateWithMs) : QStringLiteral("none"), read);

    // An item without the member must end up just like one whose due time is null.
    const DashboardSummary without =
        DashboardRepository::parse(j("{'attention':[{'kind':'overdue_task','title':'t'}]}"));
    QCOMPARE(without.attention.first().due, std::nullopt);
}

// Text members are strict where counters and due times are lenient: a wrong type throws, and the
// caller gets no partial summary. Null is accepted for user, as the third row shows.
void DashboardTest::membersOfTheWrongTypeFailTheWholeRead_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failure");   // "" when the read succeeds
    QTest::newRow("user as an object") << "{'user':{'name':'x'},'metrics':{'a':1}}" << "\"user\" is not a text";
    QTest::newRow("user as a number") << "{'user':5}" << "\"user\" is not a text";
    QTest::newRow("user null") << "{'user':null}" << "";
    QTest::newRow("user as text") << "{'user':'owner@tavrin.kz'}" << "";
    // The first item is valid, yet it is not handed over: the number in the second title ends the
    // read of the whole message.
    QTest::newRow("title as a number")
        << "{'attention':[{'kind':'overdue_task','title':'ok'},{'kind':'overdue_task','title':5}]}"
        << "\"title\" is not a text";
    // The title's type is checked even though the unknown kind would have dropped the item anyway.
    // A wrong title is therefore an error on any object in the list.
    QTest::newRow("title as a number on an unknown kind")
        << "{'attention':[{'kind':'memo','title':5}]}" << "\"title\" is not a text";
    QTest::newRow("kind as a number") << "{'attention':[{'kind':1,'title':'t'}]}" << "\"kind\" is not a text";
    QTest::newRow("subtitle as a number on a kept item")
        << "{'attention':[{'kind':'pending_action','title':'t','subtitle':3}]}" << "\"subtitle\" is not a text";
    // The subtitle is looked at once an item is known to be kept. Here one item falls out by its
    // kind and the other by its missing title, so neither the number nor the list is noticed.
    QTest::newRow("subtitle as a number on a dropped item")
        << "{'attention':[{'kind':'memo','title':'t','subtitle':3},{'kind':'pending_action','subtitle':[]}]}" << "";
}

void DashboardTest::membersOfTheWrongTypeFailTheWholeRead()
{
    QFETCH(QString, message);
    QFETCH(QString, failure);
    try {
        DashboardRepository::parse(j(message.toUtf8().constData()));
        // Reached when parse() returned normally. The empty text equals the expected failure only
        // in rows that should succeed; in the others this comparison is what reports the missing
        // exception.
        QCOMPARE(QString(), failure);
    } catch (const TypeFailure& e) {
        // A row that should succeed fails here if something is thrown, because its expected
        // message is empty.
        QCOMPARE(e.message(), failure);
        // Not a server failure: the error view shows only its generic headline for it.
        QCOMPARE(frappeKindOf(std::current_exception()), std::nullopt);
    }
}

void DashboardTest::readsTheSignedInUsersFiguresInTheServersOrder()
{
    DashboardRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    const DashboardSummary summary = testing::await(repository.fetch());
    // The keys are not in alphabetical order, so this also catches a container that sorts them on
    // the way from the answer to the summary.
    QCOMPARE(metricsText(summary), QStringLiteral("my_open_tasks=3 overdue_tasks=1 open_deals=35 open_leads=28 "
                                                  "work_orders_in_progress=1 pending_actions=2"));
    QCOMPARE(summary.attention.size(), 3);
    QCOMPARE(summary.attention[0].kind, AttentionKind::PendingAction);
    QCOMPARE(summary.attention[0].name, QStringLiteral("PA-2026-00007"));
    QCOMPARE(summary.attention[0].subtitle, std::optional<QString>(QStringLiteral("Дмитрий Ковалёв")));
    // The due time is compared with the present moment instead of a fixed date. The first test
    // guards the dereference, so a missing date fails the check and is not read.
    QVERIFY(summary.attention[0].due && *summary.attention[0].due > QDateTime::currentDateTime());
    QCOMPARE(summary.attention[2].kind, AttentionKind::OverdueTask);
    QCOMPARE(summary.attention[2].name, QStringLiteral("101"));
    QVERIFY(summary.attention[2].due && *summary.attention[2].due < QDateTime::currentDateTime());

    const QList<Json> sent = summaryRequests(*m_server);
    // One fetch must make exactly one request: a plain GET with neither query nor body. The user
    // is not named in either.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromStdString(sent[0]["method"].get<std::string>()), QStringLiteral("GET"));
    QCOMPARE(QString::fromStdString(sent[0]["rawQuery"].get<std::string>()), QString());
    QCOMPARE(QString::fromStdString(sent[0]["body"].get<std::string>()), QString());
}

// These bodies are JSON objects whose message is absent or of another type. Two of them carry
// figures beside the message, which must not be picked up as a substitute.
void DashboardTest::answersWithoutAnObjectMessageAreRefused_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("no message") << "{}";
    QTest::newRow("no message, figures in the body") << "{'metrics':{'open_deals':3}}";
    QTest::newRow("message null") << "{'message':null,'metrics':{'open_deals':3}}";
    QTest::newRow("message a list") << "{'message':[{'metrics':{}}]}";
    QTest::newRow("message a number") << "{'message':5}";
    QTest::newRow("message a text") << "{'message':'ok'}";
}

void DashboardTest::answersWithoutAnObjectMessageAreRefused()
{
    QFETCH(QString, body);
    // The answer has to be scripted before fetch() is called, or the server would give its usual
    // figures and the read would succeed.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j(body.toUtf8().constData())}});
    DashboardRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    try {
        testing::await(repository.fetch());
        QFAIL("an answer without an object message was read");
    } catch (const ServerFailure& e) {
        // A different exception type would pass this handler and fail the test. The text is fixed
        // and carries no code, so a message of 5 and a missing message end in the same failure.
        QCOMPARE(e.message(), QStringLiteral("Unexpected dashboard response."));
        QCOMPARE(e.code(), std::nullopt);
    }
}

void DashboardTest::failuresOfTheCallPassThrough()
{
    DashboardRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    // The 403 with its exception name must arrive as PermissionFailure. The handler below is empty
    // because the type alone is what is tested; the repository must not wrap it in an error of its
    // own.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"status", 403},
                          {"body", j("{'exc_type':'PermissionError','exception':'frappe.exceptions.PermissionError'}")}});
    try {
        testing::await(repository.fetch());
        QFAIL("a refusal was read");
    } catch (const PermissionFailure&) {
    }
    // A wrongly typed member that travelled over the wire is the type failure, not a server failure.
    m_server->script(Json{{"route", summaryPath.toStdString()},
                          {"body", j("{'message':{'metrics':{'open_deals':1},'attention':[{'kind':'overdue_task','title':5}]}}")}});
    // The same repository is used again after the refusal, so a failed call must not leave it
    // unable to make the next one.
    try {
        testing::await(repository.fetch());
        QFAIL("a title of the wrong type was read");
    } catch (const TypeFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("\"title\" is not a text"));
    }
}

void DashboardTest::controllerLoadsOnceAndReadsAgainWhenInvalidated()
{
    // The container gets the retry rule on purpose: the last part of the test shows that a failed
    // refresh sends one request even with this rule in force.
    di::Container container(retryPolicy);
    container.overrideWithValue(frappeClientProvider,
                                testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    QList<di::AsyncValue<DashboardSummary>::State> states;
    auto watching = container.listen(dashboardControllerProvider, [&](const auto&, const auto& next) {
        states << next.state();
    }, true);
    // The condition reads the provider on each turn of the wait, yet only one request is counted
    // afterwards. Reading therefore does not start a load once one is under way or done.
    QVERIFY(testing::waitFor([&] { return container.read(dashboardControllerProvider).state() == di::AsyncValue<DashboardSummary>::State::Data; }));
    QCOMPARE(container.read(dashboardControllerProvider).value()->operator[](QStringLiteral("pending_actions")), std::optional<qint64>(2));
    QCOMPARE(summaryRequests(*m_server).size(), 1);

    // Nobody watching: the summary stays, and reading it again asks nothing.
    watching.close();
    // Gives the event loop a moment to drop the unwatched state or send a stray request, so that
    // the two checks below could catch either.
    testing::spin(50);
    QVERIFY(container.read(dashboardControllerProvider).hasValue());
    QCOMPARE(summaryRequests(*m_server).size(), 1);

    // A decision elsewhere changed the figures; invalidation reads them again.
    m_server->script(Json{{"route", summaryPath.toStdString()},
                          {"body", j("{'message':{'metrics':{'pending_actions':'1'}}}")}});
    // Cleared before the new listener is added, so the list holds only what happens from the
    // invalidation on.
    states.clear();
    watching = container.listen(dashboardControllerProvider, [&](const auto&, const auto& next) {
        states << next.state();
    });
    container.invalidate(dashboardControllerProvider);
    // Works because an invalidated provider reads as loading straight away. If the old data were
    // still reported as settled, the wait would end at once with the figure 2 instead of 1.
    QVERIFY(testing::waitFor([&] { return !container.read(dashboardControllerProvider).isLoading(); }));
    QCOMPARE(container.read(dashboardControllerProvider).value()->operator[](QStringLiteral("pending_actions")), std::optional<qint64>(1));
    QCOMPARE(states.first(), di::AsyncValue<DashboardSummary>::State::Loading);
    QCOMPARE(states.last(), di::AsyncValue<DashboardSummary>::State::Data);
    QCOMPARE(summaryRequests(*m_server).size(), 2);

    // Refresh reads at once and is not retried when it fails.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"status", 500}, {"body", j("{}")}});
    states.clear();
    // The await returns normally although the server answers 500. The failure is put into the
    // provider's state, so a caller of refresh() has to look there.
    testing::await(container.notifier(dashboardControllerProvider)->refresh());
    const auto failed = container.read(dashboardControllerProvider);
    QVERIFY(failed.hasError());
    QCOMPARE(frappeKindOf(failed.error()), std::optional(FrappeException::Kind::Server));
    QCOMPARE(failed.value()->operator[](QStringLiteral("pending_actions")), std::optional<qint64>(1));  // kept for the view
    // Exactly one Loading and one Error: a retry would add further states here and raise the
    // request count beyond 3.
    QCOMPARE(states, (QList{di::AsyncValue<DashboardSummary>::State::Loading, di::AsyncValue<DashboardSummary>::State::Error}));
    QCOMPARE(summaryRequests(*m_server).size(), 3);
}

void DashboardTest::refreshOfAnUnreachableServerEndsInErrorAndCompletes()
{
    di::Container container;   // no retry rule: the first build fails at once too
    container.overrideWithValue(frappeClientProvider,
                                std::make_shared<FrappeClient>(HttpClient::create({testing::closedAddress()})));
    // The empty listener keeps the provider watched, so its first build runs and its failure stays
    // readable.
    auto watching = container.listen(dashboardControllerProvider, [](const auto&, const auto&) {});
    QVERIFY(testing::waitFor([&] { return container.read(dashboardControllerProvider).hasError(); }));
    // Awaiting must neither hang nor throw when no connection can be made. The state is in error
    // before and after, so the completion itself is the main thing checked.
    testing::await(container.notifier(dashboardControllerProvider)->refresh());
    const auto value = container.read(dashboardControllerProvider);
    QVERIFY(value.hasError());
    QCOMPARE(frappeKindOf(value.error()), std::optional(FrappeException::Kind::Network));
}

void DashboardTest::anotherSessionReadsAgainWithItsOwnClient()
{
    // Declared first and so destroyed last, after the container and everything the container
    // built.
    testing::TempConfigHome home;
    const QString ownerSid = testing::demoSid(m_server->url(), QStringLiteral("owner@tavrin.kz"));
    const QString managerSid = testing::demoSid(m_server->url(), QStringLiteral("manager@tavrin.kz"));
    di::Container container(retryPolicy);
    // Unlike the tests above, this one leaves the client provider alone. The client is built from
    // this configuration and the session, which is the link under test.
    container.overrideWithValue(appConfigProvider, AppConfig{m_server->url(), QStringLiteral("dev")});
    container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
    const QString server = m_server->url();
    // The factory captures copies of the address and the session id, so it does not depend on when
    // the container calls it.
    container.overrideWith(sessionProvider, [server, ownerSid](di::Ref) {
        return std::make_shared<testing::FakeSession>(
            Session{server, AuthCredentials(SessionCredentials{QStringLiteral("owner@tavrin.kz"), ownerSid})});
    });
    testing::await(container.future(sessionProvider));   // the dashboard is read once signed in
    auto watching = container.listen(dashboardControllerProvider, [](const auto&, const auto&) {});
    // Gives nothing while a read is under way. Without that, the first user's figure, which may
    // still be held during loading, could be taken for the second user's.
    auto figure = [&] {
        const auto value = container.read(dashboardControllerProvider);
        return value.isLoading() || !value.value() ? std::nullopt : (*value.value())[QStringLiteral("my_open_tasks")];
    };
    QVERIFY(testing::waitFor([&] { return figure() == std::optional<qint64>(3); }));

    // The session changes inside the same container and nobody invalidates the dashboard. The
    // figure can go from 3 to 2 only if the dashboard follows the session by itself.
    container.notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(
        Session{server, AuthCredentials(SessionCredentials{QStringLiteral("manager@tavrin.kz"), managerSid})}));
    QVERIFY(testing::waitFor([&] { return figure() == std::optional<qint64>(2); }));

    // One read for each session and no more. The cookies prove that the second one used a client
    // of its own; a kept client would have sent the owner's session id twice.
    const QList<Json> sent = summaryRequests(*m_server);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(QString::fromStdString(sent[0]["headers"]["cookie"].get<std::string>()), "sid=" + ownerSid);
    QCOMPARE(QString::fromStdString(sent[1]["headers"]["cookie"].get<std::string>()), "sid=" + managerSid);
}

TAVRIN_TEST_MAIN(DashboardTest)

}  // namespace dashboard_test

#include "dashboard_test.moc"
