// Sales orders and their delivery notes as the client reads them, and what the global search's
// results list shows for a set of results: the sections, their labels and error cards, and each card.
#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"
#include "features/orders/domain/delivery_note.h"
#include "features/orders/domain/sales_order.h"
#include "features/search/application/global_search.h"
#include "features/search/presentation/search_results_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace orders_search_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// ISO text for a local time carries no offset, so " local" is added to tell it from a time of
// another kind; a date alone, such as 2026-03-01, is expected as "2026-03-01T00:00:00.000 local".
QString dateText(const std::optional<QDateTime>& when)
{
    if (!when)
        return QStringLiteral("none");
    return when->toString(Qt::ISODateWithMs) + (when->timeSpec() == Qt::LocalTime ? QStringLiteral(" local") : QString());
}

// "none" keeps a missing text apart from an empty one, which would leave nothing between the
// separators.
QString optionalText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("none"); }

// Joins ten fields with '|' so that one comparison covers the order and prints readably on
// failure. The position is the field's identity: adding or moving one changes every expected text.
// The totals use 12 significant digits because the default of 6 would lose the .5 of 980000.5.
QString orderText(const SalesOrder& o)
{
    return QStringList{o.name, o.customer, o.status.wire(), statusIntentName(o.status.intent()),
                       dateText(o.transactionDate), dateText(o.deliveryDate), QString::number(o.grandTotal, 'g', 12),
                       QString::number(o.perDelivered, 'g', 12), optionalText(o.tavrinState), QString::number(o.advancePaid)}
        .join(u'|');
}

// Joins nine fields in a fixed order, ending with the path and the space below the row. Empty
// fields keep their separators, so an error card reads "error|title", six empty fields and then
// its space, 12.
QString rowText(const SearchResultRow& r)
{
    return QStringList{SearchResultRow::kindName(r.kind), r.title, r.subtitle, r.chipLabel, r.chipIntent, r.trailing,
                       r.subtitleTrailing, r.path, QString::number(r.spaceAfter)}
        .join(u'|');
}

// Runs the results through searchResultRows with the given language's texts and keeps the order of
// the rows, section labels and error cards included.
QStringList rowsText(const GlobalSearchResults& results, const QString& language)
{
    QStringList out;
    for (const SearchResultRow& row : searchResultRows(results, *lookupAppLocalizations(language)))
        out << rowText(row);
    return out;
}

// Builds a section with no rows, a total of 0 and the given error. T cannot be deduced from the
// argument, so callers must name the row type.
template <class T>
SearchResultSection<T> failed(const std::exception_ptr& error)
{
    return SearchResultSection<T>{{}, 0, error};
}

}  // namespace

