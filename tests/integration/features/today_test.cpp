// The today view's data: the reading rules of the day's figures, the repository against the stand-in
// server (what it received, scripted answers, failures), and the rules that turn the figures into
// the view's rows, heading and all-clear decision.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/json/type_failure.h"
#include "features/today/application/today_view_rules.h"
#include "features/today/data/today_repository.h"
#include "features/today/presentation/today_view_model.h"
#include "features/events/application/events_controller.h"
#include "features/events/presentation/events_feed_view_model.h"
#include "core/time/clock.h"
#include "core/format/formatting.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QSignalSpy>
#include <QTest>

// Data columns hold both types, the summary in most tables and its async wrapper as the figures
// column. The macro specialises a Qt template, so it has to stand outside the namespace that the
// rest of the code is in.
Q_DECLARE_METATYPE(TodaySummary)
Q_DECLARE_METATYPE(di::AsyncValue<TodaySummary>)

namespace today_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Arguments are matched by position alone, in the order TodaySummary::toString prints them. The
// amount comes fourth, between the third and fourth counts, and swapping two counts still
// compiles, so check the order when editing a row.
TodaySummary summaryOf(qint64 overdue, qint64 dueToday, qint64 dueThisWeek, double unpaid, qint64 materialDeficit,
                       qint64 installations, qint64 pendingApprovals)
{
    return TodaySummary{overdue, dueToday, dueThisWeek, unpaid, materialDeficit, installations, pendingApprovals};
}

// Used both as the route to script and as the path that requests are counted by, so a change of
// the route is made here once.
const QString summaryPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.today_api.get_summary");

// Goes through the server's whole request log and keeps the summary reads in the order they came,
// so index 0 is the first read.
QList<Json> summaryRequests(testing::DevServer& server)
{
    QList<Json> out;
    for (const Json& entry : server.requests()) {
        if (QString::fromStdString(entry["path"].get<std::string>()) == summaryPath)
            out << entry;
    }
    return out;
}

QString text(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// Flattens a row to group|label|value|unit|path, for example
// 1|Overdue|1|order|/orders?filter=overdue. A row without a unit reads "none", which keeps it
// apart from a row whose unit is an empty text.
QString rowText(const TodayRow& row)
{
    return QString::number(row.group) + "|" + row.label + "|" + row.value + "|" + row.unit.value_or(QStringLiteral("none"))
           + "|" + row.path;
}

// The rows keep the order todayRows gives them, so one comparison of the list checks the order,
// the texts and that no further row is present. The localizations are looked up by language, with
// no view or container involved.
QStringList rowsText(const TodaySummary& summary, const QString& language)
{
    QStringList out;
    for (const TodayRow& row : todayRows(summary, *lookupAppLocalizations(language)))
        out << rowText(row);
    return out;
}

}  // namespace

// Failures print the record's text form.
char* toString(const TodaySummary& summary) { return qstrdup(qPrintable(summary.toString())); }

class TodayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    // Qt Test calls this before each row of a data table as well as before each plain test. Tests
    // that compare the number of requests with a fixed count, such as 1 after the first read,
    // depend on starting from a reset server.
    void init() { m_server->reset(); }

    // Reading rules, without a server.
    void readsEachFigureByItsNames_data();
    void readsEachFigureByItsNames();
    void counts_data();
    void counts();
    void amounts_data();
    void amounts();
    void somethingThatIsNoObjectGivesZeros();
    void equalAnswersGiveEqualSummaries();
    void textForm();

    // Against the stand-in.
    void readsTheSeededFiguresWithAPlainGet();
    void readsTheMessageOrElseTheWholeBody_data();
    void readsTheMessageOrElseTheWholeBody();
    void failuresOfTheCallPassThrough();
    void figuresAreReadForEachVisit();

    // The view's rules.
    void rowsAppearAboveZeroInTheirOrder_data();
    void rowsAppearAboveZeroInTheirOrder();
    void pluralUnitsFollowTheCount_data();
    void pluralUnitsFollowTheCount();
    void headingReadsTheClockInTheActiveLanguage_data();
    void headingReadsTheClockInTheActiveLanguage();
    void allClear_data();
    void allClear();
    void eventsCountOnlyOnceLoaded();
    void failureShownIsAlwaysAServerFailure_data();
    void failureShownIsAlwaysAServerFailure();

    // The view's form, and the view against the stand-in.
    void viewFormFollowsTheFigures_data();
    void viewFormFollowsTheFigures();
    void viewShowsTheSeededDay();
    void zeroFiguresAndTheEvents_data();
    void zeroFiguresAndTheEvents();
    void eventsAfterTheFiguresShowTheFeed();
    void serverStoppedShowsTheFeedThenTheFailure();
    void tryAgainReadsTheFiguresOnlyAndKeepsTheFailure();
    void pullReadsBothAndEndsWhenBothHaveEnded();

private:
    // A container on the stand-in (or on `address`), English, with the clock at 5 March 2026.
    std::unique_ptr<di::Container> viewContainer(const QString& address = QString(),
                                                 const QString& language = QStringLiteral("en"))
    {
        // With retryPolicy in place a failing read is tried again before it settles as an error.
        // That is why tryAgainReadsTheFiguresOnlyAndKeepsTheFailure scripts and counts three
        // failing answers, not one.
        auto container = std::make_unique<di::Container>(retryPolicy);
        std::shared_ptr<FrappeClient> client;
        if (address.isEmpty()) {
            client = testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz"));
        } else {
            // This client is not signed in. The callers pass a closed address, where no sign-in
            // could be answered.
            HttpClientOptions options;
            options.baseUrl = address;
            client = std::make_shared<FrappeClient>(HttpClient::create(options));
        }
        testing::readThrough(*container, client, language);
        // The fixed clock keeps the heading the same whatever day the tests run. It is set before
        // the container is handed out, so a view model attached later reads this clock from the
        // start.
        container->overrideWithValue(clockProvider, Clock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); }));
        return container;
    }

    // Lives from initTestCase until the test object goes, so it outlasts the clients and
    // containers that hold its address.
    std::unique_ptr<testing::DevServer> m_server;
};

