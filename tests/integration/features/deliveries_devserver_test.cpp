// The delivery log against the stand-in server: what each read and command sends (the filter's
// status with its blank, "All" without one, "Retry all" without a body), how command answers read,
// the work instructions, and the delivery centre in a window: the placeholder of a filter's first
// read, boards kept per filter until an action, busy buttons while a command runs, a refused command
// that shows nothing, a malformed answer, the empty board and each tile's lines and buttons.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/json/type_failure.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/deliveries/presentation/delivery_centre_view_model.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace deliveries_devserver_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// Ends in a dot so that a method name can be appended. With "GET " or "POST " in front, the same
// text names a route to script.
const QString kApi = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.channels_api.");

// A command's result as text, or the kind of its failure.
template <class T>
QString outcome(QCoro::Task<T> task)
{
    // Waits for the task and turns either ending into one text, so results and failures can share
    // a column of expectations. An exception of another type passes through and fails the test.
    try {
        const T value = testing::await(std::move(task));
        // Decided at compile time. Without it a bool would be printed as a number, and true could
        // not be told from a count of 1.
        if constexpr (std::is_same_v<T, bool>)
            return value ? QStringLiteral("true") : QStringLiteral("false");
        else
            return QString::number(value);
    } catch (const TypeFailure&) {
        return QStringLiteral("TypeFailure");
    } catch (const FrappeException& e) {
        // Validation is the one kind with a name of its own here; for example, cancelling the
        // unknown delivery "nobody" gives "other FrappeException".
        return e.kind() == FrappeException::Kind::Validation ? QStringLiteral("ValidationFailure")
                                                             : QStringLiteral("other FrappeException");
    }
}

}  // namespace

// The server lives for the whole run and the container for one test. Engine, window and screen
// exist in the screen tests alone; the others drive the repository or a view model directly.
class DeliveriesDevserverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Quick Controls takes its style when it is first loaded, so this must run before any
        // test creates an engine and loads QML.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        m_server->reset();
        // Boards and instructions are kept in the container. A fresh one for each test and data
        // row makes the first read of a filter a real request again, which the counts rely on.
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    }
    // Takes things down from the outside in: the screen uses the window and the engine, and its
    // view model uses the container. In tests without a screen the first three are null and
    // resetting them does nothing.
    void cleanup()
    {
        m_screen.reset();
        m_window.reset();
        m_engine.reset();
        m_container.reset();
    }

    void readsSendTheFilterAsTheStatus();
    void commandsSendTheirBodies();
    void commandAnswers_data();
    void commandAnswers();
    void commandsChangeTheLog();
    void readsTheInstructions();
    void aFilterSeenBeforeShowsItsBoardWithoutARequest();
    void anActionReadsTheCurrentBoardAtOnceAndTheOthersLater();
    void aRefusedCancelShowsNothingAndReadsAgain();
    void leavingWhileACommandRunsStillInvalidatesTheBoards();
    void aMalformedAnswerShowsTheErrorAlone();
    void screenShowsTheSkeletonThenTheChips();
    void screenShowsTheEmptyBoard();
    void screenTilesByStatus_data();
    void screenTilesByStatus();
    void screenDisablesEveryActionWhileACommandRuns();

