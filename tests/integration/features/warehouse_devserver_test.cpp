// The stock list, an item's warehouse lines and detail, and the purchasing work lists, read from the
// stand-in server through their providers: what each read sends and what the screens get.
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace warehouse_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

// The path alone, without host or query, because it is compared with the path in the server's
// request log and also names the route when an answer is scripted.
const QString kStockRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock");
const QString kRequestsRoute =
    QStringLiteral("/api/method/tavrin_manufacturing.api.queries.orderable_material_requests");
const QString kOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.receivable_purchase_orders");

using testing::j;

// A stock row as the server writes it.
Json stockRow(const QString& code, const QString& warehouse, double actual)
{
    // Nothing is reserved and the projected quantity equals the actual one, so a scripted row is
    // never in deficit; a row with actual 0 is zero throughout.
    return Json{{"item_code", code.toStdString()}, {"item_name", "Стол"}, {"warehouse", warehouse.toStdString()},
                {"actual_qty", actual}, {"reserved_qty", 0}, {"projected_qty", actual}, {"stock_uom", "шт"}};
}

// Runs the event loop until the provider has left its loading state, then hands back what it
// holds. An error ends loading too, so callers still have to check hasValue or hasError before
// using the result.
template <class P>
auto settled(di::Container& c, const P& p)
{
    waitFor([&] { return !c.read(p).isLoading(); });
    return c.read(p);
}

}  // namespace

