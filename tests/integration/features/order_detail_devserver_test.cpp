// The order page against the stand-in server: the look-up of an order by its name and what it
// costs in requests, the work orders and delivery notes of one order, a block whose read fails, and
// a page that keeps what it showed when the server cannot be reached.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/production/data/work_order_repository.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

namespace order_detail_devserver_test {

namespace {

const QString kOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders");
const QString kDeliveriesRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.deliveries");
const QString kWorkOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders");
const QString kHandNamed = QStringLiteral("ЗК 7/26 #2 & +1");

using testing::str;

using testing::j;

// Cell values come back as text whatever their type in the model, so a flag is compared with
// "true" or "false".
QStringList column(RowListModel* rows, const char* role) { return testing::column(rows, QLatin1String(role)); }

// The order's screen at "/orders/<name>", or its frameless view as the orders list's pane shows it,
// in a window of its own.
struct ShownOrder : testing::ScreenWindow {
    // The pane flag picks both the QML file and the shape of its properties; the two have to
    // change together, since each file is handed the order's name in a different way.
    ShownOrder(di::Container& container, const QString& name, QSize size, bool pane = false, bool dark = false)
        : ScreenWindow(container,
                       QStringLiteral("qrc:/Tavrin/features/orders/presentation/%1.qml")
                           .arg(pane ? QStringLiteral("OrderDetailView") : QStringLiteral("OrderDetailScreen")),
                       {.size = size, .dark = dark, .properties = pageProperties(name, pane)})
    {
    }
    // The frameless view takes the name directly as orderName. The screen gets it as a route would
    // carry it, nested as route, then args, then name.
    static QVariantMap pageProperties(const QString& name, bool pane)
    {
        if (pane)
            return {{QStringLiteral("orderName"), name}};
        return {{QStringLiteral("route"), QVariantMap{{QStringLiteral("args"), QVariantMap{{QStringLiteral("name"), name}}}}}};
    }
    QStringList texts() { return testing::shownTexts(window.contentItem()); }
};

}  // namespace

// One server process serves the whole class, while its state and the signed-in client are renewed
// before every test function and every data row. The helpers read the server's record of requests,
// so they count what was asked since that renewal.
class OrderDetailDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Shared by the containers and by the one test that calls a repository directly, so both see
    // the same server with the same rights.
    std::shared_ptr<FrappeClient> owner;