private:
    // Goes through the container and so uses this test's signed-in client, but it calls the
    // endpoints directly, past the boards the providers keep.
    std::shared_ptr<OperationsRepository> repository() { return m_container->read(operationsRepositoryProvider); }
    // Counts the list requests received so far. A null query, the default, counts all of them; a
    // text counts those whose raw query equals it, so the blank in a status must be given in its
    // encoded form.
    int reads(const QString& rawQuery = QString())
    {
        int n = 0;
        for (const Json& r : m_server->requestsTo(kApi + "list_deliveries", QStringLiteral("GET")))
            n += rawQuery.isNull() || str(r["rawQuery"]) == rawQuery ? 1 : 0;
        return n;
    }
    // Scripts an answer for one route, by default for one request. Tests that need it to hold for
    // repeated reads pass 0 for times. The status is used only together with a body.
    void answer(const QString& route, int status, const QString& body, int delayMs = 0, int times = 1)
    {
        // Without a body the real answer comes, only late.
        Json rule{{"route", route.toStdString()}, {"times", times}};
        if (!body.isEmpty()) {
            rule["status"] = status;
            rule["body"] = body.toStdString();
        }
        if (delayMs)
            rule["delayMs"] = delayMs;
        m_server->script(rule);
    }
    std::unique_ptr<DeliveryCentreViewModel> openViewModel()
    {
        auto view = std::make_unique<DeliveryCentreViewModel>();
        view->attach(m_container.get());
        // QVERIFY leaves its function with a bare return, which does not compile in one that
        // returns a value; the lambda gives it a void function to leave. After a failed wait the
        // view is still returned, so the calling test runs on with a failure recorded.
        [&] { QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); })); }();
        return view;
    }
    // Returns once the named item is on show. The default waits for the loaded board; a test that
    // holds the first answer back must name the skeleton instead, or that stage would be over by
    // the time it looks.
    QQuickItem* openScreen(const QString& waitFor = QStringLiteral("deliveriesBoard"))
    {
        m_engine = std::make_unique<QQmlEngine>();
        // The container has to be attached before the screen is created, since the screen's view
        // model reads its providers from there.
        testing::attachEngine(*m_engine, *m_container);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(480, 1400);
        m_screen = testing::showInWindow(*m_engine, *m_window, QStringLiteral("DeliveryCentreScreen {}"), QSize(480, 1400));
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QTRY_VERIFY(testing::itemNamed(m_screen.get(), waitFor, true));
        }();
        return m_screen.get();
    }
    // Gives null when no such item is on show, so tests use it to find an item and also to check
    // that one is absent.
    QQuickItem* shown(const QString& name) { return testing::itemNamed(m_screen.get(), name, true); }
    // The screen makes its own view model; this finds it among the screen's children, so a test
    // can watch the same state as the buttons do.
    DeliveryCentreViewModel* viewModel() { return m_screen->findChild<DeliveryCentreViewModel*>(); }
    // Presses by emitting the control's signal, not by a mouse event. Position and size do not
    // matter, but a disabled control would react as well, so tests must check isEnabled()
    // themselves.
    void press(QQuickItem* control)
    {
        QVERIFY(control);
        // A tile is told from a button by its toggleRequested() signal; everything without one is
        // taken to have clicked.
        const bool tile = control->metaObject()->indexOfSignal("toggleRequested()") >= 0;
        QMetaObject::invokeMethod(control, tile ? "toggleRequested" : "clicked");
    }

    // Each member is used by those after it. Destruction runs in reverse, so the screen goes first
    // and the server last, in line with cleanup().
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

void DeliveriesDevserverTest::readsSendTheFilterAsTheStatus()
{
    // The provider is keyed by the filter, so these are two separate boards with one request each.
    const DeliveryBoard all = testing::await(m_container->future(deliveriesProvider(QStringLiteral("All"))));
    const DeliveryBoard dead = testing::await(m_container->future(deliveriesProvider(QStringLiteral("Dead Letter"))));
    const QList<Json> sent = m_server->requestsTo(kApi + "list_deliveries");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(str(sent[0]["method"]), QStringLiteral("GET"));
    QCOMPARE(str(sent[0]["rawQuery"]), QString());
    // The blank is sent as %20, not as a plus sign; the decoded query below confirms that the
    // server reads it back as one.
    QCOMPARE(str(sent[1]["rawQuery"]), QStringLiteral("status=Dead%20Letter"));
    QCOMPARE(str(sent[1]["query"]["status"]), QStringLiteral("Dead Letter"));
    // The stand-in's log: nine deliveries, one of them dead, counted over the whole log.
    QCOMPARE(all.deliveries.size(), 9);
    QCOMPARE(dead.deliveries.size(), 1);
    QCOMPARE(dead.deliveries.first().name, QStringLiteral("NTF-DLV-0009"));
    // The list holds a single dead delivery, yet two pending ones are counted. The counts come
    // from the answer's summary and cannot be derived from the rows of a filtered board.
    QCOMPARE(dead.countOf(QStringLiteral("Pending")), 2);
    QCOMPARE(all.deliveries.last().status, QStringLiteral("Pending"));  // sent without a status
}

