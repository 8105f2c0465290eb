// The home screen's rules (the head, the hero's figure and where it leads, the workload bar, the
// bell's badge) and what its view model makes of the summary's states and of the unread count; then
// the home and tasks screens themselves in the root view, with what a person sees and can reach.
// TAVRIN_GRAB_DIR=<dir> saves them at 400 and 1280 wide, light and dark, in every language.
#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/json/json.h"
#include "core/json/type_failure.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "core/time/clock.h"
#include "features/tasks/application/tasks_controller.h"
#include "l10n/app_localizations.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/presentation/dashboard_rules.h"
#include "features/dashboard/presentation/dashboard_view_model.h"
#include "features/notifications/application/notifications_controller.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <limits>
#include <QtQml/QQmlExtensionPlugin>
#include <stdexcept>

// Qt Test carries the values of a data column as metatypes, and head_data() puts a Head in one.
// The macro specialises a Qt template, so it has to stand at global scope, outside the test's
// namespace.
Q_DECLARE_METATYPE(dashboard::Head)

namespace home_screens_test {

namespace {

using Figure = std::optional<qint64>;

using testing::j;

// A controller whose first read gives the test's summary; later states are set by the test.
class ScriptedDashboard : public DashboardController {
public:
    explicit ScriptedDashboard(DashboardSummary summary) : m_summary(std::move(summary)) {}
    // Takes nothing from the Ref, so no other provider can make it read again. Each build gives
    // the same summary until a test sets a state by hand or the container makes a new controller.
    QCoro::Task<DashboardSummary> build(di::Ref) override { co_return m_summary; }

private:
    DashboardSummary m_summary;
};

using Summary = di::AsyncValue<DashboardSummary>;

// Open tasks as given; completions are recorded and refused while `refuse` holds a message.
class ListedTasks : public TaskRepository {
public:
    // The base gets a null pointer: both calls the tests rely on are overridden below and answer
    // from memory. In the initialiser `rows(std::move(rows))` the outer name is the member and the
    // inner one the parameter.
    explicit ListedTasks(QList<WorkTask> rows) : TaskRepository(nullptr), rows(std::move(rows)) {}
    // Copies the list as it stands at the moment of the call, so a test may change `rows` between
    // two reads. complete() does not take a row out; a task leaves this list only when the test
    // removes it.
    QCoro::Task<QList<WorkTask>> fetchPage() const override { co_return rows; }
    QCoro::Task<void> complete(qint64 id) const override
    {
        // Recorded before the refusal is looked at, so a refused attempt counts too: with `refuse`
        // set, completing task 2 still leaves {2} here. Tests use this to tell how many calls were
        // made, not how many succeeded.
        completed.append(id);
        if (!refuse.isEmpty())
            throw PermissionFailure(refuse);
        co_return;
    }
    QList<WorkTask> rows;
    QString refuse;
    // Mutable because complete() is const in the interface it overrides and yet has to note the
    // id.
    mutable QList<qint64> completed;
};

// Local time, the same zone as the fixed clock below, so that comparing a due time with "now"
// gives one answer on every machine. The base day is 5 March 2026; at(9, 0, 1) would be nine
// o'clock on the 6th.
QDateTime at(int h, int m, int dayOffset = 0)
{
    return QDateTime(QDate(2026, 3, 5).addDays(dayOffset), QTime(h, m), Qt::LocalTime);
}

// An empty `due` is a task without a date, and an empty `assignee` one that belongs to nobody. The
// defaults leave a medium task with neither assignee nor reference, so a test names only what it
// is about.
WorkTask workTask(qint64 id, const QString& title, std::optional<QDateTime> due, std::optional<QString> assignee = {},
                  TaskPriority priority = TaskPriority::Medium, std::optional<QString> reference = {})
{
    WorkTask t;
    t.id = id;
    t.title = title;
    t.dueDate = due;
    t.assignedTo = assignee;
    t.priority = priority;
    t.referenceDoctype = reference;
    return t;
}

// The root view on a container of the test's own: signed in as owner@tavrin.kz, the clock at 10:00
// on 5 March 2026, no server behind it (every call is refused at once).
struct RootView : testing::RootView {
    RootView(const QString& locale, Brightness brightness) : testing::RootView(locale, brightness)
    {
        // Overridden in the constructor, before open() can build a screen that reads the time.
        // With "now" at 10:00, a task due at 9:59 is overdue by a minute and one due at 14:30 is
        // still to come today.
        container.overrideWithValue(clockProvider, Clock([] { return at(10, 0); }));
    }
    // Arrived once the router stands on the location's path (its query may go).
    bool open(const QString& location, QSize size)
    {
        // Cuts the location at the first question mark: for "/tasks?filter=today" the router has
        // to stand on something that starts with "/tasks". Being a prefix test, it also accepts a
        // deeper location under the same path.
        return testing::RootView::open(location, size, [&](const QString& where) {
            return where.startsWith(location.section(u'?', 0, 0));
        });
    }
};

// The figures are picked so that the texts on the screen can be told apart: 6 overdue and 2
// pending make the hero's 8, and 6 overdue against 4 open fill the workload bar. open_deals is a
// text, which the parser reads as the number 7. The second attention row has a due time, the first
// has none.
const char* kOwnerSummary =
    "{'metrics':{'my_open_tasks':4,'overdue_tasks':6,'open_deals':'7','open_leads':12,'work_orders_in_progress':3,"
    "'pending_actions':2},'attention':[{'kind':'pending_action','name':'PA-1','title':'Discount 7% for Alatau',"
    "'subtitle':'Dmitry K.'},{'kind':'overdue_task','name':101,'title':'Call Alatau about the measurement',"
    "'subtitle':'CRM-DEAL-1','due':'2026-03-05 14:30:00'}]}";

// Every combination when grabbing, else a few that show the texts in each language.
void addLooks()
{
    // Three rows are enough to meet each language, both brightnesses and both widths at least
    // once.
    testing::addLooks({{"en_US", Brightness::Light, 400}, {"ru_RU", Brightness::Dark, 1280}, {"kk_KZ", Brightness::Light, 1280}});
}

using testing::lookName;

}  // namespace

}  // namespace home_screens_test

