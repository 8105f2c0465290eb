// The order page: the look-up of an order by its name, the header, job and delivery texts, and the
// page's blocks, which keep what they showed through a failed reload.
#include "core/api/frappe_exception.h"
#include "core/time/clock.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/presentation/order_detail_content.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace order_detail_test {

using testing::j;

namespace {

// Local time, like the dates read from JSON, so lateness comes out the same in whatever zone the
// tests run.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
// At 10:00, a delivery date of 5 March, which stands for its midnight, has passed, while a planned
// end at 18:00 that day has not.
const QDateTime kNow = local(2026, 3, 5, 10, 0);

// The look-up compares names alone, so the other fields keep their defaults.
SalesOrder orderNamed(const QString& name) { return SalesOrder{.name = name}; }

// Pages of orders by their names: a page of 20 is full.
SalesOrdersPage pageOf(const QStringList& names)
{
    SalesOrdersPage page;
    for (const QString& name : names)
        page.orders.append(orderNamed(name));
    // The total covers this page only. A full page says 20, yet the rows below expect another read
    // at offset 20, so the look-up must go by the page's length and not by the total.
    page.total = int(names.size());
    return page;
}

// Names that begin with the wanted one but differ from it: for "SO-1", count 3 and from 21 they
// are SO-1-21, SO-1-22 and SO-1-23.
QStringList lookAlikes(const QString& name, int count, int from = 1)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << name + QStringLiteral("-") + QString::number(from + i);
    return names;
}

// Absent becomes "none", so that it can be joined into one line of text with the other fields.
QString opt(const std::optional<QString>& text) { return text ? *text : QStringLiteral("none"); }

}  // namespace