// Each figure has several accepted names, tried in a fixed order. The first one that is present
// and not null decides, even when its value does not convert: {'overdue_orders':'x','overdue':5}
// gives 0, while {'overdue_orders':null,'late_orders':5} gives 5.
void TodayTest::readsEachFigureByItsNames_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<TodaySummary>("read");
    QTest::newRow("empty") << "{}" << zeroTodaySummary;
    // Four conversions at once: the text '3' becomes 3, 2.7 is cut to 2, the text '950.50' becomes
    // 950.5, and 4 is found under the last of the deficit names. The three figures without a
    // member stay 0.
    QTest::newRow("mixed types and names")
        << "{'overdue':'3','due_today_orders':2.7,'unpaid_amount':'950.50','deficit_positions':4}"
        << summaryOf(3, 2, 0, 950.5, 4, 0, 0);
    QTest::newRow("first names") << "{'overdue_orders':1,'due_today_orders':2,'due_this_week_orders':3,"
                                    "'unpaid_amount':4.5,'material_deficit_count':5,'installations_today':6,"
                                    "'pending_approvals':7}"
                                 << summaryOf(1, 2, 3, 4.5, 5, 6, 7);
    QTest::newRow("second names") << "{'overdue':1,'due_today':2,'due_this_week':3,'unpaid':4.5,"
                                     "'material_deficit_positions':5,'installations':6,'approvals':7}"
                                  << summaryOf(1, 2, 3, 4.5, 5, 6, 7);
    QTest::newRow("last names") << "{'late_orders':1,'today_orders':2,'week_orders':3,'not_invoiced':4.5,"
                                   "'deficit_positions':5,'montage_today':6,'pending_actions':7}"
                                << summaryOf(1, 2, 3, 4.5, 5, 6, 7);
    // The deficit is the one figure here with four names: material_deficit_count,
    // material_deficit_positions, deficit_count, deficit_positions. The three tables of names
    // above leave out the third, so it gets its own row.
    QTest::newRow("third of four deficit names") << "{'deficit_count':9}" << summaryOf(0, 0, 0, 0, 9, 0, 0);
    QTest::newRow("null is skipped for a later name") << "{'overdue_orders':null,'late_orders':5}"
                                                     << summaryOf(5, 0, 0, 0, 0, 0, 0);
    QTest::newRow("an earlier name that does not convert wins") << "{'overdue_orders':'x','overdue':5}"
                                                                << summaryOf(0, 0, 0, 0, 0, 0, 0);
    // A boolean is no amount, so the result is 0 and the 5 under the next name is not tried.
    QTest::newRow("an earlier amount that does not convert wins") << "{'unpaid_amount':true,'unpaid':5}"
                                                                  << zeroTodaySummary;
    QTest::newRow("earlier name wins over a later one")
        << "{'deficit_count':9,'material_deficit_positions':3}" << summaryOf(0, 0, 0, 0, 3, 0, 0);
    // The names stand here in the reverse of their priority. pending_approvals comes last in the
    // text and still decides, giving 3, so the reader goes by its own list of names and not by the
    // order of the object.
    QTest::newRow("the order of the members plays no part")
        << "{'pending_actions':1,'approvals':2,'pending_approvals':3}" << summaryOf(0, 0, 0, 0, 0, 0, 3);
    QTest::newRow("pending_actions alone") << "{'pending_actions':4}" << summaryOf(0, 0, 0, 0, 0, 0, 4);
    // Names match exactly, case included. fromJson does not look inside a 'message' member either:
    // that step belongs to the path through fetchSummary, tested in
    // readsTheMessageOrElseTheWholeBody.
    QTest::newRow("unknown names are ignored") << "{'OVERDUE':3,'overdue_order':2,'message':{'overdue':1}}"
                                               << zeroTodaySummary;
}

void TodayTest::readsEachFigureByItsNames()
{
    QFETCH(QString, message);
    QFETCH(TodaySummary, read);
    // Comparing the texts first makes a mismatch print every figure of both sides. The next line
    // then tests the equality operator itself.
    QCOMPARE(TodaySummary::fromJson(j(message)).toString(), read.toString());
    QCOMPARE(TodaySummary::fromJson(j(message)), read);
}

// JSON numbers are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Texts must hold a whole
// decimal number, with spaces around it and a sign allowed: ' 12 ' gives 12, but '2.5', '1e3' and
// '0x1F' give 0. Booleans, lists and objects give 0.
void TodayTest::counts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("read");
    // The last rows cover the upper limit. Numbers beyond the 64-bit signed range,
    // 18446744073709551615 and 1e300, are held at the largest qint64, while a text beyond it,
    // '99999999999999999999', counts as unreadable and gives 0.
    const std::pair<const char*, qint64> rows[] = {
        {"7", 7},
        {"-2", -2},
        {"0", 0},
        {"2.9", 2},
        {"-2.9", -2},
        {"2.0", 2},
        {"1e3", 1000},
        {"'7'", 7},
        {"' 12 '", 12},
        {"'-3'", -3},
        {"'+4'", 4},
        {"'2.5'", 0},
        {"'1e3'", 0},
        {"'0x1F'", 0},
        {"'seven'", 0},
        {"''", 0},
        {"true", 0},
        {"false", 0},
        {"[1]", 0},
        {"{'n':1}", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"18446744073709551615", std::numeric_limits<qint64>::max()},
        {"1e300", std::numeric_limits<qint64>::max()},
        {"'99999999999999999999'", 0},
    };
    // The fragment serves as the row's name and as its value, so a failure report shows the input
    // directly. Two equal fragments would give two rows of the same name.
    for (const auto& [value, read] : rows)
        QTest::newRow(value) << QString::fromLatin1(value) << read;
}