// The namespace is closed and opened again around this line because the macro needs global scope,
// while Figure has to be declared before it. The columns of head_data() and workload_data() hold
// this type.
Q_DECLARE_METATYPE(home_screens_test::Figure)

namespace home_screens_test {

// Two kinds of test live here. Those of the view model go through start(), or fill `container` and
// `home` themselves, and leave both to cleanup(). Those of the screens make a RootView with its
// own container and never touch these members. The rest call the rules in `dashboard` directly, a
// row of data at a time.
class HomeScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<di::Container> container;
    // Declared after the container, so it is destroyed first: it is attached to the container by a
    // plain pointer and must not outlive it.
    std::unique_ptr<DashboardViewModel> home;

    // A view model on a container whose summary reads `message` and whose unread count is `unread`
    // (a failure when none).
    void start(const QString& message, std::optional<int> unread = 0)
    {
        // Expects both members empty, as cleanup() leaves them: a view model still attached would
        // be left with a pointer to the container replaced here. The overrides come before
        // attach(), so that the first read already meets the scripted summary and count.
        container = std::make_unique<di::Container>();
        const DashboardSummary summary = DashboardRepository::parse(j(message));
        container->overrideWith(dashboardControllerProvider,
                                [summary](di::Ref) { return std::make_shared<ScriptedDashboard>(summary); });
        // The exception leaves through the coroutine's task, so the provider ends in an error
        // state rather than throwing into the test. Passing nullopt is thus different from passing
        // 0, which is a count that was read.
        container->overrideWith(unreadNotificationsProvider, [unread](di::Ref) -> QCoro::Task<int> {
            if (!unread)
                throw std::runtime_error("count refused");
            co_return *unread;
        });
        home = std::make_unique<DashboardViewModel>();
        home->attach(container.get());
        // Waits for the summary alone. The unread count is a separate read that may still be under
        // way, which is why tests that look at it wait again.
        QVERIFY(testing::waitFor([&] { return !home->loading() && home->state()->hasValue(); }));
    }

    // Sets the state on the live controller without going through build(). The view model has to
    // follow at once: refreshAndFailure() checks it on the very next line, without waiting.
    void setState(const Summary& value) { container->notifier(dashboardControllerProvider)->setState(value); }

