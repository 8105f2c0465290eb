// The order page's warranty section against the stand-in server: the read and exactly what it asks,
// answers of the wrong shape, and claims (the body sent, a blank complaint, the notice, what is read
// again and what is not, a refusal, "Cancel", one claim while one is on its way), on the view model
// and on the shown page with its dialog. Answers of the wrong type and a refresh whose read fails
// are order_section_devserver_test, over this section and the invoice's.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/format/formatting.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "features/orders/data/order_warranty_repository.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/orders/presentation/order_warranty_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtQml/qqml.h>

#include <tuple>
#include <QtQml/QQmlExtensionPlugin>

namespace order_warranty_devserver_test {

namespace {

// The tests script answers and count requests by these two paths: the status route is read with
// GET, the claim route takes a POST. The checks that nothing was sent find an empty list, so with
// a wrong path here they would hold without testing anything.
const QString kStatusRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.warranty.status");
const QString kClaimRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.warranty.claim");

using testing::j;
using testing::str;

// A text written with ' for ".
QString dq(const char* text) { return QString::fromUtf8(text).replace(u'\'', u'"'); }

// A Frappe refusal's body, with its message where the server puts it.
QString refusal(const char* type, const QString& message)
{
    // Turned into text because the script that uses it takes the refusal's body as a string, where
    // the other scripted answers are mostly JSON built by j.
    return json::dumpText(testing::frappeRefusal(type, message));
}

// "<title>|<line>|<chip>" of each tile the view model lists.
QStringList tilesOf(const OrderWarrantyViewModel& warranty)
{
    // One string per tile, in the model's order, so a single QCOMPARE checks texts, number of
    // tiles and order together. A key missing from a row reads as an empty part: a tile with only
    // a title "A" would give "A||".
    QStringList out;
    for (const QVariantMap& row : warranty.tiles()->rows())
        out << row.value(QStringLiteral("title")).toString() + u'|' + row.value(QStringLiteral("line")).toString() + u'|'
                   + row.value(QStringLiteral("statusLabel")).toString();
    return out;
}

// The labels offered for a claim, in order. A label's place here is the index that chooseClaimItem
// takes and claimIndex returns: on SO-2026-00023 the hinge is entry 1.
QStringList entriesOf(const OrderWarrantyViewModel& warranty)
{
    QStringList out;
    for (const QVariantMap& row : warranty.claimEntries()->rows())
        out << row.value(QStringLiteral("label")).toString();
    return out;
}

// Goes through the app's own formatter in English, so expectations built with it check which day
// is shown, not how a date is written. The written form is pinned once, in noItemsNothingToClaim:
// 2026-12-07 has to read "Dec 7, 2026".
QString mediumDate(const QDate& day)
{
    return formatting::date(QDateTime(day, QTime(0, 0)), QStringLiteral("yMMMd"), QStringLiteral("en"));
}

// The order page in the orders list's pane, in a window of its own.
struct ShownOrder : testing::ScreenWindow {
    // The order is handed over through the page's orderName property. The container is taken by
    // reference, so each test creates it before the window and it is destroyed after it.
    ShownOrder(di::Container& container, const QString& name, QSize size = QSize(400, 1600), bool dark = false)
        : ScreenWindow(container, QStringLiteral("qrc:/Tavrin/features/orders/presentation/OrderDetailView.qml"),
                       {.size = size, .dark = dark, .properties = {{QStringLiteral("orderName"), name}}})
    {
    }
    // Found by its type inside the page on each call. It is null while the page has no such
    // object, so the tests first wait for a part of the section to show.
    OrderWarrantyViewModel* warranty() { return root->findChild<OrderWarrantyViewModel*>(); }
    QObject* dialog() { return root->findChild<QObject*>(QStringLiteral("orderWarrantyClaimDialog")); }
    bool dialogOpen()
    {
        // A dialog that does not exist counts as closed, so this can be polled at any time, before
        // the dialog was ever opened too.
        QObject* d = dialog();
        return d && d->property("opened").toBool();
    }
    // A button pressed as a person would, wherever the page has scrolled it.
    void press(const QString& name)
    {
        // The clicked signal is invoked directly, without a mouse position. Invoking a signal does
        // not look at whether the button is enabled, hence the check by hand; a press on a
        // disabled button is a failure here. oneClaimAtATime goes round this helper for just that
        // reason.
        QQuickItem* button = shown(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY(button->isEnabled());
        QMetaObject::invokeMethod(button, "clicked");
    }
    // May be null while the dialog is not on show, so a test that polls right after opening checks
    // the pointer before asking for the focus.
    QQuickItem* complaint() { return shown(QStringLiteral("orderWarrantyClaimComplaint")); }
    void grab(const QString& name) { ScreenWindow::grab(name, 700); }
};

}  // namespace

class OrderWarrantyDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Replaced by init, and in pictures for each look. A container takes the client of the moment
    // it is made, so it has to be created after the sign-in.
    std::shared_ptr<FrappeClient> owner;
    QTemporaryDir home;