    // The raw queries of the reads of one route, oldest first.
    QStringList queriesTo(const QString& path)
    {
        // The query is kept undecoded: "%26" inside a name and a bare "&" between parameters stay
        // distinct, which a decoded form would blur.
        QStringList out;
        for (const Json& r : server->requests())
            if (str(r["path"]) == path)
                out << str(r["rawQuery"]);
        return out;
    }
    // The order's look-ups, told apart from the orders list's reads by their search.
    QStringList lookUps(const QString& name)
    {
        // Matching the end of the query works because search is the last parameter, and it keeps
        // longer names out: "search=SO-2026-00036-1" does not end with "search=SO-2026-00036". A
        // parameter added after search would make this return nothing.
        QStringList out;
        const QString search = QStringLiteral("search=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
        for (const QString& query : queriesTo(kOrdersRoute))
            if (query.endsWith(search))
                out << query;
        return out;
    }
    // Each call gives a container with nothing loaded yet. It carries the app's own retry rule, so
    // the request counts below include whatever that rule repeats.
    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*c, owner);
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<testing::DevServer>();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void init()
    {
        // Qt Test runs this before each data row as well. Two rows look up SO-2026-00033 and
        // compare the full list of requests, so neither the record nor the seeded look-alikes may
        // carry over from one to the next.
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    // The offsets column is the cost: one entry for each page of 20 that has to be read until the
    // exact name turns up.
    void lookUpsAndWhatTheyCost_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lookAlikes");  // seeded before the order, named after it
        QTest::addColumn<QString>("customer");  // "" when it is not found
        QTest::addColumn<QStringList>("offsets");
        QTest::newRow("a seeded order") << "SO-2026-00032" << 0 << "ТОО «Алатау Интерьер»" << QStringList{"0"};
        QTest::newRow("the exact name among look-alikes on its page")
            << "SO-2026-00033" << 5 << "Детский сад «Балапан»" << QStringList{"0"};
        // The 25 look-alikes fill positions 0 to 24, so the page at offset 0 holds 20 of them and
        // no match, and the order is on the page at offset 20.
        QTest::newRow("behind a full page of look-alikes")
            << "SO-2026-00033" << 25 << "Детский сад «Балапан»" << QStringList{"0", "20"};
        QTest::newRow("a draft") << "SO-2026-00021" << 0 << "ТОО «Сарыарқа Мебель»" << QStringList{"0"};
        // The amendment's name, SO-2026-00036-1, contains the one searched for, so taking the
        // first row of the answer would open the wrong order.
        QTest::newRow("cancelled, its amendment listed before it")
            << "SO-2026-00036" << 0 << "Детский сад «Балапан»" << QStringList{"0"};
        // The order is found here: the test compares its name too, and the empty customer is the
        // order's own.
        QTest::newRow("without a customer") << "SO-2026-00025" << 0 << "" << QStringList{"0"};
        QTest::newRow("a name with a slash, a hash, an ampersand, a plus and blanks")
            << kHandNamed << 0 << "ИП Ахметова" << QStringList{"0"};
    }
    void lookUpsAndWhatTheyCost()
    {
        QFETCH(QString, name);
        QFETCH(int, lookAlikes);
        QFETCH(QString, customer);
        QFETCH(QStringList, offsets);
        // Seeding comes before the container's first read, so the look-alikes are already in the
        // list when the look-up pages through it.
        if (lookAlikes > 0)
            server->control("POST", QStringLiteral("/__test/orders/seed"),
                            Json{{"word", name.toStdString()}, {"orders", lookAlikes}});
        auto c = container();
        const SalesOrder order = testing::await(c->future(orderDetailProvider(name)));
        QCOMPARE(order.name, name);
        QCOMPARE(order.customer, customer);
        QStringList expected;
        // Both values go in with one arg call, so the percent signs of an encoded name are not
        // taken for place markers. In the hand-made name "/" becomes %2F, "#" %23, "&" %26, "+"
        // %2B and a blank %20.
        for (const QString& offset : offsets)
            expected << QStringLiteral("limit=20&offset=%1&search=%2")
                            .arg(offset, QString::fromLatin1(QUrl::toPercentEncoding(name)));
        // Comparing the whole list also rules out a page read after the match and a repeated
        // request.
        QCOMPARE(lookUps(name), expected);
    }

    void anUnknownNameCostsOneRequestAndNoRetry()
    {
        const QString name = QStringLiteral("SO-2026-99999");
        auto c = container();
        // The callback writes to this variable by reference, so it is declared before the
        // subscription and outlives it.
        di::AsyncValue<SalesOrder> seen = di::AsyncValue<SalesOrder>::loading();
        auto watching = c->listen(orderDetailProvider(name), [&](const auto&, const auto& next) { seen = next; }, true);
        QTRY_VERIFY(seen.hasError());
        // The look-up is a search in a list, yet a missing name has to surface as NotFound with a
        // message naming the order, since the screen prints that message.
        QCOMPARE(frappeKindOf(seen.error()), std::optional(FrappeException::Kind::NotFound));
        QCOMPARE(errorText(seen.error()), QStringLiteral("Sales Order SO-2026-99999 not found"));
        testing::spin(800);  // longer than both retries of the container's rule would wait
        QCOMPARE(lookUps(name), QStringList{"limit=20&offset=0&search=SO-2026-99999"});
    }