    // Keeps the order of the model's rows, so comparing with a list checks the order as well as
    // which rows were dropped.
    QStringList attentionTitles() const
    {
        QStringList out;
        for (const QVariantMap& row : home->attention()->rows())
            out << row.value(QStringLiteral("title")).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Process-wide settings, made once before the first test. The Controls style in particular
        // has to be chosen before any QML that imports Qt Quick Controls is loaded; after that,
        // setStyle() has no effect.
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    // --- the screens -----------------------------------------------------------------------------

    void homeScreen_data() { addLooks(); }
    void homeScreen()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        RootView view(locale, brightness);
        const DashboardSummary summary = DashboardRepository::parse(j(QString::fromLatin1(kOwnerSummary)));
        view.container.overrideWith(dashboardControllerProvider,
                                    [summary](di::Ref) { return std::make_shared<ScriptedDashboard>(summary); });
        // Above the badge's limit, so the bell has to read "999+" instead of the number itself.
        view.container.overrideWith(unreadNotificationsProvider, [](di::Ref) -> QCoro::Task<int> { co_return 1500; });
        QVERIFY(view.open(QStringLiteral("/dashboard"), QSize(width, 900)));
        // The summary comes through a coroutine and the screen is built after it, so the two parts
        // that need figures are waited for before the texts are collected once, below.
        QTRY_VERIFY(view.find(QStringLiteral("attentionHero")));
        QTRY_VERIFY(view.find(QStringLiteral("workloadBar")));
        const QStringList shown = view.texts(QStringLiteral("DashboardScreen"));
        const auto l10n = lookupAppLocalizations(locale);
        // "999+" is the badge for 1500, "8" the hero's 6 + 2, and "12" the open leads. Labels are
        // looked up in the locale under test, while titles and subtitles come from the summary and
        // stay the same in each language.
        QStringList expected{l10n->text(QStringLiteral("dashboardTitle")), QStringLiteral("999+"), QStringLiteral("8"),
                             QStringLiteral("Discount 7% for Alatau"), QStringLiteral("Dmitry K."),
                             QStringLiteral("Call Alatau about the measurement"),
                             l10n->text(QStringLiteral("attentionDecisionRequired")),
                             l10n->text(QStringLiteral("attentionOverdueTask")),
                             l10n->text(QStringLiteral("dashboardInProduction")), QStringLiteral("12")};
        expected << l10n->format(QStringLiteral("dashboardWorkload"), {{QStringLiteral("overdue"), 6}, {QStringLiteral("open"), 4}});
        for (const QString& text : expected)
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" not in ") + shown.join(u'|')));
        // The exact form of a date is pinned for English only; the other languages write it in
        // their own way.
        if (locale.startsWith(QStringLiteral("en")))
            QVERIFY(shown.contains(QStringLiteral("Mar 5 14:30")));
        // The Kazakh sentence names the 4 open tasks before the 6 overdue ones, the reverse of the
        // order the arguments are given in above. Matching them by position would swap the
        // figures.
        if (locale.startsWith(QStringLiteral("kk")))
            QVERIFY(shown.contains(QStringLiteral("4 ішінен 6 мерзімі өткен")));
        view.grab(lookName(QStringLiteral("home"), locale, brightness, width));
    }

    // Where the hero and the cards lead, and the forms of the head and the body.
    void homeLeadsOnAndShowsItsStates()
    {
        RootView view(QStringLiteral("en_US"), Brightness::Light);
        const DashboardSummary summary = DashboardRepository::parse(j(QString::fromLatin1(kOwnerSummary)));
        view.container.overrideWith(dashboardControllerProvider,
                                    [summary](di::Ref) { return std::make_shared<ScriptedDashboard>(summary); });
        view.container.overrideWith(unreadNotificationsProvider, [](di::Ref) -> QCoro::Task<int> { co_return 0; });
        QVERIFY(view.open(QStringLiteral("/dashboard"), QSize(1280, 900)));
        QTRY_VERIFY(view.find(QStringLiteral("attentionHero")));
        QVERIFY(!view.find(QStringLiteral("notificationsBadge")));   // 0: the bare bell

        // Keyboard alone: Tab reaches the hero, Enter opens what it leads to.
        QQuickItem* hero = view.find(QStringLiteral("attentionHero"));
        // Key events move the focus only in an active window; without this, Tab would leave
        // activeFocusItem() where it was.
        view.window->requestActivate();
        QStringList path;
        // Forty steps bound the walk, so a hero that cannot take the focus ends in a failed check
        // and not in an endless loop. The items passed on the way are kept for the message of that
        // check; "-" stands for a step with nothing focused.
        for (int i = 0; i < 40 && !hero->hasActiveFocus(); ++i) {
            QTest::keyClick(view.window, Qt::Key_Tab);
            QQuickItem* focused = view.window->activeFocusItem();
            path << (focused ? focused->objectName() + u'/' + QString::fromLatin1(focused->metaObject()->className()) : QStringLiteral("-"));
        }
        QVERIFY2(hero->hasActiveFocus(), qPrintable(path.join(u' ')));
        QTest::keyClick(view.window, Qt::Key_Return);
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/dashboard/approvals"));
        view.router()->back();
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/dashboard"));

        // Decisions wait: the hero opens the approvals inbox; the overdue task's card the tasks branch.
        QMetaObject::invokeMethod(view.find(QStringLiteral("attentionHero")), "tapped");
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/dashboard/approvals"));
        view.router()->back();
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/dashboard"));
        // Cards are numbered from 0 in the order of the summary's attention list, so card 1 is the
        // overdue task and card 0 the decision.
        QTRY_VERIFY(view.find(QStringLiteral("attentionCard1")));
        // Calls the signal by name rather than sending a click, so the result does not depend on
        // where the card lies or whether it is scrolled into view.
        QMetaObject::invokeMethod(view.find(QStringLiteral("attentionCard1")), "tapped");
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/tasks"));
        // The card led to another branch, so the way home is to switch branches, not to go back.
        // Index 1 is the home branch, as the hero found next confirms.
        view.router()->switchBranch(1);
        QTRY_VERIFY(view.find(QStringLiteral("attentionHero")));

        // Only "In production" and "Awaiting approval" react to a tap.
        for (const char* key : {"my_open_tasks", "overdue_tasks", "open_deals", "open_leads"})
            QCOMPARE(view.find(QStringLiteral("metric_") + QLatin1String(key))->property("tappable").toBool(), false);
        QMetaObject::invokeMethod(view.find(QStringLiteral("metric_work_orders_in_progress")), "tapped");
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/dashboard/production"));
        view.router()->back();
        QTRY_VERIFY(view.find(QStringLiteral("attentionHero")));

        // Loading again: the skeleton head, tiles without figures, no cards, no bar.
        auto& controller = *view.container.notifier(dashboardControllerProvider);
        // The loading state still carries the summary read before, with all its figures. The
        // checks below would fail if the screen went on showing them: 4 open and 6 overdue are
        // enough for a bar, 8 in all for a hero.
        controller.setState(Summary::loading(summary));
        QTRY_VERIFY(view.find(QStringLiteral("dashboardHeadSkeleton")));
        QVERIFY(!view.find(QStringLiteral("attentionHero")));
        QVERIFY(!view.find(QStringLiteral("attentionCard0")));
        QVERIFY(!view.find(QStringLiteral("workloadBar")));
        QVERIFY(view.find(QStringLiteral("kpiTilePlaceholder")));
        view.grab(QStringLiteral("home-loading-1280-light-en"));

        // A failure replaces the whole body, tiles included.
        controller.setState(Summary::error(std::make_exception_ptr(ServerFailure(QStringLiteral("Unexpected dashboard response."))), summary));
        // The error, too, carries the earlier summary, so the missing body shows that a failure
        // wins over a value that is still at hand.
        QTRY_VERIFY(view.find(QStringLiteral("errorView")));
        QVERIFY(!view.find(QStringLiteral("dashboardBody")));
        const QStringList failed = view.texts(QStringLiteral("DashboardScreen"));
        QVERIFY2(failed.contains(QStringLiteral("Unexpected dashboard response.")), qPrintable(failed.join(u'|')));
        QVERIFY(failed.contains(QStringLiteral("Try again")));
        view.grab(QStringLiteral("home-error-1280-light-en"));
        QVERIFY(failed.contains(QStringLiteral("Something went wrong.")));
        // A title that is no text fails the read with a type failure: the general words alone.
        controller.setState(Summary::error(std::make_exception_ptr(TypeFailure(TypeFailure::wrongType("title", "a text")))));
        // The error view is already up from the failure before, so waiting for it would pass at
        // once on the old words. What is waited for is that the old message goes; the exact list
        // below then rules out any detail of the type failure.
        QTRY_VERIFY(!view.texts(QStringLiteral("DashboardScreen")).join(u'|').contains(QStringLiteral("Unexpected")));
        QCOMPARE(view.texts(QStringLiteral("errorView")), (QStringList{"Something went wrong.", "Try again"}));

        // Pending missing and 3 overdue: the hero shows 3 with a dash, and leads to the tasks branch.
        controller.setState(Summary::data(DashboardRepository::parse(j(QStringLiteral("{'metrics':{'overdue_tasks':3}}")))));
        QTRY_VERIFY(view.find(QStringLiteral("attentionHero")));
        const QStringList heroTexts = testing::shownTexts(view.find(QStringLiteral("attentionHero")));
        // "3" is there twice, once as the total and once as the overdue part; the dash stands for
        // the pending figure that is missing. A 0 in its place would claim that the server had
        // counted.
        QVERIFY2(heroTexts.count(QStringLiteral("3")) == 2 && heroTexts.contains(QStringLiteral("\u2014")), qPrintable(heroTexts.join(u'|')));
        // The summary has no my_open_tasks, so there is nothing to measure the 3 overdue against.
        QVERIFY(!view.find(QStringLiteral("workloadBar")));
        QMetaObject::invokeMethod(view.find(QStringLiteral("attentionHero")), "tapped");
        QTRY_COMPARE(view.router()->location(), QStringLiteral("/tasks"));
        // The tap has left the home branch; the screen has to be shown again before its next state
        // can be looked for.
        view.router()->switchBranch(1);

        // Nothing waits: the all-clear view, and every tile without a figure shows a dash.
        controller.setState(Summary::data(DashboardRepository::parse(j(QStringLiteral("{'metrics':{}}")))));
        QTRY_VERIFY(view.find(QStringLiteral("dashboardAllClear")));
        const QStringList clear = view.texts(QStringLiteral("DashboardScreen"));
        QVERIFY(clear.contains(QStringLiteral("Nothing needs you right now")));
        // One dash for each of the six tiles: open tasks, overdue tasks, deals, leads, work orders
        // in production and pending actions.
        QCOMPARE(clear.count(QStringLiteral("\u2014")), 6);
        view.grab(QStringLiteral("home-allclear-1280-light-en"));
    }

    void tasksScreen_data() { addLooks(); }
    void tasksScreen()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        RootView view(locale, brightness);
        // One task for each case against the 10:00 clock: 1 and 2 are overdue (9:00 and 9:59), 3
        // is due later today, 4 has no date and falls under upcoming. Task 1 belongs to someone
        // else, and task 3 to the signed-in user written in other letter case.
        auto repository = std::make_shared<ListedTasks>(QList<WorkTask>{
            workTask(1, QStringLiteral("Pack order SO-33"), at(9, 0), QStringLiteral("worker@tavrin.kz")),
            workTask(2, QStringLiteral("Call Alatau"), at(9, 59), QStringLiteral("owner@tavrin.kz"), TaskPriority::High),
            workTask(3, QStringLiteral("Check the cutting plan"), at(14, 30), QStringLiteral("Owner@Tavrin.KZ"),
                     TaskPriority::Low, QStringLiteral("Work Order")),
            workTask(4, QStringLiteral("Order edging"), std::nullopt)});
        // The cast makes the lambda return the interface's pointer type. The test keeps its own
        // pointer to the same object, so later changes and records are seen on both sides.
        view.container.overrideWith(taskRepositoryProvider, [repository](di::Ref) { return std::static_pointer_cast<TaskRepository>(repository); });
        view.container.overrideWithValue(taskUndoWindowProvider, std::chrono::milliseconds(400));
        QVERIFY(view.open(QStringLiteral("/tasks?filter=today"), QSize(width, 900)));
        // Task 4 has no due date, so its card also shows that "filter=today" in the location does
        // not narrow the list.
        QTRY_VERIFY(view.find(QStringLiteral("taskCard_4")));
        const auto l10n = lookupAppLocalizations(locale);
        const QStringList shown = view.texts(QStringLiteral("TasksScreen"));
        // Section headings are shown in capitals. They are raised by the rules of the locale under
        // test, since the mapping of letters may depend on the language.
        const QString upper = QLocale(locale).toUpper(l10n->text(QStringLiteral("tasksOverdue")));
        // "2" is the count beside the overdue heading and "1" the one beside today's. The order
        // matters in one place: the explanation about the foreign assignee is read again by its
        // index, 8, further down.
        QStringList expected{l10n->text(QStringLiteral("tasksTitle")), upper, QStringLiteral("2"),
                             QLocale(locale).toUpper(l10n->text(QStringLiteral("tasksToday"))), QStringLiteral("1"),
                             QLocale(locale).toUpper(l10n->text(QStringLiteral("tasksUpcoming"))),
                             l10n->text(QStringLiteral("taskHighPriority")), l10n->text(QStringLiteral("taskProduction")),
                             l10n->format(QStringLiteral("taskForeignAssigneeExplanation"),
                                          {{QStringLiteral("assignee"), QStringLiteral("worker@tavrin.kz")}}),
                             QStringLiteral("Owner@Tavrin.KZ")};
        for (const QString& text : expected)
            QVERIFY2(shown.contains(text), qPrintable(text + QStringLiteral(" not in ") + shown.join(u'|')));
        // The same user in other letter case is not locked.
        QCOMPARE(view.find(QStringLiteral("taskComplete_3"))->property("enabled").toBool(), true);
        QCOMPARE(view.find(QStringLiteral("taskComplete_1"))->property("enabled").toBool(), false);
        QCOMPARE(view.find(QStringLiteral("taskCard_1"))->property("enabled").toBool(), false);   // no swipe
        QCOMPARE(view.find(QStringLiteral("taskComplete_1"))->property("tooltip").toString(), expected[8]);
        if (locale.startsWith(QStringLiteral("en")))
            QVERIFY(shown.contains(QStringLiteral("Mar 5 14:30")));
        view.grab(lookName(QStringLiteral("tasks"), locale, brightness, width));
    }

    // The button completes with "Undo"; a refusal brings the card back with the server's words.
    void tasksScreenCompletesAndReportsARefusal()
    {
        RootView view(QStringLiteral("en_US"), Brightness::Light);
        auto repository = std::make_shared<ListedTasks>(QList<WorkTask>{
            workTask(2, QStringLiteral("Call Alatau"), at(9, 59)), workTask(3, QStringLiteral("Order edging"), std::nullopt)});
        view.container.overrideWith(taskRepositoryProvider, [repository](di::Ref) { return std::static_pointer_cast<TaskRepository>(repository); });
        // 300 ms lies well within the five seconds that the QTRY macros wait by default, so the
        // undo window can run out and the refusal be seen without a longer timeout.
        view.container.overrideWithValue(taskUndoWindowProvider, std::chrono::milliseconds(300));
        QVERIFY(view.open(QStringLiteral("/tasks"), QSize(1280, 900)));
        QTRY_VERIFY(view.find(QStringLiteral("taskComplete_2")));
        QVERIFY(!view.find(QStringLiteral("tasksHeader_today")));   // an empty section has no header

        // Set before the click, since complete() looks at the message when it is called, not when
        // the button is pressed.
        repository->refuse = QStringLiteral("Only the shift supervisor can complete this task.");
        QMetaObject::invokeMethod(view.find(QStringLiteral("taskComplete_2")), "clicked");
        QTRY_VERIFY(!view.find(QStringLiteral("taskCard_2")));
        // Searches the whole window rather than TasksScreen, so the notice is found whichever part
        // of the root view draws it.
        QTRY_VERIFY(testing::shownTexts(view.window->contentItem()).contains(QStringLiteral("Task completed")));
        QVERIFY(testing::shownTexts(view.window->contentItem()).contains(QStringLiteral("Undo")));
        view.grab(QStringLiteral("tasks-undo-1280-light-en"));
        QTRY_VERIFY(view.find(QStringLiteral("taskCard_2")));
        QTRY_VERIFY(testing::shownTexts(view.window->contentItem())
                        .contains(QStringLiteral("Couldn't complete the task. Only the shift supervisor can complete this task.")));
        // Exactly one entry: the refused call was made once and not tried again.
        QCOMPARE(repository->completed, QList<qint64>{2});
        QTRY_VERIFY(!view.container.read(taskFailureProvider));   // shown once
        view.grab(QStringLiteral("tasks-refused-1280-light-en"));

        // Keyboard alone: Tab reaches a card's button and Enter completes the task.
        repository->refuse.clear();
        // Looked up afresh and used only until the task is completed; once the card goes, the
        // pointer is not touched again.
        QQuickItem* button = view.find(QStringLiteral("taskComplete_3"));
        view.window->requestActivate();
        for (int i = 0; i < 40 && !button->hasActiveFocus(); ++i)
            QTest::keyClick(view.window, Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QTest::keyClick(view.window, Qt::Key_Return);
        QTRY_VERIFY(!view.find(QStringLiteral("taskCard_3")));
        QTRY_COMPARE(repository->completed, (QList<qint64>{2, 3}));
        // Drops the 3 and keeps the refused attempt on task 2, so that a second attempt on it will
        // read {2, 2}.
        repository->completed = {2};
        QTRY_VERIFY(view.find(QStringLiteral("taskComplete_2")));

        // Without a refusal: gone for good; the last task gone, the empty view.
        repository->rows.clear();
        // The row was taken out of the repository first, because complete() does not do so: a read
        // after the completion would otherwise bring task 2 back and the empty view would not
        // stay.
        QMetaObject::invokeMethod(view.find(QStringLiteral("taskComplete_2")), "clicked");
        QTRY_COMPARE(repository->completed, (QList<qint64>{2, 2}));
        QTRY_VERIFY(view.find(QStringLiteral("tasksEmpty")));
        const QStringList empty = view.texts(QStringLiteral("TasksScreen"));
        QVERIFY(empty.contains(QStringLiteral("No open tasks")));
        QVERIFY(empty.contains(QStringLiteral("Refresh")));
    }

    // Qt Test runs this after every test, also after a failed one. The view model goes first,
    // while the container it is attached to still exists. For tests that filled neither member
    // both resets do nothing.
    void cleanup()
    {
        home.reset();
        container.reset();
    }

    void head_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<Figure>("overdue");
        QTest::addColumn<Figure>("pending");
        QTest::addColumn<dashboard::Head>("head");
        QTest::addColumn<Figure>("total");
        QTest::addColumn<bool>("opensApprovals");
        // A figure that is missing, as opposed to 0. The first two rows differ in this alone: both
        // are all clear, but the total is 0 in one and missing in the other.
        const Figure none;
        using H = dashboard::Head;
        QTest::newRow("both 0") << false << Figure(0) << Figure(0) << H::AllClear << Figure(0) << false;
        QTest::newRow("both missing") << false << none << none << H::AllClear << none << false;
        QTest::newRow("3 overdue, pending missing") << false << Figure(3) << none << H::Hero << Figure(3) << false;
        QTest::newRow("0 overdue, 2 pending") << false << Figure(0) << Figure(2) << H::Hero << Figure(2) << true;
        QTest::newRow("overdue missing, 1 pending") << false << none << Figure(1) << H::Hero << Figure(1) << true;
        // 5 + 1 = 6 for the total, yet a single pending decision is enough to send the hero to the
        // approvals.
        QTest::newRow("both, the overdue count plays no part") << false << Figure(5) << Figure(1) << H::Hero << Figure(6) << true;
        QTest::newRow("negative figures count as nothing") << false << Figure(-2) << Figure(0) << H::AllClear << Figure(-2) << false;
        // Only headOf() is told about the loading. The other two rules still answer from the
        // figures, 3 + 2 = 5 and approvals, so whoever shows them has to ask for the head first.
        QTest::newRow("loading, whatever the figures") << true << Figure(3) << Figure(2) << H::Skeleton << Figure(5) << true;
        // The server's counters at the ends of qint64: the sum stops at the limit, never wraps.
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // max + 1 stays at max. Plain signed addition would be undefined behaviour here, so the
        // limit has to be found before adding.
        QTest::newRow("a sum past the limit") << false << Figure(max) << Figure(1) << H::Hero << Figure(max) << true;
        QTest::newRow("both at the limit") << false << Figure(max) << Figure(max) << H::Hero << Figure(max) << true;
        QTest::newRow("a sum past the lowest") << false << Figure(min) << Figure(-1) << H::AllClear << Figure(min) << false;
        // The two limits add up to exactly -1, with no stop at either end. The head follows that
        // total and is all clear, while the approvals rule sees only the pending figure, which is
        // positive.
        QTest::newRow("the limits against each other") << false << Figure(min) << Figure(max) << H::AllClear << Figure(-1) << true;
    }
    void head()
    {
        QFETCH(bool, loading);
        QFETCH(Figure, overdue);
        QFETCH(Figure, pending);
        QFETCH(dashboard::Head, head);
        QFETCH(Figure, total);
        QFETCH(bool, opensApprovals);
        QCOMPARE(dashboard::headOf(loading, overdue, pending), head);
        QCOMPARE(dashboard::heroTotal(overdue, pending), total);
        // Given the pending figure alone, which is why the row with the most extreme overdue count
        // can still lead to the approvals.
        QCOMPARE(dashboard::heroOpensApprovals(pending), opensApprovals);
    }

    void workload_data()
    {
        QTest::addColumn<Figure>("open");
        QTest::addColumn<Figure>("overdue");
        // The rule returns an optional; a drawn bar lies between 0 and 1, so -1 cannot be mistaken
        // for a fraction.
        QTest::addColumn<double>("fraction");   // -1: no bar
        const Figure none;
        // 6 / 4 is 1.5 and is held at 1.0. At the other end, -2 / 4 is -0.5 and is held at 0.0, so
        // an odd count never draws outside the bar.
        QTest::newRow("more overdue than open: full") << Figure(4) << Figure(6) << 1.0;
        QTest::newRow("a quarter") << Figure(4) << Figure(1) << 0.25;
        QTest::newRow("none overdue: an empty bar") << Figure(4) << Figure(0) << 0.0;
        // With 0 open tasks there is nothing to divide by, so the bar is left out, however many
        // are overdue.
        QTest::newRow("no open task, overdue ones") << Figure(0) << Figure(3) << -1.0;
        QTest::newRow("negative open") << Figure(-1) << Figure(3) << -1.0;
        QTest::newRow("no open figure") << none << Figure(3) << -1.0;
        QTest::newRow("no overdue figure") << Figure(4) << none << -1.0;
        QTest::newRow("negative overdue is clamped") << Figure(4) << Figure(-2) << 0.0;
    }
    void workload()
    {
        QFETCH(Figure, open);
        QFETCH(Figure, overdue);
        QFETCH(double, fraction);
        const std::optional<double> got = dashboard::workloadFraction(open, overdue);
        QCOMPARE(got.value_or(-1.0), fraction);
    }

    void badge_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("0: the bare bell") << qint64(0) << QString();
        QTest::newRow("negative") << qint64(-3) << QString();
        QTest::newRow("1") << qint64(1) << QStringLiteral("1");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999");
        // The first count that is shortened; 999 is the last shown in full.
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("999+");
        QTest::newRow("1500") << qint64(1500) << QStringLiteral("999+");
    }
    void badge()
    {
        QFETCH(qint64, count);
        QFETCH(QString, label);
        QCOMPARE(dashboard::badgeLabel(count), label);
    }

    void summaryOnScreen()
    {
        // Several rules of the parser meet here: '7' becomes a number, 2.0 is not taken for an
        // integer, the blanks around WO-1 go, and the row of an unknown kind is dropped while the
        // others keep their order.
        start(QStringLiteral("{'metrics':{'my_open_tasks':4,'overdue_tasks':6,'open_deals':'7','open_leads':2.0,"
                             "'work_orders_in_progress':1,'pending_actions':2},"
                             "'attention':[{'kind':'overdue_task','title':'Call back','subtitle':' WO-1 ','due':'2026-03-05 14:30:00'},"
                             "{'kind':'pending_action','title':'Discount 7%'},{'kind':'other','title':'dropped'}]}"),
              1500);
        QCOMPARE(home->headPhase(), QStringLiteral("content"));
        QCOMPARE(home->heroTotal(), QVariant(qint64(8)));
        QVERIFY(home->heroOpensApprovals());
        QCOMPARE(home->figures().value(QStringLiteral("open_deals")), QVariant(qint64(7)));
        // A figure that is no integer is absent: the tile shows a dash, never 0.
        QVERIFY(!home->figures().contains(QStringLiteral("open_leads")));
        QVERIFY(home->workloadShown());
        QCOMPARE(home->workloadFraction(), 1.0);
        // The fraction stops at 1.0, but the counts beside the bar are passed on as they came: 4
        // open, 6 overdue.
        QCOMPARE(home->workloadOpen(), 4);
        QCOMPARE(home->workloadOverdue(), 6);
        QCOMPARE(attentionTitles(), (QStringList{"Call back", "Discount 7%"}));
        const QVariantMap task = home->attention()->rows()[0];
        QCOMPARE(task.value(QStringLiteral("kind")).toString(), QStringLiteral("overdueTask"));
        QCOMPARE(task.value(QStringLiteral("subtitle")).toString(), QStringLiteral("WO-1"));
        QCOMPARE(task.value(QStringLiteral("due")).toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(14, 30), Qt::LocalTime));
        QCOMPARE(task.value(QStringLiteral("opensApprovals")).toBool(), false);
        const QVariantMap decision = home->attention()->rows()[1];
        QCOMPARE(decision.value(QStringLiteral("kind")).toString(), QStringLiteral("pendingAction"));
        // A decision without a due time gives a null value, which the screen can tell from a real
        // date.
        QVERIFY(decision.value(QStringLiteral("due")).isNull());
        QCOMPARE(decision.value(QStringLiteral("opensApprovals")).toBool(), true);
        // start() has waited for the summary only, so the count may arrive later and is waited for
        // here.
        QTRY_COMPARE(home->badge(), QStringLiteral("999+"));
    }

    // A refresh shows the loading form although the summary read before is kept; a failure
    // replaces everything, the figures included.
    void refreshAndFailure()
    {
        start(QStringLiteral("{'metrics':{'my_open_tasks':4,'overdue_tasks':1,'pending_actions':0},"
                             "'attention':[{'kind':'overdue_task','title':'Call back'}]}"));
        QCOMPARE(home->headPhase(), QStringLiteral("content"));
        QVERIFY(!home->heroOpensApprovals());
        // A copy, taken while the state still holds the value: the states set below replace the
        // one it was read from.
        const DashboardSummary before = *container->read(dashboardControllerProvider).value();

        setState(Summary::loading(before));
        QVERIFY(home->loading());
        QCOMPARE(home->headPhase(), QStringLiteral("loading"));
        QVERIFY(home->attention()->isEmpty());
        // With 1 overdue of 4 open there was a bar of 0.25 to show before; it is hidden although
        // the old figures are still in the state.
        QVERIFY(!home->workloadShown());
        QVERIFY(!home->state()->hasError());

        setState(Summary::error(std::make_exception_ptr(std::runtime_error("x")), before));
        QVERIFY(home->state()->hasError());
        QVERIFY(!home->loading());

        // Data after an error has to clear the error, too. An empty set of metrics counts as read,
        // hence the "empty" phase and not "loading".
        setState(Summary::data(DashboardRepository::parse(j(QStringLiteral("{'metrics':{}}")))));
        QVERIFY(!home->state()->hasError());
        QCOMPARE(home->headPhase(), QStringLiteral("empty"));
        QVERIFY(home->figures().isEmpty());
        QVERIFY(!home->workloadShown());
        QVERIFY(home->attention()->isEmpty());
    }

    // A decision in the approvals inbox invalidates the summary: the screen shows the figures read again.
    void invalidationShowsTheFiguresReadAgain()
    {
        container = std::make_unique<di::Container>();
        // Shared, so that the count lives on with each copy of the lambda and tells the first
        // controller from the next.
        auto reads = std::make_shared<int>(0);
        container->overrideWith(dashboardControllerProvider, [reads](di::Ref) {
            // The decrement comes from counting the reads: 2 - 0 = 2 for the first controller, 2 -
            // 1 = 1 for the one made after the invalidation.
            const int pending = 2 - (*reads)++;
            return std::make_shared<ScriptedDashboard>(
                DashboardRepository::parse(j(QStringLiteral("{'metrics':{'pending_actions':%1}}").arg(pending))));
        });
        container->overrideWith(unreadNotificationsProvider, [](di::Ref) -> QCoro::Task<int> { co_return 0; });
        home = std::make_unique<DashboardViewModel>();
        home->attach(container.get());
        // The first figure has to be seen before the provider is invalidated; otherwise the test
        // could not tell a second read from a late first one.
        QTRY_COMPARE(home->pending(), QVariant(qint64(2)));
        container->invalidate(dashboardControllerProvider);
        QTRY_COMPARE(home->pending(), QVariant(qint64(1)));
        QCOMPARE(home->figures().value(QStringLiteral("pending_actions")), QVariant(qint64(1)));
    }

    // A count that fails shows no badge and changes nothing else on the screen.
    void failingCountShowsNoBadge()
    {
        start(QStringLiteral("{'metrics':{'overdue_tasks':3}}"), std::nullopt);
        // The badge is empty while the count is loading as well, so the check below means
        // something only once the read has really failed.
        QTRY_VERIFY_WITH_TIMEOUT(container->read(unreadNotificationsProvider).hasError(), 5000);
        QCOMPARE(home->badge(), QString());
        QCOMPARE(home->headPhase(), QStringLiteral("content"));
        QVERIFY(!home->state()->hasError());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be compiled in the same
// unit, after the class is complete; the include at the very end does that.
TAVRIN_TEST_MAIN(HomeScreensTest)

}  // namespace home_screens_test

#include "home_screens_test.moc"