// One server and one signed-in client serve all the tests, while each test builds its own
// container and so starts with no provider state. Answers come from the seeded data unless a test
// scripts one for a route.
class WarehouseDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;

    // An index into the server's request log, which keeps growing over the whole run; queriesTo
    // starts reading there.
    std::size_t logMark = 0;  // requests before this test

    // The query strings of this test's reads of one route (all GETs), oldest first.
    QStringList queriesTo(const QString& path)
    {
        // Each entry is first built as method, space, query, so that the method can be checked
        // before it is cut off.
        QStringList out;
        const Json log = server->requests();
        for (std::size_t i = logMark; i < log.size(); ++i) {
            if (str(log[i]["path"]) == path)
                out.append(str(log[i]["method"]) + QLatin1Char(' ') + str(log[i]["rawQuery"]));
        }
        // A request that is not a GET replaces the whole result with one telltale entry, so a
        // comparison with the expected queries fails and shows the offending request.
        for (QString& q : out) {
            if (!q.startsWith(QStringLiteral("GET ")))
                return {QStringLiteral("not a GET: ") + q};
            q.remove(0, 4);
        }
        return out;
    }

    // A container whose repositories use the manager's session.
    std::unique_ptr<di::Container> signedIn()
    {
        // The container gets the app's retry policy, so failures are repeated or given up here by
        // its rules: the tests below see a 403 asked once and a 500 asked three times.
        auto c = std::make_unique<di::Container>(retryPolicy);
        c->overrideWithValue(stockRepositoryProvider, std::make_shared<StockRepository>(manager));
        c->overrideWithValue(receivingRepositoryProvider, std::make_shared<ReceivingRepository>(manager));
        return c;
    }

    // The list must already have a value, since it is dereferenced unchecked; call this only after
    // the controller has settled successfully. The local copy of the state keeps the items alive
    // during the loop.
    QStringList listedCodes(di::Container& c)
    {
        QStringList out;
        const auto list = c.read(warehouseControllerProvider);
        for (const StockItem& item : list.value()->items)
            out.append(item.itemCode);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to be running first, because the client signs in at its address. Seeding
        // happens once, and the tests only read the seeded rows, so they don't depend on each
        // other's order.
        server = std::make_unique<testing::DevServer>();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
        server->control("POST", QStringLiteral("/__test/stock/seed"));
        server->control("POST", QStringLiteral("/__test/purchasing/seed"));
    }
    void init()
    {
        // A scripted answer left unused by a test that stopped early would otherwise be given to
        // the next test's first read of that route.
        server->clearScripts();
        logMark = server->requests().size();
    }

    // Three pages of 20 rows with items across both boundaries: every item once, in the server's
    // order, each page asked after the rows read, and the short third page ends the list.
    void stockListOverThreePages()
    {
        auto c = signedIn();
        di::Subscription list = c->listen(warehouseControllerProvider, [](auto, auto) {});
        QCOMPARE(c->notifier(itemSearchProvider)->set(QStringLiteral("ZW-")), QStringLiteral("ZW-"));
        QVERIFY(settled(*c, warehouseControllerProvider).hasValue());
        QCOMPARE(c->read(warehouseControllerProvider).value()->items.size(), 10);
        // Each page is awaited before hasMore is looked at again, as the flag belongs to the state
        // the last page left behind.
        while (c->read(warehouseControllerProvider).value()->hasMore)
            testing::await(c->notifier(warehouseControllerProvider)->loadMore());
        const QStringList codes = listedCodes(*c);
        QCOMPARE(codes.size(), 25);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 25);
        // ZW-DRAWER is the tenth item, the last one of the first page, and its rows go on after
        // row 20. Its neighbours show that it was neither repeated nor moved when the second page
        // came in.
        QCOMPARE(codes.mid(8, 4), (QStringList{"ZW-DOWEL", "ZW-DRAWER", "ZW-EDGE", "ZW-FACADE"}));
        QCOMPARE(codes.mid(19, 3), (QStringList{"ZW-PANEL", "ZW-RAIL", "ZW-SHELF"}));
        QCOMPARE(c->read(warehouseControllerProvider).value()->items.first().itemName, QStringLiteral("Кровать «Сая»"));
        const QStringList sent = queriesTo(kStockRoute);
        // Only the last three reads are compared, because the list was listened to before the
        // search was set and may have asked without it. The offset counts rows, not items: after
        // the first page it is 20 although only 10 items are shown.
        QCOMPARE(sent.mid(sent.size() - 3), (QStringList{"limit=20&offset=0&search=ZW-", "limit=20&offset=20&search=ZW-",
                                                         "limit=20&offset=40&search=ZW-"}));

        // Blanks are kept as typed and sent as no search at all.
        QCOMPARE(c->notifier(itemSearchProvider)->set(QStringLiteral("   ")), QStringLiteral("   "));
        // The changed search makes the controller load again from offset 0, so the read has to
        // finish before the log is looked at.
        settled(*c, warehouseControllerProvider);
        QCOMPARE(c->read(itemSearchProvider), QStringLiteral("   "));
        QCOMPARE(queriesTo(kStockRoute).last(), QStringLiteral("limit=20&offset=0"));
    }

    // A full page that brings nothing new is followed at once by the next.
    void aPageOfRepeatsIsFollowedAtOnce()
    {
        auto c = signedIn();
        // Set before anyone listens, so the first logged read already carries the search and
        // mid(1) below drops exactly that one.
        c->notifier(itemSearchProvider)->set(QStringLiteral("ZW-"));
        di::Subscription list = c->listen(warehouseControllerProvider, [](auto, auto) {});
        settled(*c, warehouseControllerProvider);
        Json repeats = Json::array();
        // Twenty rows make the page full, and the item is already listed from the first page, so
        // the page adds no item. The warehouses differ, which keeps the rows themselves distinct.
        for (int i = 0; i < 20; ++i)
            repeats.push_back(stockRow(QStringLiteral("ZW-DRAWER"), QStringLiteral("Склад %1").arg(i), 1));
        Json rule = Json::object();
        rule["body"] = Json{{"message", Json{{"items", repeats}, {"total", 49}}}};
        // Scripted only after the first page has arrived, so it answers the read at offset 20; the
        // read at offset 40 gets the seeded rows again.
        server->script(kStockRoute, rule);
        testing::await(c->notifier(warehouseControllerProvider)->loadMore());
        QCOMPARE(queriesTo(kStockRoute).mid(1),
                 (QStringList{"limit=20&offset=20&search=ZW-", "limit=20&offset=40&search=ZW-"}));
        // The items that had their rows only on the replaced page are missing: 10 from the first
        // page and 5 from the third, against 25 in the full list.
        QCOMPARE(listedCodes(*c).mid(10),
                 (QStringList{"ZW-RAIL", "ZW-SHELF", "ZW-SOFA", "ZW-TABLE", "ZW-WARDROBE"}));
        QVERIFY(!c->read(warehouseControllerProvider).value()->hasMore);
    }

    void stockListFailure()
    {
        auto c = signedIn();
        // Must be in place before the listener is attached, since listening starts the read. One
        // scripted answer is enough because a refusal is not asked again.
        server->script(kStockRoute, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        di::Subscription list = c->listen(warehouseControllerProvider, [](auto, auto) {});
        const auto value = settled(*c, warehouseControllerProvider);
        QVERIFY(value.hasError());
        QVERIFY(frappeKindOf(value.error()) == FrappeException::Kind::Permission);
        QCOMPARE(queriesTo(kStockRoute).size(), 1);  // not retried
    }

    // Codes that begin other codes, a short warehouse, an empty one, and an item of zeros.
    void detailAndLinesOfAnItem()
    {
        auto c = signedIn();
        const StockItemDetail board = testing::await(c->future(stockItemDetailProvider(QStringLiteral("ZW-BOARD"))));
        QCOMPARE(queriesTo(kStockRoute), QStringList{"limit=50&offset=0&search=ZW-BOARD"});
        QCOMPARE(board.itemName, QStringLiteral("Плита ЗВ"));
        QCOMPARE(board.stockUom, QStringLiteral("Лист"));
        QStringList warehouses;
        for (const StockPosition& p : board.positions)
            warehouses.append(p.warehouse);
        QCOMPARE(warehouses, (QStringList{"Склад готовой продукции - TZ", "Склад материалов - TZ", "Цех - TZ"}));
        // The totals look healthy, 12 in stock less 11 reserved leaving 1, yet the item is in
        // deficit: the workshop alone has 7 less 9, which is -2, and the other warehouses' 3 hide
        // it in the sum.
        QCOMPARE(board.totalActualQty(), 12.0);
        QCOMPARE(board.totalReservedQty(), 11.0);
        QCOMPARE(board.totalProjectedQty(), 1.0);
        QVERIFY(board.hasDeficit());

        const QList<StockBalance> lines = testing::await(c->future(stockBalancesProvider(QStringLiteral("ZW-BOARD"))));
        QCOMPARE(lines.size(), 2);  // the empty warehouse is no line
        QCOMPARE(lines.last(), (StockBalance{QStringLiteral("Цех - TZ"), 7, 9, -2}));

        const StockItemDetail zeros = testing::await(c->future(stockItemDetailProvider(QStringLiteral("ZW-CASE"))));
        // The detail keeps a position for each warehouse even when all its quantities are zero,
        // while the balance lines leave such warehouses out.
        QCOMPARE(zeros.positions.size(), 3);
        QVERIFY(!zeros.hasDeficit());
        QVERIFY(testing::await(c->future(stockBalancesProvider(QStringLiteral("ZW-CASE")))).isEmpty());

        // The server finds the rows whatever the letter case; the item page wants its own code.
        const qsizetype before = queriesTo(kStockRoute).size();
        di::Subscription page = c->listen(stockItemDetailProvider(QStringLiteral("zw-board")), [](auto, auto) {});
        const auto missing = settled(*c, stockItemDetailProvider(QStringLiteral("zw-board")));
        // Gives a repeated request time to reach the server, so that the count below would show
        // it.
        testing::spin(400);
        QVERIFY(missing.hasError());
        QCOMPARE(errorText(missing.error()), QStringLiteral("Stock item zw-board not found"));
        QCOMPARE(queriesTo(kStockRoute).size(), before + 1);
    }

    // An item whose rows go on past the first 50 answered for its code keeps them all.
    void rowsPastTheFirstFifty()
    {
        auto c = signedIn();
        Json first = Json::array();
        // 49 rows of longer codes that also match the search, plus one row of the item itself,
        // fill the page of 50. The item's other rows can then only be found by reading on.
        for (int i = 0; i < 49; ++i)
            first.push_back(stockRow(QStringLiteral("ZW-DESKTOP-%1").arg(i), QStringLiteral("Склад"), 1));
        first.push_back(stockRow(QStringLiteral("ZW-DESK"), QStringLiteral("A"), 2));
        Json rule = Json::object();
        rule["body"] = Json{{"message", Json{{"items", first}, {"total", 52}}}};
        server->script(kStockRoute, rule);
        // The total of 52 is the 50 rows before and these two. Warehouse C holds nothing, so of
        // the item's three rows only A and B become lines.
        rule["body"] = Json{{"message", Json{{"items", Json::array({stockRow(QStringLiteral("ZW-DESK"), QStringLiteral("B"), 3),
                                                                  stockRow(QStringLiteral("ZW-DESK"), QStringLiteral("C"), 0)})},
                                             {"total", 52}}}};
        // Scripted answers for a route are used up in the order they were queued, one for each
        // request.
        server->script(kStockRoute, rule);
        const QList<StockBalance> lines = testing::await(c->future(stockBalancesProvider(QStringLiteral("ZW-DESK"))));
        QCOMPARE(queriesTo(kStockRoute),
                 (QStringList{"limit=50&offset=0&search=ZW-DESK", "limit=50&offset=50&search=ZW-DESK"}));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last().warehouse, QStringLiteral("B"));
    }

    // The work lists: the first 50 rows, rows without dates, supplier, percentage or total, and
    // read afresh each time a dialog opens again.
    void workListsAsTheDialogsReadThem()
    {
        auto c = signedIn();
        // Held in an optional so that reset can drop the subscription in mid-test, as closing the
        // dialog does.
        std::optional<di::Subscription> dialog = c->listen(orderableMaterialRequestsProvider, [](auto, auto) {});
        const QList<OrderableMaterialRequest> requests = *settled(*c, orderableMaterialRequestsProvider).value();
        QCOMPARE(queriesTo(kRequestsRoute), QStringList{"limit=50&offset=0"});
        QCOMPARE(requests.first().name, QStringLiteral("MAT-MR-2026-00021"));
        QVERIFY(requests.first().requestedOn.has_value());
        // Missing dates stay empty, whereas a missing percentage is read as 0.
        QCOMPARE(requests.last(), (OrderableMaterialRequest{QStringLiteral("MAT-MR-2026-00030"), std::nullopt,
                                                            std::nullopt, 0}));
        for (const OrderableMaterialRequest& r : requests)
            QVERIFY(r.name != QStringLiteral("MAT-MR-2026-00019"));  // fully ordered

        // Closed and opened again: read again.
        dialog.reset();
        // The container lets go of an unwatched provider a little later, not within reset.
        // Listening again before that could find the old list still there and send no second read.
        QVERIFY(waitFor([&] { return !c->exists(orderableMaterialRequestsProvider); }));
        // An object stands where the list of requests belongs; it is read as an empty list, not as
        // an error.
        server->script(kRequestsRoute, j("{'body':{'message':{'requests':{'name':'MAT-MR-1'}}}}"));
        dialog = c->listen(orderableMaterialRequestsProvider, [](auto, auto) {});
        QVERIFY(settled(*c, orderableMaterialRequestsProvider).value()->isEmpty());
        QCOMPARE(queriesTo(kRequestsRoute).size(), 2);
        dialog.reset();

        std::optional<di::Subscription> receive = c->listen(receivablePurchaseOrdersProvider, [](auto, auto) {});
        const QList<ReceivablePurchaseOrder> orders = *settled(*c, receivablePurchaseOrdersProvider).value();
        QCOMPARE(queriesTo(kOrdersRoute), QStringList{"limit=50&offset=0"});
        QCOMPARE(orders.first().supplier, QStringLiteral("ТОО «Фурнитура Плюс»"));
        QCOMPARE(orders.first().receivedPercent, 50.0);
        QVERIFY(orders.first().total > 0);
        QCOMPARE(orders.last(), (ReceivablePurchaseOrder{QStringLiteral("PUR-ORD-2026-00030"), std::nullopt,
                                                         std::nullopt, 0, 0}));
        receive.reset();
        QVERIFY(waitFor([&] { return !c->exists(receivablePurchaseOrdersProvider); }));
        // One answer for each attempt: with fewer, a retry would get the seeded orders and the
        // provider would end with a value.
        server->script(kOrdersRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        server->script(kOrdersRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        server->script(kOrdersRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        receive = c->listen(receivablePurchaseOrdersProvider, [](auto, auto) {});
        // Waits for the error itself, which shows only once the retries are used up.
        QVERIFY(waitFor([&] { return c->read(receivablePurchaseOrdersProvider).hasError(); }));
        QVERIFY(frappeKindOf(c->read(receivablePurchaseOrdersProvider).error()) == FrappeException::Kind::Server);
        // Four in all, counting the successful read from the first opening.
        QCOMPARE(queriesTo(kOrdersRoute).size(), 4);  // the first try and the container's two retries
    }
};

TAVRIN_TEST_GUILESS_MAIN(WarehouseDevServerTest)

}  // namespace warehouse_devserver_test

#include "warehouse_devserver_test.moc"
