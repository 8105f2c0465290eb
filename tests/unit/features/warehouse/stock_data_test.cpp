// The stock list, an item's warehouse lines and its detail over a scripted stock server, and the
// purchasing work lists read from answers.
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "core/json/json.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/data/receiving_repository.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <qcoro/qcorotimer.h>

namespace stock_data_test {

using namespace std::chrono_literals;

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// A stock server that answers every search with the same rows, sliced at the asked offset and
// limit, and notes each request.
class FakeStock : public StockRepository {
public:
    // The base class gets a null argument. The override of fetchStock below uses nothing from the
    // base, so no connection is needed here.
    FakeStock() : StockRepository(nullptr) {}

    // One request as the repository interface received it. The search stays optional, so a test
    // can tell no search at all from a search text.
    struct Asked {
        std::optional<QString> search;
        int limit;
        int offset;
    };

    // Read when an answer is built, after the sleep, so a test may swap or edit the rows between
    // two requests and the next answer shows the change.
    QList<StockPosition> rows;
    // Null means that requests succeed. Once set, a request is still noted in asked and then fails
    // with this exception.
    std::exception_ptr failure;
    // Mutable because fetchStock is const in the interface and still has to note its calls.
    mutable QList<Asked> asked;

    // The search is noted but never used to filter, so the rows come back whatever was asked.
    // Picking the exact code out of them is left to the code under test.
    QCoro::Task<StockPage> fetchStock(std::optional<QString> search, int pageSize, int offset) const override
    {
        // Noted before the first suspension. A QCoro task runs at once up to that point, so a
        // request counts as soon as it is started, and the tests that expect a read "at once" rely
        // on this.
        asked.append({search, pageSize, offset});
        // Suspending makes the answer arrive through the event loop, so callers pass through a
        // real loading state instead of finishing inside the call.
        co_await QCoro::sleepFor(1ms);
        if (failure)
            std::rethrow_exception(failure);
        // mid() past the end gives an empty list, not an error. The second value counts all rows,
        // not those of the page: with 25 rows, offset 20 and limit 20, the answer is 5 rows and
        // 25.
        co_return StockPage{rows.mid(offset, pageSize), int(rows.size())};
    }

