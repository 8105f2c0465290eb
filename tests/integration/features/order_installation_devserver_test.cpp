// An order's installation against the stand-in server: the two reads it costs and the notes in each
// seeded form, and the installation card: held back until something shipped, the picker's days,
// what the schedule sends, the completion with and without notes, and a refused completion. The
// schedule form's checks, refusal, typed member, failed read and the page's refresh are
// staff_assignment_devserver_test, over this card and the design's.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/qml_bridge.h"
#include "core/time/date_picker_bounds.h"
#include "features/orders/application/order_installation_controller.h"
#include "features/orders/data/order_installation_repository.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/orders/presentation/order_installation_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace order_installation_devserver_test {

namespace {

// Drives an order's installation from the provider up to the card's view model and compares the
// exact requests with what the card shows afterwards. The installation is put together from a
// task, which gives status, installer and date, and a comment, which gives the notes. Most tests
// open a loaded card, take it to "scheduled" and then complete it, in that order, since completing
// needs a scheduled installation. Server state and client are renewed before each test, and each
// container starts with nothing read. Today's count is asked from the server directly, as a check
// from outside the card.
const QString kSchedule = QStringLiteral("/api/method/tavrin_manufacturing.api.installation.schedule");
const QString kComplete = QStringLiteral("/api/method/tavrin_manufacturing.api.installation.complete");
const QString kStaff = QStringLiteral("/api/method/tavrin_manufacturing.api.staff.members");
const QString kTasks = QStringLiteral("/api/resource/CRM%20Task");
const QString kComments = QStringLiteral("/api/resource/Comment");
// A bare method name, not a path like the ones above: it is passed to callMethod, while the others
// are matched against recorded requests.
const QString kToday = QStringLiteral("tavrin_ai.tavrin_ai.today_api.get_summary");
// Half shipped, no installation yet; nothing shipped, no installation.
const QString kShipped = QStringLiteral("SO-2026-00023");
const QString kUnshipped = QStringLiteral("SO-2026-00037");

using testing::j;
using testing::str;

// Swaps every single quote, so the text itself must not contain an apostrophe. A quote written
// with a backslash before it ends up as an escaped double quote, as JSON held inside a JSON string
// needs.
QString q(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// Fixed to English so that the result does not depend on the machine's locale: 5 March 2026 gives
// "Mar 5, 2026".
QString enDay(const QDate& day) { return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy")); }

}  // namespace

// The server runs for the whole class; everything else is made anew for each test. Tests declare
// the container before the cards attached to it, so the cards are destroyed first.
class OrderInstallationDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> owner;

    // Takes the client as it is at the time of the call, so it has to be called after init has
    // signed in.
    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*c, owner);
        return c;
    }
    // The card of an order, its installation, the order and the staff list read.
    std::unique_ptr<OrderInstallationViewModel> card(di::Container& c, const QString& order,
                                                     const QString& staffPhase = "content")
    {
        auto vm = std::make_unique<OrderInstallationViewModel>();
        vm->setOrderName(order);
        vm->attach(&c);
        // On failure QTRY_COMPARE leaves the function with a plain return, which a function that
        // returns a pointer cannot have, hence the lambdas. A failed wait is recorded, but the
        // card is still handed back and the test carries on.
        [&] { QTRY_COMPARE(vm->phase(), QStringLiteral("content")); }();
        [&] { QTRY_COMPARE(vm->staffPhase(), staffPhase); }();
        return vm;
    }
    // Schedules through the card: the picker's first member and `day`.
    void schedule(OrderInstallationViewModel& vm, const QDate& day)
    {
        // The form is opened first and the date chosen in it. Both waits at the end matter: a
        // completion that starts while the card is still busy would be dropped like a second
        // click.
        vm.openForm();
        vm.chooseDate(isoDateText(day));
        vm.submit();
        QTRY_COMPARE(vm.body(), QStringLiteral("scheduled"));
        QTRY_VERIFY(!vm.busy());
    }
    int installationsToday()
    {
        // Asked through the client and not through the container, so the count is fresh each time
        // and no cached value can hide a change.
        const Json answer = testing::await(owner->callMethod(kToday));
        return answer["message"]["installations_today"].get<int>();
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    void theTwoReadsExactly()
    {
        auto c = container();
        const OrderInstallation done = testing::await(c->future(orderInstallationProvider(QStringLiteral("SO-2026-00022"))));
        QCOMPARE(int(done.status), int(OrderInstallationStatus::completed));
        QCOMPARE(done.assignedTo, std::optional<QString>(QStringLiteral("marat@tavrin.kz")));
        QVERIFY(done.dueDate);

        const QList<Json> tasks = server->requestsTo(kTasks);
        const QList<Json> comments = server->requestsTo(kComments);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(comments.size(), 1);
        // Compared as text, so the order of the parameters counts too. The fields and filters are
        // themselves JSON inside strings. Newest first with a page length of 1 means that only the
        // latest matching task is read, and the trailing "%" matches titles by their beginning.
        QCOMPARE(QString::fromUtf8(json::dump(tasks[0]["query"])),
                 q("{'fields':'[\\'name\\',\\'title\\',\\'assigned_to\\',\\'due_date\\',\\'status\\',\\'creation\\']',"
                   "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],[\\'reference_docname\\',\\'=\\',"
                   "\\'SO-2026-00022\\'],[\\'title\\',\\'like\\',\\'Монтаж по заказу%\\']]',"
                   "'order_by':'creation desc','limit_start':'0','limit_page_length':'1'}"));
        // The comment is tied to its order by reference_name, the task by reference_docname;
        // mixing them up would filter on the wrong field.
        QCOMPARE(QString::fromUtf8(json::dump(comments[0]["query"])),
                 q("{'fields':'[\\'name\\',\\'content\\',\\'creation\\']',"
                   "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],[\\'reference_name\\',\\'=\\',"
                   "\\'SO-2026-00022\\'],[\\'content\\',\\'like\\',\\'TAVRIN: монтаж%\\']]',"
                   "'order_by':'creation desc','limit_start':'0','limit_page_length':'1'}"));

        // Either read failing fails the installation.
        server->answer(QStringLiteral("GET ") + kComments, 403, j("{'exc_type':'PermissionError'}"));
        // Only the comment read is refused; the task read is left to the server. The future throws
        // all the same, so missing notes are not passed off as an installation without notes.
        auto failing = container();
        QVERIFY_THROWS_EXCEPTION(FrappeException,
                                 testing::await(failing->future(orderInstallationProvider(kShipped))));
    }

    void theSeededNotes_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notes");
        const int done = OrderInstallationStatus::completed;
        const int none = OrderInstallationStatus::notScheduled;
        QTest::newRow("em dash, the newest of two") << "SO-2026-00022" << done
                                                    << "Стена оказалась неровной, ставили с доборной планкой";
        // The dash is recognised without blanks around it, and as a hyphen, an en dash or an em
        // dash; the notes are what follows it.
        QTest::newRow("hyphen without blanks") << "SO-2026-00024" << done << "Собрали без замечаний, клиент доволен";
        QTest::newRow("a dash and only blanks") << "SO-2026-00025" << done << "<none>";
        QTest::newRow("en dash, read while nothing is scheduled") << "SO-2026-00026" << none
                                                                  << "Ждём оплату, бригаду не отправляем";
        QTest::newRow("no dash: whole") << "SO-2026-00021" << none << "TAVRIN: монтаж по согласованию с клиентом";
        // The search for the comment ignores letter case but the cutting does not: this text has
        // an em dash and is still kept from its first word.
        QTest::newRow("other letter case: read, whole") << "SO-2026-00036" << none
                                                        << "tavrin: МОНТАЖ — отменён вместе с заказом";
        QTest::newRow("no task, no comment") << kUnshipped << none << "<none>";
    }
    void theSeededNotes()
    {
        QFETCH(QString, order);
        QFETCH(int, status);
        QFETCH(QString, notes);
        auto c = container();
        const OrderInstallation installation = testing::await(c->future(orderInstallationProvider(order)));
        QCOMPARE(int(installation.status), status);
        // Absent notes turn into the marker while an empty text would stay empty, so notes that
        // are present but blank would fail the row with only blanks.
        QCOMPARE(installation.notes.value_or(QStringLiteral("<none>")), notes);
    }

    void theCardHoldsBackUntilSomethingShipped()
    {
        auto c = container();
        auto unshipped = card(*c, kUnshipped);
        // With nothing shipped the card offers no form, only the hint to ship first.
        QCOMPARE(unshipped->body(), QStringLiteral("shipFirst"));
        QCOMPARE(unshipped->chipLabel(), QStringLiteral("Not scheduled"));
        QCOMPARE(unshipped->chipIntent(), QStringLiteral("info"));
        auto shipped = card(*c, kShipped);
        QCOMPARE(shipped->body(), QStringLiteral("schedule"));

        // A task made before anything shipped shows as scheduled all the same.
        const auto repository = c->read(orderInstallationRepositoryProvider);
        // The task is made through the repository because the card does not offer scheduling in
        // this state.
        testing::await(repository->scheduleInstallation(isoDateText(QDate::currentDate().addDays(2)),
                                                        QStringLiteral("marat@tavrin.kz"), kUnshipped));
        // The write went past the card, so its installation is marked stale here to have it read
        // again.
        c->invalidate(orderInstallationProvider(kUnshipped));
        QTRY_COMPARE(unshipped->body(), QStringLiteral("scheduled"));
        QCOMPARE(unshipped->chipLabel(), QStringLiteral("Scheduled"));
        // The task stores the member's address, while the row shows the name that the staff list
        // gives for it.
        QTRY_COMPARE(unshipped->installerRow().toString(), QStringLiteral("Installer / Crew: Марат Жаксыбеков"));
    }

    void thePickerOffersTodayToAYearAhead()
    {
        auto c = container();
        auto vm = card(*c, kShipped);
        const QDate today = QDate::currentDate();
        const QVariantMap bounds = vm->pickerBounds();
        // The picker opens on tomorrow although today can be chosen. With today at 1 March 2026
        // the range runs to 1 March 2027, both ends included.
        QCOMPARE(bounds.value("initial").toString(), isoDateText(today.addDays(1)));
        QCOMPARE(bounds.value("first").toString(), isoDateText(today));
        QCOMPARE(bounds.value("last").toString(), isoDateText(today.addDays(365)));
    }

    void aScheduleIsSentOnceAndTheCardShowsIt()
    {
        auto c = container();
        auto vm = card(*c, kShipped);
        const QDate day = QDate::currentDate().addDays(1);
        // The seed may hold installations of its own for today, so the count is compared with this
        // starting value and not with a fixed number.
        const int today = installationsToday();
        vm->openForm();
        vm->chooseMember(QStringLiteral("marat@tavrin.kz"));
        vm->chooseDate(isoDateText(day));
        vm->submit();
        // Sent before the event loop has run, so the first request is still open. The busy state
        // has to swallow this call, which the single body below proves.
        vm->submit();  // a double click
        QVERIFY(vm->busy());
        QTRY_COMPARE(vm->body(), QStringLiteral("scheduled"));
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(server->bodies(kSchedule),
                 QStringList{q("{'sales_order':'SO-2026-00023','installer':'marat@tavrin.kz','install_on':'%1'}")
                                 .arg(isoDateText(day))});
        QVERIFY(!vm->formOpen());
        QCOMPARE(vm->chipLabel(), QStringLiteral("Scheduled"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("warning"));
        QTRY_COMPARE(vm->installerRow().toString(), QStringLiteral("Installer / Crew: Марат Жаксыбеков"));
        QCOMPARE(vm->dateRow().toString(), QStringLiteral("Installation date: ") + enDay(day));
        QVERIFY(!vm->late());
        QVERIFY(vm->notes().isNull());
        QCOMPARE(vm->error(), QString());
        // Due tomorrow: not among today's installations.
        QCOMPARE(installationsToday(), today);
    }

    void anInstallationDatedTodayIsOverdueAndCountsToday()
    {
        auto c = container();
        auto vm = card(*c, kShipped);
        const int today = installationsToday();
        schedule(*vm, QDate::currentDate());
        // The due day itself already counts as late, whereas the test above shows that a task due
        // tomorrow does not.
        QCOMPARE(vm->chipLabel(), QStringLiteral("Overdue"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("danger"));
        QVERIFY(vm->late());
        QCOMPARE(installationsToday(), today + 1);

        // Once completed it is never late.
        vm->complete(QString());
        QTRY_COMPARE(vm->body(), QStringLiteral("completed"));
        QCOMPARE(vm->chipLabel(), QStringLiteral("Completed"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("success"));
        QVERIFY(!vm->late());
        // Completing takes the task out of today's count again, back to the starting value.
        QCOMPARE(installationsToday(), today);
    }

    // The sent column is the full body of the request. For blank input the notes key is left out
    // altogether instead of being sent as an empty text.
    void completing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("notes");  // as the finished card shows them
        QTest::newRow("blank: only the order") << "  \n " << "{'sales_order':'SO-2026-00023'}" << "<none>";
        QTest::newRow("empty") << "" << "{'sales_order':'SO-2026-00023'}" << "<none>";
        QTest::newRow("padded: trimmed")
            << "  Стена кривая, ставили с доборной планкой \n"
            << "{'sales_order':'SO-2026-00023','notes':'Стена кривая, ставили с доборной планкой'}"
            << "Стена кривая, ставили с доборной планкой";
    }
    void completing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, notes);
        auto c = container();
        auto vm = card(*c, kShipped);
        // Three days ahead: an installation can be completed before its date has come.
        schedule(*vm, QDate::currentDate().addDays(3));
        vm->complete(typed);
        vm->complete(typed);  // a double click
        QVERIFY(vm->busy());
        QTRY_COMPARE(vm->body(), QStringLiteral("completed"));
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(server->bodies(kComplete), QStringList{q(sent)});
        // A null variant means that the card has no notes row; an empty text would not equal the
        // marker and would fail.
        QCOMPARE(vm->notes().isNull() ? QStringLiteral("<none>") : vm->notes().toString(), notes);
        QVERIFY(vm->installerRow().toString().startsWith(QStringLiteral("Installer / Crew: ")));
        QCOMPARE(vm->error(), QString());
        // Nothing is left to complete.
        vm->complete(typed);
        // Gives a request that should not exist time to reach the server before the bodies are
        // counted.
        testing::spin(50);
        QCOMPARE(server->bodies(kComplete).size(), 1);
    }

    void aRefusalShowsTheServersMessageAndTheButtonComesBack()
    {
        auto c = container();
        auto vm = card(*c, kShipped);
        schedule(*vm, QDate::currentDate().addDays(2));
        // The prepared refusal is used up by the first completion, which is why the second one
        // below gets through without any reset.
        server->answer(QStringLiteral("POST ") + kComplete, 417,
                       testing::frappeRefusal("ValidationError", QStringLiteral("Акт монтажа не подписан")));
        vm->complete(QStringLiteral("готово"));
        // The wait is on busy because the body stays "scheduled" throughout a refusal and would
        // tell nothing about when the answer arrived.
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(vm->error(), QStringLiteral("Акт монтажа не подписан"));
        QCOMPARE(vm->body(), QStringLiteral("scheduled"));

        // The notice stays until the next action starts; that one passes.
        vm->complete(QStringLiteral("готово"));
        // Checked without waiting: the old message has to be cleared when the action starts, not
        // when its answer comes in.
        QVERIFY(vm->error().isEmpty());
        QTRY_COMPARE(vm->body(), QStringLiteral("completed"));
        QCOMPARE(vm->notes().toString(), QStringLiteral("готово"));
        // The refused attempt is on record too, so two bodies mean one refusal and one success,
        // with no retry of the refused one.
        QCOMPARE(server->bodies(kComplete).size(), 2);
    }
};

TAVRIN_TEST_MAIN(OrderInstallationDevServerTest)

}  // namespace order_installation_devserver_test

#include "order_installation_devserver_test.moc"