void DeliveriesDevserverTest::commandsSendTheirBodies()
{
    // The order matters for the last number. A fresh log has three deliveries that can be retried;
    // retrying NTF-DLV-0011 first leaves two for "Retry all".
    QCOMPARE(outcome(repository()->cancel(QStringLiteral("NTF-DLV-0008"))), QStringLiteral("true"));
    QCOMPARE(outcome(repository()->retry(QStringLiteral("NTF-DLV-0011"))), QStringLiteral("true"));
    QCOMPARE(outcome(repository()->retryAll()), QStringLiteral("2"));
    const QList<Json> cancel = m_server->requestsTo(kApi + "cancel_delivery");
    const QList<Json> retry = m_server->requestsTo(kApi + "retry_delivery");
    const QList<Json> all = m_server->requestsTo(kApi + "retry_all_deliveries");
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(str(cancel[0]["method"]), QStringLiteral("POST"));
    QCOMPARE(str(cancel[0]["body"]), q("{'name':'NTF-DLV-0008'}"));
    QCOMPARE(str(retry[0]["body"]), q("{'name':'NTF-DLV-0011'}"));
    QCOMPARE(all.size(), 1);
    QCOMPARE(str(all[0]["method"]), QStringLiteral("POST"));
    QCOMPARE(str(all[0]["body"]), QString());
    // With no body there must be no content type either; an empty JSON object would fail this
    // check and the one before it.
    QVERIFY(!all[0]["headers"].contains("content-type"));
}

// Each row scripts one answer for one command. The expected column holds the text that outcome()
// makes of the result or of the exception.
void DeliveriesDevserverTest::commandAnswers_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ok true") << "cancel_delivery" << 200 << q("{'message':{'ok':true}}") << "true";
    QTest::newRow("ok false") << "retry_delivery" << 200 << q("{'message':{'ok':false}}") << "false";
    // Success is the JSON value true and nothing else. The number 1 and the text 'true' read as
    // false, quietly and without an exception.
    QTest::newRow("ok as 1") << "cancel_delivery" << 200 << q("{'message':{'ok':1}}") << "false";
    QTest::newRow("ok as a text") << "retry_delivery" << 200 << q("{'message':{'ok':'true'}}") << "false";
    QTest::newRow("no ok") << "cancel_delivery" << 200 << q("{'message':{}}") << "false";
    QTest::newRow("no message") << "retry_delivery" << 200 << q("{}") << "false";
    // A missing message counts as an empty one and gives false, but a message of another type is
    // an error.
    QTest::newRow("message a list") << "cancel_delivery" << 200 << q("{'message':[true]}") << "TypeFailure";
    QTest::newRow("refused") << "cancel_delivery" << 417
                             << q("{'exc_type':'ValidationError','_server_messages':'[]'}") << "ValidationFailure";
    // The fraction is cut, not rounded: 3.7 gives 3. The count is stricter than ok: missing gives
    // 0, but a text throws even when it holds a number.
    QTest::newRow("sent cut") << "retry_all_deliveries" << 200 << q("{'message':{'sent':3.7}}") << "3";
    QTest::newRow("no sent") << "retry_all_deliveries" << 200 << q("{'message':{}}") << "0";
    QTest::newRow("sent as a text") << "retry_all_deliveries" << 200 << q("{'message':{'sent':'3'}}") << "TypeFailure";
    QTest::newRow("retry all: message a text") << "retry_all_deliveries" << 200 << q("{'message':'3'}")
                                               << "TypeFailure";
}

void DeliveriesDevserverTest::commandAnswers()
{
    QFETCH(QString, method);
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    answer("POST " + kApi + method, status, body);
    const QString name = QStringLiteral("NTF-DLV-0011");
    // Any method other than the two named ones falls through to retryAll(), so a row for a new
    // command needs a branch of its own here.
    const QString got = method == QLatin1String("cancel_delivery") ? outcome(repository()->cancel(name))
                        : method == QLatin1String("retry_delivery") ? outcome(repository()->retry(name))
                                                                    : outcome(repository()->retryAll());
    QCOMPARE(got, expected);
}

