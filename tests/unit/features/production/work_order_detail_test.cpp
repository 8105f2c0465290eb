// The page of one work order as its cards show it, and the complete-operation dialog: the quantity it
// proposes, what it accepts, the piece-rate hint, and what follows each kind of answer, against a
// loopback server whose request log shows what was sent and read again.
#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/design/icons.h"
#include "core/json/json.h"
#include "core/outbox/mutation_outbox.h"
#include "core/time/clock.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_form.h"
#include "features/production/presentation/complete_operation_view_model.h"
#include "features/production/presentation/work_order_detail_content.h"
#include "features/production/presentation/work_order_detail_view_model.h"
#include "l10n/app_localizations.h"
#include "../../core/api/raw_http_server.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace work_order_detail_test {

using testing::RawAnswer;
using testing::RawHttpServer;

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Tests the work-order page and the completion dialog at two depths. Content builders and the
// rules in completeOperation get rows or typed text directly, while the view models run against a
// RawHttpServer that hands out queued answers in order. The Dialog and Page fixtures give a test
// its own server and container and override the providers before the view model is attached, so
// its reads and commands reach that server. Replies come through the event loop, so tests queue an
// answer, act, then wait for a signal, a state or a request count; a short spin follows where
// nothing more may happen.
std::shared_ptr<const AppLocalizations> texts(const QString& language)
{
    return lookupAppLocalizations(language);
}

// Keeps the order of the lines, so one comparison checks the texts, their order and that no line
// is extra.
QStringList lineTexts(const QList<WorkOrderLine>& lines)
{
    QStringList out;
    for (const WorkOrderLine& line : lines)
        out << line.text;
    return out;
}

// Goes in step with lineTexts: the flag at a given index belongs to the text at the same index.
QList<bool> lineDangers(const QList<WorkOrderLine>& lines)
{
    QList<bool> out;
    for (const WorkOrderLine& line : lines)
        out << line.danger;
    return out;
}

// Noon on March 10: a planned end of March 1 is past and one of April 1 is still ahead.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

// Every apostrophe becomes a double quote, so a fixture cannot hold an apostrophe inside its
// texts.
QByteArray answer(const char* text) { return QByteArray(text).replace('\'', '"'); }

// The body of a request as JSON.
Json bodyOf(const testing::RawRequest& request)
{
    // A body that does not parse falls back to a default Json instead of stopping the test here.
    return json::parse(request.body).value_or(Json());
}

// Counts over the whole log since the server started, so the numbers add up: one read after
// watchPage and one reload make 2. The path is matched anywhere in the target, query included.
int readsOf(const RawHttpServer& server, const QString& path)
{
    int count = 0;
    for (const auto& request : server.requests())
        if (request.target.contains(path.toUtf8()))
            ++count;
    return count;
}

// A container whose commands go to `server` through an outbox kept in memory, and whose work-order
// reads go there too, in English unless told otherwise.
struct Dialog {
    // Members are destroyed from the last to the first, so the subscriptions and the form go
    // before the container they use, and the server goes last.
    RawHttpServer server;
    di::Container container;
    std::shared_ptr<MutationOutbox> outbox = MutationOutbox::create();
    // Held by pointer so that a test can destroy the form while its command is still under way.
    std::unique_ptr<CompleteOperationViewModel> form = std::make_unique<CompleteOperationViewModel>();
    std::vector<di::Subscription> watching;

    explicit Dialog(const QString& language = QStringLiteral("en"))
    {
        // One client serves both repositories, so commands and reads end up in the same request
        // log.
        auto client = std::make_shared<FrappeClient>(HttpClient::create({server.url()}));
        container.overrideWithValue(appLocalizationsProvider, texts(language));
        // The repository gets the fixture's own outbox, which lets a test look at what is pending
        // or rejected after an answer.
        container.overrideWithValue(productionCommandRepositoryProvider,
                                    std::make_shared<ProductionCommandRepository>(client, outbox));
        container.overrideWithValue(workOrderRepositoryProvider, std::make_shared<WorkOrderRepository>(client));
        // Set by property name, as a view would do. QObject::setProperty with an undeclared name
        // just adds a dynamic property, so a misspelt name here would not stop the build.
        form->setProperty("workOrder", QStringLiteral("WO-7"));
        form->setProperty("label", QStringLiteral("Cutting"));
        form->attach(&container);
    }

    // The page watches the work order and its operations, so an invalidation reads them again.
    void watchPage()
    {
        // The callbacks are empty because being listened to is the point. The subscriptions are
        // stored so that the watch lasts as long as the fixture.
        watching.push_back(container.listen(workOrderDetailProvider(QStringLiteral("WO-7")), [](const auto&, const auto&) {}, true));
        watching.push_back(
            container.listen(workOrderOperationsProvider(QStringLiteral("WO-7")), [](const auto&, const auto&) {}, true));
        // Only the requests matter here, not their answers. A failing QVERIFY leaves this helper,
        // not the test that called it.
        QVERIFY(testing::waitFor([&] { return readsOf(server, WorkOrderRepository::operationsPath) == 1; }));
        // Gives the replies to these first reads time to be handled before the test queues an
        // answer of its own.
        testing::spin(50);
    }

    // Picks the completion requests out of the log in the order they came, so page reads do not
    // disturb a count of commands.
    QList<testing::RawRequest> commands() const
    {
        QList<testing::RawRequest> out;
        for (const auto& request : server.requests())
            if (request.target.contains(ProductionCommandRepository::completePath.toUtf8()))
                out << request;
        return out;
    }
};

