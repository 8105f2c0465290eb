// The order page's invoice section against the stand-in server: the two list reads and exactly what
// they ask, and issuing an invoice (one draft per press, the notices, what is read again and what is
// not), on the view model and on the shown page. Invoices of the wrong type and a refresh whose read
// fails are order_section_devserver_test, over this section and the warranty's.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "features/orders/application/order_invoice_actions_controller.h"
#include "features/orders/data/order_invoice_repository.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/orders/presentation/order_invoicing_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QtQml/qqml.h>

#include <tuple>
#include <QtQml/QQmlExtensionPlugin>

namespace order_invoicing_devserver_test {

namespace {

// The two resource routes are kept percent-encoded, and readsOf() decodes both sides before it
// compares. The draft route holds nothing to decode, so draftsSent() compares it as it stands.
const QString kLinesRoute = QStringLiteral("/api/resource/Sales%20Invoice%20Item");
const QString kInvoicesRoute = QStringLiteral("/api/resource/Sales%20Invoice");
const QString kDraftRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.invoicing.draft");

using testing::j;
using testing::str;

// A text written with ' for ".
QString dq(const char* text) { return QString::fromUtf8(text).replace(u'\'', u'"'); }

// A Frappe refusal's body, with its message where the server puts it.
QString refusal(const char* type, const QString& message)
{
    // The result is text, so callers put a string under "body" where the other scripts put a JSON
    // value.
    return json::dumpText(testing::frappeRefusal(type, message));
}

// The order page in the orders list's pane, in a window of its own.
struct ShownOrder : testing::ScreenWindow {
    ShownOrder(di::Container& container, const QString& name, QSize size = QSize(400, 1600), bool dark = false)
        : ScreenWindow(container, QStringLiteral("qrc:/Tavrin/features/orders/presentation/OrderDetailView.qml"),
                       {.size = size, .dark = dark, .properties = {{QStringLiteral("orderName"), name}}})
    {
    }
    // Hides the base's grab(), so each picture taken through ShownOrder passes the same 700.
    void grab(const QString& name) { ScreenWindow::grab(name, 700); }
};

}  // namespace

class OrderInvoicingDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // container() hands over the client held here at the time of the call, so a new sign-in has to
    // come before the container that should use it.
    std::shared_ptr<FrappeClient> owner;
    QTemporaryDir home;

    // The decoded query parameters of each read of a route, oldest first.
    QList<QMap<QString, QString>> readsOf(const QString& path)
    {
        // The log is copied out on each call, so a list taken earlier doesn't grow with later
        // requests.
        QList<QMap<QString, QString>> out;
        for (const Json& r : server->requests()) {
            // Whole paths are compared, not prefixes: "Sales Invoice" is the beginning of "Sales
            // Invoice Item", and a prefix match would count line reads as invoice reads.
            if (QUrl::fromPercentEncoding(str(r["path"]).toUtf8()) != QUrl::fromPercentEncoding(path.toUtf8()))
                continue;
            // A map makes the order of the parameters in the query irrelevant, while a missing or
            // an extra one still fails the comparison. If a key came twice, the later value would
            // stay.
            QMap<QString, QString> parameters;
            // FullyDecoded turns the escaped brackets, quotes and spaces back into plain
            // characters. A plus sign is not turned into a space, so "creation desc" matches only
            // when its space was sent as %20.
            for (const auto& [key, value] : QUrlQuery(str(r["rawQuery"])).queryItems(QUrl::FullyDecoded))
                parameters.insert(key, value);
            out << parameters;
        }
        return out;
    }
    // The bodies of the draft requests, oldest first.
    QStringList draftsSent()
    {
        // Bodies are kept as raw text, so a comparison also covers spacing and the order of keys.
        QStringList out;
        for (const Json& r : server->requests())
            if (str(r["path"]) == kDraftRoute)
                out << str(r["body"]);
        return out;
    }
    std::unique_ptr<di::Container> container()
    {
        // The overrides are in place before the container is returned, so no test can read a
        // provider ahead of them. The en_US device locale is why tests that set no language expect
        // English texts.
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
        // Runs before each data row too, not just once per test function. Without it the "exactly
        // one read" checks would also count the reads of earlier rows.
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        // The directory lives as long as the test object, so the file is removed here to keep one
        // test's stored settings from reaching the next.
        QFile::remove(home.path() + QStringLiteral("/prefs.ini"));
    }
    // This is the pointer's own reset(), which destroys the server; server->reset() in init()
    // keeps the server and only puts its state back.
    void cleanupTestCase() { server.reset(); }

