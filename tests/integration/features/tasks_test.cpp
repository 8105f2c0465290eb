// The open tasks against the stand-in server: the list request, the completion after its undo window
// (once with the real six seconds), the server's refusal, and the end of a session with completions
// still waiting or under way (what the server received, in which order, with whose credentials).

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/json/type_failure.h"
#include "core/outbox/outbox_providers.h"
#include "features/tasks/application/tasks_controller.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace tasks_test {

namespace {

const QString kPassword = QStringLiteral("tavrin-demo");
const QString kListPath = QStringLiteral("/api/resource/CRM%20Task");
const QString kCompletePath = QStringLiteral("/api/method/tavrin_manufacturing.shop_floor.complete_task");

using testing::str;

// Keeps milliseconds, so msecsTo() between two of the server's own request times can be compared
// with delays of a few hundred milliseconds.
QDateTime timeOf(const Json& entry) { return QDateTime::fromString(str(entry["time"]), Qt::ISODateWithMs); }

// Keeps the order of the list, so comparing two results checks the order of the tasks as well as
// which ones are there.
QList<qint64> ids(const QList<WorkTask>& tasks)
{
    QList<qint64> out;
    for (const WorkTask& t : tasks)
        out << t.id;
    return out;
}

// Carries an id and nothing else. std::find also takes it as its key, so it relies on WorkTask
// equality ignoring the due date and the other fields.
WorkTask task(qint64 id)
{
    WorkTask t;
    t.id = id;
    return t;
}

// The credentials a request carried: its cookie or its token.
QString credentialsOf(const Json& entry)
{
    // The null default covers a header the request did not carry, and the separator in the result
    // keeps a token without a cookie distinct from a cookie without a token.
    const Json& headers = entry["headers"];
    return str(headers.value("authorization", Json())) + "|" + str(headers.value("cookie", Json()));
}

}  // namespace

// One server lives for the whole class and is reset before each test, while each test builds its
// own container. A script that must affect the first list request has to be set before signing in,
// because the sign-in helpers wait for that list.
class TasksTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Declared before the container, so that even without cleanup() it would be destroyed after
    // it.
    std::unique_ptr<testing::TempConfigHome> home;
    std::unique_ptr<di::Container> container;
    // Belongs to the current container and has to be dropped before it.
    std::optional<di::Subscription> watching;

    // Completions and the logout, in the order the server received them.
    QStringList endOfSessionCalls()
    {
        // Other requests, such as the list reads, are left out, so a test can compare the whole
        // result. A completion of task 104 appears as: complete {"task":104}.
        QStringList out;
        for (const Json& entry : server->requests()) {
            const QString path = str(entry["path"]);
            if (path == kCompletePath)
                out << "complete " + str(entry["body"]);
            else if (path == QLatin1String("/api/method/logout"))
                out << QStringLiteral("logout");
        }
        return out;
    }

    // Without a window the real one (6 s) stays.
    void makeContainer(std::optional<std::chrono::milliseconds> window)
    {
        // The overrides below have to be in place before a provider that depends on them is first
        // read, so nothing is read from the container in this method.
        home = std::make_unique<testing::TempConfigHome>();
        container = std::make_unique<di::Container>(retryPolicy);
        container->overrideWithValue(appConfigProvider, AppConfig{server->url(), QStringLiteral("dev")});
        // The cast gives the override the base pointer type. The store is in memory and new for
        // each container, so no credentials pass from one test to the next.
        container->overrideWithValue(secretStoreProvider,
                                     std::static_pointer_cast<SecretStore>(std::make_shared<MemorySecretStore>()));
        // A new outbox for each container, so completions queued in one test cannot be sent in
        // another.
        container->overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
        if (window)
            container->overrideWithValue(taskUndoWindowProvider, *window);
    }

    // A container whose client is signed in as `user` by a session of its own.
    void signedInAs(const QString& user, std::optional<std::chrono::milliseconds> window)
    {
        // The session controller is not signed in on this path, so tests that call signOut() use
        // signInThroughTheSession() instead.
        makeContainer(window);
        container->overrideWithValue(frappeClientProvider, testing::signedInClient(server->url(), user));
        watchTasks();
    }

    // Signed in through the session controller, as the app does.
    void signInThroughTheSession(const QString& user, std::chrono::milliseconds window)
    {
        // The session's first state is awaited before signIn(), and the tasks are watched only
        // after it, so the first list request already carries the new session's credentials.
        makeContainer(window);
        testing::await(container->future(sessionProvider));
        testing::await(container->notifier(sessionProvider)->signIn(kPassword, server->url(), user));
        watchTasks();
    }

    void watchTasks()
    {
        // The listener does nothing itself; the subscription gets the controller running and keeps
        // it in use for the length of the test.
        watching.emplace(container->listen(tasksControllerProvider, [](const auto&, const auto&) {}));
        // Loading ends with a value or with an error, so the test of a failing list can use this
        // helper too.
        QVERIFY(testing::waitFor([&] { return !container->read(tasksControllerProvider).isLoading(); }));
    }

    std::shared_ptr<TasksController> controller() { return container->notifier(tasksControllerProvider); }
    // A state without a value gives an empty list.
    QList<qint64> shown() { return ids(container->read(tasksControllerProvider).value().value_or(QList<WorkTask>{})); }