// Puts one fragment under six names, one for each count, taken from different places in the lists
// of names. With 2.9 all six counts must read 2, so a count converted by a rule of its own would
// show up.
void TodayTest::counts()
{
    QFETCH(QString, value);
    QFETCH(qint64, read);
    // The same rule for every count.
    const TodaySummary summary = TodaySummary::fromJson(
        j("{'overdue_orders':" + value + ",'due_today':" + value + ",'week_orders':" + value
          + ",'deficit_positions':" + value + ",'installations_today':" + value + ",'approvals':" + value + "}"));
    // The amount is expected as 0 because the body names none.
    QCOMPARE(summary, summaryOf(read, read, read, 0, read, read, read));
}

// Amounts accept more in a text than counts do: '1e2' gives 100 here, while the count '1e3' gives
// 0. A decimal comma is not accepted, so '1,5' gives 0 and not 1.5. The texts 'nan' and 'inf', and
// '1e999', which is too large for a double, also give 0, so the figure stays finite and can be
// compared.
void TodayTest::amounts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("read");
    const std::pair<const char*, double> rows[] = {
        {"950.5", 950.5},
        {"12", 12.0},
        {"-5", -5.0},
        {"'950.50'", 950.5},
        {"' 7.25 '", 7.25},
        {"'1e2'", 100.0},
        {"'2.5E-1'", 0.25},
        {"'-3'", -3.0},
        {"'1,5'", 0.0},
        {"'ten'", 0.0},
        {"'nan'", 0.0},
        {"'inf'", 0.0},
        {"'1e999'", 0.0},
        {"''", 0.0},
        {"true", 0.0},
        {"[1]", 0.0},
        {"{'a':1}", 0.0},
    };
    for (const auto& [value, read] : rows)
        QTest::newRow(value) << QString::fromLatin1(value) << read;
}

void TodayTest::amounts()
{
    QFETCH(QString, value);
    QFETCH(double, read);
    // QCOMPARE allows two doubles a tiny relative difference, but where 0.0 is expected only a
    // zero passes, so an unreadable amount cannot slip through as a very small one. not_invoiced
    // is the last name for the amount.
    QCOMPARE(TodaySummary::fromJson(j("{'not_invoiced':" + value + "}")).unpaid, read);
}

void TodayTest::somethingThatIsNoObjectGivesZeros()
{
    // The first payload holds a usable object inside a list, and it is still not searched. JSON
    // null is included to show that it gives zeros too and does not throw.
    for (const char* payload : {"[{'overdue':3}]", "5", "'overdue'", "null", "true"})
        QCOMPARE(TodaySummary::fromJson(j(QString::fromLatin1(payload))), zeroTodaySummary);
}

void TodayTest::equalAnswersGiveEqualSummaries()
{
    // Mixes texts and numbers on purpose: equality and hash work on the converted figures, not on
    // the form they were sent in.
    const QString answer = QStringLiteral("{'overdue':'3','unpaid_amount':'950.50','deficit_positions':4}");
    const TodaySummary first = TodaySummary::fromJson(j(answer));
    const TodaySummary second = TodaySummary::fromJson(j(answer));
    QCOMPARE(first, second);
    QCOMPARE(qHash(first), qHash(second));
    // Equal records must hash alike under a non-zero seed as well, since Qt's hash containers pass
    // a seed of their own.
    QCOMPARE(qHash(first, 7), qHash(second, 7));

    // Every figure takes part.
    const TodaySummary changed[] = {summaryOf(4, 0, 0, 950.5, 4, 0, 0), summaryOf(3, 1, 0, 950.5, 4, 0, 0),
                                    summaryOf(3, 0, 1, 950.5, 4, 0, 0), summaryOf(3, 0, 0, 950.25, 4, 0, 0),
                                    summaryOf(3, 0, 0, 950.5, 5, 0, 0), summaryOf(3, 0, 0, 950.5, 4, 1, 0),
                                    summaryOf(3, 0, 0, 950.5, 4, 0, 1)};
    // Pins the record that each variant above differs from by one figure. Were first anything
    // else, the inequalities below could hold for the wrong reason.
    QCOMPARE(first, summaryOf(3, 0, 0, 950.5, 4, 0, 0));
    // Only equality is checked here, not the hashes: two different records may share a hash
    // without breaking any rule.
    for (const TodaySummary& other : changed)
        QVERIFY2(!(first == other), qPrintable(other.toString()));

    // The amount compares as a number: 12 and 12.0, 0 and -0 are the same amount with the same hash.
    QCOMPARE(TodaySummary::fromJson(j("{'unpaid':12}")), TodaySummary::fromJson(j("{'unpaid':'12.0'}")));
    // -0.0 and 0.0 compare equal but differ in their bits. A hash taken over the raw bits would
    // give equal records different hashes, and lookups in a QHash or QSet would miss.
    const TodaySummary negativeZero = TodaySummary::fromJson(j("{'unpaid':-0.0}"));
    QCOMPARE(negativeZero, zeroTodaySummary);
    QCOMPARE(qHash(negativeZero), qHash(zeroTodaySummary));
}

void TodayTest::textForm()
{
    QCOMPARE(zeroTodaySummary.toString(),
             QStringLiteral("TodaySummary(overdue: 0, dueToday: 0, dueThisWeek: 0, unpaid: 0.0, materialDeficit: 0, "
                            "installations: 0, pendingApprovals: 0)"));
    QCOMPARE(summaryOf(1, 2, 3, 950.5, 5, 6, -7).toString(),
             QStringLiteral("TodaySummary(overdue: 1, dueToday: 2, dueThisWeek: 3, unpaid: 950.5, materialDeficit: 5, "
                            "installations: 6, pendingApprovals: -7)"));
    // A whole amount keeps one decimal, 100.0 and not 100, unlike the counts around it.
    QCOMPARE(summaryOf(0, 0, 0, 100, 0, 0, 0).toString(),
             QStringLiteral("TodaySummary(overdue: 0, dueToday: 0, dueThisWeek: 0, unpaid: 100.0, materialDeficit: 0, "
                            "installations: 0, pendingApprovals: 0)"));
}