void DeliveriesDevserverTest::commandsChangeTheLog()
{
    // The server answers both of these normally with a false ok. A command that does not fit the
    // delivery's status is a result, not an exception, and changes nothing in the log.
    QCOMPARE(outcome(repository()->cancel(QStringLiteral("NTF-DLV-0012"))), QStringLiteral("false"));  // sent already
    QCOMPARE(outcome(repository()->retry(QStringLiteral("NTF-DLV-0008"))), QStringLiteral("false"));   // pending
    // One retrying, one failed and one dead delivery make 3. They become sent, so with the one
    // sent before there are 4, and a second "Retry all" finds nothing and gives 0.
    QCOMPARE(outcome(repository()->retryAll()), QStringLiteral("3"));
    // Reads through the repository without a status, so no board kept by a provider can stand in
    // for the changed log.
    const DeliveryBoard after = testing::await(repository()->deliveries(std::nullopt));
    QCOMPARE(after.countOf(QStringLiteral("Failed")), 0);
    QCOMPARE(after.countOf(QStringLiteral("Sent")), 4);
    QCOMPARE(outcome(repository()->retryAll()), QStringLiteral("0"));
    // A name the server does not know is an error, unlike a known delivery in the wrong status.
    QCOMPARE(outcome(repository()->cancel(QStringLiteral("nobody"))), QStringLiteral("other FrappeException"));
}

void DeliveriesDevserverTest::readsTheInstructions()
{
    const QList<WorkInstructionRow> rows = testing::await(m_container->future(workInstructionsProvider));
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.first().name, QStringLiteral("WI-0005"));
    QCOMPARE(rows.first().responseSeconds, std::optional<int>(42));
    QCOMPARE(rows.first().salesOrder, std::optional<QString>(QStringLiteral("SO-2026-00022")));
    // Optional members that are absent stay empty; they do not turn into an empty text or 0
    // seconds.
    QCOMPARE(rows.last().channel, std::nullopt);
    QCOMPARE(rows.last().responseSeconds, std::nullopt);
    const QList<Json> sent = m_server->requestsTo(kApi + "list_work_instructions", QStringLiteral("GET"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(str(sent[0]["rawQuery"]), QString());
    // Kept for the run: a second read asks nothing.
    testing::await(m_container->future(workInstructionsProvider));
    QCOMPARE(m_server->requestsTo(kApi + "list_work_instructions").size(), 1);

    // One element that is not a map refuses the whole list, though the empty map before it would
    // pass. The answer stays in force until it is cleared below.
    answer("GET " + kApi + "list_work_instructions", 200, q("{'message':{'instructions':[{},'WI-9']}}"), 0, 0);
    QString refused;
    try {
        // Asks the repository, because the provider would hand back the rows it already keeps and
        // not see the scripted answer.
        testing::await(repository()->instructions());
    } catch (const TypeFailure& e) {
        refused = e.message();
    }
    QCOMPARE(refused, QStringLiteral("\"instructions\" is not a list of maps"));
    m_server->clearScripts();
    // An answer without a message is an empty list, while the wrongly typed element above was an
    // error.
    answer("GET " + kApi + "list_work_instructions", 200, q("{}"));
    QCOMPARE(testing::await(repository()->instructions()).size(), 0);
}

void DeliveriesDevserverTest::aFilterSeenBeforeShowsItsBoardWithoutARequest()
{
    auto view = openViewModel();
    QCOMPARE(view->filter(), QStringLiteral("All"));
    QCOMPARE(view->chips()->count(), 6);
    QCOMPARE(view->deliveries()->count(), 9);
    view->selectFilter(QStringLiteral("Failed"));
    // Checked without running the event loop, so the phase must change within selectFilter()
    // itself and not when the request goes out.
    QCOMPARE(view->phase(), QStringLiteral("loading"));  // a first read: the placeholder
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); }));
    QCOMPARE(view->deliveries()->count(), 1);
    // Chips follow the order All, Pending, Sent, Retrying, Failed, Dead Letter, so row 4 is the
    // one just chosen.
    QCOMPARE(view->chips()->row(4).value("selected").toBool(), true);
    // Two by now, one for "All" and one for "Failed". The rest of the test must not raise it.
    const int before = reads();
    view->selectFilter(QStringLiteral("All"));
    QCOMPARE(view->phase(), QStringLiteral("content"));  // at once, from the kept board
    QCOMPARE(view->deliveries()->count(), 9);
    // Tapping the selected chip keeps it selected and reads nothing.
    view->selectFilter(QStringLiteral("All"));
    QCOMPARE(view->filter(), QStringLiteral("All"));
    QCOMPARE(view->chips()->row(0).value("selected").toBool(), true);
    // A request sent by mistake would go out from the event loop, so the loop runs for a while
    // before the count is compared.
    testing::spin(200);
    QCOMPARE(reads(), before);
    // Reopening the screen reads nothing either.
    view.reset();
    auto again = openViewModel();
    QCOMPARE(again->deliveries()->count(), 9);
    QCOMPARE(reads(), before);
}