    void theOrdersOwnJobsAndDeliveries()
    {
        auto c = container();
        OrderDetailViewModel page;
        page.setName(QStringLiteral("SO-2026-00037"));
        page.attach(c.get());
        QTRY_COMPARE(page.jobsPhase(), QStringLiteral("content"));
        // The number of the later work order comes first, so the model's row order is part of the
        // check.
        QCOMPARE(column(page.jobs(), "name"), (QStringList{"MFG-WO-2026-00018", "MFG-WO-2026-00017"}));
        QCOMPARE(column(page.jobs(), "quantity"), (QStringList{"1.5 / 2", "1 / 1"}));
        QCOMPARE(column(page.jobs(), "late"), (QStringList{"true", "false"}));
        // Work orders are found by a text search for the order's name, whereas delivery notes are
        // asked for by their sales_order field. The search can therefore bring in jobs of other
        // orders, which have to be dropped after the read.
        QCOMPARE(queriesTo(kWorkOrdersRoute), QStringList{"limit=50&offset=0&search=SO-2026-00037"});
        QTRY_COMPARE(page.deliveriesPhase(), QStringLiteral("empty"));
        QCOMPARE(queriesTo(kDeliveriesRoute), QStringList{"sales_order=SO-2026-00037&limit=50&offset=0"});

        // A search by the cancelled order's name finds its amendment's work order, which is not its own.
        OrderDetailViewModel cancelled;
        cancelled.setName(QStringLiteral("SO-2026-00036"));
        cancelled.attach(c.get());
        QTRY_COMPARE(cancelled.jobsPhase(), QStringLiteral("empty"));
        // The repository is asked directly to show that the search does return a row. Its
        // salesOrder is the amendment's, so the empty block above comes from comparing that field
        // and not from an empty answer.
        const QList<WorkOrder> found =
            testing::await(WorkOrderRepository(owner).fetchForDeal(QStringLiteral("SO-2026-00036")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().salesOrder, QStringLiteral("SO-2026-00036-1"));

        OrderDetailViewModel delivered;
        delivered.setName(QStringLiteral("SO-2026-00023"));
        delivered.attach(c.get());
        QTRY_COMPARE(delivered.deliveriesPhase(), QStringLiteral("content"));
        QCOMPARE(column(delivered.deliveries(), "name"), (QStringList{"MAT-DN-2026-00006", "MAT-DN-2026-00005"}));
        QCOMPARE(delivered.deliveries()->row(0).value("lines").toStringList(), QStringList{});
        // Each line is a bullet, the item's name, a colon and the quantity with its unit. The
        // second has no name and the third no unit, and both are still listed instead of being
        // left out.
        QCOMPARE(delivered.deliveries()->row(1).value("lines").toStringList(),
                 (QStringList{"• Шкаф-купе «Тау» 2400: 1 шт", "• : 1 компл", "• Петля 110° с доводчиком: 24"}));
        // The order is read apart from its two blocks, so a filled deliveries block does not mean
        // that the labels taken from the order are ready.
        QTRY_VERIFY(delivered.state()->hasValue());
        QCOMPARE(delivered.statusLabel(), QStringLiteral("Ready"));
        QCOMPARE(delivered.delivered(), QStringLiteral("50% delivered"));
        QCOMPARE(delivered.paidChip().toString(), QStringLiteral("Оплачено: ₸1,310,000"));
        // Half of the goods are still to be delivered and yet there is no remainder chip, so an
        // open delivery alone does not bring it up.
        QVERIFY(delivered.remainderChip().isNull());
    }

    // An empty body stands for a refusal with status 403; any other text is sent as a successful
    // answer whose content cannot be read.
    void aFailingBlockShowsItsErrorAlone_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("kind");
        // The status is the number 3 where text is expected. The whole block fails instead of
        // showing a row without a status, and the error's kind is "other".
        QTest::newRow("jobs: a status that is no text") << kWorkOrdersRoute
                                                      << "{'message':{'orders':[{'name':'WO-1','status':3}]}}" << "other";
        QTest::newRow("deliveries: refused") << kDeliveriesRoute << "" << "permission";
    }
    void aFailingBlockShowsItsErrorAlone()
    {
        QFETCH(QString, route);
        QFETCH(QString, body);
        QFETCH(QString, kind);
        // With times at 0 the scripted answer stays in place for every read of the route, so a
        // retry meets the same failure and the block cannot recover midway.
        if (body.isEmpty())
            server->script(route, j("{'status':403,'body':{'exc_type':'PermissionError'},'times':0}"));
        else
            server->script(route, Json{{"body", *json::parse(QString(body).replace(u'\'', u'"'))}, {"times", 0}});
        auto c = container();
        OrderDetailViewModel page;
        page.setName(QStringLiteral("SO-2026-00022"));
        page.attach(c.get());
        QTRY_VERIFY(page.state()->hasValue());
        const bool jobs = route == kWorkOrdersRoute;
        QTRY_COMPARE(jobs ? page.jobsPhase() : page.deliveriesPhase(), QStringLiteral("error"));
        QCOMPARE(jobs ? page.jobsState()->errorKind() : page.deliveriesState()->errorKind(), kind);
        // The other block must finish as usual. This order has delivery notes but no work orders,
        // so its deliveries end as "content" and its jobs as "empty".
        QTRY_COMPARE(jobs ? page.deliveriesPhase() : page.jobsPhase(), jobs ? QStringLiteral("content") : QStringLiteral("empty"));
        QVERIFY(!page.state()->hasError());
    }