void TodayTest::readsTheSeededFiguresWithAPlainGet()
{
    // The repository is used directly, without a container, so no provider and no retry policy
    // stands between the call and its result.
    TodayRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    const TodaySummary summary = testing::await(repository.fetchSummary());
    // Two orders are late (one by a day, one on hold), one is due today and so this week, two
    // materials are short for a blocked order, two decisions wait, and nothing of the open orders is
    // billed yet (drafts, orders delivered in full and finished ones are not open).
    QCOMPARE(summary, summaryOf(2, 1, 1, 12460000, 2, 0, 2));

    // The log is read after the await, when the answer has arrived. One entry shows that a
    // successful fetch costs a single request; the checks below show that it carries neither a
    // query nor a body.
    const QList<Json> sent = summaryRequests(*m_server);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(text(sent[0]["method"]), QStringLiteral("GET"));
    QCOMPARE(text(sent[0]["rawQuery"]), QString());
    QCOMPARE(text(sent[0]["body"]), QString());
}

// Only an absent or null message falls back to the body. Any other message is used even if it
// holds no figures: {'message':'ok','overdue':9} gives zeros, not 9. In the first row the outer 9
// loses to the 3 inside the message.
void TodayTest::readsTheMessageOrElseTheWholeBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<TodaySummary>("read");
    QTest::newRow("message") << "{'message':{'overdue':'3','unpaid_amount':'950.50'},'overdue':9}"
                             << summaryOf(3, 0, 0, 950.5, 0, 0, 0);
    QTest::newRow("no message: the body") << "{'installations_today':2}" << summaryOf(0, 0, 0, 0, 0, 2, 0);
    QTest::newRow("message null: the body") << "{'message':null,'approvals':4}" << summaryOf(0, 0, 0, 0, 0, 0, 4);
    QTest::newRow("message a list") << "{'message':[{'overdue':3}],'overdue':9}" << zeroTodaySummary;
    QTest::newRow("message a number") << "{'message':5}" << zeroTodaySummary;
    QTest::newRow("message a text") << "{'message':'ok','overdue':9}" << zeroTodaySummary;
}

void TodayTest::readsTheMessageOrElseTheWholeBody()
{
    QFETCH(QString, body);
    QFETCH(TodaySummary, read);
    // The script is bound to the summary route, so it does not answer the sign-in that comes after
    // it.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j(body)}});
    TodayRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    QCOMPARE(testing::await(repository.fetchSummary()), read);
}

void TodayTest::failuresOfTheCallPassThrough()
{
    TodayRepository repository(testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"status", 403},
                          {"body", j("{'exc_type':'PermissionError','exception':'frappe.exceptions.PermissionError'}")}});
    // Only the expected type is caught. If nothing is thrown, QFAIL records the failure and leaves
    // the function; an exception of another type escapes the block and so cannot pass for the
    // right one.
    try {
        testing::await(repository.fetchSummary());
        QFAIL("a refusal was read");
    } catch (const PermissionFailure&) {
    }
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"status", 500}, {"body", j("{}")}});
    try {
        testing::await(repository.fetchSummary());
        QFAIL("a server error was read");
    } catch (const ServerFailure&) {
    }
    // A body that is no object at all is refused by the client before any figure is read.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j("[{'overdue':3}]")}});
    try {
        testing::await(repository.fetchSummary());
        QFAIL("a list body was read");
    } catch (const ServerFailure&) {
    }

    // This client needs no sign-in, since the call must fail at the connection, before the server
    // could judge who is asking.
    HttpClientOptions closed;
    closed.baseUrl = testing::closedAddress();
    TodayRepository offline(std::make_shared<FrappeClient>(HttpClient::create(closed)));
    try {
        testing::await(offline.fetchSummary());
        QFAIL("an unreachable server answered");
    } catch (const NetworkFailure& e) {
        // As the view shows it: the generic headline over the connection's own text.
        const ServerFailure shown = todayFailureOf(std::current_exception());
        // std::current_exception() is null outside a handler, so the conversion has to happen
        // inside this catch. The network failure's text is carried over while its kind changes
        // from network to server.
        QCOMPARE(shown.message(), QStringLiteral("No connection to the server."));
        QCOMPARE(shown.kind(), FrappeException::Kind::Server);
    }
}