    QList<int> offsets() const
    {
        QList<int> out;
        for (const Asked& a : asked)
            out.append(a.offset);
        return out;
    }
};

// "code|warehouse|actual|reserved|projected|name|unit"; missing fields: warehouse "W", quantities 1,
// 0, 1, no name, no unit.
StockPosition row(const QString& line)
{
    // Empty parts are kept, so "LDSP|A|1|0|1||" has seven fields, the last two being empty.
    const QStringList f = line.split(QLatin1Char('|'));
    // The default applies only to a field that is missing. One that is present but empty stays
    // empty, and as a quantity it converts to 0.
    auto field = [&](int i, const QString& otherwise) { return f.size() > i ? f[i] : otherwise; };
    // Unlike field, this treats an empty part like a missing one: both give no value.
    auto maybe = [&](int i) { return f.size() > i && !f[i].isEmpty() ? std::optional<QString>(f[i]) : std::nullopt; };
    // The struct's order differs from the text's: the name, sixth in the text, goes second, and
    // the unit goes last.
    return StockPosition{f[0], maybe(5), field(1, QStringLiteral("W")), field(2, QStringLiteral("1")).toDouble(),
                         field(3, QStringLiteral("0")).toDouble(), field(4, QStringLiteral("1")).toDouble(), maybe(6)};
}

QList<StockPosition> rows(const QStringList& lines)
{
    QList<StockPosition> out;
    for (const QString& s : lines)
        out.append(row(s));
    return out;
}

// `count` codes "<prefix>01", "<prefix>02", ...
QStringList codes(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

// Takes a bare code or a whole row line such as "P-1|X", since both are just strings that row()
// splits later.
QStringList repeat(const QString& code, int count) { return QStringList(count, code); }

// The container and the test share the returned fake, so the test can change its rows or failure
// later and inspect what was asked. Callers do this straight after creating the container, before
// anything reads the repository.
std::shared_ptr<FakeStock> serve(di::Container& c, const QStringList& lines)
{
    auto fake = std::make_shared<FakeStock>();
    fake->rows = rows(lines);
    c.overrideWithValue(stockRepositoryProvider, std::static_pointer_cast<StockRepository>(fake));
    return fake;
}

using ListValue = PagedListController<StockItem>::Value;

// Runs until the list is no longer loading, which a failed load satisfies too, and then reads
// again so that the result is the settled state.
ListValue settledList(di::Container& c)
{
    testing::waitFor([&] { return !c.read(warehouseControllerProvider).isLoading(); });
    return c.read(warehouseControllerProvider);
}

// Dereferences the value without a check, so the list must have loaded.
QStringList codesOf(const ListValue& v)
{
    QStringList out;
    for (const StockItem& item : v.value()->items)
        out.append(item.itemCode);
    return out;
}

// The same wait for a provider of any type. It returns errors as well as values, so the caller has
// to check which one it got.
template <class P>
auto settled(di::Container& c, const P& p)
{
    testing::waitFor([&] { return !c.read(p).isLoading(); });
    return c.read(p);
}

// A quantity as a table writes it: 40, 12.5, -0.5.
QString num(double v) { return QString::number(v, 'g', 12); }

// Gives one comparable text per line, such as "A/3/1/2", so a failed comparison shows all fields
// together.
QString describe(const StockBalance& b)
{
    return QStringList{b.warehouse, num(b.actualQty), num(b.reservedQty),
                       num(b.projectedQty)}
        .join(QLatin1Char('/'));
}

// An absent date is written "none", which keeps it apart from a date that is present but empty.
QString describe(const OrderableMaterialRequest& r)
{
    return QStringList{r.name, r.requestedOn.value_or(QStringLiteral("none")), r.neededOn.value_or(QStringLiteral("none")),
                       num(r.orderedPercent)}
        .join(QLatin1Char('|'));
}

QString describe(const ReceivablePurchaseOrder& o)
{
    // num writes 12 significant digits. The usual 6 would lose the half in a total such as
    // 182000.5.
    return QStringList{o.name, o.supplier.value_or(QStringLiteral("none")), o.expectedOn.value_or(QStringLiteral("none")),
                       num(o.receivedPercent), num(o.total)}
        .join(QLatin1Char('|'));
}

}  // namespace

// Checks how stock rows become list entries, item details and warehouse lines, and how answers
// become purchasing work lists. Qt Test runs a slot once for each row that its _data partner adds.
// Tests that need a container create their own, put the scripted server in it and then drive the
// providers, so no state passes from one test to another. The results are checked together with
// the requests the server noted, because paging, caching and re-reading show up only there.
class StockDataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the stock list ----------------------------------------------------------------------

