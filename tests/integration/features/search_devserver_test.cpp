// Sales orders and the global search against the stand-in server: what each read sends, the three
// reads of one search and their sections, the search view's forms, a late answer for an earlier
// query, and the search screen's pause in typing.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/design/widgets/debouncer.h"
#include "core/di/qml_bridge.h"
#include "core/json/type_failure.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/search/application/global_search.h"
#include "features/search/presentation/search_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace search_devserver_test {

namespace {

const QString kOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders");
const QString kDeliveriesRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.deliveries");
const QString kWorkOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders");
const QString kStockRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock");
// The three routes one global search reads. Deliveries are left out on purpose of the count:
// searchReads filters by this list, so a deliveries request never changes the numbers the tests
// compare.
const QStringList kSearchRoutes{kOrdersRoute, kWorkOrdersRoute, kStockRoute};

using testing::str;

using testing::j;

// Headings, items and failure lines are rows of one flat model, so the returned list holds them
// all in display order and its indexes are the row numbers. The role is looked up by its name
// because the model's numeric roles are not fixed here.
QStringList rowTitles(RowListModel* rows)
{
    QStringList out;
    for (int i = 0; i < rows->rowCount(); ++i)
        out << rows->data(rows->index(i), rows->roleNames().key("title")).toString();
    return out;
}

// Key by key, as a person types (QTest has no keyClicks for a QWindow).
void typeText(QWindow* window, const QString& text)
{
    // toLatin1 turns a character outside Latin-1 into 0, so this helper types only Latin text.
    // Cyrillic queries have to be set on the view model or passed to the repository directly.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

}  // namespace

// Covers the search from the bottom up: the repository's requests and parsing, then the provider
// that joins three reads, then the view model, then the QML screen with real key events. Each test
// gets a reset server and a newly signed-in client from init, builds its own container over that
// client, and usually judges the outcome by the requests the server recorded.
class SearchDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Shared by the repository tests, which use it directly, and by container(), which hands it to
    // the providers. It is replaced before every test, so a container must be built inside the
    // test that uses it.
    std::shared_ptr<FrappeClient> owner;