void TodayTest::figuresAreReadForEachVisit()
{
    // The provider is tested here without a view model, which separates how long the figures live
    // from how the view shows them.
    di::Container container(retryPolicy);
    container.overrideWithValue(frappeClientProvider,
                                testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    // The callback is empty because only the subscription matters: it stands for an open view and
    // keeps the provider alive. It must stay in a variable, as closing it is what ends the visit
    // below.
    auto watching = container.listen(todaySummaryProvider, [](const auto&, const auto&) {});
    QVERIFY(testing::waitFor([&] { return container.read(todaySummaryProvider).hasValue(); }));
    QCOMPARE(container.read(todaySummaryProvider).value()->pendingApprovals, 2);
    QCOMPARE(summaryRequests(*m_server).size(), 1);

    // A refresh keeps the figures until the new answer is there.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j("{'message':{'pending_approvals':1}}")}});
    container.refresh(todaySummaryProvider);
    QVERIFY(container.read(todaySummaryProvider).isLoading());
    // The scripted answer says 1 and the seeded one said 2, so a 2 at this point can only be the
    // earlier figure, kept during the reload.
    QCOMPARE(container.read(todaySummaryProvider).value()->pendingApprovals, 2);
    QVERIFY(testing::waitFor([&] { return !container.read(todaySummaryProvider).isLoading(); }));
    QCOMPARE(container.read(todaySummaryProvider).value()->pendingApprovals, 1);
    QCOMPARE(summaryRequests(*m_server).size(), 2);

    // Leaving the view drops the figures; the next visit reads again.
    watching.close();
    // Closing the subscription does not have to drop the provider at once. Running the event loop
    // for a moment gives that a chance to happen before the next visit subscribes.
    testing::spin(20);
    watching = container.listen(todaySummaryProvider, [](const auto&, const auto&) {});
    // Checked before the event loop runs again, so no new answer can have arrived. A value here
    // would be the last visit's figure.
    QVERIFY(!container.read(todaySummaryProvider).hasValue());
    QVERIFY(testing::waitFor([&] { return container.read(todaySummaryProvider).hasValue(); }));
    QCOMPARE(summaryRequests(*m_server).size(), 3);
}

// A figure gets a row only when it is above zero, in a fixed order, with approvals in group 2 and
// the rest in group 1. The amount and the installations carry no unit, so their unit reads "none".
void TodayTest::rowsAppearAboveZeroInTheirOrder_data()
{
    QTest::addColumn<TodaySummary>("summary");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("nothing") << zeroTodaySummary << "en" << QStringList{};
    QTest::newRow("every figure, in order")
        << summaryOf(1, 3, 5, 1250000.4, 21, 2, 2) << "en"
        << QStringList{"1|Overdue|1|order|/orders?filter=overdue",
                       "1|Due today|3|orders|/orders?filter=due_today",
                       "1|Due this week|5|orders|/orders?filter=due_this_week",
                       "1|Unpaid|₸1,250,000|none|/orders?filter=unpaid",
                       "1|Material shortage|21|items|/items?filter=deficit",
                       "1|Installation today|2|none|/tasks?filter=today",
                       "2|Requires decision|2|approvals|/dashboard/approvals"};
    QTest::newRow("every figure ru")
        << summaryOf(1, 3, 5, 950.5, 21, 1, 2) << "ru"
        << QStringList{"1|Просрочено|1|заказ|/orders?filter=overdue",
                       "1|Сдать сегодня|3|заказа|/orders?filter=due_today",
                       "1|Сдать на этой неделе|5|заказов|/orders?filter=due_this_week",
                       "1|Не оплачено|951\u00A0₸|none|/orders?filter=unpaid",
                       "1|Материала не хватает|21|позиция|/items?filter=deficit",
                       "1|Монтаж сегодня|1|none|/tasks?filter=today",
                       "2|Требует решения|2|согласования|/dashboard/approvals"};
    QTest::newRow("every figure kk")
        << summaryOf(1, 3, 5, 12500, 2, 1, 1) << "kk"
        << QStringList{"1|Мерзімі өткен|1|тапсырыс|/orders?filter=overdue",
                       "1|Бүгін өткізу|3|тапсырыс|/orders?filter=due_today",
                       "1|Осы аптада өткізу|5|тапсырыс|/orders?filter=due_this_week",
                       "1|Төленбеген|12\u00A0500\u00A0₸|none|/orders?filter=unpaid",
                       "1|Материал жетпейді|2|позиция|/items?filter=deficit",
                       "1|Бүгінгі монтаж|1|none|/tasks?filter=today",
                       "2|Шешімді қажет етеді|1|келісім|/dashboard/approvals"};
    // Whether there is a row depends on the amount before rounding, so 0.4 gets one although it is
    // shown as 0. allClear_data has the matching case, where the same 0.4 keeps the day from being
    // all clear.
    QTest::newRow("0.4 owed reads as 0") << summaryOf(0, 0, 0, 0.4, 0, 0, 0) << "en"
                                         << QStringList{"1|Unpaid|₸0|none|/orders?filter=unpaid"};
    QTest::newRow("negative figures give no row") << summaryOf(-1, -3, 0, -5, -2, -1, -4) << "en" << QStringList{};
    QTest::newRow("approvals alone") << summaryOf(0, 0, 0, 0, 0, 0, 1) << "en"
                                     << QStringList{"2|Requires decision|1|approval|/dashboard/approvals"};
    // Skipped figures leave no gap: with only these two above zero, the shortage still comes
    // before the installations.
    QTest::newRow("installations and shortage") << summaryOf(0, 0, 0, 0, 1, 4, 0) << "en"
                                                << QStringList{"1|Material shortage|1|item|/items?filter=deficit",
                                                               "1|Installation today|4|none|/tasks?filter=today"};
}

void TodayTest::rowsAppearAboveZeroInTheirOrder()
{
    QFETCH(TodaySummary, summary);
    QFETCH(QString, language);
    QFETCH(QStringList, rows);
    QCOMPARE(rowsText(summary, language), rows);
}

// English has two forms and Kazakh one. Russian has three, chosen by the last digits: 1 and 21
// take the first, 3 and 22 the second, 5 and 11 the third. 11 and 21 are both listed because a
// rule looking at the last digit alone would treat them alike.
void TodayTest::pluralUnitsFollowTheCount_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QString>("approvals");
    QTest::newRow("en 1") << "en" << qint64(1) << "order" << "item" << "approval";
    QTest::newRow("en 3") << "en" << qint64(3) << "orders" << "items" << "approvals";
    QTest::newRow("en 21") << "en" << qint64(21) << "orders" << "items" << "approvals";
    QTest::newRow("ru 1") << "ru" << qint64(1) << "заказ" << "позиция" << "согласование";
    QTest::newRow("ru 3") << "ru" << qint64(3) << "заказа" << "позиции" << "согласования";
    QTest::newRow("ru 5") << "ru" << qint64(5) << "заказов" << "позиций" << "согласований";
    QTest::newRow("ru 11") << "ru" << qint64(11) << "заказов" << "позиций" << "согласований";
    QTest::newRow("ru 21") << "ru" << qint64(21) << "заказ" << "позиция" << "согласование";
    QTest::newRow("ru 22") << "ru" << qint64(22) << "заказа" << "позиции" << "согласования";
    QTest::newRow("kk 1") << "kk" << qint64(1) << "тапсырыс" << "позиция" << "келісім";
    QTest::newRow("kk 5") << "kk" << qint64(5) << "тапсырыс" << "позиция" << "келісім";
}

void TodayTest::pluralUnitsFollowTheCount()
{
    QFETCH(QString, language);
    QFETCH(qint64, count);
    QFETCH(QString, orders);
    QFETCH(QString, positions);
    QFETCH(QString, approvals);
    // The count goes into the three figures that have differently worded units: overdue, shortage
    // and approvals. The others are 0 and give no row, so indexes 0, 1 and 2 below are these three
    // in that order.
    const QList<TodayRow> rows = todayRows(summaryOf(count, 0, 0, 0, count, 0, count), *lookupAppLocalizations(language));
    QCOMPARE(rows.size(), 3);
    // The count stands in the value, never in the unit.
    QCOMPARE(rows[0].value, QString::number(count));
    // The unit is optional. Comparing it with a filled optional makes a missing unit fail the
    // check, where dereferencing an empty one would be undefined behaviour.
    QCOMPARE(rows[0].unit, std::optional(orders));
    QCOMPARE(rows[1].unit, std::optional(positions));
    QCOMPARE(rows[2].unit, std::optional(approvals));
}

