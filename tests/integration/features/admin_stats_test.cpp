// The capture statistics against the stand-in server: the counters of the seeded captures for a
// week and a month, the one parameter sent, and the screen's reads: the first opening, a change of
// period (with its loading state), the period already chosen (no read), the choice kept when the
// screen is left and read again when it is opened, a failure and its retry, and a refresh that keeps
// the figures on screen until the answer.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/config/app_config.h"
#include "features/admin_stats/application/admin_stats_controller.h"
#include "features/admin_stats/presentation/admin_stats_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace admin_stats_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kStats = QStringLiteral("/api/method/tavrin_manufacturing.api.capture.stats");

QString lineOf(const AdminStats& s)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(s.days)
        .arg(s.caught)
        .arg(s.handedOver)
        .arg(s.converted)
        .arg(s.dismissed)
        .arg(s.stale);
}

}  // namespace

class AdminStatsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        m_server->reset();
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    }
    void cleanup() { m_container.reset(); }

    void countsTheSeededCapturesOfThePeriod();
    void thePeriodDecidesWhatIsRead();
    void aFailureStaysUntilTheRetryAnswers();
    void aRefreshKeepsTheFiguresUntilTheAnswer();

private:
    // "METHOD days" of every statistics request, in order.
    QStringList sent()
    {
        QStringList out;
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]) == kStats)
                out << str(entry["method"]) + " " + json::dumpText(entry["query"]);
        return out;
    }
    void script(const Json& answer)
    {
        Json body = answer;
        body["route"] = kStats.toStdString();
        m_server->script(body);
    }

    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
};

void AdminStatsIntegrationTest::countsTheSeededCapturesOfThePeriod()
{
    const auto repository = m_container->read(adminStatsRepositoryProvider);
    // A month: nine captures, four taken by a person, one of them ordered, one dismissed, one left
    // for over two weeks. A week: the six newest, the ordered one older.
    QCOMPARE(lineOf(testing::await(repository->getStats(30))), QStringLiteral("30|9|4|1|1|1"));
    QCOMPARE(lineOf(testing::await(repository->getStats(7))), QStringLiteral("7|6|3|0|0|0"));
    QCOMPARE(sent(), (QStringList{q("GET {'days':'30'}"), q("GET {'days':'7'}")}));
}

void AdminStatsIntegrationTest::thePeriodDecidesWhatIsRead()
{
    {
        AdminStatsViewModel view;
        view.attach(m_container.get());
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
        QCOMPARE(view.days(), 30);
        QCOMPARE(view.caught(), 9);
        QCOMPARE(sent(), QStringList{q("GET {'days':'30'}")});

        view.selectDays(7);
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        QCOMPARE(view.days(), 7);
        QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
        QCOMPARE(view.caught(), 6);
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().last(), q("GET {'days':'7'}"));

        // The segment already chosen reads nothing.
        view.selectDays(7);
        QTest::qWait(200);
        QCOMPARE(view.phase(), QStringLiteral("content"));
        QCOMPARE(sent().size(), 2);
    }
    // Left and opened again: the week is still chosen, and its figures are read anew.
    QTest::qWait(50);
    AdminStatsViewModel again;
    again.attach(m_container.get());
    QCOMPARE(again.days(), 7);
    QVERIFY(testing::waitFor([&] { return again.phase() == QLatin1String("content"); }));
    QCOMPARE(sent().size(), 3);
    QCOMPARE(sent().last(), q("GET {'days':'7'}"));
}

void AdminStatsIntegrationTest::aFailureStaysUntilTheRetryAnswers()
{
    // A server failure is tried three times before it shows.
    script(Json{{"status", 500}, {"times", 3}});
    AdminStatsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }, 15000));
    QVERIFY(!view.error().isEmpty());
    const int failedReads = int(sent().size());

    script(Json{{"delayMs", 400}, {"times", 1}});
    view.refresh();
    QCOMPARE(view.phase(), QStringLiteral("error"));
    QVERIFY(testing::waitFor([&] { return view.refreshing(); }));
    QCOMPARE(view.phase(), QStringLiteral("error"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    QCOMPARE(sent().size(), failedReads + 1);

    // The period can still be chosen after a failure.
    script(Json{{"status", 500}, {"times", 10}});
    view.selectDays(90);
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }, 15000));
    QCOMPARE(view.days(), 90);
}

void AdminStatsIntegrationTest::aRefreshKeepsTheFiguresUntilTheAnswer()
{
    AdminStatsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    QCOMPARE(view.stale(), 1);

    script(Json{{"delayMs", 400}, {"times", 1}, {"status", 200},
                {"body", q("{'message':{'days':30,'caught':12,'stale':0,'converted':4}}").toStdString()}});
    view.refresh();
    QVERIFY(testing::waitFor([&] { return view.refreshing(); }));
    QCOMPARE(view.phase(), QStringLiteral("content"));
    QCOMPARE(view.caught(), 9);
    QVERIFY(testing::waitFor([&] { return !view.refreshing(); }));
    QCOMPARE(view.caught(), 12);
    QVERIFY(!view.attention());
    QCOMPARE(view.goodTitle(), QStringLiteral("Zero captures lost over 30 days"));
    QCOMPARE(sent().size(), 2);
}

TAVRIN_TEST_GUILESS_MAIN(AdminStatsIntegrationTest)

}  // namespace admin_stats_test

#include "admin_stats_test.moc"