    // Grows until the server is reset, so tests note it before an action and compare with that
    // number afterwards.
    int statusReads() { return int(server->requestsTo(kStatusRoute).size()); }
    QStringList claimsSent()
    {
        // Each claim as "<method> <body>", with the body as the text that was sent. Comparing text
        // also pins the order of the members, which comparing parsed JSON could miss.
        QStringList out;
        for (const Json& r : server->requestsTo(kClaimRoute))
            out << str(r["method"]) + u' ' + str(r["body"]);
        return out;
    }
    std::unique_ptr<di::Container> container()
    {
        auto c = std::make_unique<di::Container>(retryPolicy);
        c->overrideWithValue(frappeClientProvider, owner);
        c->overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        // The English texts expected throughout and the "en" in mediumDate rest on this locale.
        // Tests of other languages change it later through the settings controller.
        c->overrideWithValue(deviceLocaleProvider, QStringLiteral("en_US"));
        return c;
    }
    // A section's view model on the order, once its warranty is shown.
    std::unique_ptr<OrderWarrantyViewModel> section(di::Container& c, const QString& order)
    {
        // The order is named before attach, and readsTheSeededOrders counts exactly one read for
        // this sequence. The view model works on the container passed in, so it has to be
        // destroyed first; callers get that by declaring the container before it.
        auto warranty = std::make_unique<OrderWarrantyViewModel>();
        warranty->setOrderName(order);
        warranty->attach(&c);
        // qWaitFor runs the event loop, without which the answer could not arrive. After 10
        // seconds it only warns and still returns the view model, so it is the caller's own checks
        // that fail, with the order named in the log.
        if (!QTest::qWaitFor([&] { return warranty->phase() == QLatin1String("content"); }, 10000))
            qWarning("the warranty of %s was not shown", qPrintable(order));
        return warranty;
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = std::make_unique<testing::DevServer>();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
    }
    void init()
    {
        // The sign-in follows the reset, so the client does not rest on anything the server held
        // before it.
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        // Preferences saved by one test must not reach the next. With no file there, as before the
        // first test, remove just returns false.
        QFile::remove(home.path() + QStringLiteral("/prefs.ini"));
    }
    // This destroys the server object, whereas server->reset() in init keeps it running and only
    // returns it to its starting state.
    void cleanupTestCase() { server.reset(); }

    // What the seeded orders show, each after one GET that names the order.
    void readsTheSeededOrders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("shippedOn");  // "" when not shipped
        QTest::addColumn<bool>("chip");
        QTest::addColumn<QStringList>("tiles");
        // The seeded shipments are dated from the current day, so the expected dates are worked
        // out from it too. Shipped 10 days ago with 365 days of warranty leaves 355 to come;
        // shipped yesterday leaves 364.
        const QDate today = QDate::currentDate();
        QTest::newRow("shipped, one item under warranty")
            << "SO-2026-00022" << "sales_order=SO-2026-00022" << "Shipped on: " + mediumDate(today.addDays(-10)) << true
            << QStringList{"Стол офисный 1400|365 days (until " + mediumDate(today.addDays(355)) + ")|Active"};
        // One covered item is enough for the chip: it is expected here although the second item
        // has no warranty. An item without one repeats "No warranty" as its line and as its label.
        QTest::newRow("an item without warranty beside one with")
            << "SO-2026-00023" << "sales_order=SO-2026-00023" << "Shipped on: " + mediumDate(today.addDays(-1)) << true
            << QStringList{"Шкаф-купе «Тау» 2400|365 days (until " + mediumDate(today.addDays(364)) + ")|Active",
                           "Петля 110° с доводчиком|No warranty|No warranty"};
        QTest::newRow("a draft, not shipped") << "SO-2026-00021" << "sales_order=SO-2026-00021" << "" << false
                                              << QStringList{};
        // Every character with a meaning in a query has to be escaped: the part after the two
        // letters becomes "%207%2F26%20%232%20%26%20%2B1". Left as it is, the ampersand would end
        // the parameter and the hash would end the query, so the server would be asked for another
        // order.
        QTest::newRow("a name with a slash, a hash, an ampersand, a plus and blanks")
            << "ЗК 7/26 #2 & +1" << "sales_order=" + QString::fromLatin1(QUrl::toPercentEncoding("ЗК 7/26 #2 & +1")) << ""
            << false << QStringList{};
    }
    void readsTheSeededOrders()
    {
        QFETCH(QString, order);
        QFETCH(QString, query);
        QFETCH(QString, shippedOn);
        QFETCH(bool, chip);
        QFETCH(QStringList, tiles);
        auto c = container();
        const auto warranty = section(*c, order);
        // The table has no column for "shipped": an empty shippedOn stands for an order not
        // shipped yet.
        QCOMPARE(warranty->shipped(), !shippedOn.isEmpty());
        QCOMPARE(warranty->shippedOn(), shippedOn);
        QCOMPARE(warranty->activeChip(), chip);
        QCOMPARE(tilesOf(*warranty), tiles);
        const QList<Json> reads = server->requestsTo(kStatusRoute);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(str(reads.first()["method"]), QStringLiteral("GET"));
        // Compared undecoded and as a whole, so a wrong escape fails, and so does any further
        // parameter.
        QCOMPARE(str(reads.first()["rawQuery"]), query);
        QVERIFY(claimsSent().isEmpty());
    }