    // "path?query" of every search read, oldest first.
    QStringList searchReads()
    {
        // Each entry is the method, the last dotted part of the path and the raw query, such as
        // "GET sales_orders?limit=5&offset=0&search=desk". The query stays undecoded, so parameter
        // order and escaping are compared too. Tests that share a server state with earlier reads
        // take the size first and compare the growth, three for each search.
        QStringList out;
        for (const Json& r : server->requests())
            if (kSearchRoutes.contains(str(r["path"])))
                out << str(r["method"]) + QLatin1Char(' ') + str(r["path"]).section(QLatin1Char('.'), -1)
                           + QLatin1Char('?') + str(r["rawQuery"]);
        return out;
    }
    // The word is fixed to "Zebra", which the tests then search for. The two counts are
    // independent: seed(2, 0) makes orders that match and no work orders.
    void seed(int orders, int workOrders)
    {
        Json body = Json::object();
        body["word"] = "Zebra";
        body["orders"] = orders;
        body["workOrders"] = workOrders;
        server->control("POST", QStringLiteral("/__test/orders/seed"), body);
    }
    // A new container for each call means no provider keeps a result from an earlier test. English
    // is the default because the tests compare headings such as "Orders (12)" word for word.
    std::unique_ptr<di::Container> container(const QString& language = QStringLiteral("en"))
    {
        auto c = std::make_unique<di::Container>();
        testing::readThrough(*c, owner, language);
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<testing::DevServer>();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    // Fresh data for each test: seeded orders would otherwise add up.
    void init()
    {
        // This clears the data of the running server, unlike server.reset() in cleanupTestCase,
        // which destroys the server object. The client is signed in again afterwards, so no test
        // works with one made before the reset. Qt calls init before each data row as well, so
        // rows do not affect one another.
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    // The expected query fixes the order limit, offset, status, search, whatever the order of the
    // columns. The first row also shows trimming and escaping: "  Кофейня " loses its blanks and
    // its seven letters become fourteen escaped UTF-8 bytes, while the space in "On Hold" is sent
    // as %20 and not as a plus.
    void orderPagesSendTheirParametersInOrder_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("status");  // -1: none
        QTest::addColumn<QString>("query");
        QTest::newRow("status and search") << 20 << QStringLiteral("  Кофейня ") << 40 << int(SalesOrderStatus::onHold)
                                           << "limit=20&offset=40&status=On%20Hold&search=%D0%9A%D0%BE%D1%84%D0%B5%D0%B9%D0%BD%D1%8F";
        QTest::newRow("blank search is not sent") << 5 << QStringLiteral("   ") << 0 << -1 << "limit=5&offset=0";
        QTest::newRow("status without search") << 20 << QString() << 0 << int(SalesOrderStatus::toDeliverAndBill)
                                               << "limit=20&offset=0&status=To%20Deliver%20and%20Bill";
    }
    void orderPagesSendTheirParametersInOrder()
    {
        QFETCH(int, limit);
        QFETCH(QString, search);
        QFETCH(int, offset);
        QFETCH(int, status);
        QFETCH(QString, query);
        const SalesOrderRepository repository(owner);
        const auto wanted = status < 0 ? std::nullopt : std::optional<SalesOrderStatus>(SalesOrderStatus::Value(status));
        // A null string stands for no search at all, while the row of three blanks is not null and
        // reaches the repository as a present value. Both must end without a search parameter, so
        // dropping a blank one is the repository's work.
        testing::await(repository.fetchPage(limit, search.isNull() ? std::nullopt : std::optional<QString>(search), offset,
                                            wanted));
        const QList<Json> sent = server->requestsTo(kOrdersRoute);
        QVERIFY(!sent.isEmpty());
        QCOMPARE(str(sent.last()["method"]), QStringLiteral("GET"));
        QCOMPARE(str(sent.last()["rawQuery"]), query);
    }

    void ordersAndDeliveriesOfTheSeededShop()
    {
        const SalesOrderRepository repository(owner);
        const SalesOrdersPage page = testing::await(repository.fetchPage(20, QStringLiteral("SO-2026-00032")));
        QCOMPARE(page.total, 1);
        QCOMPARE(page.orders.size(), 1);
        const SalesOrder& order = page.orders.first();
        QCOMPARE(order.name, QStringLiteral("SO-2026-00032"));
        QCOMPARE(order.customer, QStringLiteral("ТОО «Алатау Интерьер»"));
        QCOMPARE(order.status, SalesOrderStatus(SalesOrderStatus::toDeliverAndBill));
        QVERIFY(order.grandTotal > 0);
        QVERIFY(order.deliveryDate.has_value());
        QCOMPARE(order.tavrinState, QStringLiteral("Blocked"));

        // An order without deliveries gives an empty list and no error. The call takes only the
        // order's name; the limit of 50 and the offset of 0 checked below come from the
        // repository.
        const QList<SalesOrderDelivery> none = testing::await(repository.fetchDeliveries(QStringLiteral("SO-2026-00032")));
        QVERIFY(none.isEmpty());
        const QList<Json> sent = server->requestsTo(kDeliveriesRoute);
        QCOMPARE(str(sent.last()["method"]), QStringLiteral("GET"));
        QCOMPARE(str(sent.last()["rawQuery"]), QStringLiteral("sales_order=SO-2026-00032&limit=50&offset=0"));
    }

    void orderAnswersOfOtherShapes()
    {
        const SalesOrderRepository repository(owner);
        // Here the page stands directly in the body, without the "message" wrapper, and is still
        // read. The total arrives as 41.0 and becomes the integer 41.
        server->script(kOrdersRoute, j("{'body':{'orders':[{'name':'SO-R'}],'total':41.0}}"));
        SalesOrdersPage page = testing::await(repository.fetchPage(20, std::nullopt));
        QCOMPARE(page.orders.size(), 1);
        QCOMPARE(page.orders.first().name, QStringLiteral("SO-R"));
        QCOMPARE(page.total, 41);
        // A list where the page object belongs gives an empty page with total 0; its rows are not
        // taken for orders.
        server->script(kOrdersRoute, j("{'body':{'message':[{'name':'SO-R'}]}}"));
        page = testing::await(repository.fetchPage(20, std::nullopt));
        QVERIFY(page.orders.isEmpty());
        QCOMPARE(page.total, 0);
        // Leniency ends at a field of the wrong type inside an order: a numeric status throws
        // TypeFailure and the whole page is lost, instead of the one order being skipped.
        server->script(kOrdersRoute, j("{'body':{'message':{'orders':[{'name':'SO-1','status':1}]}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(repository.fetchPage(20, std::nullopt)));
        server->script(kOrdersRoute, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(repository.fetchPage(20, std::nullopt)));

        // Entries that are not objects are skipped at both levels: the 1 among the deliveries and
        // the 2 among the items, which leaves one of each. The quantity '3' is text and is read as
        // 3.0.
        server->script(kDeliveriesRoute, j("{'body':{'message':{'deliveries':[1,{'name':'DN-1','items':[2,{'qty':'3'}]}]}}}"));
        const QList<SalesOrderDelivery> notes = testing::await(repository.fetchDeliveries(QStringLiteral("SO-1")));
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().items.size(), 1);
        QCOMPARE(notes.first().items.first().qty, 3.0);
        // Text in place of the list counts as no deliveries, whereas the refused request below
        // throws. A caller can therefore tell a refusal from an empty answer.
        server->script(kDeliveriesRoute, j("{'body':{'message':{'deliveries':'none'}}}"));
        QVERIFY(testing::await(repository.fetchDeliveries(QStringLiteral("SO-1"))).isEmpty());
        server->script(kDeliveriesRoute, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(repository.fetchDeliveries(QStringLiteral("SO-1"))));
    }

    void oneSearchIsThreeGetsInFlightTogether()
    {
        // The orders' answer waits: the other two reads are asked for before it comes, and the
        // result waits for it.
        server->script(QStringLiteral("GET ") + kOrdersRoute, j("{'delayMs':600}"));
        auto c = container();
        const auto& results = globalSearchResultsProvider(QStringLiteral("  desk "));
        di::AsyncValue<GlobalSearchResults> seen = di::AsyncValue<GlobalSearchResults>::loading();
        // The subscription must live until the end of the test, since it is what keeps delivering
        // the provider's states into seen.
        auto subscription = c->listen(results, [&](const auto&, const auto& next) { seen = next; }, true);
        QTRY_COMPARE(searchReads().size(), 3);
        // Three recorded reads while the result is still loading prove that they overlap. If they
        // ran one after another, the other two would appear only after the 600 ms answer.
        QVERIFY(seen.isLoading());
        const QStringList reads = searchReads();
        // Compared as a set because reads sent together may reach the server in any order. All
        // three carry the trimmed word and the same limit of 5.
        QCOMPARE(QSet<QString>(reads.cbegin(), reads.cend()),
                 (QSet<QString>{QStringLiteral("GET sales_orders?limit=5&offset=0&search=desk"),
                                QStringLiteral("GET work_orders?limit=5&offset=0&search=desk"),
                                QStringLiteral("GET stock?limit=5&offset=0&search=desk")}));
        QTRY_VERIFY(!seen.isLoading());
        QVERIFY(seen.hasValue());
        QVERIFY(seen.value()->workOrders.isNotEmpty());
        QVERIFY(seen.value()->stock.isNotEmpty());
        QCOMPARE(searchReads().size(), 3);
    }

    void sectionsOfTwelveMatchesAndARefusedStockRead()
    {
        seed(12, 12);
        // Only the stock read is refused. The future still completes with a value, because a
        // failed read is kept as the error of its own section and does not fail the search.
        server->script(kStockRoute, j("{'status':403,'body':{'exc_type':'PermissionError','_error_message':'Not permitted'}}"));
        auto c = container();
        const GlobalSearchResults found = testing::await(c->future(globalSearchResultsProvider(QStringLiteral("Zebra"))));
        QCOMPARE(found.orders.items.size(), 5);
        QCOMPARE(found.orders.total, 12);
        QVERIFY(!found.orders.error);
        QCOMPARE(found.workOrders.items.size(), 5);
        // Unlike the orders, whose total of 12 comes with the page, the work orders' total is the
        // number of loaded items. Twelve were seeded, five were read, so it is 5.
        QCOMPARE(found.workOrders.total, 5);
        QVERIFY(found.stock.items.isEmpty());
        QCOMPARE(found.stock.total, 0);
        QCOMPARE(frappeKindOf(found.stock.error), std::optional(FrappeException::Kind::Permission));
        QVERIFY(!found.isEmpty());
    }

    void emptiness_data()
    {
        QTest::addColumn<QString>("failing");  // a route whose read fails, or none
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing anywhere") << QString() << true;
        // A section that failed might have had matches, so the result does not count as empty even
        // though no section holds an item. This keeps "nothing found" from being shown after an
        // error.
        QTest::newRow("nothing, and the work orders failed") << kWorkOrdersRoute << false;
    }
    void emptiness()
    {
        QFETCH(QString, failing);
        QFETCH(bool, empty);
        if (!failing.isEmpty())
            server->script(failing, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        auto c = container();
        const GlobalSearchResults found =
            testing::await(c->future(globalSearchResultsProvider(QStringLiteral("qqq-no-such-thing"))));
        QCOMPARE(found.isEmpty(), empty);
    }

    void aBlankQuerySendsNothing()
    {
        auto c = container();
        // Counted before the search so that the check below is about this query alone. The tab is
        // trimmed like the spaces, and the outcome equals the shared empty value.
        const int before = searchReads().size();
        const GlobalSearchResults found = testing::await(c->future(globalSearchResultsProvider(QStringLiteral("  \t "))));
        QVERIFY(found.isEmpty());
        QCOMPARE(found, GlobalSearchResults::empty);
        QCOMPARE(searchReads().size(), before);
    }

    void theViewShowsSectionsNothingFoundAndTheStartState()
    {
        seed(12, 12);
        server->script(kStockRoute, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        auto c = container();
        SearchViewModel view;
        view.attach(c.get());
        // Called by hand because no QML engine creates this view model; in the screen the engine
        // does it once the properties are set.
        view.componentComplete();
        QCOMPARE(view.phase(), QStringLiteral("start"));
        QCOMPARE(view.query(), QString());

        view.setQuery(QStringLiteral(" Zebra "));
        // The text is kept as typed, blanks included, so the field does not change under the
        // user's cursor. Only trimmedQuery, which is searched for, drops them.
        QCOMPARE(view.query(), QStringLiteral(" Zebra "));
        QCOMPARE(view.trimmedQuery(), QStringLiteral("Zebra"));
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        QTRY_COMPARE(view.phase(), QStringLiteral("content"));
        const QStringList titles = rowTitles(view.rows());
        // Thirteen rows: the orders' heading at 0 with items 1 to 5, the work orders' heading at 6
        // with items 7 to 11, and at 12 a single line for the refused stock read, which has no
        // heading of its own.
        QCOMPARE(titles.size(), 1 + 5 + 1 + 5 + 1);
        QCOMPARE(titles[0], QStringLiteral("Orders (12)"));
        QVERIFY(titles[1].startsWith(QStringLiteral("Zebra ")));
        QCOMPARE(titles[6], QStringLiteral("Work Orders (5)"));
        QVERIFY(titles[7].startsWith(QStringLiteral("Zebra desk ")));
        QCOMPARE(titles[12], QStringLiteral("Failed to load Warehouse"));

        const int reads = searchReads().size();
        view.setQuery(QStringLiteral("qqq-no-such-thing"));
        QTRY_COMPARE(view.phase(), QStringLiteral("empty"));
        QCOMPARE(view.rows()->rowCount(), 0);

        // Blanks and clearing show the start state at once and send nothing.
        view.setQuery(QStringLiteral("   "));
        QCOMPARE(view.phase(), QStringLiteral("start"));
        view.setQuery(QStringLiteral("Zebra"));
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        view.setQuery(QString());
        QCOMPARE(view.phase(), QStringLiteral("start"));
        testing::spin(200);
        QCOMPARE(view.phase(), QStringLiteral("start"));
        // Six reads are three for the query without matches and three for the second "Zebra",
        // which was already under way when the text was cleared. The blank and the empty query add
        // none, and the answers that came during the wait did not move the view from its start
        // state.
        QCOMPARE(searchReads().size(), reads + 6);
    }

    void aLateAnswerForAnEarlierQueryNeverReplacesTheResults()
    {
        seed(2, 0);
        // Only the first orders read is slow: the one for "Zebra".
        server->script(kOrdersRoute, j("{'delayMs':700}"));
        auto c = container();
        SearchViewModel view;
        view.attach(c.get());
        view.componentComplete();
        view.setQuery(QStringLiteral("Zebra"));
        // Waiting for all three reads ties the delayed answer to "Zebra". Without this the next
        // query could replace it before its orders read was sent, and the delay would fall on
        // "KITCHEN" instead.
        QTRY_COMPARE(searchReads().size(), 3);
        view.setQuery(QStringLiteral("KITCHEN"));
        QTRY_COMPARE(view.phase(), QStringLiteral("content"));
        const QStringList shown = rowTitles(view.rows());
        QVERIFY(!shown.join(u'|').contains(QStringLiteral("Zebra")));
        // The slow answer arrives and goes nowhere.
        testing::spin(900);
        QCOMPARE(view.phase(), QStringLiteral("content"));
        QCOMPARE(rowTitles(view.rows()), shown);
        QCOMPARE(view.trimmedQuery(), QStringLiteral("KITCHEN"));
    }

    void aSearchThatFailsAsAWholeIsSearchedAgainByTryAgain()
    {
        auto c = container();
        int builds = 0;
        // Throwing while the repository is built fails the search before it has sections, which
        // gives the "error" phase; a failed request would only mark its own section. The counter
        // makes the first build fail and the next succeed, so retry reaches "content" only if it
        // has the repository built again.
        c->overrideWith(salesOrderRepositoryProvider, [&builds](di::Ref ref) {
            if (++builds == 1)
                throw StateError(QStringLiteral("no repository"));
            return std::make_shared<SalesOrderRepository>(ref.watch(frappeClientProvider));
        });
        SearchViewModel view;
        view.attach(c.get());
        view.componentComplete();
        view.setQuery(QStringLiteral("desk"));
        QTRY_COMPARE(view.phase(), QStringLiteral("error"));
        QVERIFY(view.state()->hasError());
        view.retry();
        QTRY_COMPARE(view.phase(), QStringLiteral("content"));
    }

    void theScreenSearchesAfterThePauseOrAtOnceOnSubmit()
    {
        auto c = container();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        di::attachContainer(&engine, c.get());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tavrin/features/search/presentation/SearchScreen.qml")));
        ManualClock clock;
        // Creation is split in two so that the manual clock is in place before the screen
        // completes. With a plain create() the screen would complete with its own clock, and the
        // pause could not be stepped by the test.
        auto* screen = qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext()));
        QVERIFY2(screen, qPrintable(component.errorString()));
        screen->setProperty("clock", QVariant::fromValue(&clock));
        component.completeCreate();
        QQuickWindow window;
        window.resize(400, 800);
        // This sets only the visual parent, not the owner, which is why the test deletes the
        // screen itself at the end.
        screen->setParentItem(window.contentItem());
        screen->setSize(QSizeF(400, 800));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto find = [&](const QString& name) { return testing::itemNamed(window.contentItem(), name, true); };
        QTRY_VERIFY(find(QStringLiteral("searchStart")));
        QQuickItem* input = find(QStringLiteral("searchField"));
        QVERIFY(input);
        // The keys are sent to the window, which passes them to the focused item, so typing has to
        // wait until the field has focus.
        QTRY_VERIFY(input->hasActiveFocus());
        const int before = searchReads().size();

        // Four letters quickly: one search, 300 ms after the last key.
        typeText(&window, QStringLiteral("desk"));
        // At 299 ms the pause is not over, and one more millisecond makes it 300 and starts the
        // search. The short wait in real time gives a request sent too early the chance to show up
        // in the server's record.
        clock.advance(299);
        testing::spin(150);
        QCOMPARE(searchReads().size(), before);
        QVERIFY(find(QStringLiteral("searchStart")));
        clock.advance(1);
        QTRY_COMPARE(searchReads().size(), before + 3);
        QVERIFY(searchReads().last().endsWith(QStringLiteral("search=desk")));
        QTRY_VERIFY(find(QStringLiteral("searchResults")));

        // Submitting before the pause searches at once, and nothing follows.
        typeText(&window, QStringLiteral("-o"));
        // Return comes without any step of the clock, so these three reads cannot come from the
        // pause. Stepping 1000 ms afterwards shows that the submit also cancelled the waiting
        // search; otherwise the count would grow to nine.
        QTest::keyClick(&window, Qt::Key_Return);
        QTRY_COMPARE(searchReads().size(), before + 6);
        QVERIFY(searchReads().last().endsWith(QStringLiteral("search=desk-o")));
        clock.advance(1000);
        testing::spin(150);
        QCOMPARE(searchReads().size(), before + 6);

        // Blanks show the start state and send nothing.
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        typeText(&window, QStringLiteral("   "));
        clock.advance(300);
        QTRY_VERIFY(find(QStringLiteral("searchStart")));
        testing::spin(150);
        QCOMPARE(searchReads().size(), before + 6);
        // Deleted while the clock, window and engine it uses are still alive; as locals they are
        // destroyed only when the function returns.
        delete screen;
    }
};

// Needs the main with a GUI application, as the last test opens a QQuickWindow and sends it key
// events.
TAVRIN_TEST_MAIN(SearchDevServerTest)

}  // namespace search_devserver_test

#include "search_devserver_test.moc"