    // "<parents asked for>|<name>|<status>", "-" for no invoice read.
    void readsTheInvoice_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("parents");
        QTest::addColumn<QString>("invoice");
        // With no lines there is no invoice name to ask for, so the second read must not happen at
        // all.
        QTest::newRow("no lines: one read") << "SO-2026-00022" << "-" << "none|Not issued";
        QTest::newRow("lines that repeat their invoice, and a cancelled one")
            << "SO-2026-00024" << "ACC-SINV-2026-00012,ACC-SINV-2026-00011" << "ACC-SINV-2026-00012|Paid";
        // The cancelled invoice's name is still asked for, since the lines name it. The docstatus
        // filter then leaves nothing, which gives the same result as an order without lines.
        QTest::newRow("only cancelled invoices") << "SO-2026-00023" << "ACC-SINV-2026-00013" << "none|Not issued";
        QTest::newRow("twelve lines, ten read") << "SO-2026-00025" << "ACC-SINV-2026-00014" << "ACC-SINV-2026-00014|Issued";
        // Both names go into the filter, in this order, and the single row that comes back is the
        // one created last.
        QTest::newRow("the newest by creation wins")
            << "SO-2026-00034" << "ACC-SINV-2026-00017,ACC-SINV-2026-00016" << "ACC-SINV-2026-00017|Issued";
    }
    void readsTheInvoice()
    {
        QFETCH(QString, order);
        QFETCH(QString, parents);
        QFETCH(QString, invoice);
        auto c = container();
        // Awaits the provider directly, with no view model, so the request log holds just what the
        // provider itself asks.
        const OrderInvoice read = testing::await(c->future(orderInvoiceProvider(order)));
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        // For SO-2026-00024 this gives "ACC-SINV-2026-00012|Paid". The label comes from the
        // English texts directly, not from the container's language.
        QCOMPARE(read.name.value_or(QStringLiteral("none")) + u'|' + l10n->text(read.status.labelKey()), invoice);

        const auto lines = readsOf(kLinesRoute);
        QCOMPARE(lines.size(), 1);
        // For SO-2026-00024 the filter becomes
        // [["sales_order","=","SO-2026-00024"],["parenttype","=","Sales Invoice"]]. The limit of
        // 10 together with the single read above means that the order with twelve lines has two
        // that are never looked at.
        const QMap<QString, QString> expectedLines{
            {"fields", dq("['parent']")},
            {"filters", dq("[['sales_order','=','%1'],['parenttype','=','Sales Invoice']]").arg(order)},
            {"limit_start", "0"},
            {"limit_page_length", "10"}};
        QCOMPARE(lines.first(), expectedLines);

        const auto invoices = readsOf(kInvoicesRoute);
        if (parents == QLatin1String("-")) {
            QVERIFY(invoices.isEmpty());
            return;
        }
        QCOMPARE(invoices.size(), 1);
        QStringList quoted;
        // "A,B" becomes "A","B" inside the brackets of the filter. The filter is compared as text,
        // so the order of the names counts, and so would a repeated name.
        for (const QString& parent : parents.split(u','))
            quoted << u'"' + parent + u'"';
        // Newest first with a limit of 1 lets the server choose the invoice, and docstatus below 2
        // keeps cancelled ones from taking that single place.
        const QMap<QString, QString> expectedInvoices{
            {"fields", dq("['name','grand_total','status','posting_date','docstatus']")},
            {"filters", dq("[['name','in',[%1]],['docstatus','<',2]]").arg(quoted.join(u','))},
            {"order_by", "creation desc"},
            {"limit_start", "0"},
            {"limit_page_length", "1"}};
        QCOMPARE(invoices.first(), expectedInvoices);
    }

    void anInvoiceWithoutStatusShowsItsNumberAndTotal()
    {
        // The row has no status, and its posting date is a number. Neither fails the read: the
        // label falls back to "Not issued" and the date stays empty, while the body is still
        // "invoice" because a row was found.
        server->script(kInvoicesRoute, Json{{"body", j("{'data':[{'name':'ACC-SINV-2026-00012','grand_total':5000,"
                                               "'posting_date':12,'docstatus':0}]}")},
                                    {"times", 0}});
        auto c = container();
        OrderInvoicingViewModel invoicing;
        invoicing.setOrderName(QStringLiteral("SO-2026-00024"));
        invoicing.attach(c.get());
        QTRY_COMPARE(invoicing.phase(), QStringLiteral("content"));
        QCOMPARE((QStringList{invoicing.body(), invoicing.statusLabel(), invoicing.number(), invoicing.total(), invoicing.date()}),
                 (QStringList{"invoice", "Not issued", "Invoice number: ACC-SINV-2026-00012", "Invoice total: ₸5,000", ""}));
    }

    void issuing()
    {
        const QString name = QStringLiteral("SO-2026-00022");
        auto c = container();
        OrderInvoicingViewModel invoicing;
        invoicing.setOrderName(name);
        invoicing.attach(c.get());
        QTRY_COMPARE(invoicing.body(), QStringLiteral("issue"));
        QCOMPARE(invoicing.statusLabel(), QStringLiteral("Not issued"));
        // Taken once the first read is over, so the check after the issue counts only what the
        // issue caused.
        const int linesRead = int(readsOf(kLinesRoute).size());

        // The delay keeps the first draft under way while the second press arrives and while
        // busy() is checked.
        server->script(kDraftRoute, j("{'delayMs':300}"));
        invoicing.issue();
        // This press falls while the first is busy and must be dropped; the single body expected
        // in draftsSent() proves it.
        invoicing.issue();
        QVERIFY(invoicing.busy());
        QTRY_VERIFY(!invoicing.busy());
        QCOMPARE(draftsSent(), QStringList{dq("{'sales_order':'SO-2026-00022'}")});
        QCOMPARE(invoicing.error(), QString());
        QCOMPARE(invoicing.success(), QStringLiteral("Invoice ACC-SINV-2026-00021 created successfully"));
        // Waits, because busy() can end before the invoice has been read again; the number and
        // label below come from that read.
        QTRY_COMPARE(invoicing.body(), QStringLiteral("invoice"));
        QCOMPARE(invoicing.number(), QStringLiteral("Invoice number: ACC-SINV-2026-00021"));
        QCOMPARE(invoicing.statusLabel(), QStringLiteral("Issued"));
        QCOMPARE(int(readsOf(kLinesRoute).size()), linesRead + 1);
        // Checked a second time because the section has been read again since, and that must not
        // take the notice away.
        QCOMPARE(invoicing.success(), QStringLiteral("Invoice ACC-SINV-2026-00021 created successfully"));

        // Another press (the section offers none now, a quick second click might) clears the
        // success notice at once and shows what the server answers instead.
        server->script(kDraftRoute, Json{{"status", 417}, {"delayMs", 300},
                                 {"body", refusal("ValidationError", QStringLiteral("Refused")).toStdString()}});
        // The first draft has ended by now, so this press is accepted, unlike the second one
        // above.
        invoicing.issue();
        QCOMPARE(invoicing.success(), QString());
        QTRY_VERIFY(!invoicing.busy());
        QCOMPARE(invoicing.error(), QStringLiteral("Refused"));
        QCOMPARE(invoicing.success(), QString());
    }

    void everyVisitReadsTheInvoiceAgain()
    {
        // Both visits share one container on purpose. If it kept the first visit's result, the
        // counts would stay at 1 on the second visit.
        auto c = container();
        for (int visit = 1; visit <= 2; ++visit) {
            auto invoicing = std::make_unique<OrderInvoicingViewModel>();
            invoicing->setOrderName(QStringLiteral("SO-2026-00024"));
            invoicing->attach(c.get());
            QTRY_COMPARE(invoicing->phase(), QStringLiteral("content"));
            QCOMPARE(invoicing->statusLabel(), QStringLiteral("Paid"));
            QCOMPARE(int(readsOf(kLinesRoute).size()), visit);
            QCOMPARE(int(readsOf(kInvoicesRoute).size()), visit);
            invoicing.reset();
            // Lets the event loop run with no view model attached before the next visit begins.
            testing::spin(20);
        }
    }

    void anAnswerWithoutInvoiceReadsAgainWithoutNotice()
    {
        auto c = container();
        OrderInvoicingViewModel invoicing;
        invoicing.setOrderName(QStringLiteral("SO-2026-00023"));
        invoicing.attach(c.get());
        QTRY_COMPARE(invoicing.body(), QStringLiteral("issue"));
        const int linesRead = int(readsOf(kLinesRoute).size());
        // The answer succeeds but names no invoice, so there is nothing to put in a success notice
        // and no failure to show either.
        server->script(kDraftRoute, j("{'body':{'message':{'status':'drafted'}}}"));
        invoicing.issue();
        QTRY_VERIFY(!invoicing.busy());
        QCOMPARE(invoicing.success(), QString());
        QCOMPARE(invoicing.error(), QString());
        QTRY_COMPARE(int(readsOf(kLinesRoute).size()), linesRead + 1);
        // This order has only cancelled invoices, so the new read finds no live one and issuing is
        // still offered.
        QCOMPARE(invoicing.body(), QStringLiteral("issue"));
    }

    void aRefusalShowsItsMessageAndReadsNothing()
    {
        auto c = container();
        OrderInvoicingViewModel invoicing;
        invoicing.setOrderName(QStringLiteral("SO-2026-00023"));
        invoicing.attach(c.get());
        QTRY_COMPARE(invoicing.body(), QStringLiteral("issue"));
        // Both routes are summed, so a new read of either one would change the number.
        const int reads = int(readsOf(kLinesRoute).size() + readsOf(kInvoicesRoute).size());

        server->script(kDraftRoute, Json{{"status", 417},
                                 {"body", refusal("ValidationError", QStringLiteral("Счёт по заказу уже <b>формируется</b>.")).toStdString()}});
        invoicing.issue();
        QTRY_VERIFY(!invoicing.busy());
        // The tags around the word are gone: the notice shows the server's message as plain text.
        QCOMPARE(invoicing.error(), QStringLiteral("Счёт по заказу уже формируется."));
        QCOMPARE(invoicing.success(), QString());
        QCOMPARE(invoicing.body(), QStringLiteral("issue"));
        // That something does not happen can't be waited for with QTRY, so the loop runs for a
        // while to let a late read show up in the count.
        testing::spin(100);
        QCOMPARE(int(readsOf(kLinesRoute).size() + readsOf(kInvoicesRoute).size()), reads);

        // A new press clears the notice at once; the stand-in's own refusal of a second try is not
        // needed here: this one succeeds.
        server->script(kDraftRoute, j("{'delayMs':300}"));
        invoicing.issue();
        QCOMPARE(invoicing.error(), QString());
        QVERIFY(invoicing.busy());
        QTRY_VERIFY(!invoicing.busy());
        QCOMPARE(invoicing.success(), QStringLiteral("Invoice ACC-SINV-2026-00021 created successfully"));
        // One refused and one successful press make two requests; the refusal is not sent again by
        // itself.
        QCOMPARE(draftsSent().size(), 2);
    }

    void theNoticeSpeaksTheLanguageOfThePress()
    {
        auto c = container();
        c->notifier(settingsControllerProvider)->setLocale(QStringLiteral("ru"));
        OrderInvoicingViewModel invoicing;
        invoicing.setOrderName(QStringLiteral("SO-2026-00022"));
        invoicing.attach(c.get());
        QTRY_COMPARE(invoicing.body(), QStringLiteral("issue"));
        QCOMPARE(invoicing.statusLabel(), QStringLiteral("Не выставлен"));
        server->script(kDraftRoute, j("{'delayMs':300}"));
        invoicing.issue();
        // The language changes while the delayed draft is still under way. The notice keeps the
        // Russian of the press, while the status label below follows the new language.
        c->notifier(settingsControllerProvider)->setLocale(QStringLiteral("en"));
        QTRY_VERIFY(!invoicing.busy());
        QCOMPARE(invoicing.success(), QStringLiteral("Счёт ACC-SINV-2026-00021 успешно сформирован"));
        QTRY_COMPARE(invoicing.statusLabel(), QStringLiteral("Issued"));
    }

    void theServersOwnRefusals_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        QTest::newRow("a draft order") << "SO-2026-00021"
                                       << "Заказ SO-2026-00021 ещё не проведён: счёт по черновику не выставляется.";
        QTest::newRow("nothing shipped") << "SO-2026-00026" << "По заказу SO-2026-00026 ещё ничего не отгружено.";
    }
    void theServersOwnRefusals()
    {
        QFETCH(QString, order);
        QFETCH(QString, message);
        auto c = container();
        try {
            const auto actions = c->read(orderInvoiceActionsProvider);
            auto draft = actions->draft(order);
            testing::await(std::move(draft));
            // Reached only when the draft succeeds. A failure of any type other than
            // ValidationFailure is not caught below, so it can't pass for the expected refusal.
            QFAIL("the draft was not refused");
        } catch (const ValidationFailure& failure) {
            QCOMPARE(failure.message(), message);
        }
        // An order with a live invoice is answered with it.
        const auto repository = c->read(orderInvoiceRepositoryProvider);
        // Goes to the repository rather than the actions, so the server's whole answer can be
        // compared, including the status that tells an existing invoice from a new one.
        auto again = repository->draftInvoice(QStringLiteral("SO-2026-00024"));
        QCOMPARE(json::dumpText(testing::await(std::move(again))),
                 dq("{'invoice':'ACC-SINV-2026-00012','status':'already_drafted'}"));
    }

    void theShownSectionIssuesAnInvoice()
    {
        auto c = container();
        ShownOrder shown(*c, QStringLiteral("SO-2026-00022"));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderInvoiceIssue")));
        QVERIFY(shown.textsOf(QStringLiteral("orderInvoicingCard")).contains(QStringLiteral("Not issued")));
        // The page's own view model is taken from the item tree and called directly, so this
        // covers what the page shows after a press, not the click itself.
        OrderInvoicingViewModel* invoicing = shown.root->findChild<OrderInvoicingViewModel*>();
        QVERIFY(invoicing);
        invoicing->issue();
        QTRY_VERIFY(shown.shown(QStringLiteral("orderInvoicingSuccessNotice")));
        QTRY_VERIFY(shown.shown(QStringLiteral("orderInvoiceBox")));
        // No wait is needed: once the invoice box is shown, the issue button must already be gone.
        QVERIFY(!shown.shown(QStringLiteral("orderInvoiceIssue")));
        QVERIFY(shown.textsOf(QStringLiteral("orderInvoicingSuccessNotice"))
                    .contains(QStringLiteral("Invoice ACC-SINV-2026-00021 created successfully")));

        // A second page on the same container. A draft order gets a note in place of the button,
        // in line with the server's refusal for the same order in theServersOwnRefusals().
        ShownOrder draft(*c, QStringLiteral("SO-2026-00021"));
        QTRY_VERIFY(draft.shown(QStringLiteral("orderInvoiceNote")));
        QVERIFY(!draft.shown(QStringLiteral("orderInvoiceIssue")));
    }

    // Pictures only: TAVRIN_GRAB_DIR=<dir> saves the page's end in each state of the section, at 400
    // and 1280 wide, light and dark, in every language.
    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"))
            QSKIP("TAVRIN_GRAB_DIR is not set");
        // Four chosen combinations rather than all of them: each width appears in light and in
        // dark, and each language at least once.
        const QList<std::tuple<QString, QSize, bool>> looks{
            {"en", QSize(400, 1800), false}, {"ru", QSize(400, 1800), true},
            {"kk", QSize(1280, 1400), false}, {"en", QSize(1280, 1400), true}};
        for (const auto& [language, size, dark] : looks) {
            const QString look = QStringLiteral("%1-%2-%3").arg(language).arg(size.width()).arg(dark ? "dark" : "light");
            // Each look issues an invoice for SO-2026-00022, so without a reset the next look
            // would find it there and never show the issue button.
            server->reset();
            owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
            auto c = container();
            c->notifier(settingsControllerProvider)->setLocale(language);
            for (const char* order : {"SO-2026-00024", "SO-2026-00021", "SO-2026-00026"}) {
                ShownOrder shown(*c, QString::fromLatin1(order), size, dark);
                QTRY_VERIFY(shown.shown(QStringLiteral("orderInvoicingCard")));
                // Gives names such as invoice-SO-2026-00024-en-400-light.
                shown.grab(QStringLiteral("invoice-%1-%2").arg(QLatin1String(order), look));
            }
            ShownOrder issuing(*c, QStringLiteral("SO-2026-00022"), size, dark);
            QTRY_VERIFY(issuing.shown(QStringLiteral("orderInvoiceIssue")));
            issuing.grab(QStringLiteral("invoice-issue-%1").arg(look));
            auto* invoicing = issuing.root->findChild<OrderInvoicingViewModel*>();
            server->script(kDraftRoute, Json{{"status", 417},
                                     {"body", refusal("ValidationError", QStringLiteral("Счёт по заказу уже формируется.")).toStdString()}});
            invoicing->issue();
            QTRY_VERIFY(issuing.shown(QStringLiteral("orderInvoicingErrorNotice")));
            issuing.grab(QStringLiteral("invoice-refused-%1").arg(look));
            // The draft is held back so that the busy state is still on the page when its picture
            // is taken.
            server->script(kDraftRoute, j("{'delayMs':1500}"));
            invoicing->issue();
            issuing.grab(QStringLiteral("invoice-busy-%1").arg(look));
            QTRY_VERIFY_WITH_TIMEOUT(issuing.shown(QStringLiteral("orderInvoiceBox")), 10000);
            issuing.grab(QStringLiteral("invoice-issued-%1").arg(look));

            // A number as the name makes the read fail, unlike the wrong posting date in
            // anInvoiceWithoutStatusShowsItsNumberAndTotal(). SO-2026-00034 has not been read in
            // this container before, so its page opens straight into the error.
            server->script(kInvoicesRoute, Json{{"body", j("{'data':[{'name':5}]}")}, {"times", 0}});
            ShownOrder failed(*c, QStringLiteral("SO-2026-00034"), size, dark);
            QTRY_VERIFY_WITH_TIMEOUT(failed.shown(QStringLiteral("orderInvoicingError")), 15000);
            failed.grab(QStringLiteral("invoice-error-%1").arg(look));
            server->clearScripts();
        }
    }
};

// Stays inside the namespace because the class is named without it. The .moc include at the end is
// needed since a class with Q_OBJECT is defined in this .cpp.
TAVRIN_TEST_MAIN(OrderInvoicingDevServerTest)

}  // namespace order_invoicing_devserver_test

#include "order_invoicing_devserver_test.moc"