// After a command, the board on show is read again at once; other filters are only marked stale
// and are read when next chosen. This spares a request for each board seen before.
void DeliveriesDevserverTest::anActionReadsTheCurrentBoardAtOnceAndTheOthersLater()
{
    auto view = openViewModel();
    view->selectFilter(QStringLiteral("Retrying"));
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); }));
    QCOMPARE(reads(QStringLiteral("status=Retrying")), 1);
    view->retry(QStringLiteral("NTF-DLV-0010"));
    // Busy is set before retry() returns, so there is no moment in which a second press could slip
    // in.
    QVERIFY(view->busy());
    QVERIFY(testing::waitFor([&] { return !view->busy() && reads(QStringLiteral("status=Retrying")) == 2; }));
    // The retried delivery is now sent and no longer fits the filter. An empty board is still
    // content with empty() set, not an error or a loading phase.
    QVERIFY(testing::waitFor([&] { return view->deliveries()->count() == 0; }));
    QCOMPARE(view->phase(), QStringLiteral("content"));
    QVERIFY(view->empty());
    // Three reads so far: "All" once and "Retrying" twice, so 3 - 2 = 1. Choosing "All" adds its
    // second read and makes the difference 2.
    QCOMPARE(reads(QString()) - reads(QStringLiteral("status=Retrying")), 1);  // "All" not read yet
    view->selectFilter(QStringLiteral("All"));
    QVERIFY(testing::waitFor([&] { return reads() - reads(QStringLiteral("status=Retrying")) == 2; }));
    // One delivery was sent before and the retried one joins it. The label is waited for, since
    // the chips can change only when the new answer has been read.
    QVERIFY(testing::waitFor([&] { return view->chips()->row(2).value("label") == QLatin1String("Sent 2"); }));
}

void DeliveriesDevserverTest::aRefusedCancelShowsNothingAndReadsAgain()
{
    auto view = openViewModel();
    const int before = reads();
    // Refuses one request only, so the second cancel below gets the server's real answer.
    answer("POST " + kApi + "cancel_delivery", 417, q("{'exc_type':'ValidationError'}"));
    // The refusal goes no further than one debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrin.settings.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Delivery not cancelled: ")));
    view->cancel(QStringLiteral("NTF-DLV-0008"));
    QVERIFY(view->busy());
    QVERIFY(testing::waitFor([&] { return !view->busy(); }));
    // An empty text takes the rule away again, so later tests log as before.
    QLoggingCategory::setFilterRules(QString());
    // The board is read again although the command failed: the refusal may mean that the delivery
    // has changed since it was shown.
    QVERIFY(testing::waitFor([&] { return reads() == before + 1; }));
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); }));
    QCOMPARE(view->error(), QString());
    QCOMPARE(view->deliveries()->count(), 9);
    // The app runs on: the next command goes through.
    view->cancel(QStringLiteral("NTF-DLV-0008"));
    // The refused and the accepted cancel each cause one read, which makes before + 2.
    QVERIFY(testing::waitFor([&] { return !view->busy() && reads() == before + 2; }));
    QCOMPARE(m_server->requestsTo(kApi + "cancel_delivery").size(), 2);
}

void DeliveriesDevserverTest::leavingWhileACommandRunsStillInvalidatesTheBoards()
{
    auto view = openViewModel();
    const int before = reads();
    // An empty body leaves the real answer in place and holds it back for 600 ms, long enough for
    // the view model to be destroyed while the command is still running.
    answer("POST " + kApi + "retry_delivery", 200, QString(), 600);
    view->retry(QStringLiteral("NTF-DLV-0011"));
    view.reset();
    QVERIFY(testing::waitFor([&] { return m_server->requestsTo(kApi + "retry_delivery").size() == 1; }));
    // Runs past the 600 ms so that the command is over. The boards are stale by then, but nobody
    // watches them and so no request goes out.
    testing::spin(900);
    QCOMPARE(reads(), before);  // nobody looks: nothing is read yet
    auto again = openViewModel();
    // The next view model finds the board stale and causes the read. The count is waited for,
    // since reaching content does not by itself show that the new answer has arrived.
    QVERIFY(testing::waitFor([&] { return reads() == before + 1; }));
    QVERIFY(testing::waitFor([&] { return again->chips()->row(4).value("label") == QLatin1String("Failed 0"); }));
}