    void listPagesByServerRows_data()
    {
        QTest::addColumn<QStringList>("server");   // the codes of the server's rows, in order
        QTest::addColumn<bool>("moreAfterFirst");  // whether the first page leaves more to read
        QTest::addColumn<QStringList>("listed");   // the codes listed once the list has ended
        QTest::addColumn<QList<int>>("offsets");   // every offset asked, in order

        // 27 rows: the first page holds A01 to A18 and two B rows, the second the other two B rows
        // and C01 to C05. B is listed already, so the second page adds only the C codes, and its 7
        // rows end the list.
        QTest::newRow("a code across a page boundary is one entry")
            << codes("A", 18) + repeat("B", 4) + codes("C", 5) << true << codes("A", 18) + QStringList{"B"} + codes("C", 5)
            << QList<int>{0, 20};
        // The first 20 rows make only 18 entries. The next offset must be 20, the rows read; 18,
        // the entries listed, would read two rows twice.
        QTest::newRow("repeats on a full page do not end the list; the next page starts after the rows read")
            << repeat("X", 3) + codes("A", 17) + codes("C", 4) << true << QStringList{"X"} + codes("A", 17) + codes("C", 4)
            << QList<int>{0, 20};
        // 42 rows: the page at offset 20 is 20 more B rows and adds nothing, so the same loadMore
        // goes on to offset 40 instead of returning with no new entry.
        QTest::newRow("a full page of repeats is followed at once by the next")
            << codes("A", 19) + repeat("B", 21) + codes("C", 2) << true << codes("A", 19) + QStringList{"B"} + codes("C", 2)
            << QList<int>{0, 20, 40};
        QTest::newRow("a short page ends the list") << codes("A", 25) << true << codes("A", 25) << QList<int>{0, 20};
        QTest::newRow("a short first page ends it at once") << codes("A", 19) << false << codes("A", 19) << QList<int>{0};
        // A full page leaves hasMore true even when it reached the last row. Only the empty answer
        // at offset 20 ends the list.
        QTest::newRow("a full last page is followed by an empty one")
            << codes("A", 20) << true << codes("A", 20) << QList<int>{0, 20};
        QTest::newRow("nothing in stock") << QStringList() << false << QStringList() << QList<int>{0};
        // The third page repeats A01 from the first page and B20 from the second, so codes must be
        // checked against the whole list, not just against the entry before.
        QTest::newRow("a code shown pages earlier is not shown again")
            << codes("A", 20) + codes("B", 20) + QStringList{"A01", "B20", "C01"} << true
            << codes("A", 20) + codes("B", 20) + QStringList{"C01"} << QList<int>{0, 20, 40};
    }
    void listPagesByServerRows()
    {
        QFETCH(QStringList, server);
        QFETCH(bool, moreAfterFirst);
        QFETCH(QStringList, listed);
        QFETCH(QList<int>, offsets);
        di::Container c(retryPolicy);
        auto fake = serve(c, server);
        di::Subscription sub = c.listen(warehouseControllerProvider, [](auto, auto) {});
        QCOMPARE(settledList(c).value()->hasMore, moreAfterFirst);
        // The limit of 10 calls turns a list that never ends into a failed check below rather than
        // an endless loop.
        for (int i = 0; i < 10 && c.read(warehouseControllerProvider).value()->hasMore; ++i)
            testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        const ListValue v = c.read(warehouseControllerProvider);
        QVERIFY(!v.value()->hasMore);
        QCOMPARE(codesOf(v), listed);
        QCOMPARE(fake->offsets(), offsets);
        // The page size stays 20 for follow-up requests too, whatever number of new entries a page
        // gave.
        for (const FakeStock::Asked& a : fake->asked)
            QCOMPARE(a.limit, 20);
        // Past the end nothing more is asked.
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        QCOMPARE(fake->asked.size(), offsets.size());
    }

