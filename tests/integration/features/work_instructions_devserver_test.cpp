// The work instructions screen against the stand-in server: the skeleton on the first read, then the
// tiles; the list kept for the run (reopening asks nothing); the empty list; a malformed answer shown
// as the error alone, whose "Try again" reads once more; texts from the messengers shown as written.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace work_instructions_devserver_test {

namespace {

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// Shared by answer(), which scripts this route, and reads(), which counts its requests, so both
// speak of the same call.
const QString kRead = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.channels_api.list_work_instructions");

}  // namespace

// One server lasts the whole run, while each test gets its own container, engine, window and
// screen. A test scripts the next answer with answer(), opens the screen and waits for a named
// item, then checks what is shown and how many reads the server logged.
class WorkInstructionsDevserverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        // Qt Quick Controls takes its style before the first QML that uses the controls is loaded,
        // so it is set ahead of any engine.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        m_server->reset();
        // A new container for each test, so a list kept by one test cannot answer the next and the
        // read counts hold.
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    }
    void cleanup()
    {
        // Teardown runs from user to used: the screen and window, then the engine that made the
        // screen, then the container that engine was attached to.
        closeScreen();
        m_engine.reset();
        m_container.reset();
    }

    void theFirstReadShowsTheSkeletonThenTheTilesAndReopeningAsksNothing();
    void anEmptyListSaysSo();
    void aMalformedAnswerShowsTheErrorAloneAndTryAgainReadsOnce_data();
    void aMalformedAnswerShowsTheErrorAloneAndTryAgainReadsOnce();
    void textsFromTheMessengersShowAsWritten();

private:
    int reads() { return int(m_server->requestsTo(kRead, QStringLiteral("GET")).size()); }
    void answer(int status, const QString& body, int delayMs = 0, int times = 1)
    {
        // Without a body the real answer comes, only late.
        Json rule{{"route", ("GET " + kRead).toStdString()}, {"times", times}};
        // The status is sent only along with a body, so the 200 in answer(200, QString(), 800) has
        // no effect and only the delay counts.
        if (!body.isEmpty()) {
            rule["status"] = status;
            rule["body"] = body.toStdString();
        }
        if (delayMs)
            rule["delayMs"] = delayMs;
        m_server->script(rule);
    }
    QQuickItem* openScreen(const QString& waitFor)
    {
        // Made once per test and kept across closeScreen(), so a reopened screen meets the same
        // engine and container. Call closeScreen() before opening a second time, so that the old
        // screen goes before its window is replaced.
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            testing::attachEngine(*m_engine, *m_container);
        }
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(480, 1400);
        m_screen = testing::showInWindow(*m_engine, *m_window, QStringLiteral("WorkInstructionsScreen {}"), QSize(480, 1400));
        // The test macros leave their function with a plain return, which a function returning a
        // pointer cannot compile; the lambda gives them a void one. A failed wait therefore leaves
        // only the lambda, and openScreen() still returns the screen.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QTRY_VERIFY(testing::itemNamed(m_screen.get(), waitFor, true));
        }();
        return m_screen.get();
    }
    // Leaves the container alone, which is what lets the first test reopen the screen on the kept
    // list.
    void closeScreen()
    {
        m_screen.reset();
        m_window.reset();
    }
    QQuickItem* shown(const QString& name) { return testing::itemNamed(m_screen.get(), name, true); }

    // Members are destroyed in reverse order, the same order as in cleanup(), with the server
    // last.
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