    // The delivery command's note starts the warranty on the day it ships.
    void aDeliveryStartsTheWarranty()
    {
        const QString order = QStringLiteral("SO-2026-00036-1");
        auto c = container();
        // The view model lives only for this check and is gone before the delivery is made, so the
        // warranty read below comes from a new one.
        QVERIFY(!section(*c, order)->shipped());
        auto deliver = owner->callMethod(QStringLiteral("tavrin_manufacturing.api.dispatch.create_delivery"),
                                         Json{{"sales_order", order.toStdString()}, {"idempotency_key", "warranty-1"}}, true);
        // The delivery has to be finished before the section is opened again, or its read could
        // still find the order unshipped.
        testing::await(std::move(deliver));
        const auto warranty = section(*c, order);
        const QDate today = QDate::currentDate();
        QCOMPARE(warranty->shippedOn(), "Shipped on: " + mediumDate(today));
        // Shipped today, so none of the 365 days has passed and the end lies the full 365 days
        // ahead.
        QCOMPARE(tilesOf(*warranty),
                 QStringList{"Стол офисный 1400|365 days (until " + mediumDate(today.addDays(365)) + ")|Active"});
    }

    // Not a map, or no shipment date: the note alone, no rows and no button.
    void beforeShipmentOnlyTheNote_data()
    {
        // Two of the rows carry an active item with days and an end date. They show that items
        // alone are not enough: without a map that has shipped_on, nothing of them may reach the
        // card.
        QTest::addColumn<QString>("body");
        QTest::newRow("a text") << "{'message':'shipped'}";
        QTest::newRow("a list") << "{'message':[{'item_code':'A','days':365,'until':'2027-01-01','active':true}]}";
        QTest::newRow("no message: the body itself, without shipped_on") << "{'items':[]}";
        QTest::newRow("items without shipped_on")
            << "{'message':{'items':[{'item_code':'A','days':365,'until':'2027-01-01','active':true}]}}";
    }
    void beforeShipmentOnlyTheNote()
    {
        QFETCH(QString, body);
        // Scripted before the page is created, because the section reads the warranty on its own
        // as soon as the page opens.
        server->script(kStatusRoute, Json{{"body", j(body)}, {"times", 0}});
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00024"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyCard")));
        // The full list of the card's texts is compared, so a date, a chip or any other text
        // beside the title and the note would fail as well.
        QCOMPARE(shown.textsOf(QStringLiteral("orderWarrantyCard")),
                 (QStringList{QStringLiteral("Warranty"), QStringLiteral("Warranty will start after shipment.")}));
        QVERIFY(!shown.shown(QStringLiteral("orderWarrantyFileClaim")));
        QVERIFY(!shown.shown(QStringLiteral("orderWarrantyTile")));
    }

    // A shipped order without items shows its date and the button, which opens nothing.
    void noItemsNothingToClaim()
    {
        server->script(kStatusRoute, Json{{"body", j("{'message':{'shipped_on':'2026-12-07','items':[]}}")}, {"times", 0}});
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00024"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyFileClaim")));
        QCOMPARE(shown.textsOf(QStringLiteral("orderWarrantyShippedOn")), QStringList{QStringLiteral("Shipped on: Dec 7, 2026")});
        // press() also requires the button to be enabled, so the button stays usable without items
        // and it is the click that leads nowhere.
        shown.press(QStringLiteral("orderWarrantyFileClaim"));
        // Gives a dialog time to open and a request time to arrive; checked at once, both lines
        // below would hold even if something were on its way.
        testing::spin(200);
        QVERIFY(!shown.dialogOpen());
        QVERIFY(claimsSent().isEmpty());
    }

    // The claim as sent: the three members in order, the complaint trimmed; then the notice, and the
    // warranty read once more.
    void aClaimIsSentAndNamed()
    {
        auto c = container();
        const auto warranty = section(*c, QStringLiteral("SO-2026-00023"));
        QVERIFY(warranty->openClaim());
        // A label is the item's name with its code in brackets. The item without warranty is
        // offered too; whether it may be claimed is left to the server, as aRefusalKeepsTheDialog
        // shows.
        QCOMPARE(entriesOf(*warranty), (QStringList{QStringLiteral("Шкаф-купе «Тау» 2400 (WARDROBE-02)"),
                                                    QStringLiteral("Петля 110° с доводчиком (HINGE-110)")}));
        QCOMPARE(warranty->claimIndex(), 0);
        // The spy is set up before the claim is submitted, so the signal cannot be missed.
        QSignalSpy registered(warranty.get(), &OrderWarrantyViewModel::claimRegistered);
        const int reads = statusReads();
        // Blanks, a tab and a new line stand around the text, and the body below must hold the
        // text without them while the blanks between its words stay.
        warranty->submitClaim(QStringLiteral("  \tThe sliding door came off its rail.\n "));
        QTRY_COMPARE(registered.size(), 1);
        QCOMPARE(claimsSent(), QStringList{dq("POST {'sales_order':'SO-2026-00023','item_code':'WARDROBE-02',"
                                              "'complaint':'The sliding door came off its rail.'}")});
        QCOMPARE(warranty->claimError(), QString());
        QCOMPARE(warranty->success(), QStringLiteral("Claim SER-WRN-2026-00001 registered successfully"));
        // First wait for the one read that follows the claim, then spin and compare again: a
        // second read would come late and slip past the first check.
        QTRY_COMPARE(statusReads(), reads + 1);
        testing::spin(300);
        QCOMPARE(statusReads(), reads + 1);
        // The notice stays through the read again.
        QCOMPARE(warranty->phase(), QStringLiteral("content"));
        QCOMPARE(warranty->success(), QStringLiteral("Claim SER-WRN-2026-00001 registered successfully"));
    }

    void aBlankComplaintSendsNothing_data()
    {
        QTest::addColumn<QString>("complaint");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks, tabs and new lines") << " \t\n  \n";
    }
    void aBlankComplaintSendsNothing()
    {
        QFETCH(QString, complaint);
        auto c = container();
        const auto warranty = section(*c, QStringLiteral("SO-2026-00022"));
        QVERIFY(warranty->openClaim());
        const int reads = statusReads();
        warranty->submitClaim(complaint);
        // Checked straight after the call, without waiting: a blank complaint is turned down
        // before anything is sent, so the message is there at once and the view model never stays
        // busy.
        QCOMPARE(warranty->claimError(), QStringLiteral("Describe reason for the claim"));
        QVERIFY(!warranty->claimBusy());
        testing::spin(200);
        QVERIFY(claimsSent().isEmpty());
        QCOMPARE(statusReads(), reads);
        QCOMPARE(warranty->success(), QString());
        // Opening the dialog again starts without the notice.
        QVERIFY(warranty->openClaim());
        QCOMPARE(warranty->claimError(), QString());
    }

    // An answer that names no claim: the notice names the item chosen.
    void anAnswerWithoutClaimNamesTheItem()
    {
        auto c = container();
        const auto warranty = section(*c, QStringLiteral("SO-2026-00023"));
        QVERIFY(warranty->openClaim());
        warranty->chooseClaimItem(1);
        QCOMPARE(warranty->claimIndex(), 1);
        server->script(kClaimRoute, j("{'body':{'message':{'status':'registered'}}}"));
        QSignalSpy registered(warranty.get(), &OrderWarrantyViewModel::claimRegistered);
        warranty->submitClaim(QStringLiteral("Скрипит"));
        QTRY_COMPARE(registered.size(), 1);
        QCOMPARE(claimsSent(), QStringList{dq("POST {'sales_order':'SO-2026-00023','item_code':'HINGE-110','complaint':'Скрипит'}")});
        // What stands in for the missing claim name is the item's code, HINGE-110, not its title.
        QCOMPARE(warranty->success(), QStringLiteral("Claim HINGE-110 registered successfully"));
    }

    // A refusal keeps the dialog and its choice, says what the server said and reads nothing again.
    void aRefusalKeepsTheDialog()
    {
        auto c = container();
        const auto warranty = section(*c, QStringLiteral("SO-2026-00023"));
        QVERIFY(warranty->openClaim());
        warranty->chooseClaimItem(1);
        QSignalSpy registered(warranty.get(), &OrderWarrantyViewModel::claimRegistered);
        const int reads = statusReads();
        // The stand-in's own refusal: the hinges carry no warranty.
        warranty->submitClaim(QStringLiteral("Скрипит"));
        // submitClaim sets the busy state before it returns, so this holds before the event loop
        // has run. From there on, the end of the busy state is the sign that the answer was dealt
        // with, as a refusal emits no claimRegistered to wait for.
        QVERIFY(warranty->claimBusy());
        QTRY_VERIFY(!warranty->claimBusy());
        QCOMPARE(warranty->claimError(), QStringLiteral("На HINGE-110 гарантия не предоставляется."));
        QCOMPARE(warranty->claimIndex(), 1);
        QCOMPARE(registered.size(), 0);
        QCOMPARE(warranty->success(), QString());
        testing::spin(200);
        QCOMPARE(statusReads(), reads);

        // Server messages may carry markup. It has to be shown as plain text, with tags dropped
        // and entities decoded: "<b>refused</b> &amp; logged" becomes "refused & logged".
        server->script(kClaimRoute, Json{{"status", 417},
                                 {"body", refusal("ValidationError", QStringLiteral("Claim <b>refused</b> &amp; logged")).toStdString()}});
        warranty->submitClaim(QStringLiteral("Скрипит"));
        // A new try clears the notice at once.
        QCOMPARE(warranty->claimError(), QString());
        QTRY_VERIFY(!warranty->claimBusy());
        QCOMPARE(warranty->claimError(), QStringLiteral("Claim refused & logged"));

        // A failure without a Frappe message inside. Its wording is not pinned; there only has to
        // be some text, so that the user sees the claim did not go through.
        server->script(kClaimRoute, j("{'status':502,'body':'Bad Gateway'}"));
        warranty->submitClaim(QStringLiteral("Скрипит"));
        QTRY_VERIFY(!warranty->claimBusy());
        QVERIFY(!warranty->claimError().isEmpty());
        QCOMPARE(registered.size(), 0);
        // Still the number noted at the start, after three failed claims: only a registered claim
        // makes the section read again.
        QCOMPARE(statusReads(), reads);
    }

    // Decision: one claim at a time. While one is on its way a second press sends nothing, and the
    // dialog's submit is disabled (showing that it runs).
    void oneClaimAtATime()
    {
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00022"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyFileClaim")));
        shown.press(QStringLiteral("orderWarrantyFileClaim"));
        QTRY_VERIFY(shown.dialogOpen());
        QTRY_VERIFY(shown.complaint() && shown.complaint()->hasActiveFocus());
        shown.complaint()->setProperty("text", QStringLiteral("The desk top cracked."));
        server->script(kClaimRoute, j("{'delayMs':800}"));
        shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
        QTRY_VERIFY(shown.warranty()->claimBusy());
        QQuickItem* submit = shown.shown(QStringLiteral("orderWarrantyClaimSubmit"));
        QVERIFY(submit);
        QVERIFY(!submit->isEnabled());
        QCOMPARE(submit->property("busy").toBool(), true);
        // press() would fail on a disabled button, so the signal is invoked directly. This and the
        // call on the view model below try a second claim by both ways in: past the disabled
        // button, and past the dialog altogether.
        QMetaObject::invokeMethod(submit, "clicked");
        shown.warranty()->submitClaim(QStringLiteral("The desk top cracked."));
        QTRY_VERIFY_WITH_TIMEOUT(!shown.dialogOpen(), 5000);
        testing::spin(300);
        // Counted after the first claim has ended and the loop has run on, so a second claim that
        // was merely held back until then would be found too.
        QCOMPARE(claimsSent().size(), 1);
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantySuccessNotice")));
        QCOMPARE(shown.textsOf(QStringLiteral("orderWarrantySuccessNotice")),
                 QStringList{QStringLiteral("Claim SER-WRN-2026-00001 registered successfully")});
    }

    // The shown dialog: the first item chosen, the complaint empty and focused; "Cancel" sends and
    // reads nothing; a refusal keeps the text, the choice and shows the message; a success closes it.
    void theShownDialog()
    {
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00023"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyFileClaim")));
        QCOMPARE(shown.textsOf(QStringLiteral("orderWarrantyActiveChip")).size(), 1);
        // Stays the reference to the end of the test: cancelling, a blank complaint and a refusal
        // must add nothing to it, and the claim that succeeds adds one.
        const int reads = statusReads();

        shown.press(QStringLiteral("orderWarrantyFileClaim"));
        QTRY_VERIFY(shown.dialogOpen());
        // This pointer is used again after the dialog has been closed and reopened, so the test
        // relies on the page keeping the same item instead of building the dialog anew each time.
        QQuickItem* item = shown.shown(QStringLiteral("orderWarrantyClaimItem"));
        QVERIFY(item);
        QCOMPARE(item->property("currentIndex").toInt(), 0);
        QCOMPARE(item->property("displayText").toString(), QStringLiteral("Шкаф-купе «Тау» 2400 (WARDROBE-02)"));
        QTRY_VERIFY(shown.complaint()->hasActiveFocus());
        shown.complaint()->setProperty("text", QStringLiteral("Скрипит"));
        shown.press(QStringLiteral("orderWarrantyClaimCancel"));
        QTRY_VERIFY(!shown.dialogOpen());
        testing::spin(200);
        QVERIFY(claimsSent().isEmpty());
        QCOMPARE(statusReads(), reads);

        // Opened again: nothing typed before stays.
        shown.press(QStringLiteral("orderWarrantyFileClaim"));
        QTRY_VERIFY(shown.dialogOpen());
        QCOMPARE(shown.complaint()->property("text").toString(), QString());
        QVERIFY(!shown.shown(QStringLiteral("orderWarrantyClaimError")));

        // A blank complaint is refused in the dialog.
        shown.complaint()->setProperty("text", QStringLiteral("   "));
        shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyClaimError")));
        QCOMPARE(shown.textsOf(QStringLiteral("orderWarrantyClaimError")), QStringList{QStringLiteral("Describe reason for the claim")});
        QVERIFY(shown.dialogOpen());

        // The hinges, refused by the server: everything stays as typed and chosen.
        shown.warranty()->chooseClaimItem(1);
        QCOMPARE(item->property("currentIndex").toInt(), 1);
        shown.complaint()->setProperty("text", QStringLiteral("Петля скрипит"));
        shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
        // Waits for the text and not just for the error to be visible, because the blank
        // complaint's message stood in the same place until this press.
        QTRY_COMPARE(shown.textsOf(QStringLiteral("orderWarrantyClaimError")),
                     QStringList{QStringLiteral("На HINGE-110 гарантия не предоставляется.")});
        QVERIFY(shown.dialogOpen());
        QCOMPARE(shown.complaint()->property("text").toString(), QStringLiteral("Петля скрипит"));
        QCOMPARE(item->property("currentIndex").toInt(), 1);
        QVERIFY(!shown.shown(QStringLiteral("orderWarrantySuccessNotice")));

        // The wardrobe goes through: the dialog closes and the card names the claim.
        shown.warranty()->chooseClaimItem(0);
        // The complaint is not typed again: the body below has to hold the text kept from the
        // refused try, now with the other item's code.
        shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
        QTRY_VERIFY(!shown.dialogOpen());
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantySuccessNotice")));
        QCOMPARE(claimsSent().last(),
                 dq("POST {'sales_order':'SO-2026-00023','item_code':'WARDROBE-02','complaint':'Петля скрипит'}"));
        QTRY_COMPARE(statusReads(), reads + 1);
    }

    // F5 whose read of the warranty fails: the section shows its error view, not the warranty read
    // before; "Try again" brings it back.
    // A complaint longer than its three lines scrolls inside its field: whatever clips the text lies
    // within the field's border, so no scrolled line is drawn over it.
    void aLongComplaintScrollsWithinItsBorder()
    {
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00023"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyFileClaim")));
        shown.press(QStringLiteral("orderWarrantyFileClaim"));
        QTRY_VERIFY(shown.dialogOpen());
        QTRY_VERIFY(shown.complaint() && shown.complaint()->hasActiveFocus());
        QQuickItem* text = shown.complaint();
        // 52 characters eight times over, 416 in all, far more than three lines hold at this
        // width.
        const QString long_ = QStringLiteral("The sliding door came off its rail after two weeks. ").repeated(8);
        text->setProperty("text", long_);
        // With the cursor at the end, the field has to scroll down to it, which moves the first
        // lines out past the upper edge, where a wrong clip would show.
        text->setProperty("cursorPosition", int(long_.size()));
        QQuickItem* box = shown.shown(QStringLiteral("orderWarrantyClaimComplaintBox"));
        QVERIFY(box);
        // The rectangle that draws the field's border: the box itself, or its background.
        auto* frame = box->property("border").isValid() ? box : box->property("background").value<QQuickItem*>();
        QVERIFY(frame);
        // Makes sure that the text really is taller than the field. If it fitted, the checks on
        // the clip would prove nothing.
        QTRY_VERIFY(text->height() > frame->height());
        // The border is a grouped property, which is itself an object, so its width is read in two
        // steps.
        const qreal border = frame->property("border").value<QObject*>()->property("width").toReal();
        QVERIFY(border > 0);
        // Climbs from the text's parent to the nearest ancestor that clips. If there is none, the
        // loop ends on null and the test fails, as nothing would then hold the scrolled lines
        // back.
        QQuickItem* clipper = text->parentItem();
        while (clipper && !clipper->clip())
            clipper = clipper->parentItem();
        QVERIFY(clipper);
        // Brought into the frame's coordinates, where the clip must stay inside by the border's
        // width on all four sides: in a field 100 high with a border of 1, from 1 to 99 at most.
        const QRectF clipped = clipper->mapRectToItem(frame, clipper->boundingRect());
        QVERIFY2(clipped.top() >= border && clipped.left() >= border && clipped.bottom() <= frame->height() - border
                     && clipped.right() <= frame->width() - border,
                 qPrintable(QStringLiteral("the text is clipped to %1,%2 %3x%4 in a field of %5x%6 with a border of %7")
                                .arg(clipped.x()).arg(clipped.y()).arg(clipped.width()).arg(clipped.height())
                                .arg(frame->width()).arg(frame->height()).arg(border)));
    }

    // The notice is written in the language of the moment it shows.
    void theNoticeSpeaksTheLanguageShown()
    {
        auto c = container();
        const auto warranty = section(*c, QStringLiteral("SO-2026-00022"));
        QVERIFY(warranty->openClaim());
        QSignalSpy registered(warranty.get(), &OrderWarrantyViewModel::claimRegistered);
        warranty->submitClaim(QStringLiteral("The desk top cracked."));
        QTRY_COMPARE(registered.size(), 1);
        QCOMPARE(warranty->success(), QStringLiteral("Claim SER-WRN-2026-00001 registered successfully"));
        // The language changes after the claim was registered and no other claim is sent, so the
        // notice has to be put together again around the same claim number, not kept as a finished
        // text.
        c->notifier(settingsControllerProvider)->setLocale(QStringLiteral("ru"));
        QTRY_COMPARE(warranty->success(), QStringLiteral("Рекламация SER-WRN-2026-00001 успешно зарегистрирована"));
        c->notifier(settingsControllerProvider)->setLocale(QStringLiteral("kk"));
        QTRY_COMPARE(warranty->success(), QStringLiteral("Рекламация SER-WRN-2026-00001 сәтті тіркелді"));
    }

    // Every visit reads the warranty again, and so does the page's refresh.
    void readAgainOnEveryVisitAndRefresh()
    {
        auto c = container();
        for (int visit = 1; visit <= 2; ++visit) {
            auto warranty = section(*c, QStringLiteral("SO-2026-00022"));
            QCOMPARE(statusReads(), visit);
            // The view model is dropped and the event loop runs for a moment before the next
            // visit, so that the section really is left in between. Both visits share one
            // container, and the second must still read anew.
            warranty.reset();
            testing::spin(20);
        }
        ShownOrder shown(*c, QStringLiteral("SO-2026-00022"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyCard")));
        // Two visits by view model and this one by page make three reads; the refresh below makes
        // the fourth.
        QCOMPARE(statusReads(), 3);
        auto* page = shown.root->findChild<OrderDetailViewModel*>();
        QVERIFY(page);
        // The refresh is asked of the page's view model, not the section's, so this checks that it
        // reaches the warranty as well.
        page->refresh();
        QTRY_COMPARE(statusReads(), 4);
        QVERIFY(shown.shown(QStringLiteral("orderWarrantyCard")));
    }

    // A claim whose answer comes after the section was left: nothing is touched, and nothing breaks.
    void anAnswerAfterLeaving()
    {
        auto c = container();
        auto warranty = section(*c, QStringLiteral("SO-2026-00022"));
        QVERIFY(warranty->openClaim());
        server->script(kClaimRoute, j("{'delayMs':300}"));
        warranty->submitClaim(QStringLiteral("The desk top cracked."));
        // Destroyed right after the submit, with no turn of the event loop in between, so the
        // answer finds no view model. The wait below shows that the request still goes out.
        warranty.reset();
        QTRY_COMPARE(claimsSent().size(), 1);
        // Twice the scripted delay of 300 ms, so the late answer arrives within this wait and any
        // harm it does would show here.
        testing::spin(600);
        // The claim was taken all the same, and the next visit shows the warranty anew.
        const auto again = section(*c, QStringLiteral("SO-2026-00022"));
        QCOMPARE(again->success(), QString());
        QVERIFY(again->shipped());
    }

    // Pictures only: TAVRIN_GRAB_DIR=<dir> saves the section in each of its states, at 400 and 1280
    // wide, light and dark, in every language.
    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"))
            QSKIP("TAVRIN_GRAB_DIR is not set");
        // Four looks out of the twelve that three languages, two widths and two themes would make,
        // chosen so that each language, width and theme comes up at least once.
        const QList<std::tuple<QString, QSize, bool>> looks{
            {"en", QSize(400, 2400), false}, {"ru", QSize(400, 2400), true},
            {"kk", QSize(1280, 2000), false}, {"en", QSize(1280, 2000), true}};
        for (const auto& [language, size, dark] : looks) {
            // Ends each picture's name, as in "en-400-light", so the looks do not overwrite each
            // other.
            const QString look = QStringLiteral("%1-%2-%3").arg(language).arg(size.width()).arg(dark ? "dark" : "light");
            // The look before this one registered a claim and used scripts, so each look starts
            // from a fresh server and a new sign-in, as init does for a test.
            server->reset();
            owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
            auto c = container();
            c->notifier(settingsControllerProvider)->setLocale(language);
            {
                ShownOrder unshipped(*c, QStringLiteral("SO-2026-00021"), size, dark);
                QTRY_VERIFY(unshipped.shown(QStringLiteral("orderWarrantyCard")));
                unshipped.grab(QStringLiteral("warranty-unshipped-%1").arg(look));
            }
            {
                // Four tiles that differ: a running warranty, one that is over, an item with
                // neither name nor end date, and one with no days but an end date.
                server->script(kStatusRoute,
                               Json{{"body", j("{'message':{'shipped_on':'2025-10-01','items':["
                                               "{'item_code':'KITCHEN-SET-01','item_name':'Кухонный гарнитур «Алма»','days':730,"
                                               "'until':'2027-10-01','active':true},"
                                               "{'item_code':'DESK-OFFICE','item_name':'Стол офисный 1400','days':365,"
                                               "'until':'2026-10-01','active':false},"
                                               "{'item_code':'HINGE-110','days':0,'until':null,'active':false},"
                                               "{'item_code':'SHELF-9','item_name':'Полка','days':0,'until':'2025-10-01','active':false}]}}")},
                                    {"times", 0}});
                ShownOrder every(*c, QStringLiteral("SO-2026-00024"), size, dark);
                QTRY_VERIFY(every.shown(QStringLiteral("orderWarrantyTile")));
                every.grab(QStringLiteral("warranty-tiles-%1").arg(look));
                server->clearScripts();
            }
            ShownOrder shown(*c, QStringLiteral("SO-2026-00023"), size, dark);
            QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyFileClaim")));
            shown.grab(QStringLiteral("warranty-shipped-%1").arg(look));
            shown.press(QStringLiteral("orderWarrantyFileClaim"));
            QTRY_VERIFY(shown.dialogOpen());
            shown.grab(QStringLiteral("warranty-dialog-%1").arg(look));
            shown.warranty()->chooseClaimItem(1);
            shown.complaint()->setProperty("text", QStringLiteral("Петля скрипит и не закрывается до конца, "
                                                                  "дверца провисает на два миллиметра."));
            shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
            QTRY_VERIFY(shown.shown(QStringLiteral("orderWarrantyClaimError")));
            shown.grab(QStringLiteral("warranty-refused-%1").arg(look));
            shown.warranty()->chooseClaimItem(0);
            // The long delay leaves time to take the picture of the running claim before the
            // answer closes the dialog.
            server->script(kClaimRoute, j("{'delayMs':2500}"));
            shown.press(QStringLiteral("orderWarrantyClaimSubmit"));
            shown.grab(QStringLiteral("warranty-busy-%1").arg(look));
            QTRY_VERIFY_WITH_TIMEOUT(shown.shown(QStringLiteral("orderWarrantySuccessNotice")), 10000);
            shown.grab(QStringLiteral("warranty-claimed-%1").arg(look));

            // A text where the list of items belongs. With a shipment date present, this leads to
            // the section's error view and not to the note shown before shipment.
            server->script(kStatusRoute, Json{{"body", j("{'message':{'shipped_on':'2026-12-07','items':'none'}}")}, {"times", 0}});
            ShownOrder failed(*c, QStringLiteral("SO-2026-00022"), size, dark);
            QTRY_VERIFY_WITH_TIMEOUT(failed.shown(QStringLiteral("orderWarrantyError")), 15000);
            failed.grab(QStringLiteral("warranty-error-%1").arg(look));
            server->clearScripts();
        }
    }
};

TAVRIN_TEST_MAIN(OrderWarrantyDevServerTest)

}  // namespace order_warranty_devserver_test

#include "order_warranty_devserver_test.moc"