void DeliveriesDevserverTest::aMalformedAnswerShowsTheErrorAlone()
{
    // The deliveries are an object where a list belongs. The answer stays in force so that any
    // repeated read fails in the same way.
    answer("GET " + kApi + "list_deliveries", 200, q("{'message':{'deliveries':{},'summary':{}}}"), 0, 0);
    // Made by hand because openViewModel() waits for content, which does not come here.
    auto view = std::make_unique<DeliveryCentreViewModel>();
    view->attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("error"); }));
    // The answer arrived with status 200, so this is not a failure of the server or the network,
    // and the view gets the general kind.
    QCOMPARE(view->errorKind(), QStringLiteral("other"));
    QCOMPARE(view->chips()->count(), 0);
    QCOMPARE(view->deliveries()->count(), 0);
    QVERIFY(!view->busy());
    // "Try again" reads every board again; the placeholder shows meanwhile.
    m_server->clearScripts();
    // The scripts are cleared first, so the new read gets the real log and the screen can recover
    // without being reopened.
    view->reload();
    QCOMPARE(view->phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); }));
    QCOMPARE(view->chips()->count(), 6);
}

void DeliveriesDevserverTest::screenShowsTheSkeletonThenTheChips()
{
    // Holds the first read back for 800 ms, so the skeleton stays long enough to be found and
    // measured.
    answer("GET " + kApi + "list_deliveries", 200, QString(), 800);
    QQuickItem* screen = openScreen(QStringLiteral("deliveriesSkeleton"));
    QQuickItem* skeleton = shown(QStringLiteral("deliveriesSkeleton"));
    QCOMPARE(skeleton->property("count").toInt(), 5);
    QCOMPARE(skeleton->property("rowHeight").toReal(), 88.0);
    QVERIFY(!shown(QStringLiteral("filter:All")));
    QTRY_VERIFY(shown(QStringLiteral("filter:All")));
    QVERIFY(!shown(QStringLiteral("deliveriesSkeleton")));
    // Listed in the order of deliveryFilters(), because the loop pairs them by position. "All"
    // carries no count; the others show theirs even while the whole log is on show.
    const QStringList labels{"All", "Pending 2", "Sent 1", "Retrying 1", "Failed 1", "Dead Letter 1"};
    int i = 0;
    for (const QString& filter : deliveryFilters()) {
        QQuickItem* chip = shown("filter:" + filter);
        QVERIFY2(chip, qPrintable(filter));
        QCOMPARE(chip->property("text").toString(), labels[i++]);
        QCOMPARE(chip->property("selected").toBool(), filter == QLatin1String("All"));
    }
    QVERIFY(shown(QStringLiteral("retryAll")));
    // The chips are made with the board; the list lays its rows out at the next frame.
    QTRY_VERIFY(shown(QStringLiteral("delivery:NTF-DLV-0012")));
    press(shown(QStringLiteral("filter:Dead Letter")));
    // The chip is looked up again on each try, so the check does not hold on to an item that was
    // replaced when the board changed.
    QTRY_VERIFY(shown(QStringLiteral("filter:Dead Letter"))
                && shown(QStringLiteral("filter:Dead Letter"))->property("selected").toBool());
    QTRY_VERIFY(!shown(QStringLiteral("delivery:NTF-DLV-0012")));
    QVERIFY(shown(QStringLiteral("delivery:NTF-DLV-0009")));
    Q_UNUSED(screen);
}

void DeliveriesDevserverTest::screenShowsTheEmptyBoard()
{
    // The answer has no summary at all. The chips must still appear, each with a count of 0, as
    // the "Sent 0" below shows.
    answer("GET " + kApi + "list_deliveries", 200, q("{'message':{'deliveries':[]}}"), 0, 0);
    openScreen();
    QTRY_VERIFY(shown(QStringLiteral("deliveriesEmpty")));
    QCOMPARE(shown(QStringLiteral("deliveriesEmpty"))->property("text").toString(),
             QStringLiteral("Nothing has been sent yet."));
    // The chips' row makes its delegates a frame after the empty text may show.
    QTRY_VERIFY(shown(QStringLiteral("filter:Sent")));
    QCOMPARE(shown(QStringLiteral("filter:Sent"))->property("text").toString(), QStringLiteral("Sent 0"));
    // With no deliveries the text takes the list's place; the list is not merely left without
    // rows.
    QVERIFY(!shown(QStringLiteral("deliveryList")));
}