void TodayTest::headingReadsTheClockInTheActiveLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("en") << "en" << "Today, 5 March";
    QTest::newRow("ru") << "ru" << "Сегодня, 5 марта";
    QTest::newRow("kk") << "kk" << "Бүгін, 5 наурыз";
}

void TodayTest::headingReadsTheClockInTheActiveLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    // One second before midnight: a heading that converted the time to another zone to the east,
    // or rounded it up, would name the next day.
    const QDateTime lateEvening(QDate(2026, 3, 5), QTime(23, 59, 59));
    QCOMPARE(todayHeading(lateEvening, *lookupAppLocalizations(language)), heading);
}

// The day is all clear when no figure is above zero and there is no event. The test is "above
// zero", not "equal to zero", so -5 owed still counts as clear, while 0.4 does not, as it gets a
// row of its own.
void TodayTest::allClear_data()
{
    QTest::addColumn<TodaySummary>("summary");
    QTest::addColumn<bool>("hasEvents");
    QTest::addColumn<bool>("allClear");
    QTest::newRow("all zero, no event") << zeroTodaySummary << false << true;
    QTest::newRow("all zero, one event") << zeroTodaySummary << true << false;
    QTest::newRow("negative amount owed") << summaryOf(0, 0, 0, -5, 0, 0, 0) << false << true;
    QTest::newRow("a little owed") << summaryOf(0, 0, 0, 0.4, 0, 0, 0) << false << false;
    QTest::newRow("one approval") << summaryOf(0, 0, 0, 0, 0, 0, 1) << false << false;
    QTest::newRow("one installation") << summaryOf(0, 0, 0, 0, 0, 1, 0) << false << false;
    QTest::newRow("one late order") << summaryOf(1, 0, 0, 0, 0, 0, 0) << false << false;
}

void TodayTest::allClear()
{
    QFETCH(TodaySummary, summary);
    QFETCH(bool, hasEvents);
    QFETCH(bool, allClear);
    QCOMPARE(todayAllClear(summary, hasEvents), allClear);
}

void TodayTest::eventsCountOnlyOnceLoaded()
{
    using Events = di::AsyncValue<QList<ProactiveEvent>>;
    // One default-made event is enough, since only whether the list is empty matters, not what the
    // event says.
    const QList<ProactiveEvent> one{ProactiveEvent{}};
    QVERIFY(todayHasEvents(Events::data(one)));
    QVERIFY(!todayHasEvents(Events::data({})));
    QVERIFY(!todayHasEvents(Events::loading()));
    // An earlier list that is still held during a reload does not count, and in the next line
    // neither does one held beside an error. Only a finished, successful read with at least one
    // event does.
    QVERIFY(!todayHasEvents(Events::loading(one)));
    QVERIFY(!todayHasEvents(Events::error(std::make_exception_ptr(NetworkFailure()), one)));
}

void TodayTest::failureShownIsAlwaysAServerFailure_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("server failure") << std::make_exception_ptr(ServerFailure(QStringLiteral("Boom"), QStringLiteral("E1")))
                                    << "Boom";
    QTest::newRow("permission") << std::make_exception_ptr(PermissionFailure(QStringLiteral("Not yours")))
                                << "Not yours";
    QTest::newRow("network") << std::make_exception_ptr(NetworkFailure()) << "No connection to the server.";
    // The leading "Exception:" and the white space after it, here a space, a tab and another
    // space, are removed, leaving "word". The next row shows that the same words further into the
    // text stay.
    QTest::newRow("plain exception") << std::make_exception_ptr(std::runtime_error("Exception: \t word"))
                                     << "word";
    QTest::newRow("prefix only at the start") << std::make_exception_ptr(std::runtime_error("Bad Exception: x"))
                                              << "Bad Exception: x";
    QTest::newRow("type failure") << std::make_exception_ptr(TypeFailure(QStringLiteral("\"x\" is not a text")))
                                  << "\"x\" is not a text";
    // An int can be thrown but is no std::exception and has no text to show, so the general
    // sentence takes its place.
    QTest::newRow("anything else") << std::make_exception_ptr(42) << "Something went wrong.";
}

void TodayTest::failureShownIsAlwaysAServerFailure()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, message);
    const ServerFailure shown = todayFailureOf(error);
    QCOMPARE(shown.kind(), FrappeException::Kind::Server);
    QCOMPARE(shown.message(), message);
    // Holds for the first row too: that failure goes in with the code E1 and comes out without
    // one, so the conversion builds a new failure even from a server failure.
    QCOMPARE(shown.code(), std::nullopt);
}

// The reloading flag decides what a loading state shows. With it set, earlier figures or an
// earlier failure stay on screen; without it the same state shows "loading", so a new session does
// not see what the previous one had.
void TodayTest::viewFormFollowsTheFigures_data()
{
    using Figures = di::AsyncValue<TodaySummary>;
    QTest::addColumn<Figures>("figures");
    QTest::addColumn<QString>("shownFailure");  // "" for none
    QTest::addColumn<bool>("reloading");
    QTest::addColumn<bool>("hasEvents");
    QTest::addColumn<QString>("view");  // "loading", "allClear", "figures" or "failure: <message>"
    const TodaySummary some = summaryOf(1, 0, 0, 0, 0, 0, 0);
    const auto failed = [](const char* what) { return std::make_exception_ptr(std::runtime_error(what)); };
    QTest::newRow("first read") << Figures::loading() << "" << false << false << "loading";
    QTest::newRow("a read after a change of session shows no old figures")
        << Figures::loading(some) << "" << false << false << "loading";
    QTest::newRow("a pull keeps the figures") << Figures::loading(some) << "" << true << false << "figures";
    // A retry has no figures to keep, so the failure has to be passed in separately. The row after
    // it has the same input with the flag off, and the failure gives way to "loading".
    QTest::newRow("a retry keeps the failure") << Figures::loading() << "Exception: down" << true << false
                                               << "failure: down";
    QTest::newRow("a failure shown is no reason to keep it on a read of another session")
        << Figures::loading() << "Exception: down" << false << false << "loading";
    QTest::newRow("failed") << Figures::error(failed("Exception:  word")) << "" << false << false << "failure: word";
    QTest::newRow("zeros without events") << Figures::data(zeroTodaySummary) << "" << false << false << "allClear";
    QTest::newRow("zeros with an event") << Figures::data(zeroTodaySummary) << "" << false << true << "figures";
    QTest::newRow("a negative amount owed is nothing")
        << Figures::data(summaryOf(0, 0, 0, -5, 0, 0, 0)) << "" << false << false << "allClear";
    QTest::newRow("a figure above zero") << Figures::data(some) << "" << false << false << "figures";
}

