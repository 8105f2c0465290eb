// The open tasks: reading a row, the split into overdue, today and later, and the delayed, undoable
// completion against a repository of the test's own (no server, short undo window).
#include "core/api/frappe_exception.h"
#include "core/auth/sign_out_hooks.h"
#include "core/json/type_failure.h"
#include "core/time/clock.h"
#include "features/tasks/application/tasks_controller.h"
#include "features/tasks/data/task_dto.h"
#include "features/tasks/presentation/task_rows.h"
#include "features/tasks/presentation/tasks_view_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QSignalSpy>

#include <QTest>
#include <qcoro/qcorotimer.h>

// The due dates travel through the test tables as optionals, which takes a metatype declared at
// global scope, outside the test namespace.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace tasks_test {

namespace {

using testing::j;

// Times count from one fixed day, 5 March 2026, in local time, so no result hangs on the day the
// test runs. local(18, 0, 0, -1) is 18:00 on 4 March.
QDateTime local(int h, int m, int s = 0, int dayOffset = 0)
{
    return QDateTime(QDate(2026, 3, 5).addDays(dayOffset), QTime(h, m, s), Qt::LocalTime);
}

// The title follows from the id and the fields not set here keep their defaults, so a test names
// just what it is about.
WorkTask task(qint64 id, std::optional<QDateTime> due = std::nullopt)
{
    WorkTask t;
    t.id = id;
    t.title = QStringLiteral("Task %1").arg(id);
    t.dueDate = due;
    return t;
}

// Keeps the order, so comparing ids checks the place of each task as well as its presence.
QList<qint64> ids(const QList<WorkTask>& tasks)
{
    QList<qint64> out;
    for (const WorkTask& t : tasks)
        out << t.id;
    return out;
}

// Suspends the calling coroutine without blocking the event loop. The timer lives in the
// coroutine's frame and goes on existing until the wait is over.
QCoro::Task<void> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

// Lists what it was given and records completions; a completion can be held for a while or fail.
class FakeTasks : public TaskRepository {
public:
    // The base gets a null pointer because both overrides answer from this object's own fields.
    explicit FakeTasks(QList<WorkTask> rows) : TaskRepository(nullptr), rows(std::move(rows)) {}

    QCoro::Task<QList<WorkTask>> fetchPage() const override
    {
        // Counted before the wait, so a read that later fails counts too.
        ++reads;
        // The rows and the failure are taken when the read starts. A test that changes them during
        // a read affects the next one only.
        const QList<WorkTask> copy = rows;
        const std::exception_ptr failure = failRead;
        // Even an immediate answer takes one turn of the event loop, which lets tests observe the
        // loading state between refresh() and its result.
        co_await pause(1);
        if (failure)
            std::rethrow_exception(failure);
        co_return copy;
    }
    QCoro::Task<void> complete(qint64 id) const override
    {
        // Recorded at the start of the call, while `answered` grows only on success at its end.
        // The gap between the two is how tests tell a call under way from a finished one.
        completed.append(id);
        // Copied before the wait, so changing the hold or the failure afterwards does not touch a
        // call already under way.
        const int hold = holdMs;
        const std::exception_ptr failure = failWith;
        if (hold > 0)
            co_await pause(hold);
        if (failure)
            std::rethrow_exception(failure);
        // Runs after the wait and touches this object, so the fake has to outlive the calls made
        // on it.
        ++answered;
    }

    QList<WorkTask> rows;
    int holdMs = 0;
    std::exception_ptr failWith;
    std::exception_ptr failRead;
    // The counters are mutable because the repository's methods are const.
    mutable int reads = 0;
    mutable QList<qint64> completed;
    mutable int answered = 0;
};

// The undo window for most tests. It leaves room to check at a third of it, 50 ms, that nothing
// was sent, while twice its length, 300 ms, is enough for a timer that should not exist to show
// itself.
constexpr int kWindowMs = 150;

}  // namespace