// Cancel is offered for every status here except Sent and Cancelled, even for an unknown or
// missing one. Retry is offered for Failed, Retrying and Dead Letter alone.
void DeliveriesDevserverTest::screenTilesByStatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QStringList>("lines");  // the texts of the open tile besides its buttons, in order
    QTest::addColumn<QString>("key");        // the selectable event key, "" for none
    QTest::newRow("Failed: both, every line")
        << "NTF-DLV-0011" << true << true
        << QStringList{"Не хватает ЛДСП Egger W1000 ST9 для SO-2026-00025.", "Attempts: 3",
                       "WhatsApp: recipient has not opted in (470)"}
        << "material_shortage:SO-2026-00025";
    // The star stands for a time that differs from run to run; the test accepts any text that
    // begins with what comes before it.
    QTest::newRow("Retrying: the next attempt") << "NTF-DLV-0010" << true << true
        << QStringList{"Завтра в 10:00 монтаж кухни по заказу SO-2026-00022.", "Attempts: 2", "Next attempt: *",
                       "Telegram: Too Many Requests: retry after 30"}
        << "installation_reminder:SO-2026-00022";
    // The tags must appear letter for letter. If the text were rendered as markup, the bold word
    // and the link would lose them and the comparison would fail.
    QTest::newRow("Dead Letter: markup as written")
        << "NTF-DLV-0009" << true << true
        << QStringList{"<b>Дизайн</b> утверждён: <a href=\"http://example.invalid/x\">открыть</a>", "Attempts: 5",
                       "Telegram: chat not found"}
        << "design_approved:SO-2026-00021";
    QTest::newRow("Pending: cancel only") << "NTF-DLV-0008" << true << false
                                          << QStringList{"Сводка за день: 3 заказа, 2 монтажа.", "Attempts: 0"}
                                          << "daily_summary:2026-12-17";
    QTest::newRow("pending in lower case") << "NTF-DLV-0006" << true << false
                                           << QStringList{"Замер назначен на пятницу.", "Attempts: 0"} << "";
    // No body, error, next attempt or key was sent, so each of those lines is left out and not
    // shown empty. The attempts line is the one that remains.
    QTest::newRow("unknown: no optional line") << "NTF-DLV-0005" << true << false << QStringList{"Attempts: 1"} << "";
    QTest::newRow("no status: cancel only") << "NTF-DLV-0004" << true << false << QStringList{"Attempts: 0"} << "";
    QTest::newRow("Sent: none") << "NTF-DLV-0012" << false << false
                                << QStringList{"Заказ SO-2026-00024 отгружен клиенту.", "Attempts: 1"}
                                << "so_shipped:SO-2026-00024";
    QTest::newRow("Cancelled: none") << "NTF-DLV-0007" << false << false
                                     << QStringList{"Оплата по счёту ACC-SINV-2026-00020 получена.", "Attempts: 1"}
                                     << "payment:ACC-SINV-2026-00020";
}