void TodayTest::viewFormFollowsTheFigures()
{
    QFETCH(di::AsyncValue<TodaySummary>, figures);
    QFETCH(QString, shownFailure);
    QFETCH(bool, reloading);
    QFETCH(bool, hasEvents);
    QFETCH(QString, view);
    // A table cell holds the failure as text, and an empty text stands for no failure, passed on
    // as a null exception pointer.
    const std::exception_ptr shown =
        shownFailure.isEmpty() ? nullptr : std::make_exception_ptr(std::runtime_error(shownFailure.toStdString()));
    const TodayViewContent c = TodayViewContent::of(figures, shown, reloading, hasEvents);
    QString read;
    // A view without a case leaves read empty, and the comparison at the end fails, so a new form
    // of the view cannot pass unnoticed.
    switch (c.view) {
    case TodayViewContent::View::Loading: read = QStringLiteral("loading"); break;
    case TodayViewContent::View::AllClear: read = QStringLiteral("allClear"); break;
    case TodayViewContent::View::Figures: read = QStringLiteral("figures"); break;
    case TodayViewContent::View::Failure:
        // The failure is read only in this branch, because the other forms need not carry one.
        QCOMPARE(c.failure->kind(), FrappeException::Kind::Server);
        read = "failure: " + c.failure->message();
        break;
    }
    QCOMPARE(read, view);
}

namespace {

// Writes each row as its path, an @ and the space above it, for example /dashboard/approvals@12. A
// key missing from the row gives an empty text after the @, not 0, so it is noticed as well.
QStringList rowPaths(const TodayViewModel& view)
{
    QStringList out;
    for (const QVariantMap& row : view.rows()->rows())
        out << row.value("path").toString() + "@" + row.value("spaceBefore").toString();
    return out;
}

// The route the events are read from. It is kept apart from the summary's so that tests can
// script, delay and count the two reads separately.
const QString pendingPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.events_api.pending");

}  // namespace

void TodayTest::viewShowsTheSeededDay()
{
    // The container is declared before the view model and so is destroyed after it. The view model
    // gets only a raw pointer in attach, which makes this order matter in each of the tests below.
    const auto container = viewContainer();
    m_server->script(Json{{"route", summaryPath.toStdString()},
                          {"body", j("{'message':{'overdue_orders':1,'unpaid_amount':0.4,'installations_today':2,"
                                     "'pending_approvals':3}}")}});
    TodayViewModel view;
    view.attach(container.get());
    // The answer can only be taken in once the event loop runs, so the phase right after attach is
    // still the first one. The heading needs only the clock and is there already.
    QCOMPARE(view.phase(), QStringLiteral("loading"));
    QCOMPARE(view.heading(), QStringLiteral("Today, 5 March"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QStringLiteral("content"); }));
    // The 12 above approvals marks the step from group 1 to group 2; rows within a group get 0.
    // Figures missing from the scripted message give no row, which makes unpaid row 1 and the
    // installations row 2 in the checks below.
    QCOMPARE(rowPaths(view), (QStringList{"/orders?filter=overdue@0", "/orders?filter=unpaid@0",
                                          "/tasks?filter=today@0", "/dashboard/approvals@12"}));
    const QVariantMap unpaid = view.rows()->row(1);
    // 0.4 reads as a whole 0.
    QCOMPARE(unpaid.value("value").toString(), formatting::wholeTenge(0, QStringLiteral("en")));
    QVERIFY(unpaid.value("value").toString().contains(QStringLiteral("₸")));
    QCOMPARE(view.rows()->row(0).value("unit").toString(), QStringLiteral("order"));
    // The missing unit of the row rules reaches the list model as an empty text.
    QCOMPARE(view.rows()->row(2).value("unit").toString(), QString());
}

void TodayTest::zeroFiguresAndTheEvents_data()
{
    QTest::addColumn<QString>("events");  // a scripted pending answer, or "fail"
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("hasEvents");
    // The events are accepted both inside a message, as here, and directly in the body, as in the
    // next row. A failed read counts as no events, so the zero figures alone decide and the phase
    // is "empty".
    QTest::newRow("no event") << "{'message':{'events':[]}}" << "empty" << false;
    QTest::newRow("one event") << "{'events':[{'id':'E1','title':'Late'}]}" << "content" << true;
    QTest::newRow("events not read") << "fail" << "empty" << false;
}

void TodayTest::zeroFiguresAndTheEvents()
{
    QFETCH(QString, events);
    QFETCH(QString, phase);
    QFETCH(bool, hasEvents);
    const auto container = viewContainer();
    // An empty message object reads as zeros for all figures, which leaves the phase to the
    // events.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j("{'message':{}}")}});
    if (events == QStringLiteral("fail"))
        m_server->control("POST", QStringLiteral("/__test/events"), j("{'failList':true}"));
    else
        m_server->script(Json{{"route", pendingPath.toStdString()}, {"body", j(events)}});
    TodayViewModel today;
    today.attach(container.get());
    // Both reads must have ended. With zero figures and the events still on their way the phase
    // could already be "empty", and the check for "one event" would then come too early.
    QVERIFY(testing::waitFor([&] {
        const auto e = container->read(eventsControllerProvider);
        return today.phase() != QStringLiteral("loading") && !e.isLoading();
    }));
    QCOMPARE(today.phase(), phase);
    QCOMPARE(today.hasEvents(), hasEvents);
    // Holds for "content" as well: there the event alone keeps the view from being empty.
    QCOMPARE(today.rows()->count(), 0);
}