// Reading is checked through fromJson on single rows and pages. The search tests run no search:
// they fill a GlobalSearchResults by hand and compare the rows made from it as texts.
class OrdersSearchTest : public QObject {
    Q_OBJECT

private slots:
    void readsAnOrder_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("read");
        // Name and production state lose their outer blanks, the microseconds .123456 are cut to
        // .123, and the advance sent as the text '300' is read as a number.
        QTest::newRow("complete") << "{'name':' SO-1 ','customer':'ТОО «Алатау»','status':'On Hold',"
                                     "'transaction_date':'2026-03-01','delivery_date':'2026-03-10 14:05:00.123456',"
                                     "'grand_total':1250.5,'per_delivered':40,'tavrin_state':' In Production ',"
                                     "'advance_paid':'300'}"
                                  << "SO-1|ТОО «Алатау»|On Hold|danger|2026-03-01T00:00:00.000 local|"
                                     "2026-03-10T14:05:00.123 local|1250.5|40|In Production|300";
        // An empty row still gives an order: the status is Draft, the amounts are 0, name and
        // customer are empty, and the dates and production state are missing.
        QTest::newRow("nothing") << "{}" << "||Draft|neutral|none|none|0|0|none|0";
        // Statuses are matched exactly. Another case, or the trailing blank in the next row, makes
        // the status unknown, and it then reads as Draft.
        QTest::newRow("status in another case") << "{'status':'on hold'}" << "||Draft|neutral|none|none|0|0|none|0";
        QTest::newRow("status with an extra blank") << "{'status':'To Bill '}" << "||Draft|neutral|none|none|0|0|none|0";
        QTest::newRow("each tone") << "{'status':'To Deliver and Bill'}" << "||To Deliver and Bill|info|none|none|0|0|none|0";
        QTest::newRow("completed") << "{'status':'Completed'}" << "||Completed|success|none|none|0|0|none|0";
        // A customer of the wrong type reads as empty, while a status of the wrong type fails the
        // whole read, as the next test shows.
        QTest::newRow("blank name, customer not a text")
            << "{'name':'   ','customer':42}" << "||Draft|neutral|none|none|0|0|none|0";
        // The text '980000.5' converts to a number; 'half' does not and gives 0, and so does a
        // bool.
        QTest::newRow("numeric texts and texts that are no number")
            << "{'grand_total':'980000.5','per_delivered':'half','advance_paid':true}"
            << "||Draft|neutral|none|none|980000.5|0|none|0";
        QTest::newRow("dates that do not read")
            << "{'transaction_date':'  ','delivery_date':20260301}" << "||Draft|neutral|none|none|0|0|none|0";
        // 30 February does not exist and reads as no date; it does not roll over into March.
        QTest::newRow("a date that is no date") << "{'delivery_date':'2026-02-30'}"
                                                << "||Draft|neutral|none|none|0|0|none|0";
        QTest::newRow("blank production state") << "{'tavrin_state':' '}" << "||Draft|neutral|none|none|0|0|none|0";
    }
    void readsAnOrder()
    {
        QFETCH(QString, row);
        QFETCH(QString, read);
        QCOMPARE(orderText(SalesOrder::fromJson(j(row))), read);
    }

    void anOrderStatusThatIsNoTextFailsTheRead()
    {
        QVERIFY_THROWS_EXCEPTION(TypeFailure, SalesOrder::fromJson(j("{'name':'SO-1','status':4}")));
        // An explicit null is treated like an absent status and gives Draft; just a value of
        // another type throws.
        QCOMPARE(SalesOrder::fromJson(j("{'status':null}")).status, SalesOrderStatus(SalesOrderStatus::draft));
    }

    void ordersAreTheSameByName()
    {
        const SalesOrder a = SalesOrder::fromJson(j("{'name':'SO-1','grand_total':5}"));
        const SalesOrder b = SalesOrder::fromJson(j("{'name':'SO-1','grand_total':7}"));
        // Equality looks at the name alone: the totals 5 and 7 do not matter, and equal orders
        // must also hash alike to work as keys in a QHash or QSet. Comparing two orders therefore
        // says nothing about their other fields, which is what orderText is for.
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(a == SalesOrder::fromJson(j("{'name':'SO-2'}"))));
    }

    void lateness_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("late");
        // Local midnight, the same moment that a delivery date without a time reads as, so the
        // rows hold in every time zone.
        const QDateTime midnight(QDate(2026, 3, 5), QTime(0, 0));
        QTest::newRow("no delivery date") << "{'status':'To Deliver'}" << midnight.addDays(30) << false;
        // The due date means the start of that day and the comparison is strict: at 00:00:00.000
        // the order is not late, one millisecond later it is. An order due today is thus late for
        // nearly the whole day.
        QTest::newRow("due today, from midnight on") << "{'delivery_date':'2026-03-05','status':'To Deliver'}"
                                                     << midnight.addMSecs(1) << true;
        QTest::newRow("due today, at midnight itself") << "{'delivery_date':'2026-03-05','status':'To Bill'}"
                                                       << midnight << false;
        // Orders on hold and drafts can be late as well; being finished, closed or cancelled is
        // what rules it out in the rows below, however old the date.
        QTest::newRow("on hold") << "{'delivery_date':'2026-03-01','status':'On Hold'}" << midnight << true;
        QTest::newRow("draft") << "{'delivery_date':'2026-03-01'}" << midnight << true;
        QTest::newRow("completed") << "{'delivery_date':'2026-03-01','status':'Completed'}" << midnight << false;
        QTest::newRow("closed") << "{'delivery_date':'2026-03-01','status':'Closed'}" << midnight << false;
        QTest::newRow("cancelled") << "{'delivery_date':'2026-03-01','status':'Cancelled'}" << midnight << false;
    }
    void lateness()
    {
        QFETCH(QString, row);
        QFETCH(QDateTime, now);
        QFETCH(bool, late);
        QCOMPARE(SalesOrder::fromJson(j(row)).isLateAt(now), late);
    }

    void readsAPage_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("total");
        // The total is the server's own count and may exceed the orders on the page: 12 here, with
        // two orders read.
        QTest::newRow("orders and their count") << "{'orders':[{'name':'A'},{'name':'B'}],'total':12}"
                                                << QStringList{"A", "B"} << 12;
        QTest::newRow("a real count is cut") << "{'orders':[{'name':'A'}],'total':41.0}" << QStringList{"A"} << 41;
        // Without a usable count the total is the number of orders read. A count sent as text, '9'
        // in the next row, is not usable either, so that page's total is 1.
        QTest::newRow("no count") << "{'orders':[{'name':'A'},{'name':'B'}]}" << QStringList{"A", "B"} << 2;
        QTest::newRow("a count as text") << "{'orders':[{'name':'A'}],'total':'9'}" << QStringList{"A"} << 1;
        // Elements that are no objects are skipped before counting: four elements hold one object,
        // so the total is 1, not 4.
        QTest::newRow("elements that are no objects") << "{'orders':[1,'x',{'name':'A'},null]}" << QStringList{"A"} << 1;
        // The count is read independently of the list, so 3 stands even though no order could be
        // read.
        QTest::newRow("orders that are no list") << "{'orders':{'name':'A'},'total':3}" << QStringList{} << 3;
        QTest::newRow("a list instead of a page") << "[{'name':'A'}]" << QStringList{} << 0;
    }
    void readsAPage()
    {
        QFETCH(QString, payload);
        QFETCH(QStringList, names);
        QFETCH(int, total);
        const SalesOrdersPage page = SalesOrdersPage::fromJson(j(payload));
        QStringList read;
        for (const SalesOrder& order : page.orders)
            read << order.name;
        QCOMPARE(read, names);
        QCOMPARE(page.total, total);
    }

    void readsADeliveryNote()
    {
        const SalesOrderDelivery note = SalesOrderDelivery::fromJson(
            j("{'name':' MAT-DN-1 ','posting_date':'2026-03-02','status':' To Bill','grand_total':'500',"
              "'items':[3,{'item_code':'DESK','qty':3,'uom':'шт'},{'item_name':'Полка','qty':'3'},{'qty':'x'},{}]}"));
        // The note's name and status keep their blanks as sent, unlike the name of a SalesOrder,
        // which is trimmed.
        QCOMPARE(note.name, QStringLiteral(" MAT-DN-1 "));
        QCOMPARE(dateText(note.postingDate), QStringLiteral("2026-03-02T00:00:00.000 local"));
        QCOMPARE(note.status, QStringLiteral(" To Bill"));
        QCOMPARE(note.grandTotal, 500.0);
        // The list has five elements; the bare number 3 is skipped and the four objects stay, even
        // the empty one.
        QCOMPARE(note.items.size(), 4);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        QCOMPARE(note.items[0], (SalesOrderDeliveryItem{QStringLiteral("DESK"), std::nullopt, 3, QStringLiteral("шт")}));
        QCOMPARE(note.items[1].qty, 3.0);
        QCOMPARE(note.items[1].itemName, QStringLiteral("Полка"));
        // A quantity that is no number, 'x' here, gives 0 instead of failing; the texts of an item
        // are stricter, as the next test shows.
        QCOMPARE(note.items[2].qty, 0.0);
        QCOMPARE(note.items[3].qty, 0.0);
        QCOMPARE(qHash(note.items[0]), qHash(SalesOrderDeliveryItem{QStringLiteral("DESK"), std::nullopt, 3, QStringLiteral("шт")}));
        QCOMPARE(SalesOrderDelivery::fromJson(j("{}")).name, QString());
        QVERIFY(SalesOrderDelivery::fromJson(j("{}")).items.isEmpty());
    }

    void deliveryMembersOfTheWrongTypeFailTheRead_data()
    {
        QTest::addColumn<QString>("row");
        // Each row has one text or list member of the wrong type, and that alone fails the whole
        // note, even when it sits in a single item.
        QTest::newRow("name") << "{'name':5}";
        QTest::newRow("status") << "{'name':'N','status':{}}";
        QTest::newRow("items") << "{'name':'N','items':'DESK'}";
        QTest::newRow("item code") << "{'name':'N','items':[{'item_code':7}]}";
        QTest::newRow("item name") << "{'name':'N','items':[{'item_name':false}]}";
        QTest::newRow("unit") << "{'name':'N','items':[{'uom':[]}]}";
    }
    void deliveryMembersOfTheWrongTypeFailTheRead()
    {
        QFETCH(QString, row);
        QVERIFY_THROWS_EXCEPTION(TypeFailure, SalesOrderDelivery::fromJson(j(row)));
    }

    void resultsAreEmptyOnlyWithoutRowsAndFailures()
    {
        QVERIFY(GlobalSearchResults::empty.isEmpty());
        GlobalSearchResults oneFailed;
        // make_exception_ptr wraps the failure without throwing it, which gives the section the
        // same kind of pointer that a caught exception would.
        oneFailed.stock = failed<StockPosition>(std::make_exception_ptr(PermissionFailure()));
        // isEmpty and isNotEmpty are not opposites: a failed section is not empty, because its
        // error has to be shown, yet it has no rows and so is not "not empty" either.
        QVERIFY(oneFailed.stock.isEmpty() == false);
        QVERIFY(!oneFailed.stock.isNotEmpty());
        QVERIFY(!oneFailed.isEmpty());
        GlobalSearchResults oneFound;
        // Just the rows are set here, with no total given, and that is enough for the section and
        // the results to count as found.
        oneFound.workOrders.items = {WorkOrder::fromJson(j("{'name':'WO-1'}"))};
        QVERIFY(!oneFound.isEmpty());
        QVERIFY(oneFound.workOrders.isNotEmpty());
    }

    void cards_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("card");
        // The amount is shown without a fraction, 1250000.4 as 1,250,000, with the currency sign
        // and separators placed as the language has them.
        QTest::newRow("order") << "order" << "{'name':'SO-1','customer':'Кофейня','status':'To Bill','grand_total':1250000.4}"
                               << "en" << "order|Кофейня|SO-1|To Bill|info||₸1,250,000|/orders/SO-1|20";
        // Amounts are rounded, not cut: 99.6 shows as 100. The blank before the sign is a no-break
        // space, which the expected text must contain too.
        QTest::newRow("order without customer shows its name twice")
            << "order" << "{'name':'SO-2','status':'On Hold','grand_total':99.6}" << "ru"
            << "order|SO-2|SO-2|На удержании|danger||100\u00A0₸|/orders/SO-2|20";
        // The chip follows the order's status, Draft by default, and not the production state
        // 'Blocked'.
        QTest::newRow("order of total 0 shows no amount")
            << "order" << "{'name':'SO-3','customer':'ИП','tavrin_state':'Blocked'}" << "en"
            << "order|ИП|SO-3|Draft|neutral|||/orders/SO-3|20";
        QTest::newRow("work order") << "workOrder"
                                    << "{'name':'WO-1','item_name':'Стол','status':'Completed','qty':10,'produced_qty':3}"
                                    << "en" << "workOrder|Стол|WO-1|Completed|success||3 / 10|/production/WO-1|20";
        // The title falls back from the item's name to its code and, in the next row, to the work
        // order's own name. Quantities keep their fraction, 2,5 here, and thousands are grouped
        // with a no-break space.
        QTest::newRow("work order by its item, parts in the language's format")
            << "workOrder" << "{'name':'WO-2','production_item':'DESK','status':'Stopped','qty':1500,'produced_qty':2.5}"
            << "ru" << "workOrder|DESK|WO-2|Остановлен|danger||2,5 / 1\u00A0500|/production/WO-2|20";
        QTest::newRow("work order by its name") << "workOrder" << "{'name':'WO-3'}" << "en"
                                                << "workOrder|WO-3|WO-3|Draft|neutral||0 / 0|/production/WO-3|20";
        QTest::newRow("stock") << "stock"
                               << "{'item_code':'LDSP','item_name':'ЛДСП','warehouse':'Main','actual_qty':12.5,'stock_uom':'Лист'}"
                               << "ru" << "stock|ЛДСП|LDSP|||12,5 Лист|Main|/warehouse/LDSP|20";
        QTest::newRow("stock without unit shows the quantity alone")
            << "stock" << "{'item_code':'LDSP','item_name':'ЛДСП','warehouse':'Main','actual_qty':4}" << "en"
            << "stock|ЛДСП|LDSP|||4|Main|/warehouse/LDSP|20";
        // The slash in the code is written as %2F so that the code stays one segment of the path;
        // a plain slash would split it in two. The blank is left as it is.
        QTest::newRow("stock without item name is titled by its code, no warehouse")
            << "stock" << "{'item_code':'MDF 16/2800','actual_qty':-2,'stock_uom':'м²'}" << "en"
            << "stock|MDF 16/2800|MDF 16/2800|||-2 м²||/warehouse/MDF 16%2F2800|20";
    }
    void cards()
    {
        QFETCH(QString, kind);
        QFETCH(QString, row);
        QFETCH(QString, language);
        QFETCH(QString, card);
        GlobalSearchResults results;
        if (kind == QLatin1String("order"))
            results.orders = {{SalesOrder::fromJson(j(row))}, 1, nullptr};
        else if (kind == QLatin1String("workOrder"))
            results.workOrders = {{WorkOrder::fromJson(j(row))}, 1, nullptr};
        else
            results.stock = {{StockPosition::fromJson(j(row))}, 1, nullptr};
        const QStringList rows = rowsText(results, language);
        // One result gives two rows, the section's label and then the card. The size is checked
        // first because a failing QCOMPARE returns, which keeps rows[1] from reading past the end.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1], card);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rows");
        // The label counts the section's total, 12, not the two orders listed. The last number is
        // the space below a row: 0 after a label, 8 between cards, 20 after a section's last card
        // and 12 after an error, which comes without a label. A stock quantity of 0 is shown,
        // unlike an order's total of 0.
        QTest::newRow("en") << "en"
                            << QStringList{"label|Orders (12)|||||||0",
                                           "order|A|SO-A|Draft|neutral|||/orders/SO-A|8",
                                           "order|B|SO-B|Draft|neutral|||/orders/SO-B|20",
                                           "error|Failed to load Operations|||||||12",
                                           "label|Stock (1)|||||||0",
                                           "stock|X|X|||0||/warehouse/X|20"};
        QTest::newRow("ru") << "ru"
                            << QStringList{"label|Заказы (12)|||||||0",
                                           "order|A|SO-A|Черновик|neutral|||/orders/SO-A|8",
                                           "order|B|SO-B|Черновик|neutral|||/orders/SO-B|20",
                                           "error|Не удалось загрузить раздел: Операции|||||||12",
                                           "label|Склад (1)|||||||0",
                                           "stock|X|X|||0||/warehouse/X|20"};
    }
    void sections()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        GlobalSearchResults results;
        results.orders = {{SalesOrder::fromJson(j("{'name':'SO-A','customer':'A'}")),
                           SalesOrder::fromJson(j("{'name':'SO-B','customer':'B'}"))},
                          12, nullptr};
        results.workOrders = failed<WorkOrder>(std::make_exception_ptr(ServerFailure()));
        results.stock = {{StockPosition::fromJson(j("{'item_code':'X'}"))}, 1, nullptr};
        QCOMPARE(rowsText(results, language), rows);
    }

    void aSectionWithoutRowsShowsNothing()
    {
        GlobalSearchResults results;
        results.stock = failed<StockPosition>(std::make_exception_ptr(PermissionFailure()));
        // The order and work order sections are empty without an error and add nothing, not even a
        // label, so the failed stock section's card is the one row left.
        QCOMPARE(rowsText(results, QStringLiteral("kk")),
                 QStringList{QStringLiteral("error|Бөлімді жүктеу сәтсіз аяқталды: Қойма|||||||12")});
        QVERIFY(rowsText(GlobalSearchResults::empty, QStringLiteral("en")).isEmpty());
    }
};

TAVRIN_TEST_GUILESS_MAIN(OrdersSearchTest)

}  // namespace orders_search_test

#include "orders_search_test.moc"