// Drives the real tasks controller in a container whose repository, undo window and clock are
// replaced. start() loads the first list; a test then completes, undoes or refreshes through
// controller(), compares shown() with the expected ids and looks in the fake for the calls that
// were made. The row, grouping and lock tests need no container and call the functions directly.
// Since completions are sent by timers, the tests turn the event loop with waitFor() and spin(),
// and cleanup() takes the container down after each run.
class TasksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<di::Container> container;
    // Shared with the container, so a test can change rows, holds and failures while the
    // controller is using it.
    std::shared_ptr<FakeTasks> fake;
    std::optional<di::Subscription> watching;

    // A container whose tasks come from `fake`, with the controller watched as a screen would.
    void start(QList<WorkTask> rows, std::chrono::milliseconds window = std::chrono::milliseconds(kWindowMs))
    {
        fake = std::make_shared<FakeTasks>(std::move(rows));
        container = std::make_unique<di::Container>();
        auto repository = std::static_pointer_cast<TaskRepository>(fake);
        // The closure holds the fake, so a repository built again from this override is the same
        // object with the same counters.
        container->overrideWith(taskRepositoryProvider, [repository](di::Ref) { return repository; });
        container->overrideWithValue(taskUndoWindowProvider, window);
        // The clock stands still at 10:00 on the fixed day, the border between overdue and today.
        container->overrideWithValue(clockProvider, Clock([] { return local(10, 0); }));
        watching.emplace(container->listen(tasksControllerProvider, [](const auto&, const auto&) {}));
        // Waits for the first read to finish. Tests therefore begin with a loaded list, which
        // completeLater() needs, and with one read already counted.
        QVERIFY(testing::waitFor([&] { return shown().has_value(); }));
    }

    // Asks the container each time, so after a rebuild it gives the new controller. A test that
    // needs the old one must keep it beforehand.
    std::shared_ptr<TasksController> controller() { return container->notifier(tasksControllerProvider); }

    // Gives the listed ids, or nothing while the list is loading or has failed. An empty list is
    // thus never confused with a missing one.
    std::optional<QList<qint64>> shown()
    {
        const auto value = container->read(tasksControllerProvider);
        if (value.state() != di::AsyncValue<QList<WorkTask>>::State::Data)
            return std::nullopt;
        return ids(*value.value());
    }

    WorkTask listed(qint64 id) { return task(id); }   // equal by id to the listed one

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. The subscription is dropped
    // before the container it came from; in tests that never called start() both resets do
    // nothing.
    void cleanup()
    {
        watching.reset();
        container.reset();
        testing::spin(20);   // timers dropped by the container go with the event loop
    }

    // --- one row ---------------------------------------------------------------------------------

    void readsARow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("priority");
        QTest::addColumn<std::optional<QDateTime>>("due");
        QTest::addColumn<QString>("assignee");   // empty: none
        QTest::addColumn<bool>("production");

        // Priorities are passed as int, so the table needs no metatype for the enum.
        const int medium = int(TaskPriority::Medium);
        const std::optional<QDateTime> none;
        // The id may arrive as text or as a JSON integer; both 42 and '42' give 42.
        QTest::newRow("name as text") << "{'name':'42','title':'Call'}" << qint64(42) << "Call" << medium << none << ""
                                      << false;
        QTest::newRow("name as integer, title trimmed") << "{'name':42,'title':'  Call  '}" << qint64(42) << "Call"
                                                        << medium << none << "" << false;
        // A missing, null or blank title falls back to the same placeholder, so a row is not lost
        // for want of a title.
        QTest::newRow("title missing") << "{'name':1}" << qint64(1) << "Untitled task" << medium << none << "" << false;
        QTest::newRow("title null") << "{'name':1,'title':null}" << qint64(1) << "Untitled task" << medium << none << ""
                                    << false;
        QTest::newRow("title blank") << "{'name':1,'title':'   '}" << qint64(1) << "Untitled task" << medium << none << ""
                                     << false;
        // Other plain values are turned into text instead of being refused.
        QTest::newRow("title a number") << "{'name':1,'title':7}" << qint64(1) << "7" << medium << none << "" << false;
        QTest::newRow("title a flag") << "{'name':1,'title':true}" << qint64(1) << "true" << medium << none << "" << false;
        QTest::newRow("High") << "{'name':1,'priority':'High'}" << qint64(1) << "Untitled task" << int(TaskPriority::High)
                              << none << "" << false;
        QTest::newRow("Low") << "{'name':1,'priority':'Low'}" << qint64(1) << "Untitled task" << int(TaskPriority::Low)
                             << none << "" << false;
        // The priority is matched letter for letter, and whatever does not match becomes Medium
        // without failing the row.
        QTest::newRow("high in lower case is medium") << "{'name':1,'priority':'high'}" << qint64(1) << "Untitled task"
                                                      << medium << none << "" << false;
        QTest::newRow("unknown priority is medium") << "{'name':1,'priority':'Urgent'}" << qint64(1) << "Untitled task"
                                                    << medium << none << "" << false;
        // A date without a time means 00:00 local time. The grouping tests build on this: such a
        // task is already overdue at 10:00 on its own day.
        QTest::newRow("date alone is local midnight")
            << "{'name':1,'due_date':'2026-03-05'}" << qint64(1) << "Untitled task" << medium
            << std::optional<QDateTime>(local(0, 0)) << "" << false;
        QTest::newRow("date and time after a blank")
            << "{'name':1,'due_date':'2026-03-05 14:30:00'}" << qint64(1) << "Untitled task" << medium
            << std::optional<QDateTime>(local(14, 30)) << "" << false;
        QTest::newRow("server time with microseconds")
            << "{'name':1,'due_date':'2026-03-05 14:30:00.000000'}" << qint64(1) << "Untitled task" << medium
            << std::optional<QDateTime>(local(14, 30)) << "" << false;
        // An unreadable date leaves the task without one. Only a bad name costs the whole row, as
        // the next test shows.
        QTest::newRow("a word is no date") << "{'name':1,'due_date':'soon'}" << qint64(1) << "Untitled task" << medium
                                           << none << "" << false;
        // Blanks around the assignee are cut while its letter case stays. The lock check has to
        // ignore case for that reason.
        QTest::newRow("assignee kept as stored, work order task")
            << "{'name':1,'assigned_to':' Owner@Tavrin.KZ ','reference_doctype':'Work Order'}" << qint64(1)
            << "Untitled task" << medium << none << "Owner@Tavrin.KZ" << true;
        QTest::newRow("work order only exactly") << "{'name':1,'reference_doctype':'work order'}" << qint64(1)
                                                 << "Untitled task" << medium << none << "" << false;
    }

    void readsARow()
    {
        QFETCH(QString, row);
        QFETCH(qint64, id);
        QFETCH(QString, title);
        QFETCH(int, priority);
        QFETCH(std::optional<QDateTime>, due);
        QFETCH(QString, assignee);
        QFETCH(bool, production);
        const WorkTask t = TaskDto::fromJson(j(row));
        QCOMPARE(t.id, id);
        QCOMPARE(t.title, title);
        QCOMPARE(int(t.priority), priority);
        QCOMPARE(t.dueDate, due);
        // An absent assignee reads as empty text here, to match the table's empty column.
        QCOMPARE(t.assignedTo.value_or(QString()), assignee);
        QCOMPARE(t.isProduction(), production);
    }

    void namesThatAreNoIntegersFailTheRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("letters") << "{'name':'TASK-1','title':'x'}";
        QTest::newRow("a real") << "{'name':42.5}";
        // A real number is refused even when its value is whole: what counts is an integer or the
        // text of one.
        QTest::newRow("a whole real") << "{'name':42.0}";
        // A flag must not slip through as the number 1.
        QTest::newRow("a flag") << "{'name':true}";
        QTest::newRow("missing") << "{'title':'x'}";
        QTest::newRow("null") << "{'name':null}";
        QTest::newRow("empty text") << "{'name':''}";
        QTest::newRow("a decimal text") << "{'name':'42.5'}";
    }

    void namesThatAreNoIntegersFailTheRow()
    {
        QFETCH(QString, row);
        try {
            TaskDto::fromJson(j(row));
            QFAIL("expected a failure");
        } catch (const TypeFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("CRM Task payload has no numeric \"name\"."));
            // std::current_exception() gives the failure only while it is being handled, so this
            // check belongs inside the catch block.
            QCOMPARE(frappeKindOf(std::current_exception()), std::nullopt);   // the readers' failure, not the server's
        }
    }

    void wireTexts()
    {
        // Reading a wire text is exact, including letter case, and an unknown one gives nothing.
        // The fallback to Medium seen above is therefore added by the row reader.
        QCOMPARE(taskStatusFromWire(QStringLiteral("In Progress")), std::optional(TaskStatus::InProgress));
        QCOMPARE(taskStatusFromWire(QStringLiteral("in progress")), std::nullopt);
        QCOMPARE(wireOf(TaskStatus::Canceled), QStringLiteral("Canceled"));
        QCOMPARE(taskPriorityFromWire(QStringLiteral("Medium")), std::optional(TaskPriority::Medium));
        QCOMPARE(wireOf(TaskPriority::High), QStringLiteral("High"));
    }

    // --- groups ----------------------------------------------------------------------------------

    void groupsByDueTime_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("due");
        QTest::addColumn<QString>("group");
        const std::optional<QDateTime> none;
        QTest::newRow("09:59 the same day") << std::optional(local(9, 59)) << "overdue";
        // A task due at this very moment is not overdue yet: overdue means strictly before now.
        QTest::newRow("10:00, now") << std::optional(local(10, 0)) << "today";
        QTest::newRow("23:59:59") << std::optional(local(23, 59, 59)) << "today";
        // Today ends at midnight: 23:59:59 still belongs to it, 00:00 of the next day is later.
        QTest::newRow("00:00 the next day") << std::optional(local(0, 0, 0, 1)) << "later";
        QTest::newRow("the same day as a date alone") << std::optional(local(0, 0)) << "overdue";
        QTest::newRow("yesterday") << std::optional(local(18, 0, 0, -1)) << "overdue";
        // A task without a due date goes to the last group, so it is never overdue.
        QTest::newRow("no due date") << none << "later";
    }

    void groupsByDueTime()
    {
        QFETCH(std::optional<QDateTime>, due);
        QFETCH(QString, group);
        const TaskGroups groups = TaskGroups::from({task(1, due)}, local(10, 0));
        const QString found = !groups.overdue.isEmpty() ? "overdue" : !groups.today.isEmpty() ? "today" : "later";
        QCOMPARE(found, group);
        // The search above stops at the first group with a task and says "later" when it finds
        // none. The total of one rules out both a task in two groups and a task dropped from all
        // three.
        QCOMPARE(groups.overdue.size() + groups.today.size() + groups.later.size(), 1);
    }

    void groupsKeepTheServersOrder()
    {
        // The server sorts by due date with tasks without one first; each group keeps that order.
        const QList<WorkTask> tasks{task(7), task(1, local(8, 0)), task(2, local(9, 0)), task(3, local(11, 0)),
                                    task(4, local(12, 0)), task(5, local(9, 0, 0, 2)), task(6, local(9, 0, 0, 3))};
        // At 10:00 the tasks due at 8:00 and 9:00 are overdue and those due at 11:00 and 12:00 are
        // for today. Task 7, without a date, stays ahead of 5 and 6 in the last group because it
        // came first.
        const TaskGroups groups = TaskGroups::from(tasks, local(10, 0));
        QCOMPARE(ids(groups.overdue), (QList<qint64>{1, 2}));
        QCOMPARE(ids(groups.today), (QList<qint64>{3, 4}));
        QCOMPARE(ids(groups.later), (QList<qint64>{7, 5, 6}));
        QVERIFY(!groups.isEmpty());
        QVERIFY(TaskGroups::from({}, local(10, 0)).isEmpty());
    }

    void groupedTasksFollowTheList()
    {
        start({task(1, local(9, 0)), task(2, local(11, 0))});
        auto grouped = container->read(groupedTasksProvider);
        QVERIFY(grouped.state() == di::AsyncValue<TaskGroups>::State::Data);
        QCOMPARE(ids(grouped.value()->overdue), QList<qint64>{1});
        QCOMPARE(ids(grouped.value()->today), QList<qint64>{2});

        // The grouped view has to drop the task at once, not when the undo window ends.
        controller()->completeLater(listed(2));
        grouped = container->read(groupedTasksProvider);
        QVERIFY(grouped.value()->today.isEmpty());

        fake->rows.clear();
        // The refresh is started but not awaited yet, so the two checks below see the state
        // between the request and its answer.
        auto refreshing = controller()->refresh();
        QVERIFY(container->read(groupedTasksProvider).isLoading());
        // The earlier groups are not carried along while loading.
        QVERIFY(!container->read(groupedTasksProvider).hasValue());
        testing::await(std::move(refreshing));
        QVERIFY(container->read(groupedTasksProvider).value()->isEmpty());

        fake->failRead = std::make_exception_ptr(NetworkFailure());
        testing::await(controller()->refresh());
        const auto failed = container->read(groupedTasksProvider);
        QVERIFY(failed.hasError());
        // The failure reaches the grouped provider with its kind intact, not merely as some error.
        QCOMPARE(frappeKindOf(failed.error()), std::optional(FrappeException::Kind::Network));
    }

    // --- the screen ------------------------------------------------------------------------------

    void lock_data()
    {
        QTest::addColumn<std::optional<QString>>("assignee");
        QTest::addColumn<std::optional<QString>>("user");
        QTest::addColumn<bool>("locked");
        const std::optional<QString> none;
        const std::optional<QString> me(QStringLiteral("owner@tavrin.kz"));
        // A task without an assignee is open to everyone, even when nobody is signed in. Otherwise
        // the assignee must be the user, compared without regard to letter case or surrounding
        // blanks.
        QTest::newRow("no assignee") << none << me << false;
        // A blank assignee counts as none; compared as a name it would lock the task for every
        // user.
        QTest::newRow("blank assignee") << std::optional<QString>(QStringLiteral("  ")) << me << false;
        QTest::newRow("the user") << me << me << false;
        QTest::newRow("the user in other letter case") << std::optional<QString>(QStringLiteral("Owner@Tavrin.KZ")) << me << false;
        QTest::newRow("the user with blanks around") << std::optional<QString>(QStringLiteral(" owner@tavrin.kz ")) << me << false;
        QTest::newRow("another user") << std::optional<QString>(QStringLiteral("worker@tavrin.kz")) << me << true;
        // With nobody signed in no assignee can match, so an assigned task is locked.
        QTest::newRow("signed out") << me << none << true;
        QTest::newRow("signed out, no assignee") << none << none << false;
    }
    void lock()
    {
        QFETCH(std::optional<QString>, assignee);
        QFETCH(std::optional<QString>, user);
        QFETCH(bool, locked);
        QCOMPARE(tasks::lockedFor(assignee, user), locked);
    }

    // Sections in their fixed order, each with its count; an empty one has no header.
    void rowsOfTheSections()
    {
        WorkTask foreign = task(1, local(9, 0));
        foreign.assignedTo = QStringLiteral("worker@tavrin.kz");
        foreign.priority = TaskPriority::High;
        WorkTask production = task(2);
        production.referenceDoctype = QStringLiteral("Work Order");
        production.assignedTo = QStringLiteral("Owner@Tavrin.KZ");
        // The groups are filled by hand in the order overdue, today, later. The middle one is
        // empty, to show that its header is left out.
        const TaskGroups groups{{foreign}, {}, {production, task(3)}};
        const auto l10n = lookupAppLocalizations(QStringLiteral("ru_RU"));
        const QList<QVariantMap> rows = tasks::rowsOf(groups, QStringLiteral("owner@tavrin.kz"), *l10n);
        // Folds the rows into short texts, "section:count" for a header and the id for a task, so
        // that one comparison covers order, counts and headers. The indexes used below follow from
        // it: headers at 0 and 2, tasks at 1, 3 and 4.
        QStringList shape;
        for (const QVariantMap& row : rows)
            shape << (row[QStringLiteral("kind")] == QStringLiteral("header")
                          ? row[QStringLiteral("section")].toString() + QLatin1Char(':') + row[QStringLiteral("count")].toString()
                          : row[QStringLiteral("id")].toString());
        QCOMPARE(shape, (QStringList{"overdue:1", "1", "later:2", "2", "3"}));
        QCOMPARE(rows[0][QStringLiteral("intent")].toString(), QStringLiteral("danger"));
        QCOMPARE(rows[2][QStringLiteral("intent")].toString(), QStringLiteral("neutral"));
        QCOMPARE(rows[0][QStringLiteral("title")].toString(), l10n->text(QStringLiteral("tasksOverdue")));
        // The section called "later" takes its heading from the key tasksUpcoming.
        QCOMPARE(rows[2][QStringLiteral("title")].toString(), l10n->text(QStringLiteral("tasksUpcoming")));
        QCOMPARE(rows[1][QStringLiteral("locked")].toBool(), true);
        QCOMPARE(rows[1][QStringLiteral("highPriority")].toBool(), true);
        QCOMPARE(rows[1][QStringLiteral("due")].toDateTime(), local(9, 0));
        // The assignee differs from the user in letter case alone, so the task is not locked, yet
        // the row still shows the name as stored.
        QCOMPARE(rows[3][QStringLiteral("locked")].toBool(), false);
        QCOMPARE(rows[3][QStringLiteral("production")].toBool(), true);
        QCOMPARE(rows[3][QStringLiteral("assignee")].toString(), QStringLiteral("Owner@Tavrin.KZ"));
        // A task without a due date gives a null value, not some default date.
        QVERIFY(rows[4][QStringLiteral("due")].isNull());
        QVERIFY(tasks::rowsOf(TaskGroups{}, std::nullopt, *l10n).isEmpty());
    }

    // The state view's phase: each refresh shows the placeholder, then the tasks, none, or the failure
    // (which wins over the tasks read before).
    void screenPhaseFollowsTheRead()
    {
        start({task(1)});
        // The language and the session are replaced before the view is attached, so it never sees
        // the real ones.
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        container->overrideWith(sessionProvider, [](di::Ref) {
            return std::make_shared<testing::FakeSession>(Session{QStringLiteral("http://127.0.0.1:9"), std::nullopt});
        });
        TasksViewModel view;
        view.attach(container.get());
        QVERIFY(testing::waitFor([&] { return view.phase() == QStringLiteral("content"); }));
        fake->rows.clear();
        auto refreshing = controller()->refresh();
        // Checked before the refresh is awaited; afterwards the loading phase would be over.
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        testing::await(std::move(refreshing));
        QCOMPARE(view.phase(), QStringLiteral("empty"));
        fake->rows = {task(2)};
        testing::await(controller()->refresh());
        QCOMPARE(view.phase(), QStringLiteral("content"));
        fake->failRead = std::make_exception_ptr(NetworkFailure());
        // The read before this one succeeded with task 2, so there are older tasks that the error
        // has to win over.
        testing::await(controller()->refresh());
        QCOMPARE(view.phase(), QStringLiteral("error"));
    }

    // The screen's view: completing hides the card, undo puts it back at its place, and a refusal
    // brings it back with the server's words, shown once.
    void screenCompletesUndoesAndReportsARefusal_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("en") << "en" << "Couldn't complete the task. Only worker@tavrin.kz may complete it.";
        QTest::newRow("ru") << "ru" << "Не удалось завершить задачу. Only worker@tavrin.kz may complete it.";
    }
    void screenCompletesUndoesAndReportsARefusal()
    {
        QFETCH(QString, language);
        QFETCH(QString, notice);
        start({task(1), task(2), task(3)});
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
        container->overrideWith(sessionProvider, [](di::Ref) {
            return std::make_shared<testing::FakeSession>(
                Session{QStringLiteral("http://127.0.0.1:9"),
                        AuthCredentials(SessionCredentials{QStringLiteral("owner@tavrin.kz"), QStringLiteral("sid")})});
        });
        TasksViewModel view;
        // Connected before attach(), so no report can be missed.
        QSignalSpy failures(&view, &TasksViewModel::completionFailed);
        view.attach(container.get());
        // Reads the ids from the view's row model and skips the section headers, giving just the
        // cards on screen.
        auto taskIds = [&view] {
            QList<qint64> out;
            for (const QVariantMap& row : view.rows()->rows())
                if (row[QStringLiteral("kind")] == QStringLiteral("task"))
                    out << row[QStringLiteral("id")].toLongLong();
            return out;
        };
        QVERIFY(testing::waitFor([&] { return taskIds().size() == 3; }));
        QCOMPARE(view.phase(), QStringLiteral("content"));

        view.complete(2);
        QCOMPARE(taskIds(), (QList<qint64>{1, 3}));
        // Undo comes straight after the completion, well inside the window, so the repository is
        // never called.
        view.undo(2);
        QCOMPARE(taskIds(), (QList<qint64>{1, 2, 3}));
        QCOMPARE(fake->completed, QList<qint64>());

        // The two languages differ only in the opening sentence; the server's own words follow it
        // unchanged.
        fake->failWith = std::make_exception_ptr(PermissionFailure(QStringLiteral("Only worker@tavrin.kz may complete it.")));
        view.complete(2);
        // The completion first waits out its window and then fails, so the report comes only after
        // that delay.
        QVERIFY(testing::waitFor([&] { return failures.size() == 1; }));
        QCOMPARE(failures[0][0].toString(), notice);
        QCOMPARE(taskIds(), (QList<qint64>{1, 2, 3}));
        // The published failure is cleared once the view has reported it. The further 50 ms would
        // bring a second report to light if it were announced again.
        QVERIFY(testing::waitFor([&] { return !container->read(taskFailureProvider); }));
        testing::spin(50);
        QCOMPARE(failures.size(), 1);
    }

    // --- completion ------------------------------------------------------------------------------

    void completionIsSentWhenTheWindowHasPassed()
    {
        start({task(1), task(2), task(3)});
        controller()->completeLater(listed(2));
        controller()->completeLater(listed(2));   // twice: one entry, one timer
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
        // After 50 ms of the 150 the completion must still be waiting.
        testing::spin(kWindowMs / 3);
        QCOMPARE(fake->completed, QList<qint64>());
        QVERIFY(testing::waitFor([&] { return fake->answered == 1; }));
        // Two more windows pass, long enough for a second timer from the repeated call to fire.
        // The single recorded call proves there was none.
        testing::spin(kWindowMs * 2);
        QCOMPARE(fake->completed, QList<qint64>{2});
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
        QVERIFY(!container->read(taskFailureProvider));
    }

    void completingDoesNothingWithoutAListedTask()
    {
        start({task(1)});
        controller()->completeLater(task(9));   // not listed
        QCOMPARE(shown(), QList<qint64>{1});
        // The refresh is left unfinished on purpose, so the next completion meets a list that is
        // still loading.
        auto refreshing = controller()->refresh();
        controller()->completeLater(listed(1));   // no loaded list while it reads again
        testing::await(std::move(refreshing));
        QCOMPARE(shown(), QList<qint64>{1});
        // Twice the window: a completion wrongly accepted above would have been sent by now.
        testing::spin(kWindowMs * 2);
        QCOMPARE(fake->completed, QList<qint64>());
    }

    void undoInTimeRestoresAndSendsNothing()
    {
        start({task(1), task(2), task(3), task(4)});
        // Each task remembers the index it had on leaving. Task 2 leaves [1, 2, 3, 4] from index
        // 1, then task 4 leaves [1, 3, 4] from index 2, and undo inserts each at its own index,
        // whatever the list holds by then.
        controller()->completeLater(listed(2));
        controller()->completeLater(listed(4));
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
        controller()->undoComplete(listed(2));
        QCOMPARE(shown(), (QList<qint64>{1, 2, 3}));
        controller()->undoComplete(listed(4));   // back at the place it had when it left: third
        QCOMPARE(shown(), (QList<qint64>{1, 2, 4, 3}));
        testing::spin(kWindowMs * 2);
        QCOMPARE(fake->completed, QList<qint64>());
    }

    void undoneTasksComeBackClampedToTheList()
    {
        start({task(1), task(2), task(3)});
        controller()->completeLater(listed(3));   // index 2
        controller()->completeLater(listed(1));   // index 0
        controller()->completeLater(listed(2));   // index 0 of the list [2]
        QCOMPARE(shown(), QList<qint64>());
        controller()->undoComplete(listed(3));    // index 2 clamped to 0
        QCOMPARE(shown(), QList<qint64>{3});
        // Task 1 goes in at index 0, ahead of 3, and task 2 then also at index 0, ahead of both.
        // The result is [2, 1, 3]: undo restores remembered indexes, not the original order.
        controller()->undoComplete(listed(1));
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
        controller()->undoComplete(listed(2));
        QCOMPARE(shown(), (QList<qint64>{2, 1, 3}));
    }

    void undoAfterTheWindowDoesNothing()
    {
        start({task(1), task(2)});
        // The hold keeps the call open for 300 ms, which gives the test time to act between its
        // start and its answer.
        fake->holdMs = 300;
        controller()->completeLater(listed(1));
        // A recorded id means the window has ended and the call has begun; it is not answered yet.
        QVERIFY(testing::waitFor([&] { return fake->completed.size() == 1; }));
        controller()->undoComplete(listed(1));   // the call is under way
        QCOMPARE(shown(), QList<qint64>{2});
        controller()->completeLater(listed(1));  // not listed, still pending: nothing
        QVERIFY(testing::waitFor([&] { return fake->answered == 1; }));
        controller()->undoComplete(listed(1));   // done
        QCOMPARE(shown(), QList<qint64>{2});
        QCOMPARE(fake->completed, QList<qint64>{1});
    }

    void refreshLeavesWaitingCompletionsOut()
    {
        start({task(1), task(2), task(3)});
        controller()->completeLater(listed(2));
        testing::await(controller()->refresh());
        // One read from start() and one from the refresh. The fake still lists task 2 in both, so
        // the controller itself must leave out what is waiting.
        QCOMPARE(fake->reads, 2);
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
        QVERIFY(testing::waitFor([&] { return fake->answered == 1; }));
        fake->rows.removeAt(1);   // the server no longer lists it
        testing::await(controller()->refresh());
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
    }

    void failedCompletionComesBackAndIsPublished()
    {
        start({task(1), task(2), task(3)});
        // The failure stays set in the fake until it is removed below, so the next completion
        // would fail as well.
        fake->failWith = std::make_exception_ptr(NetworkFailure());
        controller()->completeLater(listed(2));
        QVERIFY(testing::waitFor([&] { return container->read(taskFailureProvider) != nullptr; }));
        // The task returns to its old place between the others, as it does after an undo.
        QCOMPARE(shown(), (QList<qint64>{1, 2, 3}));
        QCOMPARE(errorText(container->read(taskFailureProvider)), QStringLiteral("No connection to the server."));
        QCOMPARE(frappeKindOf(container->read(taskFailureProvider)), std::optional(FrappeException::Kind::Network));
        container->notifier(taskFailureProvider)->clear();
        QVERIFY(!container->read(taskFailureProvider));

        // Nothing was kept for later; the task can be completed again.
        fake->failWith = nullptr;
        controller()->completeLater(listed(2));
        QVERIFY(testing::waitFor([&] { return fake->answered == 1; }));
        // Two calls went out but only the second was answered, which is why the wait above looks
        // for one answer.
        QCOMPARE(fake->completed, (QList<qint64>{2, 2}));
        QCOMPARE(shown(), (QList<qint64>{1, 3}));
    }

    // A session change rebuilds the repository: what waits goes out at once with the old one, a call
    // under way is not sent again, and undo comes too late.
    void anotherSessionSendsWhatWaitsWithTheOldRepository()
    {
        // With a window of 60 seconds no timer can fire during the test, so a call that is
        // recorded must come from the change of session.
        start({task(1), task(2), task(3)}, std::chrono::seconds(60));
        const auto old = fake;
        old->holdMs = 200;
        controller()->completeLater(listed(1));
        controller()->completeLater(listed(2));
        // The controller of the old session is kept, because controller() returns its successor
        // after the rebuild.
        const auto before = controller();

        // Task 3's window is short: its call is under way when the session changes.
        container->overrideWithValue(taskUndoWindowProvider, std::chrono::milliseconds(1));
        auto fresh = std::make_shared<FakeTasks>(QList<WorkTask>{task(7)});
        auto next = std::static_pointer_cast<TaskRepository>(fresh);
        container->overrideWith(taskRepositoryProvider, [next](di::Ref) { return next; });
        // Builds the repository anew from the override, and the controller that depends on it
        // follows: its list becomes [7].
        container->invalidate(taskRepositoryProvider);
        QVERIFY(testing::waitFor([&] { return shown() == QList<qint64>{7}; }));
        // Both completions went to the old repository, in the order they were made. Each call is
        // held for 200 ms, so the undo on the next line meets calls already sent.
        QCOMPARE(old->completed, (QList<qint64>{1, 2}));
        before->undoComplete(listed(1));
        QVERIFY(testing::waitFor([&] { return old->answered == 2; }));
        testing::spin(50);
        // After both answers and a further pause there is still one call for each task, and the
        // new repository received none.
        QCOMPARE(old->completed, (QList<qint64>{1, 2}));
        QCOMPARE(fresh->completed, QList<qint64>());
        QCOMPARE(shown(), QList<qint64>{7});
    }

    void callUnderWayIsNotSentAgainByTheFlush()
    {
        start({task(1), task(2)});
        fake->holdMs = 300;
        fake->failWith = std::make_exception_ptr(PermissionFailure(QStringLiteral("No.")));
        controller()->completeLater(listed(1));
        // Makes sure the call has begun before the repository is replaced; a completion still
        // waiting would be sent by the flush instead.
        QVERIFY(testing::waitFor([&] { return fake->completed.size() == 1; }));
        const auto old = fake;
        // The new list also holds task 1, so a wrong restore by the old controller would show up
        // as a change in it.
        auto next = std::static_pointer_cast<TaskRepository>(std::make_shared<FakeTasks>(QList<WorkTask>{task(1)}));
        container->overrideWith(taskRepositoryProvider, [next](di::Ref) { return next; });
        container->invalidate(taskRepositoryProvider);
        // Outlasts the 300 ms hold, so the old call has failed before the checks below.
        testing::spin(500);
        // The old build's failure came after it was gone: no restore on the new list, nothing published.
        QCOMPARE(old->completed, QList<qint64>{1});
        QCOMPARE(shown(), QList<qint64>{1});
        QVERIFY(!container->read(taskFailureProvider));
    }

    void answerAfterTheContainerIsGoneChangesNothing()
    {
        start({task(1)});
        fake->holdMs = 200;
        fake->failWith = std::make_exception_ptr(NetworkFailure());
        controller()->completeLater(listed(1));
        QVERIFY(testing::waitFor([&] { return fake->completed.size() == 1; }));
        const auto kept = fake;
        // The call is held for 200 ms, so the container and its controller go away while it is
        // still open. When it fails there is nothing left to restore the task to or to publish the
        // error in.
        watching.reset();
        container.reset();
        // Runs past the end of the hold, so the late answer really arrives within this test.
        testing::spin(400);
        QCOMPARE(kept->completed, QList<qint64>{1});
    }

    // --- the end of a session --------------------------------------------------------------------

    void signOutSendsWhatWaitsAndWaitsForIt()
    {
        start({task(1), task(2), task(3)}, std::chrono::seconds(60));
        fake->holdMs = 100;
        controller()->completeLater(listed(1));
        controller()->completeLater(listed(3));
        auto hooks = container->read(signOutHooksProvider);
        // Running the hooks sends the waiting completions without regard to their window of 60
        // seconds, and the await ends only once the controller's hook is done.
        testing::await(hooks->runAll(SignOutReason::Requested));
        QCOMPARE(fake->completed, (QList<qint64>{1, 3}));
        QCOMPARE(fake->answered, 2);   // the sign-out waited for both answers
        controller()->undoComplete(listed(1));
        controller()->completeLater(listed(2));   // the session is ending: nothing new starts
        // Task 1 stays gone because it was already sent, and task 2 stays listed because its
        // completion was not accepted.
        QCOMPARE(shown(), QList<qint64>{2});
        testing::spin(50);
        QCOMPARE(fake->completed, (QList<qint64>{1, 3}));
    }

    void signOutWaitsNoLongerThanItsLimit()
    {
        // This test needs only the hooks, so it builds a container of its own and does not call
        // start().
        container = std::make_unique<di::Container>();
        // The limit of 100 ms is far below the 600 ms of the slow hook, so runAll() has to return
        // before that hook ends.
        container->overrideWithValue(signOutHooksProvider, std::make_shared<SignOutHooks>(std::chrono::milliseconds(100)));
        auto hooks = container->read(signOutHooksProvider);
        bool finished = false;
        auto slow = hooks->add([&finished](SignOutReason) -> QCoro::Task<void> {
            co_await pause(600);
            finished = true;
        });
        // A hook that throws must not end runAll() with its error: the await below has to return
        // normally.
        auto failing = hooks->add([](SignOutReason) -> QCoro::Task<void> { throw std::runtime_error("no"); });
        testing::await(hooks->runAll(SignOutReason::Requested));
        QVERIFY(!finished);   // the sign-out went on without it
        // The hook goes on after the limit and writes to the local `finished` by reference, so the
        // test has to see it end before that variable goes out of scope.
        QVERIFY(testing::waitFor([&] { return finished; }));
    }

    void refusedCredentialsSendNothingMore()
    {
        start({task(1), task(2)}, std::chrono::seconds(60));
        controller()->completeLater(listed(1));
        // Refused credentials are the opposite case to a requested sign-out: the waiting
        // completion is dropped, not sent.
        testing::await(container->read(signOutHooksProvider)->runAll(SignOutReason::CredentialsRefused));
        // The session ends: the build is disposed, and its flush finds nothing left to send.
        container->invalidate(taskRepositoryProvider);
        testing::spin(100);
        // The window of 60 seconds is still far from over, so the empty list shows that neither
        // the hooks nor the disposal sent the completion.
        QCOMPARE(fake->completed, QList<qint64>());
    }
};

TAVRIN_TEST_GUILESS_MAIN(TasksTest)

}  // namespace tasks_test

#include "tasks_test.moc"