    void reopeningReadsNothingAndAnOfflinePullKeepsThePage()
    {
        const QString name = QStringLiteral("SO-2026-00022");
        auto c = container();
        auto page = std::make_unique<OrderDetailViewModel>();
        page->setName(name);
        page->attach(c.get());
        QTRY_COMPARE(page->deliveriesPhase(), QStringLiteral("content"));
        QTRY_COMPARE(page->jobsPhase(), QStringLiteral("empty"));
        // All three reads must have settled before they are counted, or a late one would look like
        // a read made by the reopened page.
        QTRY_VERIFY(page->state()->hasValue() && !page->state()->loading());
        const int reads = int(server->requests().size());
        // The view model goes but the container stays, so what was read must outlive the page that
        // asked for it.
        page.reset();
        testing::spin(20);

        OrderDetailViewModel again;
        QSignalSpy failed(&again, &OrderDetailViewModel::refreshFailed);
        again.setName(name);
        again.attach(c.get());
        // Checked without waiting: the values have to be there as soon as attach returns, with no
        // loading state in between.
        QVERIFY(again.state()->hasValue());
        QCOMPARE(again.deliveriesPhase(), QStringLiteral("content"));
        QCOMPARE(again.jobsPhase(), QStringLiteral("empty"));
        QCOMPARE(again.customer(), QStringLiteral("Кофейня «Жибек Жолы»"));
        testing::spin(50);
        QCOMPARE(int(server->requests().size()), reads);

        // Offline: every read fails (after the container's retries); the page stays as it was and
        // says so once.
        for (const QString& route : {kOrdersRoute, kWorkOrdersRoute, kDeliveriesRoute})
            server->script(route, Json{{"drop", true}, {"times", 0}});
        again.refresh();
        // The wait is longer than Qt's default of five seconds because the failure is reported
        // only after the retries have run out.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("network"));
        QVERIFY(again.state()->hasValue());
        QCOMPARE(again.customer(), QStringLiteral("Кофейня «Жибек Жолы»"));
        QCOMPARE(again.deliveriesPhase(), QStringLiteral("content"));
        QCOMPARE(again.jobsPhase(), QStringLiteral("empty"));
        // Three reads fail, so two more reports could still follow the first; the pause gives them
        // time to show up.
        testing::spin(200);
        QCOMPARE(failed.count(), 1);
        // One look-up came from the first page and at least one from the refresh. The bound is
        // loose because the number of retries is not the point here.
        QVERIFY(lookUps(name).size() >= 2);
    }

    void theScreenShowsTheOrder()
    {
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00023"), QSize(400, 1400));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderHeader")));
        // The texts are collected once below, so the wait is for a line inside a delivery note,
        // which appears only when that block has loaded.
        QTRY_VERIFY(shown.texts().contains(QStringLiteral("• : 1 компл")));
        const QStringList texts = shown.texts();
        for (const QString& text : {QStringLiteral("SO-2026-00023"), QStringLiteral("Hotel Almaty Central"), QStringLiteral("Ready"),
                                    QStringLiteral("Оплачено: ₸1,310,000"), QStringLiteral("₸1,310,000"),
                                    QStringLiteral("50% delivered"), QStringLiteral("PRODUCTION"),
                                    QStringLiteral("Production has not started"), QStringLiteral("DELIVERIES"),
                                    QStringLiteral("MAT-DN-2026-00005"), QStringLiteral("To Bill")})
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(QStringLiteral(" | "))));
        QVERIFY(!texts.contains(QStringLiteral("No shipments yet")));

        // Unknown: the not-found view with the failure's own line, and a retry.
        ShownOrder unknown(*c, QStringLiteral("SO-2026-99999"), QSize(400, 800));
        QTRY_VERIFY(unknown.texts().contains(QStringLiteral("Sales Order SO-2026-99999 not found")));
        QVERIFY(unknown.texts().contains(QStringLiteral("Not found.")));
        QVERIFY(unknown.texts().contains(QStringLiteral("Try again")));
    }
};

TAVRIN_TEST_MAIN(OrderDetailDevServerTest)

}  // namespace order_detail_devserver_test

#include "order_detail_devserver_test.moc"
