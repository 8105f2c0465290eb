// What the order page's invoice and warranty sections share, as one table over the two against the
// stand-in server on the shown page: an answer of the wrong type fails in its section alone and
// "Try again" brings the section back once the server answers as it should; a refresh whose read
// fails shows the section's error view, not what it read before. What each section reads, shows
// and sends stays in its own test (order_invoicing_devserver_test, order_warranty_devserver_test).
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/orders/presentation/order_invoicing_view_model.h"
#include "features/orders/presentation/order_warranty_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace order_section_devserver_test {

namespace {

using testing::j;

// The order page in the orders list's pane, in a window of its own.
struct ShownOrder : testing::ScreenWindow {
    ShownOrder(di::Container& container, const QString& name)
        : ScreenWindow(container, QStringLiteral("qrc:/Tavrin/features/orders/presentation/OrderDetailView.qml"),
                       {.size = QSize(400, 1600), .properties = {{QStringLiteral("orderName"), name}}})
    {
    }
};

// One section of the table: the read it fails on, its views, and its "Try again".
struct Section {
    QString wrongRoute;  // the read whose answer is of the wrong type
    std::function<Json(const QString&)> wrongBody;  // that answer, around a wrong row
    QString errorView;
    QString card;
    QStringList neighboursAtOnce;  // the page's other parts, shown beside the failed section
    QStringList neighboursLater;   // and those that come once their own read ends
    std::function<void(ShownOrder&)> retry;
    std::function<void(ShownOrder&)> shownAgain;  // the section once "Try again" answered
    // A refresh that fails: the order, the view that shows the section read, the read made to fail,
    // and the view that goes with the failure.
    QString refreshedOrder;
    QString readView;
    QString failingRoute;
    QString goneOnFailure;
};

Section invoicing()
{
    const QString invoices = QStringLiteral("/api/resource/Sales%20Invoice");
    return Section{
        .wrongRoute = invoices,
        .wrongBody = [](const QString& row) { return Json{{"data", Json::array({j(row)})}}; },
        .errorView = QStringLiteral("orderInvoicingError"),
        .card = QStringLiteral("orderInvoicingCard"),
        .neighboursAtOnce = {QStringLiteral("orderHeader"), QStringLiteral("orderDeliveries")},
        .neighboursLater = {},
        .retry = [](ShownOrder& shown) {
            OrderInvoicingViewModel* invoicing = shown.root->findChild<OrderInvoicingViewModel*>();
            QVERIFY(invoicing);
            invoicing->retry();
        },
        .shownAgain = [](ShownOrder& shown) {
            QTRY_VERIFY(shown.shown(QStringLiteral("orderInvoiceBox")));
            const QStringList box = shown.textsOf(QStringLiteral("orderInvoiceBox"));
            QCOMPARE(box.mid(0, 2), (QStringList{QStringLiteral("Invoice number: ACC-SINV-2026-00012"),
                                                 QStringLiteral("Invoice total: ₸640,000")}));
            QCOMPARE(box.size(), 3);
        },
        .refreshedOrder = QStringLiteral("SO-2026-00024"),
        .readView = QStringLiteral("orderInvoiceBox"),
        .failingRoute = QStringLiteral("/api/resource/Sales%20Invoice%20Item"),
        .goneOnFailure = QStringLiteral("orderInvoiceBox"),
    };
}

Section warranty()
{
    const QString status = QStringLiteral("/api/method/tavrin_manufacturing.api.warranty.status");
    return Section{
        .wrongRoute = status,
        .wrongBody = [](const QString& answer) { return Json{{"message", j(answer)}}; },
        .errorView = QStringLiteral("orderWarrantyError"),
        .card = QStringLiteral("orderWarrantyCard"),
        .neighboursAtOnce = {QStringLiteral("orderHeader")},
        .neighboursLater = {QStringLiteral("orderInvoicingCard")},
        .retry = [](ShownOrder& shown) { shown.root->findChild<OrderWarrantyViewModel*>()->retry(); },
        .shownAgain = [](ShownOrder& shown) {
            QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyCard")));
            QVERIFY(shown.shown(QStringLiteral("orderWarrantyActiveChip")));
        },
        .refreshedOrder = QStringLiteral("SO-2026-00023"),
        .readView = QStringLiteral("orderWarrantyFileClaim"),
        .failingRoute = status,
        .goneOnFailure = QStringLiteral("orderWarrantyCard"),
    };
}

Section sectionNamed(const QString& name) { return name == QLatin1String("invoice") ? invoicing() : warranty(); }

}  // namespace

class OrderSectionDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> owner;
    QTemporaryDir home;

    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        c->overrideWithValue(frappeClientProvider, owner);
        c->overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        c->overrideWithValue(deviceLocaleProvider, QStringLiteral("en_US"));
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
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        QFile::remove(home.path() + QStringLiteral("/prefs.ini"));
    }
    void cleanupTestCase() { server.reset(); }

    void aWrongTypeFailsInItsSectionAlone_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("row");  // the wrong row, or the whole wrong answer
        QTest::newRow("invoice: name a number") << "invoice" << "{'name':5,'grand_total':100,'status':'Paid'}";
        QTest::newRow("invoice: total a numeric text") << "invoice" << "{'name':'ACC-1','grand_total':'100','status':'Paid'}";
        QTest::newRow("invoice: status a number") << "invoice" << "{'name':'ACC-1','grand_total':100,'status':1}";
        QTest::newRow("warranty: items not a list") << "warranty" << "{'shipped_on':'2026-12-07','items':{'item_code':'A'}}";
        QTest::newRow("warranty: days a numeric text")
            << "warranty" << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','days':'365'}]}";
        QTest::newRow("warranty: active a text")
            << "warranty" << "{'shipped_on':'2026-12-07','items':[{'item_code':'A','active':'true'}]}";
        QTest::newRow("warranty: item_code a number") << "warranty" << "{'shipped_on':'2026-12-07','items':[{'item_code':7}]}";
        QTest::newRow("warranty: customer a number") << "warranty" << "{'customer':1,'shipped_on':'2026-12-07','items':[]}";
    }
    void aWrongTypeFailsInItsSectionAlone()
    {
        QFETCH(QString, section);
        QFETCH(QString, row);
        const Section of = sectionNamed(section);
        server->script(of.wrongRoute, Json{{"body", of.wrongBody(row)}, {"times", 0}});
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00024"));
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown(of.errorView), 15000);
        QCOMPARE(shown.textsOf(of.errorView), (QStringList{QStringLiteral("Something went wrong."), QStringLiteral("Try again")}));
        QVERIFY(!shown.shown(of.card));
        for (const QString& neighbour : of.neighboursAtOnce)
            QVERIFY2(shown.shown(neighbour), qPrintable(neighbour));
        for (const QString& neighbour : of.neighboursLater)
            QTRY_VERIFY2(shown.shown(neighbour), qPrintable(neighbour));

        // Once the server answers as it should, "Try again" shows the section.
        server->clearScripts();
        of.retry(shown);
        if (QTest::currentTestFailed())
            return;
        of.shownAgain(shown);
    }

    // F5 whose read of the section fails: the section shows its error view with "Try again", not
    // what it read before, which may be out of date; "Try again" brings it back.
    void aFailedReadAgainShowsTheErrorView_data()
    {
        QTest::addColumn<QString>("section");
        QTest::newRow("invoice") << "invoice";
        QTest::newRow("warranty") << "warranty";
    }
    void aFailedReadAgainShowsTheErrorView()
    {
        QFETCH(QString, section);
        const Section of = sectionNamed(section);
        auto c = container();
        ShownOrder shown(*c, of.refreshedOrder);
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown(of.readView), 10000);
        server->script(of.failingRoute, Json{{"status", 500}, {"body", j("{'exc_type':'Exception'}")}, {"times", 0}});
        auto* page = shown.root->findChild<OrderDetailViewModel*>();
        QVERIFY(page);
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown(of.errorView), 15000);
        QVERIFY(!shown.shown(of.goneOnFailure));
        QCOMPARE(shown.textsOf(of.errorView).last(), QStringLiteral("Try again"));
        server->clearScripts();
        of.retry(shown);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown(of.readView), 10000);
    }
};

TAVRIN_TEST_MAIN(OrderSectionDevServerTest)

}  // namespace order_section_devserver_test

#include "order_section_devserver_test.moc"