    // The second LDSP row has a name and a unit, but it must not fill the gaps of the first. The
    // entry shows its code as the name and has no unit.
    void listEntriesTakeTheFirstRowsNameAndUnit()
    {
        di::Container c;
        serve(c, {"LDSP|A|1|0|1||", "LDSP|B|1|0|1|ЛДСП 16|Лист", "MDF|A|1|0|1|МДФ|м²"});
        di::Subscription sub = c.listen(warehouseControllerProvider, [](auto, auto) {});
        const QList<StockItem> items = settledList(c).value()->items;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].itemName, QStringLiteral("LDSP"));  // the first row has no name
        QCOMPARE(items[0].stockUom, std::nullopt);
        QCOMPARE(items[1].itemName, QStringLiteral("МДФ"));
        QCOMPARE(items[1].stockUom, QStringLiteral("м²"));
        // Items are equal by code alone: this one differs in name and unit and still matches. The
        // outer parentheses keep the macro from splitting its argument at the commas inside the
        // braces.
        QVERIFY((StockItem{QStringLiteral("MDF"), QStringLiteral("other"), std::nullopt}) == items[1]);
    }

    // A server that keeps answering full pages of what is already listed is read a bounded number
    // of times for one page of the list; the next call goes on from there.
    void readsForOnePageAreBounded()
    {
        di::Container c;
        // 141 rows: A01 to A20, then 120 repeats of A20 at positions 20 to 139, and B at position
        // 140.
        auto fake = serve(c, codes("A", 20) + repeat("A20", 120) + QStringList{"B"});
        di::Subscription sub = c.listen(warehouseControllerProvider, [](auto, auto) {});
        settledList(c);
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        // After the first load, one loadMore reads five pages, 20 to 100, finds only repeats and
        // stops. The list keeps its 20 entries and hasMore stays true, so a later call can
        // continue.
        QCOMPARE(fake->offsets(), (QList<int>{0, 20, 40, 60, 80, 100}));
        QVERIFY(c.read(warehouseControllerProvider).value()->hasMore);
        QCOMPARE(c.read(warehouseControllerProvider).value()->items.size(), 20);
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        // The second call resumes at 120, not at 20. That page is still all repeats, and the one
        // at 140 holds the single row B, which ends the list.
        QCOMPARE(fake->offsets().mid(6), (QList<int>{120, 140}));
        QCOMPARE(codesOf(c.read(warehouseControllerProvider)), codes("A", 20) + QStringList{"B"});
    }

    void refreshStartsAgainFromTheFirstRow()
    {
        di::Container c;
        auto fake = serve(c, codes("A", 18) + repeat("B", 4) + codes("C", 5));
        di::Subscription sub = c.listen(warehouseControllerProvider, [](auto, auto) {});
        settledList(c);
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        // The new rows share no code with the old ones, so any entry left over from before the
        // refresh would show in the final comparison.
        fake->rows = rows(codes("D", 20) + codes("E", 3));
        testing::await(c.notifier(warehouseControllerProvider)->refresh());
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        // The loadMore after the refresh asks for offset 20, so the count of rows read starts
        // again together with the entries.
        QCOMPARE(fake->offsets(), (QList<int>{0, 20, 0, 20}));
        QCOMPARE(codesOf(c.read(warehouseControllerProvider)), codes("D", 20) + codes("E", 3));
    }

    // --- the search text -----------------------------------------------------------------------

    void searchKeepsWhatWasTyped_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<std::optional<QString>>("held");
        QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
        // An empty text is held as no value, so "no search" has a single form and clearing the
        // field equals never having typed.
        QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<QString>();
        // Blanks are not empty: they are held as typed, and no trimming happens at this level.
        QTest::newRow("blanks") << std::optional<QString>("   ") << std::optional<QString>("   ");
        QTest::newRow("untrimmed") << std::optional<QString>(" ЛДСП ") << std::optional<QString>(" ЛДСП ");
    }
    void searchKeepsWhatWasTyped()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(std::optional<QString>, held);
        di::Container c;
        QCOMPARE(c.read(itemSearchProvider), std::nullopt);
        // set returns what is now held, which can differ from what was passed, as the empty text
        // shows.
        QCOMPARE(c.notifier(itemSearchProvider)->set(typed), held);
        QCOMPARE(c.read(itemSearchProvider), held);
    }

    void eachSearchChangeReloadsTheFirstPage()
    {
        di::Container c;
        auto fake = serve(c, codes("A", 30));
        di::Subscription sub = c.listen(warehouseControllerProvider, [](auto, auto) {});
        settledList(c);
        testing::await(c.notifier(warehouseControllerProvider)->loadMore());
        c.notifier(itemSearchProvider)->set(QStringLiteral(" a0 "));
        // The list is already loading when set returns, with no turn of the event loop in between.
        QVERIFY(c.read(warehouseControllerProvider).isLoading());
        settledList(c);
        c.notifier(itemSearchProvider)->set(QStringLiteral(" a0 "));  // unchanged: nothing read
        c.notifier(itemSearchProvider)->set(QString());
        settledList(c);
        // Four requests: two pages without a search, then one first page for each of the two real
        // changes. Setting the same text again adds none.
        QCOMPARE(fake->offsets(), (QList<int>{0, 20, 0, 0}));
        QCOMPARE(fake->asked[2].search, QStringLiteral(" a0 "));  // the repository trims it
        // The empty text reaches the repository as no search, not as an empty string.
        QCOMPARE(fake->asked[3].search, std::nullopt);
    }

    // --- the detail of an item -------------------------------------------------------------------

    void detailOfAnItem_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("failure");     // the NotFoundFailure's text, or empty
        QTest::addColumn<QStringList>("kept");    // warehouses of the positions, in order
        QTest::addColumn<QString>("summary");     // name|unit|actual|reserved|projected|deficit
        QTest::addColumn<QList<int>>("offsets");  // offsets asked, 50 rows each

        // "LDSP-16", "ldsp" and "LDSP 16" are dropped. Name and unit come from the first kept row,
        // B, so the other name on row A is ignored, and the totals are 5, 1 and 4.
        QTest::newRow("only rows of the exact code, in the same case, in the server's order")
            << QStringList{"LDSP-16|A", "LDSP|B|5|1|4|ЛДСП|Лист", "ldsp|C", "LDSP|A|0|0|0|Другое имя", "LDSP 16|D"}
            << "LDSP" << "" << QStringList{"B", "A"} << "ЛДСП|Лист|5|1|4|no" << QList<int>{0};
        // Two rows are fewer than the 50 asked for, so there is no further page to search before
        // giving up.
        QTest::newRow("only longer codes that begin with it: not found after one request")
            << QStringList{"LDSP-16|A", "LDSP-16-OAK|B"} << "LDSP" << "Stock item LDSP not found" << QStringList()
            << "" << QList<int>{0};
        QTest::newRow("another case only: not found") << QStringList{"ldsp|A"} << "LDSP" << "Stock item LDSP not found"
                                                      << QStringList() << "" << QList<int>{0};
        QTest::newRow("nothing at all") << QStringList() << "Шкаф 2/3" << "Stock item Шкаф 2/3 not found" << QStringList()
                                        << "" << QList<int>{0};
        // The name on row B is not used, and neither is its unit: the first kept row decides both.
        // The quantities still add up over both rows, 2 + 1 = 3.
        QTest::newRow("without a name on the first row, the code")
            << QStringList{"EDGE|A|2|0|2", "EDGE|B|1|0|1|Кромка|м"} << "EDGE" << "" << QStringList{"A", "B"}
            << "EDGE|none|3|0|3|no" << QList<int>{0};
        // The deficit is judged per warehouse. The projected total is 4 - 1 = 3, yet the -1 in B
        // alone makes the item short.
        QTest::newRow("projected 4 and -1: short, 3 projected")
            << QStringList{"P|A|4|0|4", "P|B|0|1|-1"} << "P" << "" << QStringList{"A", "B"} << "P|none|4|1|3|yes"
            << QList<int>{0};
        QTest::newRow("a projected -0.5 counts") << QStringList{"P|A|2|2.5|-0.5"} << "P" << "" << QStringList{"A"}
                                                 << "P|none|2|2.5|-0.5|yes" << QList<int>{0};
        // An item with nothing but zeros is found and keeps its positions, whereas its list of
        // warehouse lines would be empty.
        QTest::newRow("only zeros are still its rows") << QStringList{"Z|A|0|0|0", "Z|B|0|0|0"} << "Z" << ""
                                                       << QStringList{"A", "B"} << "Z|none|0|0|0|no" << QList<int>{0};

        // The item's rows continue past the first 50 answered for its code.
        QStringList twoPages = repeat("P-1|X", 30) + repeat("P|A|2|0|2", 1) + repeat("P-2|X", 19);
        // The first page is exactly full, 30 + 1 + 19 = 50 rows, so a second is read although P
        // was already found. The actual quantities are 2 + 3 + 0 = 5, the projected ones 2 + 2 - 1
        // = 3, and the -1 in C makes the deficit.
        twoPages += QStringList{"P|B|3|1|2", "P-3|X", "P|C|0|0|-1"};
        QTest::newRow("rows beyond the first 50 count") << twoPages << "P" << "" << QStringList{"A", "B", "C"}
                                                        << "P|none|5|1|3|yes" << QList<int>{0, 50};
        QTest::newRow("none on a full page: the next is read")
            << repeat("P-1|X", 50) + QStringList{"P|A|1|0|1"} << "P" << "" << QStringList{"A"} << "P|none|1|0|1|no"
            << QList<int>{0, 50};
        // The matching row is at position 250, which only a sixth page would reach. The search
        // stops after offset 200 and reports the item as not found.
        QTest::newRow("at most five pages")
            << repeat("P-1|X", 250) + QStringList{"P|A|1|0|1"} << "P" << "Stock item P not found" << QStringList() << ""
            << QList<int>{0, 50, 100, 150, 200};
    }
    void detailOfAnItem()
    {
        QFETCH(QStringList, server);
        QFETCH(QString, code);
        QFETCH(QString, failure);
        QFETCH(QStringList, kept);
        QFETCH(QString, summary);
        QFETCH(QList<int>, offsets);
        // The retry policy is installed so that the not-found cases can show that this failure is
        // not tried again.
        di::Container c(retryPolicy);
        auto fake = serve(c, server);
        di::Subscription sub = c.listen(stockItemDetailProvider(code), [](auto, auto) {});
        const auto value = settled(c, stockItemDetailProvider(code));
        if (!failure.isEmpty())
            testing::spin(400);  // a retry would come 200 ms after the failure
        // Compared after the wait above, so a retry would appear here as a second run of offsets.
        QCOMPARE(fake->offsets(), offsets);
        for (const FakeStock::Asked& a : fake->asked) {
            // The code goes out as the search text unchanged, including spaces, slashes and letter
            // case.
            QCOMPARE(a.search, code);
            QCOMPARE(a.limit, 50);
        }
        if (!failure.isEmpty()) {
            QVERIFY(value.hasError());
            QVERIFY(frappeKindOf(value.error()) == FrappeException::Kind::NotFound);
            QCOMPARE(errorText(value.error()), failure);
            // A failed load has no detail to describe, so the checks below must not run.
            return;
        }
        const StockItemDetail detail = *value.value();
        QCOMPARE(detail.itemCode, code);
        QStringList warehouses;
        for (const StockPosition& p : detail.positions)
            warehouses.append(p.warehouse);
        QCOMPARE(warehouses, kept);
        const QString described =
            QStringList{detail.itemName, detail.stockUom.value_or(QStringLiteral("none")),
                        num(detail.totalActualQty()), num(detail.totalReservedQty()),
                        num(detail.totalProjectedQty()), detail.hasDeficit() ? "yes" : "no"}
                .join(QLatin1Char('|'));
        QCOMPARE(described, summary);
    }

    void detailFailuresReachTheProvider()
    {
        di::Container c;
        auto fake = serve(c, {"P|A"});
        // The server does hold a row for P, so the error can come only from this failure. It must
        // arrive with its own text and not turn into "not found".
        fake->failure = std::make_exception_ptr(PermissionFailure(QStringLiteral("No access to stock")));
        di::Subscription sub = c.listen(stockItemDetailProvider(QStringLiteral("P")), [](auto, auto) {});
        const auto value = settled(c, stockItemDetailProvider(QStringLiteral("P")));
        QVERIFY(value.hasError());
        QCOMPARE(errorText(value.error()), QStringLiteral("No access to stock"));
    }

    // --- the warehouse lines of an item ------------------------------------------------------------

    void balancesOfAnItem_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("lines");  // warehouse/actual/reserved/projected
        // A line needs an actual or a projected quantity other than 0. D has only a reservation
        // and is dropped, F stays for its projected -2, and G stays for its 4 on hand although
        // nothing is projected.
        QTest::newRow("exact code only; nothing on hand or projected is no line, whatever is reserved")
            << QStringList{"P|A|3|1|2", "P-1|B|9|0|9", "p|C|9|0|9", "P|D|0|5|0", "P|E|0|0|0", "P|F|0|2|-2", "P|G|4|4|0"}
            << QStringList{"A/3/1/2", "F/0/2/-2", "G/4/4/0"};
        QTest::newRow("only zeros: no lines") << QStringList{"P|A|0|0|0", "P|B|0|0|0"} << QStringList();
        // The same rows would make the item's detail fail as not found; here they give an empty
        // list.
        QTest::newRow("no rows: no lines, no failure") << QStringList{"P-1|A"} << QStringList();
        // 51 rows: A is the last row of the first page and B comes on the second, so reading one
        // page would lose B.
        QStringList twoPages = repeat("P-1|X", 49) + QStringList{"P|A|1|0|1", "P|B|2|0|2"};
        QTest::newRow("rows beyond the first 50 count") << twoPages << QStringList{"A/1/0/1", "B/2/0/2"};
    }
    void balancesOfAnItem()
    {
        QFETCH(QStringList, server);
        QFETCH(QStringList, lines);
        di::Container c;
        serve(c, server);
        const QList<StockBalance> balances = testing::await(c.future(stockBalancesProvider(QStringLiteral("P"))));
        QStringList described;
        for (const StockBalance& b : balances)
            described.append(describe(b));
        QCOMPARE(described, lines);
    }

    // Lines are kept per code, watched or not, until the list reads its first page again or the
    // item's detail is dropped; then they are read again, at once where a card shows them.
    void cachedLinesFollowTheListAndTheDetail()
    {
        di::Container c;
        auto fake = serve(c, {"P|A|1|0|1", "Q|A|2|0|2"});
        di::Subscription list = c.listen(warehouseControllerProvider, [](auto, auto) {});
        settledList(c);
        const auto& p = stockBalancesProvider(QStringLiteral("P"));
        const auto& q = stockBalancesProvider(QStringLiteral("Q"));
        // Counts requests by search text. The list's requests without a search have no value there
        // and so match no code, but the item's detail and its lines both search for the code and
        // are counted together.
        auto reads = [&](const QString& code) {
            int n = 0;
            for (const FakeStock::Asked& a : fake->asked)
                n += a.search == code ? 1 : 0;
            return n;
        };

        // Optional, so that the card can be closed and opened again within the test.
        std::optional<di::Subscription> card = c.listen(p, [](auto, auto) {});
        settled(c, p);
        card.reset();
        // Gives the event loop time to drop the unwatched lines, if they were going to be dropped,
        // before they are read again.
        testing::spin(20);
        testing::await(c.future(p));  // kept though nobody watched it
        testing::await(c.future(q));
        QCOMPARE(reads("P"), 1);
        QCOMPARE(reads("Q"), 1);

        // The list's first page again: every line goes; a shown card reads at once.
        card = c.listen(p, [](auto, auto) {});
        // Row 0 is P in warehouse A. The new quantity tells a fresh answer from the cached one.
        fake->rows[0].actualQty = 7;
        testing::await(c.notifier(warehouseControllerProvider)->refresh());
        QCOMPARE(reads("P"), 2);
        QCOMPARE(settled(c, p).value()->first().actualQty, 7.0);
        // The lines for Q were dropped as well, but nobody watches them, so they are not read
        // until the next line asks.
        QCOMPARE(reads("Q"), 1);
        testing::await(c.future(q));
        QCOMPARE(reads("Q"), 2);

        // A new search reads the first page too.
        c.notifier(itemSearchProvider)->set(QStringLiteral("P"));
        settledList(c);
        QCOMPARE(reads("P"), 4);  // the list's own request, then the card's lines
        settled(c, p);

        // Dropping an item's detail drops that item's lines, not another's.
        testing::await(c.future(stockItemDetailProvider(QStringLiteral("P"))));
        // The new search dropped the lines for Q. Reading them here puts them back in the cache,
        // so that the later check on Q measures only the effect of dropping P's detail.
        testing::await(c.future(q));
        const int before = reads("P");
        const int beforeQ = reads("Q");
        c.invalidate(stockItemDetailProvider(QStringLiteral("P")));
        // One request, not two: the detail has no listener, so it waits until it is read again
        // below.
        QCOMPARE(reads("P"), before + 1);  // the shown card's lines, at once
        settled(c, p);
        testing::await(c.future(q));
        // Awaiting Q's lines sent no request, so they were still cached.
        QCOMPARE(reads("Q"), beforeQ);
        testing::await(c.future(stockItemDetailProvider(QStringLiteral("P"))));
        QCOMPARE(reads("P"), before + 2);  // and the detail when next read
    }

    // A container that goes while a card watches an item's lines and its detail is cached.
    void containerGoesWithCachedLinesAndDetail()
    {
        // Held by pointer so that the container can be destroyed while the card's subscription
        // still exists.
        auto c = std::make_unique<di::Container>();
        auto fake = serve(*c, {"P|A"});
        di::Subscription card = c->listen(stockBalancesProvider(QStringLiteral("P")), [](auto, auto) {});
        testing::await(c->future(stockItemDetailProvider(QStringLiteral("P"))));
        settled(*c, stockBalancesProvider(QStringLiteral("P")));
        const qsizetype before = fake->asked.size();
        // Dropping a detail normally makes watched lines read again. Here both go with the
        // container, and this must not start a request.
        c.reset();
        // Lets work still queued in the event loop run before the requests are counted again.
        testing::spin(20);
        QCOMPARE(fake->asked.size(), before);
    }

    // --- the purchasing work lists ------------------------------------------------------------------

    void materialRequestRows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");  // name|requestedOn|neededOn|orderedPercent
        // The dates lose their outer blanks but keep the format they came in; nothing is parsed or
        // converted.
        QTest::newRow("all fields, dates as sent")
            << "{'message':{'requests':[{'name':'MAT-MR-1','requested_on':'2026-05-10','needed_on':' 10.05.2026 ',"
               "'ordered_percent':40,'status':'Pending'}]}}"
            << QStringList{"MAT-MR-1|2026-05-10|10.05.2026|40"};
        // A missing, null or odd name does not drop the row: seven objects give seven rows, two of
        // them with an empty name.
        QTest::newRow("a name of any type as its text, untrimmed; missing or null gives empty")
            << "{'message':{'requests':[{'name':42},{'name':' MR 2 '},{'name':2.5},{'name':true},{},{'name':null},"
               "{'name':['a']}]}}"
            << QStringList{"42|none|none|0", " MR 2 |none|none|0", "2.5|none|none|0", "true|none|none|0",
                           "|none|none|0", "|none|none|0", "[a]|none|none|0"};
        QTest::newRow("percentages from numbers or numeric texts, else 0")
            << "{'message':{'requests':[{'name':'a','ordered_percent':'12.5'},{'name':'b','ordered_percent':'many'},"
               "{'name':'c','ordered_percent':null},{'name':'d','ordered_percent':[1]}]}}"
            << QStringList{"a|none|none|12.5", "b|none|none|0", "c|none|none|0", "d|none|none|0"};
        // The number 20260510 is not turned into a date text, though a numeric name would become
        // text.
        QTest::newRow("dates that are no texts or blank are none")
            << "{'message':{'requests':[{'name':'a','requested_on':20260510,'needed_on':'  '}]}}"
            << QStringList{"a|none|none|0"};
        QTest::newRow("without message the whole answer") << "{'requests':[{'name':'a'}]}" << QStringList{"a|none|none|0"};
        QTest::newRow("message null: the whole answer") << "{'message':null,'requests':[{'name':'a'}]}"
                                                        << QStringList{"a|none|none|0"};
        // Only the object survives; a number, a text and a null between the rows do no harm to it.
        QTest::newRow("elements that are no objects are skipped")
            << "{'message':{'requests':[1,'MR',{'name':'a'},null]}}" << QStringList{"a|none|none|0"};
        // A single object is not taken as a list of one.
        QTest::newRow("requests an object") << "{'message':{'requests':{'name':'a'}}}" << QStringList();
        QTest::newRow("message a text") << "{'message':'none'}" << QStringList();
        QTest::newRow("an answer that is no object") << "[{'name':'a'}]" << QStringList();
    }
    // requestsOf works on an answer already parsed, so neither a container nor a server is needed.
    void materialRequestRows()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        QStringList described;
        for (const OrderableMaterialRequest& r : ReceivingRepository::requestsOf(j(answer)))
            described.append(describe(r));
        QCOMPARE(described, rows);
    }

    void purchaseOrderRows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");  // name|supplier|expectedOn|receivedPercent|total
        // The supplier is trimmed, and the percentage sent as the text '50' is read as the number
        // 50.
        QTest::newRow("all fields")
            << "{'message':{'orders':[{'name':'PUR-1','supplier':' ТОО «КазДСП» ','ordered_on':'2026-05-01',"
               "'expected_on':'2026-05-12','received_percent':'50','total':182000.5,'status':'To Receive'}]}}"
            << QStringList{"PUR-1|ТОО «КазДСП»|2026-05-12|50|182000.5"};
        // An empty supplier counts as none, and a total that is not numeric becomes 0 without
        // losing the row.
        QTest::newRow("no supplier, date, percentage or total")
            << "{'message':{'orders':[{'name':'PUR-2','supplier':'','total':'lots'}]}}" << QStringList{"PUR-2|none|none|0|0"};
        // The name 7 becomes text, but the supplier 5 does not: a supplier that is no text is
        // none.
        QTest::newRow("a name of another type") << "{'orders':[{'name':7,'supplier':5}]}" << QStringList{"7|none|none|0|0"};
        QTest::newRow("orders not a list") << "{'message':{'orders':'PUR-1'}}" << QStringList();
    }
    void purchaseOrderRows()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        QStringList described;
        for (const ReceivablePurchaseOrder& o : ReceivingRepository::ordersOf(j(answer)))
            described.append(describe(o));
        QCOMPARE(described, rows);
    }

    void workListsHoldAtMostFiftyRows()
    {
        Json answer = j("{'message':{'requests':[],'orders':[]}}");
        for (int i = 0; i < 60; ++i) {
            // The names are the numbers 0 to 59, so a name also tells the position of its row.
            answer["message"]["requests"].push_back(Json{{"name", i}});
            answer["message"]["orders"].push_back(Json{{"name", i}});
        }
        const QList<OrderableMaterialRequest> requests = ReceivingRepository::requestsOf(answer);
        QCOMPARE(requests.size(), 50);
        // The last name is 49, so the first 50 rows are kept in order and the ten after them are
        // cut off.
        QCOMPARE(requests.last().name, QStringLiteral("49"));
        QCOMPARE(ReceivingRepository::ordersOf(answer).size(), 50);
    }
};

TAVRIN_TEST_GUILESS_MAIN(StockDataTest)

}  // namespace stock_data_test

#include "stock_data_test.moc"