// The reads are coroutines, so tests either await a task or let the event loop run until a
// condition holds. The page tests each build their own container, so no cached read passes from
// one to another.
class OrderDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The look-up reads pages in turn and stops at the first of three: the exact name, a page that
    // isn't full, or the fifth page. The offsets column proves where it stopped, which the result
    // alone would not show.
    void lookUpFindsTheExactName_data()
    {
        QTest::addColumn<QList<QStringList>>("pages");  // what the server answers, page by page
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<int>>("offsets");  // the pages read
        const QString name = QStringLiteral("SO-1");
        QTest::newRow("the exact name among names that begin with it")
            << QList<QStringList>{{"SO-10", "SO-1-1", "SO-1", "SO-11"}} << true << QList<int>{0};
        QTest::newRow("first of a page") << QList<QStringList>{{"SO-1", "SO-1-1"}} << true << QList<int>{0};
        // Two names are fewer than 20, so there can be no further page and a second read would be
        // wasted.
        QTest::newRow("unknown: a short page ends it") << QList<QStringList>{{"SO-10", "SO-11"}} << false << QList<int>{0};
        QTest::newRow("unknown: an empty page") << QList<QStringList>{{}} << false << QList<int>{0};
        // Twenty look-alikes fill the first page, so reading goes on at offset 20. The second page
        // has four names, the wanted one last.
        QTest::newRow("a full page without it reads the next")
            << QList<QStringList>{lookAlikes(name, 20), lookAlikes(name, 3, 21) << name} << true << QList<int>{0, 20};
        // The fifth page, at offset 80, is still read; this is the last place where the order can
        // be found.
        QTest::newRow("on the fifth page")
            << QList<QStringList>{lookAlikes(name, 20), lookAlikes(name, 20, 21), lookAlikes(name, 20, 41),
                                  lookAlikes(name, 20, 61), QStringList{name}}
            << true << QList<int>{0, 20, 40, 60, 80};
        // The sixth page does hold the name, but it is not asked for: after 100 orders the look-up
        // gives up and reports the order as not found.
        QTest::newRow("five full pages without it: not found")
            << QList<QStringList>{lookAlikes(name, 20), lookAlikes(name, 20, 21), lookAlikes(name, 20, 41),
                                  lookAlikes(name, 20, 61), lookAlikes(name, 20, 81), QStringList{name}}
            << false << QList<int>{0, 20, 40, 60, 80};
        // Both candidates miss, one by its letter case and one by a trailing blank, so the names
        // are compared as they are.
        QTest::newRow("letter case counts") << QList<QStringList>{{"so-1", "SO-1 "}} << false << QList<int>{0};
    }
    void lookUpFindsTheExactName()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(bool, found);
        QFETCH(QList<int>, offsets);
        QList<int> read;
        // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
        // named variable that outlives the awaited task. Passing a temporary would be less
        // certain.
        auto readPage = [&](int offset) -> QCoro::Task<SalesOrdersPage> {
            read.append(offset);
            // Offset 40 divided by the page size of 20 gives page 2, counted from 0. An offset
            // past the list yields an empty page, which ends the look-up.
            co_return pageOf(pages.value(offset / kOrderLookupPageSize));
        };
        // Each outcome checks the expectation: an order returned where none was expected fails at
        // QVERIFY(found), and a missing one fails in the handler. Another kind of exception is not
        // caught here.
        try {
            const SalesOrder order = testing::await(lookUpOrder(readPage, QStringLiteral("SO-1")));
            QVERIFY(found);
            QCOMPARE(order.name, QStringLiteral("SO-1"));
        } catch (const NotFoundFailure& failure) {
            QVERIFY(!found);
            QCOMPARE(failure.message(), QStringLiteral("Sales Order SO-1 not found"));
        }
        // Compared after both outcomes, so the pages read are checked for failed look-ups too.
        QCOMPARE(read, offsets);
    }

    void lookUpPassesFailuresOn()
    {
        auto readPage = [](int) -> QCoro::Task<SalesOrdersPage> {
            // The co_return below is not reached, but it makes the lambda a coroutine. The
            // exception is thus stored in the task and thrown when the task is awaited, not at the
            // call.
            throw NetworkFailure();
            co_return SalesOrdersPage{};
        };
        // A lost connection must keep its own type. Were it turned into "not found", the user
        // would be told that an existing order doesn't exist.
        QVERIFY_THROWS_EXCEPTION(NetworkFailure, testing::await(lookUpOrder(readPage, QStringLiteral("SO-1"))));
    }

    // The candidates may include orders with similar names, so the filter wants an exact match.
    // Either sales_order or originating_deal may name the order, and the sequence is kept.
    void onlyTheOrdersOwnWorkOrders()
    {
        const QList<WorkOrder> found{
            WorkOrder::fromJson(j("{'name':'WO-1','sales_order':'SO-1-1'}")),
            WorkOrder::fromJson(j("{'name':'WO-2','sales_order':'SO-1'}")),
            WorkOrder::fromJson(j("{'name':'WO-3'}")),
            WorkOrder::fromJson(j("{'name':'WO-4','originating_deal':'SO-1'}")),
            WorkOrder::fromJson(j("{'name':'WO-5','sales_order':'so-1'}")),
            WorkOrder::fromJson(j("{'name':'WO-6','sales_order':'SO-1'}")),
        };
        QStringList names;
        for (const WorkOrder& order : workOrdersOfOrder(found, QStringLiteral("SO-1")))
            names << order.name;
        QCOMPARE(names, (QStringList{"WO-2", "WO-4", "WO-6"}));
        // No match gives an empty list, not a failure.
        QVERIFY(workOrdersOfOrder(found, QStringLiteral("SO-9")).isEmpty());
    }

    // Amounts and percentages are rounded to whole numbers for display. The payment chips depend
    // on the advance: none without one, and a remainder only while something is still owed.
    void header_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("chips");     // label|intent, each chip
        QTest::addColumn<QString>("fields");    // total|transaction|delivery|late|delivered
        QTest::newRow("no advance, no dates, nothing delivered")
            << "{'name':'SO-1','status':'To Deliver and Bill','grand_total':1250000.4}" << "en"
            << "To Deliver & Bill|info" << "₸1,250,000|none|none|false|0% delivered";
        // The state's text replaces the status's label, but the tone still comes from the status.
        // The remainder is 1000 - 400 = 600, and 49.5 rounds up to 50%.
        QTest::newRow("own state in the status's tone, part paid")
            << "{'name':'SO-1','status':'To Deliver','tavrin_state':'Ready','grand_total':1000,'advance_paid':400,"
               "'per_delivered':49.5}"
            << "en" << "Ready|info, Оплачено: ₸400|success, Остаток: ₸600|warning" << "₸1,000|none|none|false|50% delivered";
        // 1000 - 1000 leaves nothing, so the remainder chip is dropped instead of showing zero.
        QTest::newRow("paid in whole: only the paid chip")
            << "{'name':'SO-1','status':'To Bill','grand_total':1000,'advance_paid':1000,'per_delivered':100}" << "en"
            << "To Bill|info, Оплачено: ₸1,000|success" << "₸1,000|none|none|false|100% delivered";
        // 1000 - 1200.6 is negative and gives no remainder chip. The advance is shown rounded, as
        // 1,201.
        QTest::newRow("paid above the total: only the paid chip")
            << "{'name':'SO-1','status':'Completed','grand_total':1000,'advance_paid':1200.6}" << "en"
            << "Completed|success, Оплачено: ₸1,201|success" << "₸1,000|none|none|false|0% delivered";
        // Only the status and the delivered text follow the interface language here. The amounts
        // use no-break spaces, between the thousands and before the currency sign, written as
        // escapes to be visible.
        QTest::newRow("payment chips in Russian in Kazakh too")
            << "{'name':'SO-1','status':'On Hold','grand_total':1000,'advance_paid':300}" << "kk"
            << "Кідіртілген|danger, Оплачено: 300\u00A0₸|success, Остаток: 700\u00A0₸|warning"
            << "1\u00A0000\u00A0₸|none|none|false|0% жөнелтілді";
        QTest::newRow("delivery past: late")
            << "{'name':'SO-1','status':'To Deliver','transaction_date':'2026-02-01','delivery_date':'2026-03-04'}"
            << "en" << "To Deliver|info" << "₸0|Date: Feb 1, 2026|Delivery: Mar 4, 2026|true|0% delivered";
        // The delivery date means its midnight, ten hours before the test's clock, so the order is
        // late throughout its delivery day.
        QTest::newRow("delivery today: late that day")
            << "{'name':'SO-1','status':'Draft','delivery_date':'2026-03-05'}" << "en" << "Draft|neutral"
            << "₸0|none|Delivery: Mar 5, 2026|true|0% delivered";
        QTest::newRow("delivery tomorrow") << "{'name':'SO-1','status':'To Bill','delivery_date':'2026-03-06'}" << "en"
                                           << "To Bill|info" << "₸0|none|Delivery: Mar 6, 2026|false|0% delivered";
        // These three statuses end the question of lateness whatever the date. The chips cell is
        // left empty, which tells the test not to compare the chips in these rows.
        for (const char* status : {"Completed", "Closed", "Cancelled"})
            QTest::addRow("%s, delivery past: not late", status)
                << QStringLiteral("{'name':'SO-1','status':'%1','delivery_date':'2026-01-04'}").arg(QLatin1String(status))
                << "en" << QString() << "₸0|none|Delivery: Jan 4, 2026|false|0% delivered";
        // 99.4 rounds down to 99, so an order not wholly shipped doesn't show 100% here.
        QTest::newRow("in Russian") << "{'name':'SO-1','status':'To Deliver','transaction_date':'2026-02-01',"
                                       "'per_delivered':99.4,'grand_total':5000}"
                                    << "ru" << "К отгрузке|info" << "5\u00A0000\u00A0₸|От 1 февр. 2026\u202Fг.|none|false|Отгружено 99%";
    }
    void header()
    {
        QFETCH(QString, json);
        QFETCH(QString, language);
        QFETCH(QString, chips);
        QFETCH(QString, fields);
        const OrderHeaderContent c = OrderHeaderContent::of(SalesOrder::fromJson(j(json)), kNow, *lookupAppLocalizations(language));
        // The status chip comes first; the payment chips follow only if present, so the joined
        // text checks both their presence and their order.
        QStringList shown{c.statusLabel + u'|' + c.statusIntent};
        // The tones of the two payment chips are written by the test, not read from the content:
        // only their texts are under test.
        if (c.paidChip)
            shown << *c.paidChip + QStringLiteral("|success");
        if (c.remainderChip)
            shown << *c.remainderChip + QStringLiteral("|warning");
        if (!chips.isEmpty())
            QCOMPARE(shown.join(QStringLiteral(", ")), chips);
        // One joined line checks five fields at once, and a failure shows all of them side by
        // side.
        QCOMPARE(QStringList({c.total, opt(c.transactionDate), opt(c.deliveryDate),
                              c.deliveryLate ? QStringLiteral("true") : QStringLiteral("false"), c.delivered})
                     .join(u'|'),
                 fields);
    }

    // The title is the item's name, else the production item, else the work order's own name. The
    // path always leads by the work order's name, whatever the title shows.
    void jobCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("card");  // title|status|intent|quantity|plannedEnd|late|path
        QTest::newRow("item name, late")
            << "{'name':'WO-1','status':'Stock Partially Reserved','item_name':'Шкаф','production_item':'W-2','qty':2,"
               "'produced_qty':1.5,'planned_end_date':'2026-03-04'}"
            << "en" << "Шкаф|Stock partly reserved|warning|1.5 / 2|Mar 4, 2026|true|/production/WO-1";
        // The planned end lies four days back, but a completed work order is not late.
        QTest::newRow("production item, finished is never late")
            << "{'name':'WO-2','status':'Completed','production_item':'W-2','qty':1,'produced_qty':1,"
               "'planned_end_date':'2026-03-01'}"
            << "en" << "W-2|Completed|success|1 / 1|Mar 1, 2026|false|/production/WO-2";
        // The slash in the name becomes %2F in the path; left as it is, it would split the name
        // into two path segments. A missing date leaves its part empty.
        QTest::newRow("its name, no date")
            << "{'name':'WO/3','status':'In Process','qty':1200,'produced_qty':0}" << "ru"
            << "WO/3|В работе|info|0 / 1\u00A0200||false|/production/WO%2F3";
        // This date has a time: 18:00 is eight hours after the test's clock, so the job is on
        // time. The same day without a time would mean midnight. The missing produced_qty counts
        // as 0.
        QTest::newRow("planned end later today is not yet late")
            << "{'name':'WO-4','status':'Stopped','qty':1,'planned_end_date':'2026-03-05 18:00:00'}" << "en"
            << "WO-4|Stopped|danger|0 / 1|Mar 5, 2026|false|/production/WO-4";
    }
    void jobCards()
    {
        QFETCH(QString, json);
        QFETCH(QString, language);
        QFETCH(QString, card);
        const QVariantMap row = orderJobRow(WorkOrder::fromJson(j(json)), kNow, *lookupAppLocalizations(language));
        QStringList parts;
        // A key absent from the row yields an empty part, so a renamed key shows up as a mismatch.
        // The bool becomes "true" or "false".
        for (const char* key : {"title", "statusLabel", "statusIntent", "quantity", "plannedEnd", "late", "path"})
            parts << row.value(QLatin1String(key)).toString();
        QCOMPARE(parts.join(u'|'), card);
    }

    // A line takes the item's name, else its code, then the quantity, and the unit if there is
    // one. A quantity sent as text is read as a number.
    void deliveryCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("card");  // name|status|date|total|lines (joined by " / ")
        // The third line has neither name nor code and keeps an empty place before the colon. The
        // fourth has a blank name, which is shown as sent and not replaced.
        QTest::newRow("lines with and without name, code or unit; a name as sent")
            << "{'name':'DN-1','status':'To Bill','posting_date':'2026-03-04','grand_total':670000,'items':["
               "{'item_code':'W-2','item_name':'Шкаф','qty':1,'uom':'шт'},{'item_code':'H-1','qty':24},"
               "{'qty':'2.5','uom':'м'},{'item_name':' ','qty':1}]}"
            << "DN-1|To Bill|Mar 4, 2026|₸670,000|• Шкаф: 1 шт / • H-1: 24 / • : 2.5 м / •  : 1";
        QTest::newRow("no lines: name, date and total only")
            << "{'name':'DN-2','posting_date':'2026-03-01','grand_total':100}" << "DN-2||Mar 1, 2026|₸100|";
        // A total of zero gives an empty text instead of an amount, so the card can leave it out.
        QTest::newRow("nothing but a name; a zero total is left out")
            << "{'name':'DN-3','status':'','grand_total':0,'items':[]}" << "DN-3||||";
    }
    void deliveryCards()
    {
        QFETCH(QString, json);
        QFETCH(QString, card);
        const QVariantMap row = orderDeliveryRow(SalesOrderDelivery::fromJson(j(json)), *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(QStringList({row.value("name").toString(), row.value("status").toString(), row.value("date").toString(),
                              row.value("total").toString(), row.value("lines").toStringList().join(QStringLiteral(" / "))})
                     .join(u'|'),
                 card);
    }

    // The page's reads, answered by the test: each read takes the next answer of its queue.
    void blocksKeepWhatTheyShowedThroughAFailedReload()
    {
        const QString name = QStringLiteral("SO-1");
        // Position in a list is the read's number: first the opening read, then the first pull,
        // then the second. The counters advance on failed reads too.
        struct Answers {
            QList<bool> order, jobs, deliveries;  // true: data, false: no connection
            int orderReads = 0, jobReads = 0, deliveryReads = 0;
        };
        // Shared by the three overrides and the test, so the counters seen below are the ones the
        // reads advance.
        auto answers = std::make_shared<Answers>();
        answers->order = {true, false, true};
        // The opposite of the other two lists, so each round mixes success and failure: first only
        // the jobs fail, then only the jobs come, then only the jobs fail again.
        answers->jobs = {false, true, false};
        answers->deliveries = {true, false, true};
        // Declared before the pages, so it is destroyed after them: a page must not outlive the
        // container it is attached to.
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        container.overrideWithValue(clockProvider, Clock([] { return kNow; }));
        container.overrideWith(orderDetailProvider(name), [answers, name](di::Ref) -> QCoro::Task<SalesOrder> {
            // Past the end of the list the default is true, so a read beyond the three planned
            // ones succeeds. The retry further down relies on this.
            if (!answers->order.value(answers->orderReads++, true))
                throw NetworkFailure();
            co_return SalesOrder::fromJson(j("{'name':'SO-1','customer':'Алатау','status':'To Bill'}"));
        });
        container.overrideWith(orderWorkOrdersProvider(name), [answers](di::Ref) -> QCoro::Task<QList<WorkOrder>> {
            if (!answers->jobs.value(answers->jobReads++, true))
                throw NetworkFailure();
            co_return QList<WorkOrder>{WorkOrder::fromJson(j("{'name':'WO-1','sales_order':'SO-1'}"))};
        });
        container.overrideWith(orderDeliveriesProvider(name), [answers](di::Ref) -> QCoro::Task<QList<SalesOrderDelivery>> {
            if (!answers->deliveries.value(answers->deliveryReads++, true))
                throw NetworkFailure();
            // An empty list is a successful answer, which the block must show as "empty" and not
            // as an error.
            co_return QList<SalesOrderDelivery>{};
        });

        OrderDetailViewModel page;
        // Connected before the page is attached, so a notice sent during the first reads would be
        // counted as well.
        QSignalSpy failed(&page, &OrderDetailViewModel::refreshFailed);
        page.setName(name);
        page.attach(&container);
        // First reads: the order and its deliveries came, the jobs failed and show their error.
        QTRY_VERIFY(page.state()->hasValue());
        QCOMPARE(page.customer(), QStringLiteral("Алатау"));
        QCOMPARE(page.statusLabel(), QStringLiteral("To Bill"));
        // The reads finish independently, so each is waited for separately; QTRY runs the event
        // loop until the value is right or the time is up.
        QTRY_COMPARE(page.jobsPhase(), QStringLiteral("error"));
        QCOMPARE(page.jobsState()->errorKind(), QStringLiteral("network"));
        QTRY_COMPARE(page.deliveriesPhase(), QStringLiteral("empty"));
        // The jobs' failure is already visible in their block, so no separate notice is due.
        QCOMPARE(failed.count(), 0);

        // A pull: the order and the deliveries fail and keep what they showed; the jobs come. The
        // hidden failures are told once.
        page.refresh();
        QTRY_COMPARE(page.jobsPhase(), QStringLiteral("content"));
        // Two reads failed in this pull, yet one signal is expected: the notice belongs to the
        // pull, not to the block.
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("network"));
        // A value and an error at the same time is the state that matters here: the old order
        // stays on the page while the failed reload is still known.
        QVERIFY(page.state()->hasValue());
        QVERIFY(page.state()->hasError());
        QCOMPARE(page.customer(), QStringLiteral("Алатау"));
        // The earlier answer was an empty list, and that too is something shown, so the phase
        // doesn't turn into "error".
        QCOMPARE(page.deliveriesPhase(), QStringLiteral("empty"));
        QCOMPARE(page.jobs()->count(), 1);
        QCOMPARE(page.jobs()->row(0).value("path").toString(), QStringLiteral("/production/WO-1"));

        // The next pull: the jobs fail and stay, the rest comes; one notice again.
        page.refresh();
        // Only the jobs fail this time. They have content from the last pull, so their failure is
        // hidden and needs the notice.
        QTRY_COMPARE(failed.count(), 2);
        // A successful read clears the error left by the one before.
        QVERIFY(!page.state()->hasError());
        QCOMPARE(page.jobsPhase(), QStringLiteral("content"));
        QVERIFY(page.jobsState()->hasError());
        // The opening read and two pulls make three for each block; no block was read twice in a
        // pull or skipped after a failure.
        QCOMPARE(answers->orderReads, 3);
        QCOMPARE(answers->jobReads, 3);
        QCOMPARE(answers->deliveryReads, 3);

        // A retry of one block reads only that block and tells nothing.
        page.retryDeliveries();
        // The fourth read is past the end of the deliveries' answers and therefore succeeds.
        QTRY_COMPARE(answers->deliveryReads, 4);
        QCOMPARE(answers->orderReads, 3);
        // A count that should stay the same can't be waited for, as it is right from the start.
        // The event loop runs for a moment first, so a late signal would be seen.
        testing::spin(20);
        QCOMPARE(failed.count(), 2);

        // Another page for the same order shows what was read at once, without reading again.
        OrderDetailViewModel again;
        // The second page attaches to the same container, where the results are kept. The checks
        // are therefore plain ones without waiting, and the jobs still show their content although
        // their last read failed.
        again.setName(name);
        again.attach(&container);
        QVERIFY(again.state()->hasValue());
        QCOMPARE(again.jobsPhase(), QStringLiteral("content"));
        QCOMPARE(again.deliveriesPhase(), QStringLiteral("empty"));
        QCOMPARE(answers->orderReads, 3);
        QCOMPARE(answers->jobReads, 3);
    }

    // With no order on the page, the error itself is what the user sees. A notice on top of it
    // would tell the same failure twice.
    void aPullThatFailsWithNothingShownTellsNothing()
    {
        const QString name = QStringLiteral("SO-2");
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        container.overrideWith(orderDetailProvider(name), [](di::Ref) -> QCoro::Task<SalesOrder> {
            // The message travels with the failure and is expected unchanged on the page. The
            // co_return after it only keeps the lambda a coroutine.
            throw NotFoundFailure(QStringLiteral("Sales Order SO-2 not found"));
            co_return SalesOrder{};
        });
        // The other two reads succeed with empty lists, so the order's failure is the only one
        // that could cause a notice.
        container.overrideWith(orderWorkOrdersProvider(name), [](di::Ref) -> QCoro::Task<QList<WorkOrder>> { co_return {}; });
        container.overrideWith(orderDeliveriesProvider(name),
                               [](di::Ref) -> QCoro::Task<QList<SalesOrderDelivery>> { co_return {}; });
        OrderDetailViewModel page;
        QSignalSpy failed(&page, &OrderDetailViewModel::refreshFailed);
        page.setName(name);
        page.attach(&container);
        QTRY_VERIFY(page.state()->hasError());
        QCOMPARE(page.state()->errorKind(), QStringLiteral("notFound"));
        QCOMPARE(page.state()->error(), QStringLiteral("Sales Order SO-2 not found"));
        page.refresh();
        // The error from the first read may still be there during the reload, so the wait also
        // asks that loading has ended.
        QTRY_VERIFY(page.state()->hasError() && !page.state()->loading());
        testing::spin(20);
        QCOMPARE(failed.count(), 0);
    }
};

// The class is named without its namespace, so the macro has to stay inside it. The .moc include
// below supplies the meta-object code through which the slots are found and run.
TAVRIN_TEST_GUILESS_MAIN(OrderDetailTest)

}  // namespace order_detail_test

#include "order_detail_test.moc"
