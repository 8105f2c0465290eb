// The orders list against the stand-in server: the parameters of its reads for every filter, the
// list kept for the run, the empty states and "Clear filter" as a person uses them, and the list
// beside the selected order on a wide window. Its pages and the one refresh of list and order are
// list_beside_detail_devserver_test, over this list and production's.
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/settings/preferences.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/presentation/orders_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

namespace orders_list_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kOrders = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders");

// The orders screen in a window of its own, with the container's engine; F5 and Ctrl+R reach the
// window's shortcuts only while it is the active one.
struct Screen : testing::ScreenWindow {
    Screen(di::Container& container, QSize size)
        : ScreenWindow(container, QStringLiteral("OrdersScreen {}"), {.size = size, .wait = Wait::active})
    {
    }

    OrdersViewModel* viewModel() const { return root->findChild<OrdersViewModel*>(); }
    QQuickItem* layout() const { return item("listDetailLayout"); }
    QString selection() const { return layout()->property("selection").toString(); }
    QString searchBox() const { return searchField()->property("text").toString(); }
    // The cards as laid out, top first.
    QList<QQuickItem*> cards() const { return shownNamed(item("pagedListRows"), QStringLiteral("salesOrderCard")); }
    void chooseStatus(const QVariant& choice)
    {
        QMetaObject::invokeMethod(viewModel(), "applyStatusChoice", Q_ARG(QVariant, choice));
    }
};

}  // namespace

class OrdersListDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;
    testing::TempConfigHome home;

    // The raw queries of the list's reads (not the order page's look-ups, which search by a name).
    QStringList listReads(int from = 0) { return server->rawQueries(kOrders, from); }
    int ordersRead() { return int(server->requestsTo(kOrders).size()); }

    std::unique_ptr<di::Container> signedIn()
    {
        auto container = std::make_unique<di::Container>();
        testing::readThrough(*container, manager);
        container->overrideWithValue(sharedPreferencesProvider,
                                     Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        return container;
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

    void filterGoesOutAsItsParameters_data()
    {
        QTest::addColumn<int>("status");     // -1: none
        QTest::addColumn<QString>("search");  // null: none
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("received");  // the search as the server read it
        QTest::newRow("nothing set") << -1 << QString() << "limit=20&offset=0" << "";
        QTest::newRow("a status with a blank in its wire text") << int(SalesOrderStatus::onHold) << QString()
                                                                << "limit=20&offset=0&status=On%20Hold" << "";
        QTest::newRow("a search, trimmed") << -1 << "  Ахметова " << "limit=20&offset=0&search=%D0%90%D1%85%D0%BC%D0%B5%D1%82%D0%BE%D0%B2%D0%B0"
                                           << "Ахметова";
        QTest::newRow("a plus arrives as a plus") << -1 << "A+B" << "limit=20&offset=0&search=A%2BB" << "A+B";
        QTest::newRow("blanks only: no search") << -1 << "   " << "limit=20&offset=0" << "";
        QTest::newRow("status then search") << int(SalesOrderStatus::toDeliverAndBill) << "SO-2026"
                                            << "limit=20&offset=0&status=To%20Deliver%20and%20Bill&search=SO-2026"
                                            << "SO-2026";
    }
    void filterGoesOutAsItsParameters()
    {
        QFETCH(int, status);
        QFETCH(QString, search);
        QFETCH(QString, query);
        QFETCH(QString, received);
        auto container = signedIn();
        auto filter = container->notifier(ordersFilterProvider);
        if (status >= 0)
            filter->setStatus(SalesOrderStatus::Value(status));
        if (!search.isNull())
            filter->setSearch(search);
        const auto watching = container->listen(ordersControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return !container->read(ordersControllerProvider).isLoading(); }));
        QVERIFY(container->read(ordersControllerProvider).hasValue());
        QCOMPARE(listReads(), QStringList{query});
        const Json request = server->requestsTo(kOrders).last();
        const Json* sent = json::member(request["query"], "search");
        QCOMPARE(sent ? str(*sent) : QString(), received);
    }

    // Empty states as a person meets them: the filter's words, the search's (which win over a
    // status), "Clear filter" that drops both and empties the box, "All" and a dismissed sheet.
    void emptyStatesAndClearingTheFilter()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(!screen.cards().isEmpty());
        QVERIFY(!screen.item("listFilterDot"));

        screen.chooseStatus(QVariantMap{{QStringLiteral("value"), int(SalesOrderStatus::onHold)}});
        QTRY_VERIFY(screen.item("listFilterDot"));
        QTRY_COMPARE(listReads().last(), QStringLiteral("limit=20&offset=0&status=On%20Hold"));
        server->script(Json{{"route", kOrders.toStdString()}, {"body", {{"message", {{"orders", Json::array()}, {"total", 0}}}}}});
        screen.chooseStatus(QVariantMap{{QStringLiteral("value"), int(SalesOrderStatus::closed)}});
        QTRY_VERIFY(screen.item("listEmptyView"));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("Nothing matches this filter."));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Clear filter"));

        // A dismissed sheet keeps the status; a search wins over it.
        int before = ordersRead();
        screen.chooseStatus(QVariant());
        testing::spin(100);
        QCOMPARE(ordersRead(), before);
        screen.search(QStringLiteral("A+B"));
        QTRY_COMPARE(screen.text("stateTitle"), QStringLiteral("No matches for \"A+B\""));
        QCOMPARE(listReads().last(), QStringLiteral("limit=20&offset=0&status=Closed&search=A%2BB"));

        // "Clear filter" drops both, empties the box, and reads the whole list.
        before = ordersRead();
        screen.clickNearTop(screen.item("statePrimary"));
        QTRY_COMPARE(ordersRead(), before + 1);
        QCOMPARE(listReads().last(), QStringLiteral("limit=20&offset=0"));
        QCOMPARE(container->read(ordersFilterProvider), OrdersFilter{});
        QCOMPARE(screen.searchBox(), QString());
        QTRY_VERIFY(!screen.cards().isEmpty());
        QVERIFY(!screen.item("listFilterDot"));

        // No orders at all: a search typed, then cleared, gives the plain words again, without
        // "Clear filter".
        server->script(Json{{"route", kOrders.toStdString()}, {"times", 0},
                            {"body", {{"message", {{"orders", Json::array()}, {"total", 0}}}}}});
        screen.search(QStringLiteral("стол"));
        QTRY_COMPARE(screen.text("stateTitle"), QStringLiteral("No matches for \"стол\""));
        screen.search(QString());
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("New customer orders will appear here."));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No sales orders yet"));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Refresh"));
        QCOMPARE(container->read(ordersFilterProvider).search, std::nullopt);
        server->clearScripts();

        // "All" drops a status.
        screen.chooseStatus(QVariantMap{{QStringLiteral("value"), int(SalesOrderStatus::draft)}});
        QTRY_VERIFY(screen.item("listFilterDot"));
        screen.chooseStatus(QVariantMap{});
        QTRY_VERIFY(!screen.item("listFilterDot"));
        QCOMPARE(container->read(ordersFilterProvider), OrdersFilter{});
    }

    // The filter, the search and the pages outlive the screen: opening it again reads nothing.
    void reopeningShowsTheSameListWithoutARequest()
    {
        server->control("POST", QStringLiteral("/__test/orders/seed"), Json{{"word", "Zebra"}, {"orders", 30}});
        auto container = signedIn();
        int cards = 0;
        {
            Screen screen(*container, QSize(420, 800));
            screen.search(QStringLiteral("Zebra"));
            QTRY_COMPARE(listReads().last(), QStringLiteral("limit=20&offset=0&search=Zebra"));
            screen.chooseStatus(QVariantMap{{QStringLiteral("value"), int(SalesOrderStatus::toDeliverAndBill)}});
            QTRY_VERIFY(!screen.viewModel()->rows()->loading() && screen.viewModel()->rows()->count() == 20);
            screen.viewModel()->rows()->loadMore();
            QTRY_COMPARE(screen.viewModel()->rows()->count(), 30);
            cards = screen.viewModel()->rows()->count();
        }
        testing::spin(100);
        const int before = ordersRead();
        Screen again(*container, QSize(420, 800));
        QTRY_VERIFY(!again.cards().isEmpty());
        QCOMPARE(again.viewModel()->rows()->count(), cards);
        QCOMPARE(again.searchBox(), QStringLiteral("Zebra"));
        QVERIFY(again.item("listFilterDot"));
        testing::spin(200);
        QCOMPARE(ordersRead(), before);
    }

    // At 1024x600 the list is 380 wide beside the first order; a tap selects another without
    // leaving; 1024x599 shows the list alone. A wide empty list says "Select an order".
    void wideAndNarrowLayouts()
    {
        auto container = signedIn();
        {
            Screen wide(*container, QSize(1024, 600));
            QTRY_VERIFY(wide.cards().size() >= 2);
            QCOMPARE(wide.item("listDetailList")->width(), 380.0);
            const QString first = wide.viewModel()->rows()->row(0).value(QStringLiteral("name")).toString();
            const QString second = wide.viewModel()->rows()->row(1).value(QStringLiteral("name")).toString();
            QTRY_COMPARE(wide.selection(), first);
            QQuickItem* pane = wide.item("orderDetailView");
            QVERIFY(pane);
            QCOMPARE(pane->property("orderName").toString(), first);
            QVERIFY(wide.cards().first()->property("selected").toBool());

            wide.clickNearTop(wide.cards().at(1));
            QTRY_COMPARE(wide.selection(), second);
            QTRY_COMPARE(wide.item("orderDetailView")->property("orderName").toString(), second);
            QVERIFY(wide.item("orderDetailView") != pane);  // a new pane for a new selection
            QVERIFY(!wide.cards().first()->property("selected").toBool());
            const QString lookUp = QStringLiteral("limit=20&offset=0&search=") + QString::fromLatin1(QUrl::toPercentEncoding(second));
            QTRY_VERIFY(listReads().contains(lookUp));

            // The selection stays through a filter that leaves it out.
            server->script(Json{{"route", kOrders.toStdString()}, {"times", 1},
                                {"body", {{"message", {{"orders", Json::array()}, {"total", 0}}}}}});
            wide.chooseStatus(QVariantMap{{QStringLiteral("value"), int(SalesOrderStatus::onHold)}});
            QTRY_VERIFY(wide.item("listEmptyView"));
            QCOMPARE(wide.selection(), second);
            QCOMPARE(wide.item("orderDetailView")->property("orderName").toString(), second);
            container->notifier(ordersFilterProvider)->clear();
        }
        {
            Screen narrow(*container, QSize(1024, 599));
            QTRY_VERIFY(!narrow.cards().isEmpty());
            QVERIFY(!narrow.layout()->property("wide").toBool());
            QCOMPARE(narrow.item("listDetailList")->width(), narrow.layout()->width());
            QVERIFY(!narrow.item("orderDetailView"));
            QCOMPARE(narrow.selection(), QString());
            QVERIFY(!narrow.cards().first()->property("selected").toBool());
        }
        {
            server->script(Json{{"route", kOrders.toStdString()}, {"body", {{"message", {{"orders", Json::array()}}}}}});
            container->notifier(ordersFilterProvider)->setSearch(QStringLiteral("nothing"));
            Screen empty(*container, QSize(1280, 800));
            QTRY_VERIFY(empty.item("listEmptyView"));
            QVERIFY(empty.item("ordersSelectView"));
            QVERIFY(!empty.item("orderDetailView"));
            QCOMPARE(empty.selection(), QString());
        }
    }
};

TAVRIN_TEST_MAIN(OrdersListDevServerTest)

}  // namespace orders_list_devserver_test

#include "orders_list_devserver_test.moc"
