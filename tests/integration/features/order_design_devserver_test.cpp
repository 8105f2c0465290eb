// An order's design against the stand-in server: the two reads it costs and the design task among
// the order's other tasks, and the design card's assignment: what is sent, the card after it, a
// typed designer that gives way to the staff list. Then the drawings and the acceptance: the File
// record as sent, the files newest first, a refused acceptance, an accepted design, failed
// attachments told in words, an attachment during an acceptance, a refused session, and the attach
// dialog. The assignment form's checks, refusal, typed member, failed read and the page's refresh
// are staff_assignment_devserver_test, over this card and the installation's.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/preferences.h"
#include "core/time/date_picker_bounds.h"
#include "core/di/qml_bridge.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/presentation/order_design_view_model.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/team/application/team_providers.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

namespace order_design_devserver_test {

namespace {

const QString kAssign = QStringLiteral("/api/method/tavrin_manufacturing.api.design.assign");
const QString kStaff = QStringLiteral("/api/method/tavrin_manufacturing.api.staff.members");
// Written with the encoded space, since the path is compared in the form the request log holds.
const QString kTasks = QStringLiteral("/api/resource/CRM%20Task");
const QString kFiles = QStringLiteral("/api/resource/File");
const QString kDeliver = QStringLiteral("/api/method/tavrin_manufacturing.api.design.deliver");
// An order without any task, and one whose design was accepted before its installation was made.
const QString kFresh = QStringLiteral("SO-2026-00037");
// Its newest task is the installation's, which makes it the order that shows whether the design
// read picks the right one.
const QString kAccepted = QStringLiteral("SO-2026-00022");

using testing::j;
using testing::str;

// Lets JSON be written with single quotes. An escaped one becomes an escaped double quote, so
// {'a':'[\'b\']'} turns into {"a":"[\"b\"]"}. Text that has a real apostrophe cannot go through
// it, as that would be replaced too.
QString q(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// The first enabled member of the seeded staff list, which the picker offers first.
QString firstEnabled(const QList<TeamMember>& members)
{
    for (const TeamMember& member : members)
        if (member.enabled)
            return member.email;
    // An empty address means that no member is enabled; callers check for it before relying on the
    // picker.
    return {};
}

}  // namespace

// The tests drive the design card through its view model and check the bodies the server logged.
// Two paths lead to the server: a container, as the app uses it, and the owner's client directly,
// for changes that the card must not know of beforehand.
class OrderDesignDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Signed in anew for each test and shared with the containers that container() makes, so the
    // tests' own calls and the card's act as the same user.
    std::shared_ptr<FrappeClient> owner;

