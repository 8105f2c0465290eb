// Reading work orders, stock rows and the staff list from server answers, and their labels.
#include "core/api/frappe_exception.h"
#include "core/json/json.h"
#include "core/json/type_failure.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/work_order_status_label.h"
#include "features/team/data/team_repository.h"
#include "features/warehouse/domain/stock_page.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

namespace shared_reads_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Builds a time in the machine's own zone, midnight by default. The repositories' dates are read
// as local time too, so the comparisons hold in any zone.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

}  // namespace

// Most tests here are pairs: the function ending in _data fills a table, and the one without the
// ending runs once for each row. Columns are fetched by name, but the values of a row must follow
// the order of the addColumn calls. Enum values mostly travel as int and are turned back into the
// enum in the test.
class SharedReadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- work orders ---------------------------------------------------------------------------

    void workOrderAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstStatus");  // -1: no rows
        QTest::addColumn<QString>("failure");  // the TypeFailure's text, or empty
        QTest::newRow("In Process") << "{'message':{'orders':[{'name':'WO-1','status':'In Process'}]}}" << 1
                                    << int(WorkOrderStatus::inProcess) << "";
        // Statuses are matched letter for letter. A text that is not known becomes a draft and is
        // no error, so a new status on the server does not break the list.
        QTest::newRow("In process with a small p is no status")
            << "{'message':{'orders':[{'name':'WO-1','status':'In process'}]}}" << 1 << int(WorkOrderStatus::draft) << "";
        // The leading blank is not trimmed here, though names and item codes are trimmed elsewhere
        // in these reads.
        QTest::newRow("blanks count") << "{'message':{'orders':[{'name':'WO-1','status':' Stopped'}]}}" << 1
                                      << int(WorkOrderStatus::draft) << "";
        QTest::newRow("no status") << "{'message':{'orders':[{'name':'WO-1'}]}}" << 1 << int(WorkOrderStatus::draft) << "";
        QTest::newRow("null status") << "{'message':{'orders':[{'name':'WO-1','status':null}]}}" << 1
                                     << int(WorkOrderStatus::draft) << "";
        // A status of the wrong type is treated more strictly than an unknown text: the second
        // order spoils the whole read, and the good first one is not returned either.
        QTest::newRow("status as a number fails the read")
            << "{'message':{'orders':[{'name':'WO-1','status':'Completed'},{'name':'WO-2','status':3}]}}" << 0 << -1
            << "\"status\" is not a text";
        QTest::newRow("status as a list fails the read")
            << "{'message':{'orders':[{'name':'WO-1','status':['Completed']}]}}" << 0 << -1 << "\"status\" is not a text";
        // When there is no message, the answer itself is searched for the orders. A null message,
        // in the next row, counts as none.
        QTest::newRow("without message the whole answer")
            << "{'orders':[{'name':'WO-1','status':'Stock Partially Reserved'}]}" << 1
            << int(WorkOrderStatus::stockPartiallyReserved) << "";
        QTest::newRow("message null, the whole answer")
            << "{'message':null,'orders':[{'name':'WO-1','status':'Completed'}]}" << 1 << int(WorkOrderStatus::completed)
            << "";
        // Orders of the wrong shape give an empty list and no failure, unlike a status of the
        // wrong type.
        QTest::newRow("orders not a list") << "{'message':{'orders':'WO-1'}}" << 0 << -1 << "";
        QTest::newRow("orders an object") << "{'message':{'orders':{'name':'WO-1'}}}" << 0 << -1 << "";
        // A text is still a message, so it is taken as the payload and the outer answer is not
        // tried; there are no orders in it.
        QTest::newRow("message a text") << "{'message':'nothing here'}" << 0 << -1 << "";
        // Of the five elements two are objects. WO-2 has no status but still counts, so the result
        // is 2 rows with Closed first.
        QTest::newRow("elements that are no objects are skipped")
            << "{'message':{'orders':[7,'WO-0',{'name':'WO-1','status':'Closed'},null,{'name':'WO-2'}]}}" << 2
            << int(WorkOrderStatus::closed) << "";
    }
    void workOrderAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        QFETCH(int, firstStatus);
        QFETCH(QString, failure);
        // A row with a failure text must end in the catch below, and the check after the read
        // stops it if nothing was thrown. A row without one that throws all the same fails there,
        // because its expected text is empty.
        try {
            const QList<WorkOrder> orders = WorkOrderRepository::ordersOf(j(answer));
            QVERIFY2(failure.isEmpty(), "the read should have failed");
            QCOMPARE(orders.size(), rows);
            // The -1 of the empty rows keeps first() from being called on an empty list.
            if (firstStatus >= 0)
                QCOMPARE(int(WorkOrderStatus::Value(orders.first().status)), firstStatus);
        } catch (const TypeFailure& e) {
            QCOMPARE(e.message(), failure);
        }
    }

    void typeFailureIsNoServerFailure()
    {
        bool caughtAsFrappe = false;
        // A status that is no text raises a TypeFailure. The handler for FrappeException stands
        // first, so it would catch the failure if one type were derived from the other; code that
        // handles server errors must not swallow a misread answer.
        try {
            WorkOrderRepository::ordersOf(j("{'orders':[{'status':false}]}"));
        } catch (const FrappeException&) {
            caughtAsFrappe = true;
        } catch (const TypeFailure&) {
        }
        QVERIFY(!caughtAsFrappe);
    }

    void workOrderFields()
    {
        // One order with most of the odd shapes at once: a number sent as text, a text that is no
        // number, blanks around a name, an empty name, and a warehouse sent as a number.
        const WorkOrder one = WorkOrder::fromJson(
            j("{'name':'WO-7','qty':'12.5','produced_qty':'many','production_item':' DESK ','item_name':'',"
              "'originating_deal':'CRM-DEAL-1','planned_end_date':'2026-05-10','actual_end_date':'2026-05-11 14:30:00.123456',"
              "'wip_warehouse':'WIP','fg_warehouse':5,'bom_no':'BOM-1'}"));
        QCOMPARE(one.name, QStringLiteral("WO-7"));
        // A number sent as text is read, while "many" in the next check becomes 0 and does not
        // fail the read.
        QCOMPARE(one.qty, 12.5);
        QCOMPARE(one.producedQty, 0.0);
        QCOMPARE(one.productionItem, QStringLiteral("DESK"));
        // An empty name counts as missing, which is why the title falls back to the production
        // item, already trimmed.
        QCOMPARE(one.itemName, std::nullopt);
        QCOMPARE(one.title(), QStringLiteral("DESK"));
        // Only the deal is named: it stands in both fields.
        QCOMPARE(one.originatingDeal, QStringLiteral("CRM-DEAL-1"));
        QCOMPARE(one.salesOrder, QStringLiteral("CRM-DEAL-1"));
        // A date without a time becomes local midnight; the lateness check counts from that
        // moment.
        QCOMPARE(one.plannedEndDate, local(2026, 5, 10));
        // The server sends microseconds and QDateTime keeps milliseconds, so .123456 is read as
        // 123 ms.
        QCOMPARE(one.actualEndDate, QDateTime(QDate(2026, 5, 11), QTime(14, 30, 0, 123), Qt::LocalTime));
        QCOMPARE(one.wipWarehouse, QStringLiteral("WIP"));
        // A number is not accepted as a warehouse, whereas the name 42 further down is turned into
        // text.
        QCOMPARE(one.fgWarehouse, std::nullopt);
        QCOMPARE(one.bomNo, QStringLiteral("BOM-1"));

        // With both links present each keeps its own value; one fills in for the other only when
        // that other is missing.
        const WorkOrder both = WorkOrder::fromJson(j("{'name':42,'sales_order':'SO-1','originating_deal':'D-1','item_name':'Desk'}"));
        QCOMPARE(both.name, QStringLiteral("42"));
        QCOMPARE(both.salesOrder, QStringLiteral("SO-1"));
        QCOMPARE(both.originatingDeal, QStringLiteral("D-1"));
        QCOMPARE(both.title(), QStringLiteral("Desk"));
        const WorkOrder nameless = WorkOrder::fromJson(j("{'sales_order':'SO-1'}"));
        // A missing name becomes the text "null" and not an empty one. As orders are compared by
        // name, two nameless orders count as the same.
        QCOMPARE(nameless.name, QStringLiteral("null"));
        // The fallback works in this direction too: a lone sales order also fills the deal.
        QCOMPARE(nameless.originatingDeal, QStringLiteral("SO-1"));
        // Identity is the name alone.
        QCOMPARE(WorkOrder::fromJson(j("{'name':'A','qty':1}")), WorkOrder::fromJson(j("{'name':'A','qty':2}")));
        QVERIFY(!(WorkOrder::fromJson(j("{'name':'A'}")) == WorkOrder::fromJson(j("{'name':'B'}"))));
    }

    // Progress is produced divided by ordered, kept between 0 and 1. So 2 of 4 gives 0.5, 5 of 2
    // would be 2.5 and is cut to 1, and -1 of 2 is raised to 0. An ordered quantity of zero or
    // less gives 0, so nothing is divided by zero.
    void workOrderProgress_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("produced");
        QTest::addColumn<double>("progress");
        QTest::newRow("half") << 4.0 << 2.0 << 0.5;
        QTest::newRow("nothing to make") << 0.0 << 3.0 << 0.0;
        QTest::newRow("negative quantity") << -2.0 << 1.0 << 0.0;
        QTest::newRow("made more than ordered") << 2.0 << 5.0 << 1.0;
        QTest::newRow("negative produced") << 2.0 << -1.0 << 0.0;
    }
    void workOrderProgress()
    {
        QFETCH(double, qty);
        QFETCH(double, produced);
        QFETCH(double, progress);
        WorkOrder order;
        order.qty = qty;
        order.producedQty = produced;
        QCOMPARE(order.progress(), progress);
    }

    // The planned end in every row that has one is 10 May 2026 at 00:00, set in the test below. An
    // order is late once that moment has passed and its status is still open.
    void workOrderLateness_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("late");
        const QDateTime morning = local(2026, 5, 10, 9);
        // The planned day itself already counts as late: 09:00 on the 10th is after its midnight.
        QTest::newRow("in process, on the planned day") << int(WorkOrderStatus::inProcess) << true << morning << true;
        QTest::newRow("in process, the day before") << int(WorkOrderStatus::inProcess) << true << local(2026, 5, 9, 23, 59)
                                                    << false;
        // The comparison is strict, so at exactly 00:00 the order is not late yet.
        QTest::newRow("at the first moment itself") << int(WorkOrderStatus::inProcess) << true << local(2026, 5, 10) << false;
        // A stopped order is still unfinished and can be late; completed, closed and cancelled
        // ones cannot, whatever the date.
        QTest::newRow("stopped") << int(WorkOrderStatus::stopped) << true << morning << true;
        QTest::newRow("completed") << int(WorkOrderStatus::completed) << true << morning << false;
        QTest::newRow("closed") << int(WorkOrderStatus::closed) << true << morning << false;
        QTest::newRow("cancelled") << int(WorkOrderStatus::cancelled) << true << morning << false;
        QTest::newRow("no planned end") << int(WorkOrderStatus::inProcess) << false << morning << false;
    }
    void workOrderLateness()
    {
        QFETCH(int, status);
        QFETCH(bool, planned);
        QFETCH(QDateTime, now);
        QFETCH(bool, late);
        WorkOrder order;
        order.status = WorkOrderStatus::Value(status);
        // Otherwise the date stays as a new WorkOrder has it, which stands for an order without a
        // plan.
        if (planned)
            order.plannedEndDate = local(2026, 5, 10);
        QCOMPARE(order.isLateAt(now), late);
    }

    void workOrderStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<StatusIntent>("intent");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("kk");
        // Takes plain literals and converts them from UTF-8, as the labels hold Cyrillic and
        // Kazakh letters. The wire text also names the row, so a failure says which status it was.
        const auto row = [](WorkOrderStatus::Value v, const char* wire, StatusIntent intent, const char* en, const char* ru,
                            const char* kk) {
            QTest::newRow(wire) << int(v) << QString::fromUtf8(wire) << intent << QString::fromUtf8(en)
                                << QString::fromUtf8(ru) << QString::fromUtf8(kk);
        };
        using S = WorkOrderStatus;
        using I = StatusIntent;
        row(S::draft, "Draft", I::neutral, "Draft", "Черновик", "Жоба");
        row(S::submitted, "Submitted", I::info, "Submitted", "Подтверждён", "Расталды");
        // The wire text and the English label may differ in capitals alone. Only the wire text can
        // be read back, so the two must not be swapped.
        row(S::notStarted, "Not Started", I::neutral, "Not started", "Не начат", "Басталмаған");
        row(S::inProcess, "In Process", I::info, "In process", "В работе", "Жұмыста");
        row(S::stockReserved, "Stock Reserved", I::info, "Stock reserved", "Материалы зарезервированы", "Материал брондалды");
        row(S::stockPartiallyReserved, "Stock Partially Reserved", I::warning, "Stock partly reserved", "Материалы частично",
            "Материал ішінара");
        row(S::completed, "Completed", I::success, "Completed", "Завершён", "Аяқталды");
        row(S::stopped, "Stopped", I::danger, "Stopped", "Остановлен", "Тоқтатылды");
        row(S::closed, "Closed", I::neutral, "Closed", "Закрыт", "Жабылды");
        row(S::cancelled, "Cancelled", I::neutral, "Cancelled", "Отменён", "Болдырылмады");
    }
    void workOrderStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, wire);
        QFETCH(StatusIntent, intent);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QFETCH(QString, kk);
        const WorkOrderStatus s = WorkOrderStatus::Value(status);
        QCOMPARE(s.wire(), wire);
        // The wire text must lead back to the same status, so sending a status and reading it
        // again loses nothing.
        QCOMPARE(int(WorkOrderStatus::Value(WorkOrderStatus::fromWire(wire))), status);
        QCOMPARE(s.intent(), intent);
        QCOMPARE(int(WorkOrderStatus::all[status]), status);  // the filter's order
        // The language is named outright each time, so the labels do not depend on the language of
        // the system.
        QCOMPARE(workOrderStatusLabel(s, *lookupAppLocalizations(QStringLiteral("en"))), en);
        QCOMPARE(workOrderStatusLabel(s, *lookupAppLocalizations(QStringLiteral("ru"))), ru);
        QCOMPARE(workOrderStatusLabel(s, *lookupAppLocalizations(QStringLiteral("kk"))), kk);
    }

    // --- stock ---------------------------------------------------------------------------------

    void stockAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("firstCode");
        // A fragment without its outer braces, so each row can put it under a message or at the
        // top level and add its own total. The + binds tighter than <<, so the joined text goes
        // into the row as one value.
        const QString two = QStringLiteral("'items':[{'item_code':'A','warehouse':'W1'},{'item_code':'B','warehouse':'W2'}]");
        // The total may be larger than the number of rows, 12 against 2 here: it is the server's
        // count, and these rows are one page of it.
        QTest::newRow("server total") << "{'message':{" + two + ",'total':12}}" << 2 << 12 << "A";
        // A fraction is cut and not rounded: 7.9 gives 7.
        QTest::newRow("total cut to a whole number") << "{'message':{" + two + ",'total':7.9}}" << 2 << 7 << "A";
        // A total sent as text is not parsed, though quantities sent as text are; the two rows
        // received are counted in its place.
        QTest::newRow("total as text counts the rows") << "{'message':{" + two + ",'total':'12'}}" << 2 << 2 << "A";
        QTest::newRow("total null counts the rows") << "{'message':{" + two + ",'total':null}}" << 2 << 2 << "A";
        QTest::newRow("no total") << "{'message':{" + two + "}}" << 2 << 2 << "A";
        QTest::newRow("without message the whole answer") << "{" + two + ",'total':3}" << 2 << 3 << "A";
        // The total is read apart from the items, so 4 stays although no row could be read.
        QTest::newRow("items not a list") << "{'message':{'items':{'item_code':'A'},'total':4}}" << 0 << 4 << "";
        // A list as the message is the payload, but it has neither items nor a total, so the page
        // is empty.
        QTest::newRow("message a list") << "{'message':[{'item_code':'A'}]}" << 0 << 0 << "";
        // Without a total the count covers the rows that were kept: three elements, one object,
        // total 1.
        QTest::newRow("elements that are no objects are skipped")
            << "{'message':{'items':['A',{'item_code':'B'},3]}}" << 1 << 1 << "B";
        QTest::newRow("code from name when item_code is missing") << "{'message':{'items':[{'name':'N-1'}]}}" << 1 << 1
                                                                   << "N-1";
        QTest::newRow("code from name when item_code is null")
            << "{'message':{'items':[{'item_code':null,'name':'N-1'}]}}" << 1 << 1 << "N-1";
        // The name steps in for a missing or null code. A code of blanks is present, so it is
        // trimmed to an empty text and the name is not used.
        QTest::newRow("a blank item_code stays blank")
            << "{'message':{'items':[{'item_code':'  ','name':'N-1'}]}}" << 1 << 1 << "";
    }
    void stockAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        QFETCH(int, total);
        QFETCH(QString, firstCode);
        // StockPage reads the inner payload, so the message has to be taken off by payloadOf
        // first.
        const StockPage page = StockPage::fromJson(json::payloadOf(j(answer)));
        QCOMPARE(page.items.size(), rows);
        QCOMPARE(page.total, total);
        if (rows > 0)
            QCOMPARE(page.items.first().itemCode, firstCode);
    }

    void stockRowFields()
    {
        const StockPosition row = StockPosition::fromJson(
            j("{'item_code':' LDSP-16 ','item_name':'ЛДСП 16','warehouse':5,'actual_qty':'18.5','reserved_qty':'lots',"
              "'projected_qty':-1,'stock_uom':''}"));
        // The code is trimmed, "18.5" is read as a number, "lots" becomes 0, and a negative
        // projection is kept. A warehouse that is no text becomes an empty text, while an empty
        // unit becomes no value at all, so callers must tell these two apart.
        QCOMPARE(row, (StockPosition{QStringLiteral("LDSP-16"), QStringLiteral("ЛДСП 16"), QString(), 18.5, 0, -1,
                                     std::nullopt}));
    }

    // --- staff ---------------------------------------------------------------------------------

    void members_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("enabled");
        using P = EmployeePosition;
        // Case and outer blanks do not matter in a position: "SHOP_MANAGER " is read as
        // shop_manager.
        QTest::newRow("position in capitals with a blank")
            << "{'email':'a@t.kz','full_name':'Ann Lee','first_name':'Ann','position':'SHOP_MANAGER ','enabled':1}"
            << "a@t.kz" << "Ann" << "Ann Lee" << int(P::shopManager) << true;
        // The spelling without the underscore is accepted as well. With no names sent, the first
        // name is "a", cut from the e-mail, but the display name is the whole e-mail: the cut name
        // is not used for it.
        QTest::newRow("older spelling of a position") << "{'email':'a@t.kz','position':'EdgeBanding','enabled':true}"
                                                      << "a@t.kz" << "a" << "a@t.kz" << int(P::edgeBanding) << true;
        QTest::newRow("surveyor") << "{'email':'s@t.kz','first_name':'Sam','position':'measurer'}" << "s@t.kz" << "Sam"
                                  << "Sam" << int(P::measurer) << false;
        // "none" is a text, so it decides: it is no known position and gives the shop floor. The
        // roles are not asked, though System Manager would have made this member an owner.
        QTest::newRow("position none") << "{'email':'a@t.kz','position':'none','roles':['System Manager']}" << "a@t.kz"
                                       << "a" << "a@t.kz" << int(P::shopFloor) << false;
        // An empty position counts as not given, and now the same role does make an owner.
        QTest::newRow("empty position, owner by roles")
            << "{'email':'a@t.kz','position':'','roles':['System Manager']}" << "a@t.kz" << "a" << "a@t.kz" << int(P::owner)
            << false;
        QTest::newRow("position not a text, by roles") << "{'email':'a@t.kz','position':3,'roles':['Sales User']}"
                                                       << "a@t.kz" << "a" << "a@t.kz" << int(P::manager) << false;
        // A role may come as a plain text or as an object with a role field, and both forms may be
        // mixed in one list. Stock together with manufacturing is the shop floor, even with the
        // stock role first.
        QTest::newRow("manufacturing and stock make the shop floor")
            << "{'email':'a@t.kz','roles':[{'role':'Stock User'},'Manufacturing User']}" << "a@t.kz" << "a" << "a@t.kz"
            << int(P::shopFloor) << false;
        QTest::newRow("stock alone makes the warehouse") << "{'email':'a@t.kz','roles':[{'role':'Stock User'}]}" << "a@t.kz"
                                                         << "a" << "a@t.kz" << int(P::warehouse) << false;
        // The rules for roles have an order of their own: sales wins over accounts although
        // accounts comes first in the list.
        QTest::newRow("sales before accounts") << "{'email':'a@t.kz','roles':['Accounts Manager','Sales User']}" << "a@t.kz"
                                               << "a" << "a@t.kz" << int(P::manager) << false;
        QTest::newRow("accounts") << "{'email':'a@t.kz','roles':['Accounts User']}" << "a@t.kz" << "a" << "a@t.kz"
                                  << int(P::accountant) << false;
        // Unlike positions, role names are matched exactly. The small letters in one and the
        // trailing blank in the other make both unknown, and without a known role the shop floor
        // is the result.
        QTest::newRow("role names are exact") << "{'email':'a@t.kz','roles':['system manager','Tavrin Admin ']}"
                                              << "a@t.kz" << "a" << "a@t.kz" << int(P::shopFloor) << false;
        QTest::newRow("name only") << "{'name':'ivan@t.kz'}" << "ivan@t.kz" << "ivan" << "ivan@t.kz" << int(P::shopFloor)
                                   << false;
        QTest::newRow("e-mail null falls to name") << "{'email':null,'name':' ivan@t.kz '}" << "ivan@t.kz" << "ivan"
                                                   << "ivan@t.kz" << int(P::shopFloor) << false;
        QTest::newRow("e-mail without @") << "{'email':'ivan'}" << "ivan" << "ivan" << "ivan" << int(P::shopFloor) << false;
        // A full name that was sent but is blank goes straight to the e-mail and passes over the
        // first name. A missing one, in the next row, does take the first name.
        QTest::newRow("blank full name gives the e-mail")
            << "{'email':'n@t.kz','full_name':'  ','first_name':'Nurlan'}" << "n@t.kz" << "Nurlan" << "n@t.kz"
            << int(P::shopFloor) << false;
        QTest::newRow("missing full name gives the first name") << "{'email':'n@t.kz','first_name':' Nurlan '}" << "n@t.kz"
                                                                << "Nurlan" << "Nurlan" << int(P::shopFloor) << false;
        // Only the number 1 and the value true switch a member on, as the first two rows show. The
        // texts "1" and "true", the number 2 and a missing field all leave the member disabled.
        QTest::newRow("enabled as the text 1") << "{'email':'a@t.kz','enabled':'1'}" << "a@t.kz" << "a" << "a@t.kz"
                                               << int(P::shopFloor) << false;
        QTest::newRow("enabled as the text true") << "{'email':'a@t.kz','enabled':'true'}" << "a@t.kz" << "a" << "a@t.kz"
                                                  << int(P::shopFloor) << false;
        QTest::newRow("enabled 2") << "{'email':'a@t.kz','enabled':2}" << "a@t.kz" << "a" << "a@t.kz" << int(P::shopFloor)
                                   << false;
        QTest::newRow("enabled 0") << "{'email':'a@t.kz','enabled':0}" << "a@t.kz" << "a" << "a@t.kz" << int(P::shopFloor)
                                   << false;
        // Even an empty object is read without a failure: blank names, shop floor, disabled.
        QTest::newRow("nothing") << "{}" << "" << "" << "" << int(P::shopFloor) << false;
    }
    void members()
    {
        QFETCH(QString, row);
        QFETCH(QString, email);
        QFETCH(QString, firstName);
        QFETCH(QString, displayName);
        QFETCH(int, position);
        QFETCH(bool, enabled);
        const TeamMember m = TeamMember::fromJson(j(row));
        QCOMPARE(m.email, email);
        QCOMPARE(m.firstName, firstName);
        QCOMPARE(m.displayName, displayName);
        QCOMPARE(int(EmployeePosition::Value(m.position)), position);
        QCOMPARE(m.enabled, enabled);
    }

    void memberRolesAndOwnerFlag()
    {
        const TeamMember m = TeamMember::fromJson(
            j("{'email':'a@t.kz','roles':[{'role':'Stock User'},'Manufacturing User',5,{'name':'x'},{'role':7}],"
              "'is_owner':1}"));
        // Of the five elements three survive. The bare 5 and the object without a role are
        // dropped, but a number inside a role field is kept as the text "7".
        QCOMPARE(m.roles, (QStringList{QStringLiteral("Stock User"), QStringLiteral("Manufacturing User"), QStringLiteral("7")}));
        QVERIFY(m.isOwner);
        TeamMember notOwner = m;
        notOwner.isOwner = false;
        // The owner flag takes no part in equality, so a change of that flag alone goes unnoticed
        // wherever members are compared.
        QCOMPARE(notOwner, m);
        // Equal members must have equal hashes, or a QSet or QHash would keep both. The flag
        // therefore has to stay out of the hash as well.
        QCOMPARE(qHash(notOwner), qHash(m));
        TeamMember other = m;
        other.roles.removeLast();
        QVERIFY(!(other == m));
    }

    void memberListAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<bool>("fails");
        QTest::newRow("message list, items that are no maps skipped")
            << "{'message':['x',{'email':'a@t.kz'},{'email':'b@t.kz'},null]}" << QStringList{"a@t.kz", "b@t.kz"} << false;
        // A null message counts as missing, and the list is then looked for under data.
        QTest::newRow("message null, data list") << "{'message':null,'data':[{'email':'d@t.kz'}]}" << QStringList{"d@t.kz"}
                                                 << false;
        QTest::newRow("no message, data list") << "{'data':[{'email':'d@t.kz'}]}" << QStringList{"d@t.kz"} << false;
        // An empty list is a valid answer, a team with nobody in it, and must not be mixed up with
        // the failures below.
        QTest::newRow("empty list") << "{'message':[]}" << QStringList{} << false;
        // A message of the wrong shape is a failure even when data holds a list: data is tried
        // only when there is no message.
        QTest::newRow("message a map") << "{'message':{'members':[]},'data':[]}" << QStringList{} << true;
        QTest::newRow("message a text") << "{'message':'ok'}" << QStringList{} << true;
        QTest::newRow("neither") << "{}" << QStringList{} << true;
    }
    void memberListAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, emails);
        QFETCH(bool, fails);
        // Both ways out check the flag: reaching the end of the read means the row must not fail,
        // and landing in the catch means it must.
        try {
            QStringList got;
            for (const TeamMember& m : TeamRepository::membersOf(j(answer)))
                got << m.email;
            QVERIFY(!fails);
            QCOMPARE(got, emails);
        } catch (const ServerFailure& e) {
            QVERIFY(fails);
            // The text is the same whatever the language in use. It tells the user that the staff
            // list did not arrive, since an empty team would look like a true answer.
            QCOMPARE(e.message(), QStringLiteral("Сервер не вернул список сотрудников. Показывать пустую команду там, где "
                                                 "люди есть, — хуже, чем сказать об этом."));
        }
    }

    void positions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("id");
        QTest::addColumn<StatusIntent>("intent");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("kk");
        // Works like the helper for the work order statuses, with the id of the position as the
        // name of the row.
        const auto row = [](EmployeePosition::Value v, const char* id, StatusIntent intent, const char* en, const char* ru,
                            const char* kk) {
            QTest::newRow(id) << int(v) << QString::fromUtf8(id) << intent << QString::fromUtf8(en) << QString::fromUtf8(ru)
                              << QString::fromUtf8(kk);
        };
        using P = EmployeePosition;
        using I = StatusIntent;
        row(P::manager, "manager", I::info, "Manager", "Менеджер", "Менеджер");
        // The id and the shown name need not agree: "measurer" is shown as "Surveyor". The id is
        // what gets read back, so a new wording belongs in the translations alone.
        row(P::measurer, "measurer", I::info, "Surveyor", "Замерщик", "Өлшеуші");
        row(P::designer, "designer", I::info, "Design engineer", "Конструктор-дизайнер", "Конструктор-дизайнер");
        row(P::shopManager, "shop_manager", I::neutral, "Shop manager", "Начальник цеха", "Цех бастығы");
        row(P::cutter, "cutter", I::neutral, "Panel saw operator", "Раскройщик", "Кесуші");
        row(P::edgeBanding, "edge_banding", I::neutral, "Edge bander", "Кромщик", "Жиектеуші");
        row(P::cnc, "cnc", I::neutral, "CNC operator", "Оператор ЧПУ", "ЧПУ операторы");
        row(P::painter, "painter", I::neutral, "Finisher", "Маляр", "Бояушы");
        row(P::assembler, "assembler", I::neutral, "Assembler", "Сборщик", "Жинақтаушы");
        row(P::warehouse, "warehouse", I::warning, "Warehouse keeper", "Кладовщик", "Қоймашы");
        row(P::installer, "installer", I::warning, "Installer", "Монтажник", "Монтаждаушы");
        row(P::accountant, "accountant", I::success, "Accountant", "Бухгалтер", "Есепші");
        row(P::shopFloor, "shop_floor", I::neutral, "Shop floor worker", "Рабочий цеха", "Цех жұмысшысы");
        row(P::owner, "owner", I::danger, "Owner", "Владелец", "Иесі");
    }
    void positions()
    {
        QFETCH(int, position);
        QFETCH(QString, id);
        QFETCH(StatusIntent, intent);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QFETCH(QString, kk);
        const EmployeePosition p = EmployeePosition::Value(position);
        // The value of a position is also its index in the list of all positions, so a new one has
        // to be added at the same place in both.
        QCOMPARE(int(EmployeePosition::all[position]), position);
        QCOMPARE(p.id(), id);
        // Reads the id back in capitals, so SHOP_MANAGER must find the same position as
        // shop_manager.
        QCOMPARE(int(EmployeePosition::Value(EmployeePosition::fromId(id.toUpper()))), position);
        QCOMPARE(p.intent(), intent);
        QCOMPARE(p.localizedName(*lookupAppLocalizations(QStringLiteral("en"))), en);
        QCOMPARE(p.localizedName(*lookupAppLocalizations(QStringLiteral("ru"))), ru);
        QCOMPARE(p.localizedName(*lookupAppLocalizations(QStringLiteral("kk"))), kk);
        // Makes sure that every position has a description in all three languages. The wording
        // itself is compared for one position only, in the next test.
        for (const char* language : {"en", "ru", "kk"}) {
            const auto l10n = lookupAppLocalizations(QString::fromLatin1(language));
            QVERIFY(l10n->contains(p.descriptionKey()));
        }
    }

    void positionDescriptions()
    {
        const EmployeePosition measurer = EmployeePosition::measurer;
        QCOMPARE(measurer.localizedDescription(*lookupAppLocalizations(QStringLiteral("en"))),
                 QStringLiteral("Visits the client, takes measurements and photos"));
        QCOMPARE(measurer.localizedDescription(*lookupAppLocalizations(QStringLiteral("ru"))),
                 QStringLiteral("Выезжает к клиенту, снимает размеры и фото"));
        QCOMPARE(measurer.localizedDescription(*lookupAppLocalizations(QStringLiteral("kk"))),
                 QStringLiteral("Клиентке барып өлшем мен фото алады"));
        // No id and an unknown id both give the shop floor, so callers always get a position and
        // cannot tell from it that the id was bad.
        QCOMPARE(int(EmployeePosition::Value(EmployeePosition::fromId(std::nullopt))), int(EmployeePosition::shopFloor));
        QCOMPARE(int(EmployeePosition::Value(EmployeePosition::fromId(QStringLiteral("unknown")))),
                 int(EmployeePosition::shopFloor));
    }
};

// Nothing here opens a window, so the variant without a GUI is enough. The .moc include below is
// needed for the Q_OBJECT class in this file.
TAVRIN_TEST_GUILESS_MAIN(SharedReadsTest)

}  // namespace shared_reads_test

#include "shared_reads_test.moc"