// The page's view model over `server`, in English, at a fixed time.
struct Page {
    RawHttpServer server;
    di::Container container;
    // Created unattached: it has no container until open, by which time the constructor has made
    // its overrides.
    std::unique_ptr<WorkOrderDetailViewModel> page = std::make_unique<WorkOrderDetailViewModel>();

    Page()
    {
        auto client = std::make_shared<FrappeClient>(HttpClient::create({server.url()}));
        container.overrideWithValue(appLocalizationsProvider, texts(QStringLiteral("en")));
        container.overrideWith(clockProvider, [](di::Ref) { return Clock([] { return kNow; }); });
        container.overrideWithValue(workOrderRepositoryProvider, std::make_shared<WorkOrderRepository>(client));
    }
    // The name is set before attaching, so the first read is already for the right work order.
    // Answers have to be queued before this call.
    void open(const QString& name)
    {
        page->setName(name);
        page->attach(&container);
    }
    // This member hides the free function of the same name, hence the qualified call that turns
    // the quotes.
    void answer(int status, const char* body) { server.enqueue(RawAnswer::json(status, work_order_detail_test::answer(body))); }
    // A failed work order counts as settled on its own, because its operations are then not asked
    // for and waiting for them would not end.
    bool settled() { return !page->state()->loading() && (page->state()->hasError() || !page->operationsState()->loading()); }
};

}  // namespace

class WorkOrderDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the header --------------------------------------------------------------------------

    void headerShowsWhatIsSet_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("dangers");

        // With nothing but a name, the name becomes the title, both quantities read as 0, and no
        // line is made for the missing fields.
        QTest::newRow("name only") << "{'name':'WO-1'}" << "WO-1" << "0 / 0" << false << QStringList() << QList<bool>();
        // Without an item name the code serves as title and still gets its own line.
        QTest::newRow("item code only") << "{'name':'WO-1','production_item':'TBL-01','qty':4,'produced_qty':1.5}"
                                        << "TBL-01" << "1.5 / 4" << false << QStringList{"TBL-01"}
                                        << QList<bool>{false};
        // The planned end is nine days past, and an actual finish date does not lift the lateness
        // while the status is In Process. Of the six lines, only the planned finish is marked as
        // danger.
        QTest::newRow("late, everything set")
            << "{'name':'WO-2','status':'In Process','production_item':'TBL-01','item_name':'Table','qty':10,"
               "'produced_qty':4,'planned_end_date':'2026-03-01','actual_end_date':'2026-03-05','bom_no':'BOM-1',"
               "'wip_warehouse':'WIP - TZ','fg_warehouse':'FG - TZ'}"
            << "Table" << "4 / 10" << true
            << QStringList{"TBL-01", "Planned finish: Mar 1, 2026", "Actual finish: Mar 5, 2026", "BOM: BOM-1",
                           "WIP warehouse: WIP - TZ", "Finished goods warehouse: FG - TZ"}
            << QList<bool>{false, true, false, false, false, false};
        // Same past date as the row above, but the status takes away both the late flag and the
        // danger mark on the line.
        QTest::newRow("completed is never late")
            << "{'name':'WO-3','status':'Completed','qty':2,'produced_qty':2,'planned_end_date':'2026-03-01'}"
            << "WO-3" << "2 / 2" << false << QStringList{"Planned finish: Mar 1, 2026"} << QList<bool>{false};
        QTest::newRow("planned later") << "{'name':'WO-4','status':'Not Started','planned_end_date':'2026-04-01'}"
                                       << "WO-4" << "0 / 0" << false << QStringList{"Planned finish: Apr 1, 2026"}
                                       << QList<bool>{false};
    }
    void headerShowsWhatIsSet()
    {
        QFETCH(QString, row);
        // The moment is passed in, so the header needs no clock of its own.
        const auto header = WorkOrderHeaderContent::of(WorkOrder::fromJson(j(row)), kNow, *texts("en"));
        // QTEST compares with the named column of the current row, which is why the expected
        // columns are not fetched above.
        QTEST(header.title, "title");
        QTEST(header.quantityText, "quantity");
        QTEST(header.late, "late");
        QTEST(lineTexts(header.lines), "lines");
        QTEST(lineDangers(header.lines), "dangers");
    }

    void subtitleAndLinkedOrder_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("order");
        // The item name wins over the item code when both are there.
        QTest::newRow("item name") << "{'name':'WO-1','item_name':'Table','production_item':'TBL-01'}" << "Table" << "";
        QTest::newRow("item code") << "{'name':'WO-1','production_item':'TBL-01','sales_order':'SO-1'}" << "TBL-01"
                                   << "SO-1";
        // The originating deal stands in for a missing sales order. Unlike the header's title, the
        // subtitle does not fall back to the work order's name.
        QTest::newRow("deal only") << "{'name':'WO-1','originating_deal':'SO-2'}" << "" << "SO-2";
        // A sales order made of blanks counts as none.
        QTest::newRow("blank order") << "{'name':'WO-1','sales_order':'  '}" << "" << "";
    }
    void subtitleAndLinkedOrder()
    {
        QFETCH(QString, row);
        const WorkOrder order = WorkOrder::fromJson(j(row));
        QTEST(workOrderSubtitle(order), "subtitle");
        // No linked order is compared as an empty string, since the column holds plain strings.
        QTEST(linkedSalesOrder(order).value_or(QString()), "order");
    }

    // --- the operation cards -----------------------------------------------------------------

    void operationCards_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canComplete");
        QTest::addColumn<QStringList>("lines");

        // A missing status reads as Pending, the title falls back to the name, and the completed
        // line is shown even at 0.
        QTest::newRow("bare: Pending, the button")
            << "en" << "{'name':'OP-1'}" << "OP-1" << "" << "Pending" << true << QStringList{"Completed: 0"};
        // Fixes the order of the lines: workstation, completed, scrap, planned. The 12.5 minutes
        // are shown as 13.
        QTest::newRow("everything")
            << "en"
            << "{'name':'OP-1','operation':'Cutting','workstation':'Saw 1','status':'Work in Progress','sequence':3,"
               "'completed_qty':2.5,'scrap_qty':1,'planned_minutes':12.5}"
            << "Cutting" << "Op #3" << "In Progress" << true
            << QStringList{"Workstation: Saw 1", "Completed: 2.5", "Scrap: 1", "Planned: 13 min"};
        // 0.4 minutes are shown as 0, yet the line is there: whether to show it depends on the
        // value before rounding. A planned time of exactly 0, two rows down, gives no line.
        QTest::newRow("ru sequence") << "ru" << "{'name':'OP-1','sequence':3,'planned_minutes':0.4}" << "OP-1" << "№ 3"
                                     << "Ожидает" << true << QStringList{"Выполнено: 0", "План: 0 мин"};
        // The expected status is looked up by key, so this row checks which text is used and not
        // its Kazakh wording.
        QTest::newRow("kk sequence") << "kk" << "{'name':'OP-1','sequence':3}" << "OP-1" << "№ 3"
                                     << texts("kk")->text("workOrderOperationStatusPending") << true
                                     << QStringList{"Орындалды: 0"};
        // A blank workstation, zero scrap and zero minutes leave out their lines, while the
        // completed quantity stays.
        QTest::newRow("no scrap, no minutes, blank workstation")
            << "en" << "{'name':'OP-1','workstation':'  ','scrap_qty':0,'planned_minutes':0}" << "OP-1" << ""
            << "Pending" << true << QStringList{"Completed: 0"};
        QTest::newRow("completed: no button")
            << "en" << "{'name':'OP-1','status':'Completed','completed_qty':10}" << "OP-1" << "" << "Completed" << false
            << QStringList{"Completed: 10"};
        // The operation's status is matched without regard to case or to blanks around it, and the
        // label shown is the regular one.
        QTest::newRow("closed, blanks and capitals: no button")
            << "en" << "{'name':'OP-1','status':' CLOSED '}" << "OP-1" << "" << "Closed" << false
            << QStringList{"Completed: 0"};
        QTest::newRow("cancelled: no button") << "en" << "{'name':'OP-1','status':'cancelled'}" << "OP-1" << ""
                                              << "Cancelled" << false << QStringList{"Completed: 0"};
    }
    void operationCards()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        // The work order is in process for all these rows, so the button depends on the
        // operation's status alone.
        const auto card = OperationCardContent::of(WorkOrderOperation::fromJson(j(row)), WorkOrderStatus::inProcess,
                                                   *texts(language));
        QTEST(card.title, "title");
        QTEST(card.sequenceTag, "tag");
        QTEST(card.statusLabel, "status");
        QTEST(card.canComplete, "canComplete");
        QTEST(lineTexts(card.lines), "lines");
    }

    // A step takes a report only while its work order is on the floor: released, and neither stopped
    // nor finished. A draft has no job cards yet, and the server takes nothing on a stopped,
    // completed, closed or cancelled one, so the button would only ever meet a refusal.
    void completeOnlyWhileTheWorkOrderIsOnTheFloor_data()
    {
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<QString>("operationStatus");
        QTest::addColumn<bool>("canComplete");

        // The step itself could be completed; it is the draft order that takes the button away.
        QTest::newRow("draft, a step in progress") << "Draft" << "Work in Progress" << false;
        QTest::newRow("draft, a pending step") << "Draft" << "Pending" << false;
        QTest::newRow("submitted") << "Submitted" << "Pending" << true;
        QTest::newRow("not started") << "Not Started" << "Pending" << true;
        QTest::newRow("in process, a step in progress") << "In Process" << "Work in Progress" << true;
        // The opposite case: the order allows it, but the step is finished. The button needs both
        // the order and the step to be open.
        QTest::newRow("in process, a completed step") << "In Process" << "Completed" << false;
        QTest::newRow("stock reserved") << "Stock Reserved" << "Pending" << true;
        QTest::newRow("stock partly reserved") << "Stock Partially Reserved" << "Work in Progress" << true;
        QTest::newRow("stopped") << "Stopped" << "Pending" << false;
        QTest::newRow("completed") << "Completed" << "Pending" << false;
        QTest::newRow("closed") << "Closed" << "Work in Progress" << false;
        QTest::newRow("cancelled") << "Cancelled" << "Pending" << false;
        // A status the client does not know reads as a draft, and is shown as one.
        QTest::newRow("unknown status") << "In process" << "Pending" << false;
    }
    void completeOnlyWhileTheWorkOrderIsOnTheFloor()
    {
        QFETCH(QString, orderStatus);
        QFETCH(QString, operationStatus);
        // Built as Json directly, since the status is a variable and there is no fixture text
        // whose quotes need turning.
        const WorkOrderOperation operation = WorkOrderOperation::fromJson(
            Json{{"name", "OP-1"}, {"status", operationStatus.toStdString()}});
        // The order's status is matched exactly, so In process with a small p is not In Process.
        // The operation's status is read more loosely, as the row with blanks and capitals above
        // shows.
        const auto card = OperationCardContent::of(operation, WorkOrderStatus::fromWire(orderStatus), *texts("en"));
        QTEST(card.canComplete, "canComplete");
    }

    void scrapIsADangerLine()
    {
        const auto card = OperationCardContent::of(WorkOrderOperation::fromJson(j("{'name':'OP-1','scrap_qty':2}")),
                                                   WorkOrderStatus::inProcess, *texts("en"));
        // Index 1, because the completed line comes first even at 0. Calling value on a list that
        // is too short gives a default line, so the comparison fails instead of reading out of
        // range. The icon and the danger flag are compared along with the text.
        QCOMPARE(card.lines.value(1), (WorkOrderLine{Icons::Schedule, QStringLiteral("Scrap: 2"), true}));
    }

    void minutesRoundHalvesAwayFromZero_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<qint64>("shown");
        // A tie goes up to 13, while 12.49 below stays at 12.
        QTest::newRow("12.5") << 12.5 << qint64(13);
        QTest::newRow("12.49") << 12.49 << qint64(12);
        QTest::newRow("0.4") << 0.4 << qint64(0);
        QTest::newRow("0.5") << 0.5 << qint64(1);
        // Tells this rounding apart from adding a half and taking the floor, which would give 0
        // here.
        QTest::newRow("-0.5") << -0.5 << qint64(-1);
    }
    void minutesRoundHalvesAwayFromZero()
    {
        QFETCH(double, minutes);
        QTEST(roundedMinutes(minutes), "shown");
    }

    // --- the page's reads --------------------------------------------------------------------

    // What the page and its operations section show for each state of their two reads: a failure
    // wins over what was read before, a reload keeps the rows on screen.
    void phases_data()
    {
        // The words in these two columns name a read's state for testing::putRead. Failed over a
        // value means an error that still carries the earlier result.
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("operationsPhase");

        QTest::newRow("before the first answer") << "reading" << "reading" << 0 << "loading" << "loading";
        // The operations stay at loading, since their read waits for the work order.
        QTest::newRow("the work order failed") << "failed" << "reading" << 0 << "error" << "loading";
        // Two rows are still held, yet the page shows the error, while the operations section
        // keeps its own phase.
        QTest::newRow("a reload failed over the work order") << "failed over a value" << "read" << 2 << "error" << "content";
        QTest::newRow("the work order read again") << "reading again" << "read" << 2 << "content" << "content";
        QTest::newRow("operations not read yet") << "read" << "reading" << 0 << "content" << "loading";
        QTest::newRow("operations failed") << "read" << "failed" << 0 << "content" << "error";
        QTest::newRow("a reload failed over operations") << "read" << "failed over a value" << 2 << "content" << "error";
        // Empty needs a finished read. The same zero rows while the first read is running show as
        // loading, as in the rows above.
        QTest::newRow("no operations") << "read" << "read" << 0 << "content" << "empty";
        // Reading again does not take an empty section back to loading: a value was already there.
        QTest::newRow("no operations, read again") << "read" << "reading again" << 0 << "content" << "empty";
        QTest::newRow("operations") << "read" << "read" << 3 << "content" << "content";
        QTest::newRow("operations read again") << "reading again" << "reading again" << 3 << "content" << "content";
    }
    void phases()
    {
        QFETCH(QString, order);
        QFETCH(QString, operations);
        QFETCH(int, rows);
        // No container is attached; the states and rows are set by hand, so no request takes part.
        WorkOrderDetailViewModel page;
        // Connected before the first change, or signals sent by putRead would be missed.
        QSignalSpy told(&page, &WorkOrderDetailViewModel::phaseChanged);
        testing::putRead(page.state(), order);
        testing::putRead(page.operationsState(), operations);
        // The view hears of every read that moved from the first one's state, and of the rows,
        // which arrive after their read's state.
        QCOMPARE(told.isEmpty(), order == QLatin1String("reading") && operations == QLatin1String("reading"));
        // Cleared so that the next check counts only what setting the rows sends.
        told.clear();
        QList<QVariantMap> cards;
        // A name is enough for these cards, because the phase depends on how many there are.
        for (int i = 0; i < rows; ++i)
            cards.append({{QStringLiteral("name"), QStringLiteral("OP-%1").arg(i)}});
        page.operations()->setRows(cards);
        // Replacing an empty list by an empty list sends no signal; any real rows must send one,
        // since they can turn empty into content.
        QCOMPARE(told.isEmpty(), rows == 0);
        QTEST(page.phase(), "phase");
        QTEST(page.operationsPhase(), "operationsPhase");
    }

    void anUnknownWorkOrderIsNotFoundAndLookedForAgain()
    {
        Page f;
        // The server answers 200 with an empty list, so the notFound error is made on the client's
        // side. One answer is queued because one request is expected.
        f.answer(200, "{'message':{'orders':[],'total':0}}");
        f.open(QStringLiteral("WO-X"));
        QVERIFY(testing::waitFor([&] { return f.settled(); }));
        QVERIFY(f.page->state()->hasError());
        QCOMPARE(f.page->state()->errorKind(), QStringLiteral("notFound"));
        QCOMPARE(f.page->state()->error(), QStringLiteral("Work Order WO-X not found"));
        QCOMPARE(f.page->subtitle(), QString());
        // Leaves time for a stray operations request to show up before the log is counted.
        testing::spin(100);
        // Its operations are never asked for.
        QCOMPARE(f.server.requests().size(), 1);

        f.answer(200, "{'message':{'orders':[],'total':0}}");
        f.page->retry();
        QVERIFY(testing::waitFor([&] { return f.server.requests().size() == 2; }));
        // The retry starts from the work order again, not from its operations.
        QVERIFY(f.server.requests().last().target.contains(WorkOrderRepository::listPath.toUtf8()));
    }

    void failingOperationsKeepTheHeader()
    {
        Page f;
        // Answers are used in the order queued, which relies on the page reading the work order
        // first and its operations after it.
        f.answer(200, "{'message':{'orders':[{'name':'WO-7','item_name':'Table','qty':4,'sales_order':'SO-1'}]}}");
        f.answer(500, "{'exc_type':'Exception','exception':'Boom'}");
        f.open(QStringLiteral("WO-7"));
        // Waits for the error of the second read; by then the work order has arrived, so the
        // header can be checked at once.
        QVERIFY(testing::waitFor([&] { return f.page->operationsState()->hasError(); }));
        QVERIFY(f.page->state()->hasValue());
        QVERIFY(!f.page->state()->hasError());
        QCOMPARE(f.page->header().value(QStringLiteral("title")).toString(), QStringLiteral("Table"));
        QCOMPARE(f.page->subtitle(), QStringLiteral("Table"));
        QCOMPARE(f.page->salesOrder(), QStringLiteral("SO-1"));
        QCOMPARE(f.page->orderQty(), 4.0);

        // Only the operations are read again.
        f.answer(200, "{'message':{'operations':[{'name':'OP-1','operation':'Cutting','sequence':1},{'name':'OP-2'}]}}");
        f.page->retryOperations();
        QVERIFY(testing::waitFor([&] { return f.page->operations()->count() == 2; }));
        // One read of the work order, the failed read of its operations and the repeated one make
        // 3; a fourth would mean the header was read again.
        QCOMPARE(f.server.requests().size(), 3);
        // The card's title is the operation's own name, where OP-1 would be the fallback.
        QCOMPARE(f.page->operations()->row(0).value(QStringLiteral("title")).toString(), QStringLiteral("Cutting"));
        QCOMPARE(f.page->operations()->row(0).value(QStringLiteral("sequenceTag")).toString(), QStringLiteral("Op #1"));

        // Pull to refresh reads both.
        f.page->refresh();
        // The three earlier requests plus one for each read. No answers are queued for them, as
        // just the requests are counted.
        QVERIFY(testing::waitFor([&] { return f.server.requests().size() == 5; }));
    }

    // The page offers Complete by its work order's status, read before the operations.
    void aDraftWorkOrderOffersNoCompletion()
    {
        Page f;
        // The step in the next answer is in progress and would have its button under a released
        // order.
        f.answer(200, "{'message':{'orders':[{'name':'WO-7','status':'Draft','qty':1}]}}");
        f.answer(200, "{'message':{'operations':[{'name':'OP-1','status':'Work in Progress'},{'name':'OP-2'}]}}");
        f.open(QStringLiteral("WO-7"));
        QVERIFY(testing::waitFor([&] { return f.page->operations()->count() == 2; }));
        QCOMPARE(f.page->header().value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Draft"));
        QCOMPARE(f.page->operations()->row(0).value(QStringLiteral("statusLabel")).toString(), QStringLiteral("In Progress"));
        QCOMPARE(f.page->operations()->row(0).value(QStringLiteral("canComplete")).toBool(), false);
        QCOMPARE(f.page->operations()->row(1).value(QStringLiteral("canComplete")).toBool(), false);

        // Both reads need a fresh answer, the work order first, because the refresh repeats the
        // two of them.
        f.answer(200, "{'message':{'orders':[{'name':'WO-7','status':'Submitted','qty':1}]}}");
        f.answer(200, "{'message':{'operations':[{'name':'OP-1','status':'Work in Progress'},{'name':'OP-2'}]}}");
        f.page->refresh();
        // Waits for the flag and not for the row count, which is 2 already and would be met before
        // the new answers arrive.
        QVERIFY(testing::waitFor([&] { return f.page->operations()->row(0).value(QStringLiteral("canComplete")).toBool(); }));
        QCOMPARE(f.page->operations()->row(1).value(QStringLiteral("canComplete")).toBool(), true);
    }

    void anotherNameReadsThatWorkOrder()
    {
        Page f;
        f.answer(200, "{'message':{'orders':[{'name':'WO-7','item_name':'Table'}]}}");
        f.answer(200, "{'message':{'operations':[{'name':'OP-1'}]}}");
        f.open(QStringLiteral("WO-7"));
        QVERIFY(testing::waitFor([&] { return f.page->operations()->count() == 1; }));
        // Queued after the first order is fully read, so that its reads cannot use up the answers
        // for the second.
        f.answer(200, "{'message':{'orders':[{'name':'WO-8','item_name':'Chair'}]}}");
        f.answer(200, "{'message':{'operations':[]}}");
        f.page->setName(QStringLiteral("WO-8"));
        // Both conditions are needed: settled may still be true from the first order, and the
        // subtitle changes while the new operations are being read.
        QVERIFY(testing::waitFor([&] { return f.page->subtitle() == QStringLiteral("Chair") && f.settled(); }));
        // The card of the first order must not stay behind when the new list is empty.
        QCOMPARE(f.page->operations()->count(), 0);
        // An empty list is a value too, which is how the section tells no operations from
        // operations not read.
        QVERIFY(f.page->operationsState()->hasValue());
        QStringList targets;
        for (const auto& r : f.server.requests())
            targets << QString::fromUtf8(r.target);
        // The last request is for the new order. On failure the message lists all targets in the
        // order they came.
        QVERIFY2(f.server.requests().last().target.contains("WO-8"), qPrintable(targets.join(QLatin1Char(' '))));
    }

    // --- the dialog's rules ------------------------------------------------------------------

    void initialQuantity_data()
    {
        QTest::addColumn<double>("orderQty");
        QTest::addColumn<double>("completed");
        QTest::addColumn<QString>("shown");
        // Ordered less completed, 10 - 4, written without a needless fraction: 6 and not 6.0.
        QTest::newRow("what is left") << 10.0 << 4.0 << "6";
        // Nothing is left, so the dialog proposes the whole order quantity instead of 0.
        QTest::newRow("all done: the order quantity") << 10.0 << 10.0 << "10";
        // 10 - 12 is held at 0, and 0 left leads to the order quantity just as above.
        QTest::newRow("more than ordered: never below 0") << 10.0 << 12.0 << "10";
        QTest::newRow("a fraction") << 2.5 << 0.0 << "2.5";
        QTest::newRow("a fraction left") << 10.0 << 7.5 << "2.5";
        QTest::newRow("nothing ordered") << 0.0 << 0.0 << "0";
    }
    void initialQuantity()
    {
        QFETCH(double, orderQty);
        QFETCH(double, completed);
        QTEST(completeOperation::initialQuantity(orderQty, completed), "shown");
    }

    void quantitiesArePlainDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "3" << true << 3.0;
        QTest::newRow("point") << "2.5" << true << 2.5;
        // Blanks around the number are dropped; blanks alone, below, are not a number.
        QTest::newRow("blanks around") << " 4 " << true << 4.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("zero") << "0" << true << 0.0;
        // A decimal comma is refused in Russian as well, although the cards show quantities with
        // one there.
        QTest::newRow("comma") << "2,5" << false << 0.0;
        QTest::newRow("negative") << "-1" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("word") << "five" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("Infinity") << "Infinity" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }
    void quantitiesArePlainDecimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto read = completeOperation::readQuantity(text);
        QCOMPARE(read.has_value(), valid);
        // A refused text gives no number, so the value column is compared for valid rows alone.
        if (valid)
            QTEST(*read, "value");
        // The message and the reader must agree: the error is empty exactly when a quantity can be
        // read.
        QCOMPARE(completeOperation::quantityError(text, *texts("en")),
                 valid ? QString() : QStringLiteral("Enter a valid non-negative number"));
        QCOMPARE(completeOperation::quantityError(text, *texts("ru")),
                 valid ? QString() : QStringLiteral("Введите корректное неотрицательное число"));
    }

    void pieceRateHint_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        // These rows fix a rate of 150 per piece: 2.5 × 150 = 375, and 3 × 150 = 450 in the next.
        // The wording stays Russian in all three languages.
        QTest::newRow("2.5") << "en" << "2.5" << "Сдельно: ~375 ₸";
        QTest::newRow("3, in Kazakh too") << "kk" << "3" << "Сдельно: ~450 ₸";
        QTest::newRow("ru") << "ru" << " 2.5 " << "Сдельно: ~375 ₸";
        // 0.01 × 150 is 1.5, which is shown as 2.
        QTest::newRow("half a tenge rounds up") << "en" << "0.01" << "Сдельно: ~2 ₸";
        QTest::newRow("blank") << "en" << " " << "";
        // A zero is a valid quantity but earns nothing, so no hint is shown. Text that is not a
        // valid quantity gives no hint either.
        QTest::newRow("zero") << "en" << "0" << "";
        QTest::newRow("word") << "en" << "abc" << "";
        QTest::newRow("comma") << "en" << "2,5" << "";
        QTest::newRow("exponent") << "en" << "1e3" << "";
    }
    void pieceRateHint()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QTEST(completeOperation::pieceRateHint(text, *texts(language)), "hint");
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reload");
        QTest::newRow("completed") << "en" << "{'status':'completed'}" << "Operation Cutting completed" << true;
        QTest::newRow("ok, ru") << "ru" << "{'status':'ok'}" << "Операция «Cutting» завершена" << true;
        QTest::newRow("ok, kk") << "kk" << "{'status':'ok'}" << "«Cutting» операциясы аяқталды" << true;
        // The server's own message is passed over for a fixed text. The page is still reloaded,
        // since its data is behind the server's.
        QTest::newRow("already complete") << "en" << "{'status':'already_complete','message':'Done before.'}"
                                          << "Operation is already completed" << true;
        // A refusal shows the server's message when there is one, and reads nothing again because
        // nothing has changed.
        QTest::newRow("refused with a message") << "en" << "{'status':'error','message':'Job card is locked'}"
                                                << "Job card is locked" << false;
        QTest::newRow("refused without one") << "en" << "{'status':'error'}" << "Cannot Complete Operation" << false;
        // An answer without a status is treated as a refusal, not as a success.
        QTest::newRow("no status") << "ru" << "{}" << "Не удалось закрыть операцию" << false;
    }
    void outcomes()
    {
        QFETCH(QString, language);
        QFETCH(QString, payload);
        const auto outcome = completeOperation::Outcome::of(CompleteOperationResult::fromJson(j(payload)),
                                                            QStringLiteral("Cutting"), *texts(language));
        QTEST(outcome.notice, "notice");
        QTEST(outcome.reload, "reload");
    }

    // --- the dialog against a server ---------------------------------------------------------

    void answersOfTheServer_data()
    {
        QTest::addColumn<QByteArray>("status");  // "drop" for a lost connection
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("reread");
        // How many commands are left pending in the outbox afterwards.
        QTest::addColumn<int>("waiting");

        QTest::newRow("completed") << QByteArray("200") << answer("{'message':{'status':'completed'}}")
                                   << "Operation Cutting completed" << false << true << true << 0;
        QTest::newRow("ok") << QByteArray("200") << answer("{'message':{'status':'ok'}}")
                            << "Operation Cutting completed" << false << true << true << 0;
        QTest::newRow("already complete") << QByteArray("200")
                                          << answer("{'message':{'status':'already_complete','message':'x'}}")
                                          << "Operation is already completed" << false << true << true << 0;
        // A refusal inside a 200 answer closes the dialog and is not flagged as failed, unlike the
        // HTTP refusal further down, which keeps it open.
        QTest::newRow("refused in the answer") << QByteArray("200")
                                               << answer("{'message':{'status':'error','message':'Job card is locked'}}")
                                               << "Job card is locked" << false << true << false << 0;
        // A status that is not known falls among the refusals and gets the general text.
        QTest::newRow("refused without a message") << QByteArray("200") << answer("{'message':{'status':'nope'}}")
                                                   << "Cannot Complete Operation" << false << true << false << 0;
        QTest::newRow("HTTP refusal keeps the dialog")
            << QByteArray("417")
            << answer("{'exc_type':'ValidationError','exception':'Quantity must be greater than zero.'}")
            << "Quantity must be greater than zero." << true << false << false << 0;
        // The command is kept and not lost: the dialog closes, one entry stays pending, and the
        // page is read again although nothing was confirmed.
        QTest::newRow("no connection: waits") << QByteArray("drop") << QByteArray()
                                              << "No connection. The command is waiting to be sent." << false << true
                                              << true << 1;
    }
    void answersOfTheServer()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        Dialog f;
        f.watchPage();
        // Queued after watchPage, so the page's first reads cannot take the answer meant for the
        // command.
        f.server.enqueue(status == "drop" ? RawAnswer::drop() : RawAnswer::json(status.toInt(), body));
        QSignalSpy told(f.form.get(), &CompleteOperationViewModel::told);
        QSignalSpy closed(f.form.get(), &CompleteOperationViewModel::closeRequested);

        f.form->submit(QStringLiteral("2.5"), QStringLiteral("0"));
        // Busy has to be set inside submit itself, before any reply can arrive, because it is what
        // holds back a second press.
        QVERIFY(f.form->busy());
        QVERIFY(testing::waitFor([&] { return told.count() == 1; }));
        // The signal carries the text first and the failure flag second.
        QTEST(told.at(0).at(0).toString(), "told");
        QTEST(told.at(0).at(1).toBool(), "failed");
        QTEST(closed.count() == 1, "closed");
        // Open after a failure: the values stay in the fields and another try may follow.
        if (closed.isEmpty())
            QVERIFY(!f.form->busy());
        QFETCH(bool, reread);
        // watchPage accounts for one read, so a reload brings the count to 2.
        if (reread)
            QVERIFY(testing::waitFor([&] { return readsOf(f.server, WorkOrderRepository::operationsPath) == 2; }));
        // Lets an unwanted or doubled read arrive before the exact counts are checked.
        testing::spin(100);
        QCOMPARE(readsOf(f.server, WorkOrderRepository::operationsPath), reread ? 2 : 1);
        // The work order is read again together with its operations, because a completion can
        // change both.
        QCOMPARE(readsOf(f.server, WorkOrderRepository::listPath), reread ? 2 : 1);
        // The cast is there for QTEST, which needs the same type as the int column.
        QTEST(int(f.outbox->snapshot().pending.size()), "waiting");
        // Even the HTTP refusal leaves nothing among the rejected commands; the dialog has already
        // told the user about it.
        QVERIFY(f.outbox->snapshot().rejected.isEmpty());
    }

    void bodyCarriesTheLabelAndFractionalQuantities_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("scrap");
        QTest::addColumn<QByteArray>("sent");
        // The request is compared as raw bytes, since 5 and 5.0 are easily taken as equal once
        // parsed. The fragment also needs the two keys side by side.
        QTest::newRow("whole values go with a fraction") << "5" << "0" << QByteArray("\"qty\":5.0,\"scrap_qty\":0.0");
        // The blanks typed around 2.5 must be gone from the number that is sent.
        QTest::newRow("fractions") << " 2.5 " << "0.25" << QByteArray("\"qty\":2.5,\"scrap_qty\":0.25");
    }
    void bodyCarriesTheLabelAndFractionalQuantities()
    {
        QFETCH(QString, qty);
        QFETCH(QString, scrap);
        QFETCH(QByteArray, sent);
        Dialog f;
        f.server.enqueue(RawAnswer::json(200, answer("{'message':{'status':'completed'}}")));
        QSignalSpy told(f.form.get(), &CompleteOperationViewModel::told);
        f.form->submit(qty, scrap);
        QVERIFY(testing::waitFor([&] { return told.count() == 1; }));
        QCOMPARE(f.commands().size(), 1);
        // A copy, because commands returns a temporary list.
        const auto request = f.commands().first();
        QCOMPARE(request.method, QByteArray("POST"));
        const Json body = bodyOf(request);
        // A missing key yields the empty default, so the comparison fails with a readable message.
        QCOMPARE(body.value("operation", std::string()), std::string("Cutting"));
        QCOMPARE(body.value("work_order", std::string()), std::string("WO-7"));
        QVERIFY2(request.body.contains(sent), request.body.constData());
    }

    void invalidInputSendsNothing_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("scrap");
        QTest::addColumn<bool>("qtyWrong");
        QTest::addColumn<bool>("scrapWrong");
        QTest::newRow("comma") << "2,5" << "0" << true << false;
        QTest::newRow("negative") << "-1" << "0" << true << false;
        // An empty scrap field is an error and is not taken as 0.
        QTest::newRow("empty scrap") << "3" << "" << false << true;
        QTest::newRow("exponent") << "1e2" << "0" << true << false;
        QTest::newRow("nan scrap") << "1" << "nan" << false << true;
        // Both fields are marked by one press, so checking must not stop at the first wrong one.
        QTest::newRow("both") << "inf" << "x" << true << true;
    }
    void invalidInputSendsNothing()
    {
        QFETCH(QString, qty);
        QFETCH(QString, scrap);
        Dialog f;
        QSignalSpy errors(f.form.get(), &CompleteOperationViewModel::errorsChanged);
        f.form->submit(qty, scrap);
        QTEST(!f.form->qtyError().isEmpty(), "qtyWrong");
        QTEST(!f.form->scrapError().isEmpty(), "scrapWrong");
        // Not busy, so the fields can be corrected and sent straight away.
        QVERIFY(!f.form->busy());
        testing::spin(100);
        QVERIFY(f.server.requests().isEmpty());
        // Nothing may wait in the outbox either, or the invalid command could still go out later.
        QVERIFY(f.outbox->snapshot().isEmpty());
    }

    void aSecondPressWhileBusyDoesNothing()
    {
        Dialog f;
        RawAnswer slow = RawAnswer::json(200, answer("{'message':{'status':'completed'}}"));
        // Keeps the first command unanswered for 400 ms, so the two presses below fall while the
        // form is busy.
        slow.delayMs = 400;
        f.server.enqueue(slow);
        QSignalSpy told(f.form.get(), &CompleteOperationViewModel::told);
        f.form->submit(QStringLiteral("1"), QStringLiteral("0"));
        QVERIFY(f.form->busy());
        f.form->submit(QStringLiteral("1"), QStringLiteral("0"));
        // Another quantity makes no difference: the press is dropped, not kept for later.
        f.form->submit(QStringLiteral("2"), QStringLiteral("0"));
        QVERIFY(testing::waitFor([&] { return told.count() == 1; }));
        // Runs on past the first reply, so a press that had been held back would show up as a
        // second command or notice.
        testing::spin(200);
        QCOMPARE(told.count(), 1);
        QCOMPARE(f.commands().size(), 1);
        // Closed: nothing more is sent from it.
        f.form->submit(QStringLiteral("1"), QStringLiteral("0"));
        testing::spin(100);
        QCOMPARE(f.commands().size(), 1);
    }

    // An empty object is no result: the outbox refuses it and the dialog stays open with the reason.
    void anEmptyAnswerKeepsTheDialogOpen()
    {
        Dialog f;
        f.server.enqueue(RawAnswer::json(200, "{}"));
        QSignalSpy told(f.form.get(), &CompleteOperationViewModel::told);
        QSignalSpy closed(f.form.get(), &CompleteOperationViewModel::closeRequested);
        f.form->submit(QStringLiteral("1"), QStringLiteral("0"));
        QVERIFY(testing::waitFor([&] { return told.count() == 1; }));
        QVERIFY(told.at(0).at(1).toBool());
        // The notice must give a particular reason: not empty here, and not the general text in
        // the next check.
        QVERIFY(!told.at(0).at(0).toString().isEmpty());
        QVERIFY(told.at(0).at(0).toString() != QStringLiteral("Something went wrong."));
        QCOMPARE(closed.count(), 0);
        QVERIFY(!f.form->busy());
        // The command is not kept for another try, unlike after a lost connection.
        QVERIFY(f.outbox->snapshot().pending.isEmpty());
    }

    void aDialogClosedMeanwhileShowsNothing_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("closed") << false;
        QTest::newRow("gone with its page") << true;
    }
    void aDialogClosedMeanwhileShowsNothing()
    {
        QFETCH(bool, destroyed);
        Dialog f;
        // Without a watched page a reload would leave no trace in the log, and the last check
        // would prove nothing.
        f.watchPage();
        RawAnswer slow = RawAnswer::json(200, answer("{'message':{'status':'completed'}}"));
        // The answer comes 300 ms later, when the dialog is already gone.
        slow.delayMs = 300;
        f.server.enqueue(slow);
        // The spy may outlive the form; its count can still be read after the form is destroyed.
        QSignalSpy told(f.form.get(), &CompleteOperationViewModel::told);
        f.form->submit(QStringLiteral("1"), QStringLiteral("0"));
        if (destroyed)
            f.form.reset();
        else
            f.form->dismissed();
        // Closing the dialog does not call the command back: it still reaches the server once.
        QVERIFY(testing::waitFor([&] { return f.commands().size() == 1; }));
        // Well beyond the 300 ms delay, so the answer has come in before the silence is checked.
        testing::spin(700);
        QCOMPARE(told.count(), 0);
        // Still the single read from watchPage: a form that is closed or gone does not reload the
        // page, even after a successful answer.
        QCOMPARE(readsOf(f.server, WorkOrderRepository::operationsPath), 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(WorkOrderDetailTest)

}  // namespace work_order_detail_test

#include "work_order_detail_test.moc"