    // A new container has nothing cached, so a test that wants a read to happen again can simply
    // make another.
    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*c, owner);
        return c;
    }
    // The card of an order, its design and staff list read.
    std::unique_ptr<OrderDesignViewModel> card(di::Container& c, const QString& order, const QString& staffPhase = "content")
    {
        // The order's name is set before attach(), and the card is handed out only after both
        // reads have ended, so tests can act on it at once.
        auto vm = std::make_unique<OrderDesignViewModel>();
        vm->setOrderName(order);
        vm->attach(&c);
        // QTRY_COMPARE returns from the enclosing function without a value when it fails, which
        // does not compile in a function that returns a pointer. Inside the lambda it does. A
        // failure then leaves only the lambda: the test is marked as failed, but the helper goes
        // on and returns the card.
        [&] { QTRY_COMPARE(vm->phase(), QStringLiteral("content")); }();
        // Tests in which the staff list is refused pass "error" here, as the default would wait in
        // vain.
        [&] { QTRY_COMPARE(vm->staffPhase(), staffPhase); }();
        return vm;
    }
    QStringList assignBodies() { return server->bodies(kAssign); }
    // The order's design put in progress on the stand-in, as another user's card would.
    void assignOnServer(const QString& order)
    {
        // Goes through the owner's client and past the container, so no card already open is told
        // to read again. Call it before the card is made.
        Json params = Json::object();
        params["sales_order"] = order.toStdString();
        params["designer"] = "olga.d@tavrin.kz";
        // A week ahead, so the design is in progress and not overdue.
        params["due_on"] = isoDateText(QDate::currentDate().addDays(7)).toStdString();
        testing::await(owner->callMethod(QStringLiteral("tavrin_manufacturing.api.design.assign"), params, true));
    }
    // The card of an order whose design is in progress.
    std::unique_ptr<OrderDesignViewModel> inProgress(di::Container& c, const QString& order = kFresh)
    {
        // Assigned before the card exists, so the card's first read already finds the task.
        assignOnServer(order);
        auto vm = card(c, order);
        [&] { QTRY_COMPARE(vm->status(), QStringLiteral("assigned")); }();
        return vm;
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // The reset comes before the sign-in, so the new client's session belongs to the state
        // that the test runs on.
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    void theReadsAndTheDesignTaskAmongTheOrdersTasks()
    {
        auto c = container();
        const OrderDesign accepted = testing::await(c->future(orderDesignProvider(kAccepted)));
        // The installation task is newer, and left out.
        QCOMPARE(int(accepted.status), int(OrderDesignStatus::delivered));
        QCOMPARE(accepted.assignedTo, std::optional<QString>(QStringLiteral("olga.d@tavrin.kz")));
        QVERIFY(accepted.dueDate);
        QVERIFY(accepted.attachments.isEmpty());

        // Taken before the second order is read below, which would add its own requests to the
        // same log.
        const QList<Json> tasks = server->requestsTo(kTasks);
        const QList<Json> files = server->requestsTo(kFiles);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(files.size(), 1);
        // The read asks for one row, newest first. Without the title filter, the newer
        // installation task of this order would be that row and the design would not be found. A
        // change to the installation's title has to be made in this filter as well.
        QCOMPARE(QString::fromUtf8(json::dump(tasks[0]["query"])),
                 q("{'fields':'[\\'name\\',\\'title\\',\\'assigned_to\\',\\'due_date\\',\\'status\\',\\'creation\\']',"
                   "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],[\\'reference_docname\\',\\'=\\',"
                   "\\'SO-2026-00022\\'],[\\'title\\',\\'not like\\',\\'Монтаж по заказу%\\']]',"
                   "'order_by':'creation desc','limit_start':'0','limit_page_length':'1'}"));
        // Files are read newest first too, at most 20 of them, which is the order the card shows
        // them in.
        QCOMPARE(QString::fromUtf8(json::dump(files[0]["query"])),
                 q("{'fields':'[\\'name\\',\\'file_name\\',\\'file_url\\',\\'file_size\\',\\'creation\\']',"
                   "'filters':'[[\\'attached_to_doctype\\',\\'=\\',\\'Sales Order\\'],[\\'attached_to_name\\',\\'=\\',"
                   "\\'SO-2026-00022\\']]','order_by':'creation desc','limit_start':'0','limit_page_length':'20'}"));

        const OrderDesign fresh = testing::await(c->future(orderDesignProvider(kFresh)));
        // An order with neither a task nor files gives the default value, not an error.
        QCOMPARE(fresh, OrderDesign{});

        // Either read failing fails the design.
        server->answer(QStringLiteral("GET ") + kFiles, 403, j("{'exc_type':'PermissionError'}"));
        // A new container, because the first one already holds a good result for this order and
        // would not need to read it again.
        auto failing = container();
        QVERIFY_THROWS_EXCEPTION(FrappeException, testing::await(failing->future(orderDesignProvider(kFresh))));
    }

    void anAssignmentIsSentOnceAndTheCardShowsIt()
    {
        auto c = container();
        auto vm = card(*c, kFresh);
        QCOMPARE(vm->status(), QStringLiteral("notAssigned"));
        QCOMPARE(vm->chipLabel(), QStringLiteral("Not assigned"));
        const QString designer = firstEnabled(testing::await(c->future(teamMembersProvider)));
        QVERIFY(!designer.isEmpty());

        vm->openForm();
        // No date has been chosen, so the check stops here. The single body compared further down
        // shows that nothing was sent.
        vm->submit();
        QCOMPARE(vm->error(), QStringLiteral("Specify drawing due date"));
        const QDate due = QDate::currentDate().addDays(3);
        vm->chooseDate(isoDateText(due));
        // "Cancel" keeps what was chosen, and the notice; the form opens again with them.
        vm->closeForm();
        QVERIFY(!vm->formOpen());
        vm->openForm();
        QCOMPARE(vm->dayText(), QLocale(QLocale::English).toString(due, QStringLiteral("MMM d, yyyy")));
        // Without a choice by the user, the picker stands on the first member.
        QCOMPARE(vm->staffIndex(), 0);

        QCOMPARE(vm->error(), QStringLiteral("Specify drawing due date"));
        // The notice goes once an action passes its checks.
        vm->chooseMember(QStringLiteral("marat@tavrin.kz"));
        vm->submit();
        vm->submit();  // a double click
        // Checked with no event loop in between: the card must be busy from the moment of the
        // press, or the second submit would send another request.
        QVERIFY(vm->busy());
        QVERIFY(vm->error().isEmpty());
        // The status changes only when the design has been read again, so this also proves that
        // the assignment sets off that read.
        QTRY_COMPARE(vm->status(), QStringLiteral("assigned"));
        QTRY_VERIFY(!vm->busy());
        // An exact comparison of the whole list: one body, with the chosen member and day,
        // although submit() has been called three times by now.
        QCOMPARE(assignBodies(), QStringList{q("{'sales_order':'SO-2026-00037','designer':'marat@tavrin.kz','due_on':'%1'}")
                                                 .arg(isoDateText(due))});
        QVERIFY(!vm->formOpen());
        vm->submit();  // the closed form's button, pressed once more
        // Time for a wrongly sent request to reach the log.
        testing::spin(50);
        QCOMPARE(assignBodies().size(), 1);
        QCOMPARE(vm->chipLabel(), QStringLiteral("In progress"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("warning"));
        // By name: the staff list knows who the server's user id is.
        QTRY_COMPARE(vm->designerRow().toString(), QStringLiteral("Designer: Марат Жаксыбеков"));
        // The date is written in the language of the texts, English here, whatever the locale of
        // the machine that runs the test.
        QCOMPARE(vm->dueDateRow().toString(),
                 QStringLiteral("Drawing due date: ") + QLocale(QLocale::English).toString(due, QStringLiteral("MMM d, yyyy")));
        QVERIFY(!vm->late());

        // The task stands among the open tasks with a number for its name.
        const QList<Json> rows = testing::await(owner->getList(QStringLiteral("CRM Task"), [] {
            // The query is built in a lambda called on the spot, as its fields have to be set one
            // by one.
            FrappeQuery query;
            query.fields = {QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("status")};
            query.filters = {FrappeFilter(QStringLiteral("title"), QStringLiteral("like"), Json("Дизайн по заказу SO-2026-00037"))};
            return query;
        }()));
        QCOMPARE(rows.size(), 1);
        // The server numbers its tasks, so the name arrives as a JSON number. Code that reads
        // tasks must not expect a string here.
        QVERIFY(rows[0]["name"].is_number_integer());
        QCOMPARE(str(rows[0]["status"]), QStringLiteral("Todo"));
    }

    void aDesignDueTodayIsOverdue()
    {
        auto c = container();
        auto vm = card(*c, kFresh);
        vm->openForm();
        // The day itself already counts as late: due today gives "Overdue", while three days ahead
        // in the test above gives "In progress".
        vm->chooseDate(isoDateText(QDate::currentDate()));
        vm->submit();
        QTRY_COMPARE(vm->status(), QStringLiteral("assigned"));
        QCOMPARE(vm->chipLabel(), QStringLiteral("Overdue"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("danger"));
        QVERIFY(vm->late());
    }

    void aTypedDesignerGivesWayWhenTheListLoads()
    {
        server->answer(QStringLiteral("GET ") + kStaff, 403, j("{'exc_type':'PermissionError'}"));
        auto c = container();
        // The list was refused, so the card is ready with its staff in error, the state in which a
        // designer is typed instead of picked.
        auto vm = card(*c, kFresh, QStringLiteral("error"));
        vm->openForm();
        vm->chooseMember(QStringLiteral("nobody@elsewhere.kz"));
        // The refusal is over by now, so this second read of the staff succeeds and the form
        // changes from typing to the list while it is open.
        c->invalidate(teamMembersProvider);
        QTRY_COMPARE(vm->staffPhase(), QStringLiteral("content"));
        // The typed address is not on the list, so the choice falls back to the first member.
        QCOMPARE(vm->staffIndex(), 0);
        const QString first = vm->staff()->row(0).value(QStringLiteral("value")).toString();
        vm->chooseDate(isoDateText(QDate::currentDate().addDays(3)));
        vm->submit();
        QTRY_COMPARE(assignBodies().size(), 1);
        // What was sent decides: a form that only looked right could still have posted the typed
        // address.
        QVERIFY2(assignBodies()[0].contains(q("'designer':'%1'").arg(first)), qPrintable(assignBodies()[0]));
    }

    void aDrawingIsRecordedAndTheFilesShowNewestFirst()
    {
        auto c = container();
        auto vm = inProgress(*c);
        QCOMPARE(vm->files(), QStringList());
        QCOMPARE(vm->filesCaption(), QStringLiteral("Attached files (0)"));

        // A blank name records nothing.
        vm->attachDrawing(QStringLiteral("   "), QStringLiteral("https://cad.example/k"));
        // The card is not busy even for a moment, as the name is refused before any request is
        // made.
        QVERIFY(!vm->busy());
        testing::spin(50);
        // The card has read this route by now, but bodies() does not list those reads, so an empty
        // list means that no record was posted.
        QCOMPARE(server->bodies(kFiles), QStringList());

        // Spaces round the name are cut off. An address of spaces alone counts as none, and the
        // body then has no file_url at all.
        vm->attachDrawing(QStringLiteral("  kitchen.dxf "), QStringLiteral("   "));
        QVERIFY(vm->busy());
        QTRY_COMPARE(vm->files(), QStringList{QStringLiteral("kitchen.dxf")});
        QTRY_VERIFY(!vm->busy());
        vm->attachDrawing(QStringLiteral("kitchen_v2.dxf"), QStringLiteral(" https://cad.example/k2?a=1&b=2 "));
        // The extra parentheses keep the macro from splitting the list at its comma.
        QTRY_COMPARE(vm->files(), (QStringList{QStringLiteral("kitchen_v2.dxf"), QStringLiteral("kitchen.dxf")}));
        QCOMPARE(vm->filesCaption(), QStringLiteral("Attached files (2)"));
        QCOMPARE(vm->status(), QStringLiteral("assigned"));
        QVERIFY(vm->error().isEmpty());
        // The second address keeps its "?" and "&" as typed and loses only the spaces round it.
        QCOMPARE(server->bodies(kFiles),
                 (QStringList{q("{'file_name':'kitchen.dxf','attached_to_doctype':'Sales Order','attached_to_name':"
                                "'SO-2026-00037','is_private':1}"),
                              q("{'file_name':'kitchen_v2.dxf','attached_to_doctype':'Sales Order','attached_to_name':"
                                "'SO-2026-00037','is_private':1,'file_url':'https://cad.example/k2?a=1&b=2'}")}));
        const QList<Json> posts = server->requestsTo(kFiles, QStringLiteral("POST"));
        // The drawing is recorded as a JSON document that names the file; no file content is
        // uploaded.
        QVERIFY(str(posts[0]["headers"]["content-type"]).startsWith(QStringLiteral("application/json")));
    }

    void acceptingWithoutADrawingShowsTheRefusal()
    {
        auto c = container();
        auto vm = inProgress(*c);
        // Counted after the card has settled, so any increase would come from the acceptance.
        const qsizetype reads = server->requestsTo(kTasks).size();
        vm->accept();
        vm->accept();  // a double click
        QVERIFY(vm->busy());
        QTRY_VERIFY(!vm->busy());
        // The server writes in the user's language (the owner's is Russian).
        QCOMPARE(vm->error(), QStringLiteral("Приложите чертёж к заказу SO-2026-00037, прежде чем принять дизайн."));
        // Two presses, one request: the second is ignored while the card is busy.
        QCOMPARE(server->bodies(kDeliver), QStringList{q("{'sales_order':'SO-2026-00037'}")});
        QCOMPARE(vm->status(), QStringLiteral("assigned"));
        testing::spin(50);
        QCOMPARE(server->requestsTo(kTasks).size(), reads);  // a refusal reads nothing again
    }

    void aDesignWithADrawingIsAccepted()
    {
        auto c = container();
        auto vm = inProgress(*c);
        vm->accept();
        // Waits for the refusal to arrive, as an attachment during the acceptance is a case of its
        // own, tested below.
        QTRY_VERIFY(!vm->error().isEmpty());  // refused: no drawing yet
        vm->attachDrawing(QStringLiteral("kitchen.dxf"), QString());
        QVERIFY(vm->error().isEmpty());  // the next action clears the notice
        // The file must be on the order before the second acceptance, which would otherwise be
        // refused like the first.
        QTRY_COMPARE(vm->files().size(), 1);
        vm->accept();
        QTRY_COMPARE(vm->status(), QStringLiteral("delivered"));
        QTRY_VERIFY(!vm->busy());
        QVERIFY(vm->error().isEmpty());
        QCOMPARE(vm->chipLabel(), QStringLiteral("Accepted"));
        QCOMPARE(vm->chipIntent(), QStringLiteral("success"));
        // The caption ends with a colon once the design is accepted; while it is in progress there
        // is none.
        QCOMPARE(vm->filesCaption(), QStringLiteral("Attached files (1):"));
        QTRY_COMPARE(vm->designerRow().toString(), QStringLiteral("Designer: Ольга Дементьева"));
        // The refused attempt and the one that passed.
        QCOMPARE(server->bodies(kDeliver).size(), 2);

        // Accepted without files: the count, no tile.
        auto accepted = card(*c, kAccepted);
        QCOMPARE(accepted->status(), QStringLiteral("delivered"));
        QCOMPARE(accepted->filesCaption(), QStringLiteral("Attached files (0):"));
        QCOMPARE(accepted->files(), QStringList());
    }

    void aFailedAttachmentIsToldInWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rule");  // the scripted answer to the File record
        QTest::addColumn<QString>("shown");
        // Built with the same helper as other refusals and turned into text, because a data row
        // carries its rule as a string. It has real double quotes, unlike the rows below.
        const QString refused = QString::fromUtf8(json::dump(testing::frappeRefusal("PermissionError", QStringLiteral("Нет прав на файлы заказа"))));
        QTest::newRow("403 with a message") << "en" << QStringLiteral("{\"status\":403,\"body\":%1}").arg(refused)
                                            << "Нет прав на файлы заказа";
        // Without a message from the server, the words come from the kind of error and so follow
        // the app's language.
        QTest::newRow("403 without one: its kind's words") << "ru" << "{'status':403,'body':{'exc_type':'PermissionError'}}"
                                                           << "У вас нет доступа к этому разделу.";
        QTest::newRow("no connection") << "en" << "{'drop':true}" << "No connection to the server.";
        QTest::newRow("no connection, Kazakh") << "kk" << "{'drop':true}" << "Сервермен байланыс жоқ.";
        QTest::newRow("500 without a body") << "en" << "{'status':500,'body':''}" << "Something went wrong.";
        QTest::newRow("500 without a body, Russian") << "ru" << "{'status':500,'body':''}" << "Что-то пошло не так.";
        // The page is not shown to the user: a 500 that carries HTML gets the same general words
        // as the one above.
        QTest::newRow("500, a page for a body") << "en" << "{'status':500,'body':'<html>Internal Server Error</html>'}"
                                                << "Something went wrong.";
    }
    void aFailedAttachmentIsToldInWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, rule);
        QFETCH(QString, shown);
        auto c = container();
        // Set before the card is made, so it never works with another language's texts.
        c->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
        auto vm = inProgress(*c);
        // A rule that starts with {" is already proper JSON. The others are written with single
        // quotes and go through j().
        Json scripted = rule.startsWith(QStringLiteral("{\"")) ? *json::parse(rule) : j(rule);
        scripted["route"] = (QStringLiteral("POST ") + kFiles).toStdString();
        scripted["times"] = 1;
        server->script(scripted);
        vm->attachDrawing(QStringLiteral("kitchen.dxf"), QString());
        QVERIFY(vm->busy());
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(vm->error(), shown);
        // A failed attachment must leave no trace on the card: no file, and the design still in
        // progress.
        QCOMPARE(vm->files(), QStringList());
        QCOMPARE(vm->status(), QStringLiteral("assigned"));
    }

    void anAttachmentDuringAnAcceptanceEndsTheBusyStateFirst()
    {
        auto c = container();
        auto vm = inProgress(*c);
        // The delay has to be longer than the attachment and the reads after it; the check that
        // the design is still "assigned" depends on that.
        server->script(Json{{"route", (QStringLiteral("POST ") + kDeliver).toStdString()}, {"delayMs", 1500}, {"times", 1}});
        vm->accept();
        QVERIFY(vm->busy());
        // Unlike a second acceptance, an attachment is let through while the card is busy, so both
        // requests run at the same time.
        vm->attachDrawing(QStringLiteral("kitchen.dxf"), QString());
        // The attachment ends first, and with it the busy state; the acceptance still runs.
        QTRY_COMPARE(vm->files(), QStringList{QStringLiteral("kitchen.dxf")});
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(vm->status(), QStringLiteral("assigned"));
        // It then finds the drawing there and passes.
        QTRY_COMPARE(vm->status(), QStringLiteral("delivered"));
        QVERIFY(vm->error().isEmpty());
        // One request each: neither action was repeated or made the other start again.
        QCOMPARE(server->bodies(kDeliver).size(), 1);
        QCOMPARE(server->bodies(kFiles).size(), 1);
    }

    void aRefusedSessionSignsOut()
    {
        // The session's own client, which signs out on refused credentials, not a test client.
        QTemporaryDir home;
        // Built by hand, since container() would put the owner's test client in place of the
        // session's.
        auto c = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*c, server->url());
        c->overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        c->overrideWithValue(deviceLocaleProvider, QStringLiteral("en_US"));
        testing::signInAs(*c, server->url(), QStringLiteral("manager@tavrin.kz"));
        auto vm = inProgress(*c);
        server->answer(QStringLiteral("POST ") + kFiles, 401, j("{'exc_type':'AuthenticationError'}"));
        vm->attachDrawing(QStringLiteral("kitchen.dxf"), QString());
        QTRY_VERIFY(!vm->busy());
        // The sign-out follows the refused answer with a delay of its own, so it is waited for.
        // While the session has no value, the condition is simply not met yet.
        QVERIFY(testing::waitFor([&] {
            const auto session = c->read(sessionProvider).value();
            return session && !session->signedIn();
        }));
    }

    void theAttachDialog()
    {
        QTemporaryDir home;
        auto c = container();
        c->overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        c->overrideWithValue(deviceLocaleProvider, QStringLiteral("ru_RU"));
        c->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("ru")));
        // The attach button is offered for a design in progress, so the task has to exist before
        // the section reads it.
        assignOnServer(kFresh);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Must come before the section is created, because its QML gets the app's state from the
        // container attached to the engine.
        di::attachContainer(&engine, c.get());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tavrin/features/orders/presentation/OrderDesignSection.qml")));
        // The order's name goes in as an initial property, so the section has it from the start.
        // The pointer owns the section: setParentItem() below only places it in the window.
        // Declared after the engine and before the window, it is destroyed between them.
        std::unique_ptr<QQuickItem> section(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("orderName"), kFresh}})));
        QVERIFY2(section, qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(400, 900);
        section->setParentItem(window.contentItem());
        section->setWidth(400);
        window.show();
        // Focus and key presses need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(testing::itemNamed(window.contentItem(), QStringLiteral("orderDesignAttach"), true));
        QQuickItem* attachButton = testing::itemNamed(window.contentItem(), QStringLiteral("orderDesignAttach"), true);
        // The dialog is found among the section's objects, but its fields are shown in the
        // window's overlay, so field() searches from the window's content item.
        QObject* dialog = section->findChild<QObject*>(QStringLiteral("orderDesignAttachDialog"));
        QVERIFY(dialog);
        const auto open = [&] {
            // Sends the button's own signal, so the test does not depend on where the button lies
            // or whether it has scrolled out of view.
            QMetaObject::invokeMethod(attachButton, "clicked");
            QTRY_VERIFY(dialog->property("opened").toBool());
        };
        const auto field = [&](const char* name) { return testing::itemNamed(window.contentItem(), QString::fromLatin1(name)); };

        // Offered, focused, with its hint in the screen's language and the address's one label.
        open();
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Прикрепить чертёж к заказу"));
        QQuickItem* name = field("orderDesignFileNameField");
        QQuickItem* address = field("orderDesignFileUrlField");
        QVERIFY(name && address);
        // The suggested name is made from the order's, so pressing Enter at once already gives a
        // usable record.
        QCOMPARE(name->property("text").toString(), QStringLiteral("чертёж_SO-2026-00037.dxf"));
        QCOMPARE(name->property("placeholderText").toString(), QStringLiteral("чертёж_кухня.dxf"));
        QCOMPARE(name->property("label").toString(), QStringLiteral("Имя файла чертежа"));
        QCOMPARE(address->property("label").toString(), QStringLiteral("URL / Ссылка (опционально)"));
        QCOMPARE(address->property("text").toString(), QString());
        QTRY_VERIFY(name->hasActiveFocus());

        // Esc, "Cancel" and a blank name send nothing.
        QTest::keyClick(&window, Qt::Key_Escape);
        // The dialog must have closed completely before it is opened again; otherwise the next
        // wait for "opened" could be met by the old state.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        open();
        QMetaObject::invokeMethod(field("orderDesignAttachCancel"), "clicked");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        open();
        name->setProperty("text", QStringLiteral("   "));
        QMetaObject::invokeMethod(field("orderDesignAttachConfirm"), "clicked");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        testing::spin(100);
        QCOMPARE(server->bodies(kFiles), QStringList());

        // Opened again, it offers the name again; Enter records it.
        open();
        // The last text was three spaces, so this shows that opening puts the suggestion back
        // instead of keeping what was typed.
        QCOMPARE(name->property("text").toString(), QStringLiteral("чертёж_SO-2026-00037.dxf"));
        QTRY_VERIFY(name->hasActiveFocus());
        // Enter reaches the dialog through the focused name field, which is why the focus is
        // waited for first.
        QTest::keyClick(&window, Qt::Key_Return);
        QTRY_COMPARE(server->bodies(kFiles).size(), 1);
        QVERIFY(server->bodies(kFiles)[0].contains(q("'file_name':'чертёж_SO-2026-00037.dxf'")));
        // The file's name must also appear in the section, which takes another read after the
        // record was made.
        QTRY_VERIFY(testing::shownTexts(section.get()).contains(QStringLiteral("чертёж_SO-2026-00037.dxf")));
    }
};

// The last test opens a real window, so this class needs the main function with a GUI.
TAVRIN_TEST_MAIN(OrderDesignDevServerTest)

}  // namespace order_design_devserver_test

#include "order_design_devserver_test.moc"
