// What the orders list and the production list share as lists of the kit beside their detail, as one
// table over the two against the stand-in server: pages of twenty read until a short one, and one
// refresh that, wide, reads the list and the selected item again and, narrow, the list alone. What
// each list filters, shows and keeps stays in its own test (orders_list_devserver_test,
// production_list_devserver_test).
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/settings/preferences.h"
#include "features/orders/application/orders_controller.h"
#include "features/production/application/production_controller.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QUrl>
#include <functional>

namespace list_beside_detail_devserver_test {

using testing::waitFor;

namespace {

QString lookUpOf(const QString& name)
{
    return QStringLiteral("limit=20&offset=0&search=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// Reads a list's pages through its controller with `search` set: the first page, then two more,
// then one more past the end.
template <class Controller, class Filter>
void readPagesOf(di::Container& container, const Controller& controller, const Filter& filter, const QString& search)
{
    container.notifier(filter)->setSearch(search);
    const auto watching = container.listen(controller, [](const auto&, const auto&) {});
    QVERIFY(waitFor([&] { return container.read(controller).hasValue(); }));
    auto pages = container.notifier(controller);
    QVERIFY(container.read(controller).value()->hasMore);
    testing::await(pages->loadMore());
    testing::await(pages->loadMore());
    const auto value = container.read(controller);
    QCOMPARE(value.value()->items.size(), 45);
    QVERIFY(!value.value()->hasMore);
    testing::await(pages->loadMore());
}

// One list of the table: its screen, its reads, and the detail's read beside it.
struct List {
    QString screen;      // the screen's component
    QString route;       // the list's reads (and the detail's look-up by name)
    QString detailRead;  // a read only the selected item's pane makes
    std::function<void(testing::DevServer&)> seed;  // 45 rows found by `word`
    QString word;
    std::function<void(di::Container&, const QString&)> readPages;
    std::function<void(di::Container&)> place;  // where the app stands when the list shows
};

List orders()
{
    return List{
        .screen = QStringLiteral("OrdersScreen {}"),
        .route = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders"),
        .detailRead = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.deliveries"),
        .seed = [](testing::DevServer& server) {
            server.control("POST", QStringLiteral("/__test/orders/seed"), Json{{"word", "Zebra"}, {"orders", 45}});
        },
        .word = QStringLiteral("zebra"),
        .readPages = [](di::Container& c, const QString& search) {
            readPagesOf(c, ordersControllerProvider, ordersFilterProvider, search);
        },
        .place = [](di::Container&) {},
    };
}

List production()
{
    return List{
        .screen = QStringLiteral("ProductionScreen {}"),
        .route = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders"),
        .detailRead = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.operations"),
        .seed = [](testing::DevServer& server) {
            server.control("POST", QStringLiteral("/__test/production/seed"), Json{{"count", 45}});
        },
        .word = QStringLiteral("MFG-WO-LIST"),
        .readPages = [](di::Container& c, const QString& search) {
            readPagesOf(c, productionControllerProvider, productionFilterProvider, search);
        },
        // The production tab's place, where a narrow tap would push the work order's page.
        .place = [](di::Container& c) {
            auto router = std::make_shared<Router>();
            router->setAuthState(AuthState{false, true});
            router->go(QStringLiteral("/dashboard/production"));
            c.overrideWithValue(routerProvider, router);
        },
    };
}

List listNamed(const QString& name) { return name == QLatin1String("orders") ? orders() : production(); }

}  // namespace

class ListBesideDetailDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;
    testing::TempConfigHome home;

    QStringList reads(const List& list, int from = 0) { return server->rawQueries(list.route, from); }
    int readCount(const List& list) { return int(server->requestsTo(list.route).size()); }

    std::unique_ptr<di::Container> signedIn(const List& list)
    {
        auto container = std::make_unique<di::Container>();
        testing::readThrough(*container, manager);
        container->overrideWithValue(sharedPreferencesProvider,
                                     Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        list.place(*container);
        return container;
    }

    static void eachList()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("orders") << "orders";
        QTest::newRow("production") << "production";
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    // Pages of 20 at offsets 0, 20 and 40; a short page ends the list and nothing more is read.
    void pagesOfTwentyUntilAShortOne_data() { eachList(); }
    void pagesOfTwentyUntilAShortOne()
    {
        QFETCH(QString, list);
        const List of = listNamed(list);
        of.seed(*server);
        auto container = signedIn(of);
        of.readPages(*container, of.word);
        if (QTest::currentTestFailed())
            return;
        const QString search = QStringLiteral("&search=") + of.word;
        QCOMPARE(reads(of), (QStringList{"limit=20&offset=0" + search, "limit=20&offset=20" + search,
                                         "limit=20&offset=40" + search}));
    }

    // Wide, list and pane are one screen: one F5 (or Ctrl+R) reads the list and the selected item
    // again; narrow, F5 reads the list alone, and the selection is kept.
    void oneRefreshReadsListAndDetail_data() { eachList(); }
    void oneRefreshReadsListAndDetail()
    {
        QFETCH(QString, list);
        const List of = listNamed(list);
        auto container = signedIn(of);
        testing::ScreenWindow wide(*container, of.screen, {.size = QSize(1280, 800), .wait = testing::ScreenWindow::Wait::active});
        QQuickItem* layout = wide.item("listDetailLayout");
        QVERIFY(layout);
        const auto selection = [&] { return layout->property("selection").toString(); };
        QTRY_VERIFY(!selection().isEmpty());
        const QString selected = selection();
        QTRY_VERIFY(!server->requestsTo(of.detailRead).isEmpty());
        testing::spin(300);
        const int before = readCount(of);
        const int details = int(server->requestsTo(of.detailRead).size());
        QTest::keyClick(&wide.window, Qt::Key_F5);
        QTRY_COMPARE(int(server->requestsTo(of.detailRead).size()), details + 1);
        QTRY_COMPARE(readCount(of), before + 2);
        QStringList sent = reads(of, before);
        sent.sort();
        QStringList expected{"limit=20&offset=0", lookUpOf(selected)};
        expected.sort();
        QCOMPARE(sent, expected);
        QCOMPARE(selection(), selected);

        QTest::keyClick(&wide.window, Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(int(server->requestsTo(of.detailRead).size()), details + 2);
        QTRY_COMPARE(readCount(of), before + 4);

        wide.resize(QSize(900, 800));
        QTRY_VERIFY(!layout->property("wide").toBool());
        testing::spin(200);
        const int narrowReads = readCount(of);
        const int narrowDetails = int(server->requestsTo(of.detailRead).size());
        QTest::keyClick(&wide.window, Qt::Key_F5);
        QTRY_COMPARE(readCount(of), narrowReads + 1);
        QCOMPARE(reads(of, narrowReads), QStringList{"limit=20&offset=0"});
        testing::spin(200);
        QCOMPARE(int(server->requestsTo(of.detailRead).size()), narrowDetails);
        QCOMPARE(selection(), selected);  // kept while narrow, only not shown
    }
};

TAVRIN_TEST_MAIN(ListBesideDetailDevServerTest)

}  // namespace list_beside_detail_devserver_test

#include "list_beside_detail_devserver_test.moc"