private Q_SLOTS:
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase() { delete server; }
    void init() { server->reset(); }
    void cleanup()
    {
        // The subscription goes before its container, and the container before the config home.
        // The short spin then lets the event loop finish what the teardown left behind before the
        // next test resets the server.
        watching.reset();
        container.reset();
        home.reset();
        testing::spin(20);
    }

    void readsTheOpenTasksWithOneRequest()
    {
        signedInAs(QStringLiteral("owner@tavrin.kz"), std::chrono::seconds(6));
        const auto value = container->read(tasksControllerProvider);
        QVERIFY(value.value());
        // Every open task the user may read, by due date (none first), whoever it is assigned to.
        const QList<WorkTask> tasks = *value.value();
        // Sorted by id first, because tasks with the same due date may come in either order; the
        // order by date is checked separately below.
        QList<qint64> sorted = shown();
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<qint64>{101, 102, 103, 104, 105, 106, 107, 109, 110}));
        // An undated task sorts before a dated one, as false < true. For a dated task against an
        // undated one both halves are false, and equal dates pass in any order.
        QVERIFY(std::is_sorted(tasks.begin(), tasks.end(), [](const WorkTask& a, const WorkTask& b) {
            return a.dueDate.has_value() < b.dueDate.has_value() || (a.dueDate && b.dueDate && *a.dueDate < *b.dueDate);
        }));
        QCOMPARE(tasks[0].id, qint64(109));
        QCOMPARE(tasks[1].id, qint64(106));
        // The assignee keeps the letter case the server sent, which differs from the spelling used
        // to sign in.
        QCOMPARE(tasks[0].assignedTo, std::optional<QString>(QStringLiteral("Owner@Tavrin.KZ")));
        QCOMPARE(tasks[0].dueDate, std::nullopt);
        QCOMPARE(tasks[0].priority, TaskPriority::Low);
        const WorkTask dayOnly = *std::find(tasks.begin(), tasks.end(), task(110));
        // A due date without a time is read as midnight in local time, so it stays on the same
        // calendar day in any time zone.
        QCOMPARE(dayOnly.dueDate, std::optional(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::LocalTime)));
        QVERIFY(dayOnly.isProduction());
        QCOMPARE(dayOnly.assignedTo, std::nullopt);
        QCOMPARE(dayOnly.priority, TaskPriority::High);

        const QList<Json> sent = server->requestsTo(kListPath);
        // The nine tasks fit in one page of 50, so no second page is asked for.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(str(sent[0]["method"]), QStringLiteral("GET"));
        const Json& query = sent[0]["query"];
        QCOMPARE(str(query["fields"]), QStringLiteral("[\"name\",\"title\",\"status\",\"priority\",\"due_date\","
                                                      "\"assigned_to\",\"reference_doctype\",\"reference_docname\"]"));
        QCOMPARE(str(query["filters"]), QStringLiteral("[[\"status\",\"in\",[\"Backlog\",\"Todo\",\"In Progress\"]]]"));
        QCOMPARE(str(query["order_by"]), QStringLiteral("due_date asc"));
        QCOMPARE(str(query["limit_start"]), QStringLiteral("0"));
        QCOMPARE(str(query["limit_page_length"]), QStringLiteral("50"));
        // The five parameters checked above are the whole query; an extra one fails here.
        QCOMPARE(query.size(), size_t(5));
    }

    void oneRowWithoutANumericNameFailsTheList_data()
    {
        // The text goes into the JSON as it stands: with its quotes it is a string, without them a
        // number or a boolean. Empty text means a row with no name at all.
        QTest::addColumn<QString>("name");
        QTest::newRow("letters") << "\"TASK-1\"";
        QTest::newRow("a real") << "42.5";
        QTest::newRow("a flag") << "true";
        QTest::newRow("missing") << "";
    }

    void oneRowWithoutANumericNameFailsTheList()
    {
        QFETCH(QString, name);
        const QString row = name.isEmpty() ? QStringLiteral("{\"title\":\"x\"}")
                                           : QStringLiteral("{\"name\":%1,\"title\":\"x\"}").arg(name);
        // The first row is good, since "42" is text but numeric. Only the second row is at fault,
        // which shows that one bad row fails the whole list instead of being skipped.
        const auto body = json::parse(QStringLiteral("{\"data\":[{\"name\":\"42\",\"title\":\"ok\"},%1]}").arg(row));
        server->script(Json{{"route", "/api/resource/*"}, {"body", *body}, {"times", 0}});   // retries too
        signedInAs(QStringLiteral("owner@tavrin.kz"), std::chrono::seconds(6));
        const auto value = container->read(tasksControllerProvider);
        QVERIFY(value.hasError());
        try {
            std::rethrow_exception(value.error());
        } catch (const TypeFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("CRM Task payload has no numeric \"name\"."));
        }
        // The grouped view built on the list passes the error on rather than showing empty groups.
        QVERIFY(container->read(groupedTasksProvider).hasError());
    }

    // The one test that waits the real undo window.
    void completionGoesOutAfterSixSeconds()
    {
        // No override here, so the window is the one the app itself uses.
        signedInAs(QStringLiteral("owner@tavrin.kz"), std::nullopt);
        QElapsedTimer clock;
        // Started before completeLater(), so the measured time cannot come out shorter than the
        // window itself.
        clock.start();
        controller()->completeLater(task(101));
        // The task is hidden at once, while nothing has been sent yet.
        QVERIFY(!shown().contains(101));
        testing::spin(5000);
        QCOMPARE(server->requestsTo(kCompletePath).size(), 0);
        QVERIFY(testing::waitFor([&] { return server->requestsTo(kCompletePath).size() == 1; }, 5000));
        // The 10 ms below six seconds allow for a timer that fires slightly early.
        QVERIFY2(clock.elapsed() >= 5990, qPrintable(QString::number(clock.elapsed())));
        const Json sent = server->requestsTo(kCompletePath)[0];
        QCOMPARE(str(sent["method"]), QStringLiteral("POST"));
        QCOMPARE(str(sent["body"]), QStringLiteral("{\"task\":101}"));
        QCOMPARE(credentialsOf(sent), credentialsOf(server->requestsTo(kListPath)[0]));

        // Until now the task was hidden locally; a new read shows that the server no longer lists
        // it as open.
        testing::await(controller()->refresh());
        QVERIFY(!shown().contains(101));   // the server took it
        QVERIFY(!container->read(taskFailureProvider));
    }

    void refusalBringsTheTaskBackWithTheServersMessage()
    {
        // The mode names the user in another letter case than the sign-in below, so the refusal
        // also has to work across case.
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"refuseTasksOf", "SALES@tavrin.kz"}});
        signedInAs(QStringLiteral("sales@tavrin.kz"), std::chrono::milliseconds(20));
        const QList<qint64> before = shown();
        controller()->completeLater(task(105));
        QVERIFY(testing::waitFor([&] { return container->read(taskFailureProvider) != nullptr; }));
        // Compared with the order included: the task returns to its old place, not to the end.
        QCOMPARE(shown(), before);
        const auto failure = container->read(taskFailureProvider);
        QCOMPARE(frappeKindOf(failure), std::optional(FrappeException::Kind::Permission));
        QCOMPARE(errorText(failure), QStringLiteral("Only sales@tavrin.kz or the shift supervisor can complete this task."));
        // A refusal is final, so the request is not sent again.
        QCOMPARE(server->requestsTo(kCompletePath).size(), 1);

        // Other assignees' tasks are not refused.
        controller()->completeLater(task(101));
        QVERIFY(testing::waitFor([&] { return server->requestsTo(kCompletePath).size() == 2; }));
        // Gives a refusal time to arrive and bring the task back before the check that it is still
        // hidden.
        testing::spin(200);
        QVERIFY(!shown().contains(101));
    }

    // --- the end of a session --------------------------------------------------------------------

    // A refresh that the server answers with its list from before a completion it has since taken
    // keeps the task hidden; a read begun after the completion's answer is the server's word again.
    void aCompletionAnsweredDuringARefreshKeepsTheTaskHidden()
    {
        signedInAs(QStringLiteral("owner@tavrin.kz"), std::chrono::milliseconds(200));
        const Json before{{"data", Json::array({Json{{"name", "101"}, {"title", "Call back"}},
                                                Json{{"name", "102"}, {"title", "Measure"}}})}};
        // Scripted after signing in, so the first list is the server's own. The completion leaves
        // after about 200 ms and is answered long before this list arrives at 1500 ms, still
        // holding task 101.
        server->script(Json{{"route", "GET " + kListPath.toStdString()}, {"body", before}, {"delayMs", 1500}});
        // Created before the completion is queued, so the signal cannot be missed.
        QSignalSpy settled(controller().get(), &TasksController::sendsSettled);
        controller()->completeLater(task(101));
        auto refreshing = controller()->refresh();   // begun while the completion waits to be sent
        QVERIFY(settled.wait(5000));                 // answered while the list is still on its way
        testing::await(std::move(refreshing));
        // The late list held 101 and 102; 101 is filtered out because its completion was answered
        // while the read was under way.
        QCOMPARE(shown(), QList<qint64>{102});
        QVERIFY(!container->read(taskFailureProvider));

        testing::await(controller()->refresh());
        QVERIFY(!shown().contains(101));   // the server took it
        // The same list as before, but this read begins after the completion's answer, so 101 is
        // no longer filtered out.
        server->script(Json{{"route", "GET " + kListPath.toStdString()}, {"body", before}});
        testing::await(controller()->refresh());
        QCOMPARE(shown(), (QList<qint64>{101, 102}));   // listed by a read begun after the answer
    }

    void signOutSendsWhatWaitsBeforeTheLogout()
    {
        // A 60 s window cannot run out during the test, so whatever is sent was sent by the
        // sign-out.
        signInThroughTheSession(QStringLiteral("manager@tavrin.kz"), std::chrono::seconds(60));
        const QString credentials = credentialsOf(server->requestsTo(kListPath).last());
        controller()->completeLater(task(104));
        controller()->completeLater(task(107));
        testing::await(container->notifier(sessionProvider)->signOut());
        // Waiting completions go out in the order they were made, and the logout comes last, while
        // the session's credentials still hold.
        QCOMPARE(endOfSessionCalls(), (QStringList{"complete {\"task\":104}", "complete {\"task\":107}", "logout"}));
        for (const Json& sent : server->requestsTo(kCompletePath))
            QCOMPARE(credentialsOf(sent), credentials);

        // The next session sends nothing of the previous one.
        testing::await(container->notifier(sessionProvider)->signIn(kPassword, server->url(), QStringLiteral("sales@tavrin.kz")));
        QVERIFY(testing::waitFor([&] { return !container->read(tasksControllerProvider).isLoading(); }));
        // Task 104 was already sent in the previous session, so undoing it now must not cause a
        // request.
        controller()->undoComplete(task(104));
        testing::spin(200);
        QCOMPARE(server->requestsTo(kCompletePath).size(), 2);
    }

    void signOutWaitsForACompletionUnderWay()
    {
        server->script(Json{{"route", "POST " + kCompletePath.toStdString()}, {"delayMs", 1000}});
        signInThroughTheSession(QStringLiteral("manager@tavrin.kz"), std::chrono::milliseconds(10));
        controller()->completeLater(task(104));
        // Makes sure the request has reached the server before signing out; otherwise this would
        // test a waiting completion instead.
        QVERIFY(testing::waitFor([&] { return server->requestsTo(kCompletePath).size() == 1; }));
        testing::await(container->notifier(sessionProvider)->signOut());
        QCOMPARE(endOfSessionCalls(), (QStringList{"complete {\"task\":104}", "logout"}));
        const Json complete = server->requestsTo(kCompletePath)[0];
        const Json logout = server->requestsTo(QStringLiteral("/api/method/logout"))[0];
        // The answer takes 1000 ms, so a logout that waits for it arrives about that much later;
        // 900 leaves room for timing.
        QVERIFY2(timeOf(complete).msecsTo(timeOf(logout)) >= 900, "the logout did not wait for the answer");
    }

    void signOutWaitsAtMostItsLimit()
    {
        server->script(Json{{"route", "POST " + kCompletePath.toStdString()}, {"delayMs", 4000}});
        // Built step by step instead of through signInThroughTheSession(), because the hooks have
        // to be overridden before the session is first read.
        makeContainer(std::chrono::seconds(60));
        container->overrideWithValue(signOutHooksProvider, std::make_shared<SignOutHooks>(std::chrono::milliseconds(300)));
        testing::await(container->future(sessionProvider));
        testing::await(container->notifier(sessionProvider)->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        watchTasks();
        controller()->completeLater(task(104));
        testing::await(container->notifier(sessionProvider)->signOut());
        QCOMPARE(endOfSessionCalls(), (QStringList{"complete {\"task\":104}", "logout"}));
        const Json complete = server->requestsTo(kCompletePath)[0];
        const Json logout = server->requestsTo(QStringLiteral("/api/method/logout"))[0];
        // With a limit of 300 ms the logout follows soon after the completion; waiting for the
        // answer would have put at least 4000 ms between them.
        QVERIFY(timeOf(complete).msecsTo(timeOf(logout)) < 3000);
    }

    void refusedCredentialsSendNothingMore()
    {
        // The long window keeps the completion waiting when the credentials are refused.
        signInThroughTheSession(QStringLiteral("manager@tavrin.kz"), std::chrono::seconds(60));
        controller()->completeLater(task(104));
        server->control("POST", QStringLiteral("/__test/expire"), Json{{"sessions", true}});
        testing::await(controller()->refresh());   // refused: the session ends
        QVERIFY(testing::waitFor([&] { return !container->read(sessionProvider).value()->signedIn(); }));
        // Time for a stray send after the session's end; the second spin does the same after the
        // container is gone, so neither event may flush the queue.
        testing::spin(300);
        watching.reset();
        container.reset();
        testing::spin(300);
        QCOMPARE(server->requestsTo(kCompletePath).size(), 0);
    }

    void answerAfterTheControllerIsGoneChangesNothing()
    {
        // A refusal would normally bring the task back and set the failure. Here it arrives 600 ms
        // after the request, when the controller no longer exists.
        server->script(Json{{"route", "POST " + kCompletePath.toStdString()}, {"delayMs", 600}, {"status", 417},
                            {"body", Json{{"exc_type", "ValidationError"}}}});
        signedInAs(QStringLiteral("owner@tavrin.kz"), std::chrono::milliseconds(10));
        controller()->completeLater(task(101));
        QVERIFY(testing::waitFor([&] { return server->requestsTo(kCompletePath).size() == 1; }));
        watching.reset();
        container.reset();
        // Longer than the 600 ms delay, so the answer comes due while the event loop is running.
        // It must neither touch the destroyed controller nor lead to a second request.
        testing::spin(1000);
        QCOMPARE(server->requestsTo(kCompletePath).size(), 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(TasksTest)

}  // namespace tasks_test

#include "tasks_test.moc"