// Events that arrive after the figures, which stay as they are, still bring the feed in.
void TodayTest::eventsAfterTheFiguresShowTheFeed()
{
    // The events' answer is held back 800 ms, which leaves time to see the figures alone and to
    // set up the spy before it arrives.
    const auto container = viewContainer();
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"body", j("{'message':{'overdue_orders':1}}")}});
    m_server->script(Json{{"route", pendingPath.toStdString()},
                          {"delayMs", 800},
                          {"body", j("{'events':[{'id':'E1','title':'Late'}]}")}});
    TodayViewModel today;
    today.attach(container.get());
    QVERIFY(testing::waitFor([&] { return today.phase() == QStringLiteral("content"); }));
    QVERIFY(!today.hasEvents());
    QVERIFY(!today.showsEvents());
    QSignalSpy changes(&today, &TodayViewModel::changed);
    // Waits for the signal and does not poll showsEvents: a view that had the right value but did
    // not announce it would leave the screen as it was. This wait fails in that case.
    QVERIFY(testing::waitFor([&] { return !changes.isEmpty(); }));
    QVERIFY(today.showsEvents());
    QCOMPARE(today.phase(), QStringLiteral("content"));
}

// Nothing answers: the feed's own failure row, and the figures' failure as a server failure whose
// second line is the connection's text.
void TodayTest::serverStoppedShowsTheFeedThenTheFailure()
{
    const auto container = viewContainer(testing::closedAddress());
    TodayViewModel today;
    EventsFeedViewModel feed;
    today.attach(container.get());
    feed.attach(container.get());
    // The error phase comes only after the container's retries are used up, so this wait covers
    // several attempts at connecting.
    QVERIFY(testing::waitFor([&] { return today.phase() == QStringLiteral("error"); }));
    QCOMPARE(today.errorKind(), QStringLiteral("server"));
    QCOMPARE(today.error(), QStringLiteral("No connection to the server."));
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("error"); }));

    // The connection's own text in the language of the screen.
    const auto russian = viewContainer(testing::closedAddress(), QStringLiteral("ru"));
    TodayViewModel inRussian;
    inRussian.attach(russian.get());
    QVERIFY(testing::waitFor([&] { return inRussian.phase() == QStringLiteral("error"); }));
    QCOMPARE(inRussian.error(), QStringLiteral("Нет связи с сервером."));
}

void TodayTest::tryAgainReadsTheFiguresOnlyAndKeepsTheFailure()
{
    const auto container = viewContainer();
    // Three failing answers cover the first read and the retries. With fewer, a retry would reach
    // the seeded answer and the error phase would not come.
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"status", 500}, {"body", j("{}")}, {"times", 3}});
    TodayViewModel today;
    today.attach(container.get());
    QVERIFY(testing::waitFor([&] { return today.phase() == QStringLiteral("error"); }));
    // The events must have settled before their requests are counted, or a late one would be
    // blamed on the retry.
    QVERIFY(testing::waitFor([&] { return !container->read(eventsControllerProvider).isLoading(); }));
    const int summaries = int(m_server->requestsTo(summaryPath).size());
    const int pending = int(m_server->requestsTo(pendingPath).size());

    QCOMPARE(summaries, 3);  // the first read and its two further tries
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"delayMs", 200}});
    today.retry();
    QVERIFY(container->read(todaySummaryProvider).isLoading());
    QCOMPARE(today.phase(), QStringLiteral("error"));  // until the answer
    QVERIFY(testing::waitFor([&] { return today.phase() == QStringLiteral("content"); }));
    QCOMPARE(int(m_server->requestsTo(summaryPath).size()), summaries + 1);
    // An unchanged count shows that trying again leaves the events alone, unlike refresh in the
    // next test.
    QCOMPARE(int(m_server->requestsTo(pendingPath).size()), pending);
}

void TodayTest::pullReadsBothAndEndsWhenBothHaveEnded()
{
    const auto container = viewContainer();
    TodayViewModel today;
    today.attach(container.get());
    // Both first reads have to be over before the counts are taken, so that the increase by one
    // further down comes from the pull alone.
    QVERIFY(testing::waitFor([&] {
        return today.phase() == QStringLiteral("content") && !container->read(eventsControllerProvider).isLoading();
    }));
    const int summaries = int(m_server->requestsTo(summaryPath).size());
    const int pending = int(m_server->requestsTo(pendingPath).size());
    const int rows = today.rows()->count();

    // The delays differ on purpose: the figures are back after about 100 ms and the events after
    // about 300 ms. A pull that ended with the figures would leave the events still loading at the
    // checks below.
    m_server->script(Json{{"route", pendingPath.toStdString()}, {"delayMs", 300}});
    m_server->script(Json{{"route", summaryPath.toStdString()}, {"delayMs", 100}});
    today.refresh();
    QVERIFY(today.refreshing());
    QCOMPARE(today.phase(), QStringLiteral("content"));  // kept while the new figures are read
    // The number of rows is compared while the reads are still out, which shows that the pull does
    // not clear the list first.
    QCOMPARE(today.rows()->count(), rows);
    QVERIFY(testing::waitFor([&] { return !today.refreshing(); }));
    // The pull ended only once both reads had.
    QVERIFY(!container->read(todaySummaryProvider).isLoading());
    QVERIFY(!container->read(eventsControllerProvider).isLoading());
    QCOMPARE(int(m_server->requestsTo(summaryPath).size()), summaries + 1);
    QCOMPARE(int(m_server->requestsTo(pendingPath).size()), pending + 1);
}

TAVRIN_TEST_MAIN(TodayTest)

}  // namespace today_test

#include "today_test.moc"