void DeliveriesDevserverTest::screenTilesByStatus()
{
    QFETCH(QString, name);
    QFETCH(bool, cancel);
    QFETCH(bool, retry);
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    openScreen();
    QQuickItem* tile = nullptr;
    // The assignment inside the condition is intended: the list makes its rows later than the
    // board, so the tile is looked up until it exists.
    QTRY_VERIFY((tile = shown("delivery:" + name)));
    // Looked up without asking for visibility, since the content of a closed tile exists but is
    // hidden.
    QQuickItem* content = testing::itemNamed(tile, QStringLiteral("expandingTileContent"));
    QVERIFY(!content->isVisible());
    QVERIFY(!shown("cancel:" + name) && !shown("retry:" + name));
    press(tile);
    QTRY_VERIFY(content->isVisible());
    QCOMPARE(tile->property("expanded").toBool(), true);
    QCOMPARE(bool(shown("cancel:" + name)), cancel);
    QCOMPARE(bool(shown("retry:" + name)), retry);
    QStringList texts = testing::shownTexts(content);
    // The button captions are taken out because the buttons were already checked by name; what is
    // left are the tile's own lines.
    texts.removeAll(QStringLiteral("Cancel"));
    texts.removeAll(QStringLiteral("Retry"));
    // The next attempt is the stand-in's time of the moment.
    for (int i = 0; i < lines.size() && i < texts.size(); ++i)
        if (lines[i].endsWith(QLatin1Char('*')) && texts[i].startsWith(lines[i].chopped(1)))
            texts[i] = lines[i];
    // For the row with the star, a text such as "Next attempt: " followed by a time has been
    // replaced by the pattern itself, so one comparison covers all lines, their order and their
    // number.
    QCOMPARE(texts, lines);
    QQuickItem* keyText = testing::itemNamed(content, QStringLiteral("deliveryEventKey"), true);
    // No key item on show counts as an empty text, which is how the rows without an event key
    // expect it.
    QCOMPARE(keyText ? keyText->property("text").toString() : QString(), key);
    // Plain text everywhere, the selectable key too.
    for (const char* part : {"deliveryBody", "deliveryError"})
        if (QQuickItem* item = testing::itemNamed(content, QString::fromLatin1(part), true))
            QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
    // The key alone is a field that can be selected for copying. It must be read-only, or the user
    // could type into it.
    if (QQuickItem* key = testing::itemNamed(content, QStringLiteral("deliveryEventKey"), true)) {
        QCOMPARE(key->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(key->property("readOnly").toBool());
        QVERIFY(key->property("selectByMouse").toBool());
    }
    press(tile);
    QTRY_VERIFY(!content->isVisible());
}

void DeliveriesDevserverTest::screenDisablesEveryActionWhileACommandRuns()
{
    openScreen();
    QQuickItem* tile = nullptr;
    QTRY_VERIFY((tile = shown(QStringLiteral("delivery:NTF-DLV-0011"))));
    press(tile);
    QTRY_VERIFY(shown(QStringLiteral("retry:NTF-DLV-0011")));
    // The first tile stays open when the second is opened, so buttons of two deliveries can be
    // checked together.
    press(shown(QStringLiteral("delivery:NTF-DLV-0010")));
    QTRY_VERIFY(shown(QStringLiteral("cancel:NTF-DLV-0010")));
    // Holds the real answer back for 1200 ms, which leaves time to check all five buttons while
    // the command runs.
    answer("POST " + kApi + "retry_all_deliveries", 200, QString(), 1200);
    QQuickItem* retryAll = shown(QStringLiteral("retryAll"));
    QVERIFY(retryAll->isEnabled());
    press(retryAll);
    const QStringList buttons{"retryAll", "retry:NTF-DLV-0011", "cancel:NTF-DLV-0011", "retry:NTF-DLV-0010",
                              "cancel:NTF-DLV-0010"};
    QTRY_VERIFY(viewModel()->busy());
    // The buttons stay on show and are disabled, not hidden. One command blocks the actions of
    // every open tile, including deliveries it does not touch.
    for (const QString& button : buttons)
        QVERIFY2(!shown(button)->isEnabled(), qPrintable(button));
    // A second press while it runs sends nothing more.
    viewModel()->retry(QStringLiteral("NTF-DLV-0011"));
    // The press above went straight to the view model, past the disabled button. The count of 0
    // below shows that the view model itself refuses a command while another is running.
    QTRY_VERIFY(!viewModel()->busy());
    QCOMPARE(m_server->requestsTo(kApi + "retry_delivery").size(), 0);
    QCOMPARE(m_server->requestsTo(kApi + "retry_all_deliveries").size(), 1);
    QVERIFY(retryAll->isEnabled());
    // The board read again shows the retried deliveries sent: they lost their retry buttons.
    QTRY_VERIFY(!shown(QStringLiteral("retry:NTF-DLV-0011")));
    QVERIFY(shown(QStringLiteral("filter:Failed")));
    // "Retry all" sent the one failed delivery, so the count drops from 1 to 0. It is waited for
    // because the chip may still carry the old label for a moment after the list has changed.
    QTRY_COMPARE(shown(QStringLiteral("filter:Failed"))->property("text").toString(), QStringLiteral("Failed 0"));
}

TAVRIN_TEST_MAIN(DeliveriesDevserverTest)

}  // namespace deliveries_devserver_test

#include "deliveries_devserver_test.moc"