void WorkInstructionsDevserverTest::theFirstReadShowsTheSkeletonThenTheTilesAndReopeningAsksNothing()
{
    // The delay holds the real answer back long enough for the skeleton to be seen and measured;
    // the checks down to the missing list have to finish within it.
    answer(200, QString(), 800);
    openScreen(QStringLiteral("instructionsSkeleton"));
    QQuickItem* skeleton = shown(QStringLiteral("instructionsSkeleton"));
    QCOMPARE(skeleton->property("count").toInt(), 5);
    QCOMPARE(skeleton->property("rowHeight").toReal(), 88.0);
    QVERIFY(!shown(QStringLiteral("instructionList")));
    QTRY_VERIFY(shown(QStringLiteral("instruction:WI-0005")));
    QVERIFY(!shown(QStringLiteral("instructionsSkeleton")));
    QCOMPARE(shown(QStringLiteral("instructionList"))->property("count").toInt(), 5);
    // The seed's newest: every line, in the answer's order.
    QCOMPARE(testing::shownTexts(shown(QStringLiteral("instruction:WI-0005"))).mid(0, 2),
             (QStringList{"installer@tavrin.kz", "Acknowledged"}));
    // A tile's texts by position: 0 employee, 1 status, 2 instruction, 3 owner with order, channel
    // and date, 4 response, 5 answering time. value() gives an empty string past the end, so a
    // missing line fails the comparison instead of stopping the run.
    QStringList lines = testing::shownTexts(shown(QStringLiteral("instruction:WI-0005")));
    QCOMPARE(lines.value(2), QStringLiteral("Подтвердите монтаж кухни на завтра."));
    // The owner by the name the staff list gives, the channel by its name, the due date as a date
    // (the employee is on no staff list: the e-mail).
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("Айгерим Нурланова · SO-2026-00022 · Telegram · ")),
             qPrintable(lines.value(3)));
    // Only the raw form of the date is ruled out, not a given wording. The order number does not
    // trip the pattern: in SO-2026-00022, "2026-00" is followed by another 0, not a dash.
    QVERIFY2(!lines.value(3).contains(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"))), qPrintable(lines.value(3)));
    QCOMPARE(lines.mid(4), (QStringList{"«Буду в 10:00»", "Answered in 42s"}));
    QCOMPARE(reads(), 1);

    // Reopened: the kept list at once, without a request.
    closeScreen();
    openScreen(QStringLiteral("instructionList"));
    QVERIFY(!shown(QStringLiteral("instructionsSkeleton")));
    QTRY_VERIFY(shown(QStringLiteral("instruction:WI-0005")));
    // The count is already 1, so a retrying comparison would pass at once; the wait gives a stray
    // second request time to reach the log.
    testing::spin(300);
    QCOMPARE(reads(), 1);
}

void WorkInstructionsDevserverTest::anEmptyListSaysSo()
{
    answer(200, q("{'message':{'instructions':[]}}"), 0, 0);
    openScreen(QStringLiteral("instructionsEmpty"));
    QCOMPARE(shown(QStringLiteral("instructionsEmpty"))->property("text").toString(),
             QStringLiteral("Nobody has been given work yet."));
    QVERIFY(!shown(QStringLiteral("instructionList")));
    QVERIFY(!shown(QStringLiteral("errorView")));
}

void WorkInstructionsDevserverTest::aMalformedAnswerShowsTheErrorAloneAndTryAgainReadsOnce_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("instructions not a list") << q("{'message':{'instructions':{}}}");
    QTest::newRow("an entry not a map") << q("{'message':{'instructions':['WI-1']}}");
    QTest::newRow("seconds as text") << q("{'message':{'instructions':[{'name':'WI-1','response_seconds':'42'}]}}");
    QTest::newRow("message not a map") << q("{'message':[]}");
}

void WorkInstructionsDevserverTest::aMalformedAnswerShowsTheErrorAloneAndTryAgainReadsOnce()
{
    QFETCH(QString, body);
    // The status is 200 in each row, so the error can come only from the body's shape.
    answer(200, body, 0, 0);
    openScreen(QStringLiteral("instructionsError"));
    // The whole screen's texts are compared, so a leftover tile or empty-list message would fail
    // here too.
    QCOMPARE(testing::shownTexts(m_screen.get()),
             (QStringList{"Work instructions", "Who was asked, and what they answered.", "Something went wrong.",
                          "Try again"}));
    // The container's own retries of a failed read are over once the error shows.
    const int before = reads();
    // Only a lower bound, as the number of automatic retries is the container's matter.
    QVERIFY(before >= 1);
    // "Try again" shows the skeleton, then the list, after one more read.
    m_server->clearScripts();
    // Scripted after the malformed rule is cleared, and late so that the skeleton can be caught.
    answer(200, QString(), 500);
    QQuickItem* retry = nullptr;
    // The label inside the button may carry the same text, so the match also asks for a clicked()
    // signal.
    for (QQuickItem* item : shown(QStringLiteral("instructionsError"))->findChildren<QQuickItem*>())
        if (item->property("text").toString() == QLatin1String("Try again") && item->metaObject()->indexOfSignal("clicked()") >= 0)
            retry = item;
    QVERIFY(retry);
    QMetaObject::invokeMethod(retry, "clicked");
    QTRY_VERIFY(shown(QStringLiteral("instructionsSkeleton")));
    QVERIFY(!shown(QStringLiteral("instructionsError")));
    QTRY_VERIFY(shown(QStringLiteral("instruction:WI-0005")));
    QCOMPARE(reads(), before + 1);
}

void WorkInstructionsDevserverTest::textsFromTheMessengersShowAsWritten()
{
    // Markup stands in each free text, and response_seconds is 0 to show that zero counts as an
    // answer time, not as none.
    answer(200,
           q("{'message':{'instructions':[{'name':'WI-7','owner':'<i>owner</i>','employee_user':'<b>cnc</b>@tavrin.kz',"
             "'instruction':'Раскроить <img src=http://127.0.0.1:1/x.png> &amp; проверить','status':'Completed',"
             "'response':'<a href=http://127.0.0.1:1/>Готово</a>','response_seconds':0}]}}"),
           0, 0);
    openScreen(QStringLiteral("instruction:WI-7"));
    const QStringList lines = testing::shownTexts(shown(QStringLiteral("instruction:WI-7")));
    QCOMPARE(lines, (QStringList{"<b>cnc</b>@tavrin.kz", "Completed",
                                 "Раскроить <img src=http://127.0.0.1:1/x.png> &amp; проверить", "<i>owner</i>",
                                 "«<a href=http://127.0.0.1:1/>Готово</a>»", "Answered in 0s"}));
    // The text property reads the same even when a label renders markup, so the format itself is
    // checked.
    for (const char* part : {"instructionEmployee", "instructionText", "instructionMeta", "instructionResponse"})
        QCOMPARE(testing::itemNamed(m_screen.get(), QLatin1String(part))->property("textFormat").toInt(), int(Qt::PlainText));
}

TAVRIN_TEST_MAIN(WorkInstructionsDevserverTest)

}  // namespace work_instructions_devserver_test

#include "work_instructions_devserver_test.moc"
