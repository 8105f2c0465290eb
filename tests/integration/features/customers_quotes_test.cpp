// Customers, a customer's deals and quotations read from the stand-in server: what each read sends,
// what the seeded documents read as, how the lists page and follow their filters, and how the
// customer page's reads are kept per document; then the customers tab, the customer page and the
// quotes tab as a person uses them, checked against what the stand-in received.
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/contact/url_launcher.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "features/customers/application/customer_detail.h"
#include "features/customers/application/customers_controller.h"
#include "features/deals/data/deal_repository.h"
#include "core/json/type_failure.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quotes_view_model.h"
#include "integration/api/signed_in_client.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace customers_quotes_test {

using testing::waitFor;

namespace {

// Both scripts and request lookups are keyed by this path in its percent-encoded form, so the
// blank has to stay as %20.
const QString kOrganisations = QStringLiteral("/api/resource/CRM%20Organization");
const QString kDeals = QStringLiteral("/api/resource/CRM%20Deal");
const QString kQuotations = QStringLiteral("/api/resource/Quotation");
// This customer has 24 seeded deals, more than one page of 20, which is what lets the deals test
// see the limit cut the list.
const QString kLongStanding = QStringLiteral("ТОО «Евразия Девелопмент»");

using testing::str;

using testing::j;

// A list parameter as sent (its JSON text), read back; null when it was not sent.
Json sentJson(const Json& request, const char* key)
{
    // The query holds each list parameter as JSON text, so it is parsed a second time here. Text
    // that does not parse also comes back as null; tests that must prove a parameter was not sent
    // therefore look for the key itself.
    const Json* value = json::member(request["query"], key);
    return value ? json::parse(str(*value)).value_or(Json()) : Json();
}

// Sent and expected JSON go through the same dump before they are compared, so spacing in the
// request does not matter and a failed QCOMPARE prints both sides as readable text.
QString sentText(const Json& request, const char* key) { return json::dumpText(sentJson(request, key)); }

QString text(const Json& value) { return json::dumpText(value); }

// Keeps the order of the rows, so comparing the result checks sorting as well as content.
QStringList namesOf(const QList<Customer>& rows)
{
    QStringList out;
    for (const Customer& c : rows)
        out << c.name;
    return out;
}

// Waits for loading to end and then reads the provider afresh. The state returned may be an error
// as well as data, so callers check hasValue or hasError. It looks only at isLoading: after
// changing a search or filter, wait for the new request first, or the previous list may be taken
// for the settled one.
template <class P>
auto settled(di::Container& container, const P& provider)
{
    waitFor([&] { return !container.read(provider).isLoading(); });
    return container.read(provider);
}

// Takes the place of the real launcher so that a click on a link opens no browser. It reports
// success each time and keeps the addresses in the order they were opened.
class RecordingLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override
    {
        opened.append(url.toString());
        return true;
    }
    QStringList opened;
};

// A screen in a window of its own, with the container's engine.
using Screen = testing::ScreenWindow;

}  // namespace

// One server and one signed-in client serve the whole class, while each test builds its own
// container, so provider state never passes from one test to the next. Qt Test runs initTestCase
// once, init before every test, and a test with a _data partner once per row. Most checks run the
// code, wait for it to finish, then look at the last request or at how far the request count has
// moved.
class CustomersQuotesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Shared by the containers, so signing in happens once. Declared after the server and
    // therefore destroyed before it.
    std::shared_ptr<FrappeClient> manager;

    // A container signed in as the manager; without a retry rule unless one is given.
    std::unique_ptr<di::Container> signedIn(di::RetryRule retry = {})
    {
        // With the default, empty rule a scripted failure is the final result, which the tests
        // that expect hasError after a single bad answer depend on.
        auto container = std::make_unique<di::Container>(std::move(retry));
        container->overrideWithValue(frappeClientProvider, manager);
        return container;
    }

    // The same with a preferences store of its own (the language, recent searches), for screens.
    std::unique_ptr<di::Container> forScreens()
    {
        auto container = signedIn();
        // The file lies in the temporary home and not in the user's own settings. The path is the
        // same for each container built here.
        container->overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        return container;
    }

    // A member and not a local, because the preference files opened under its path have to outlast
    // the helper that opens them.
    testing::TempConfigHome home;

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Quick Controls takes its style when the first QML using it loads, so this has to come
        // before any screen is created.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = std::make_unique<testing::DevServer>();
        // Needs the server's address, so the server has to be running by now.
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    // A scripted answer that an earlier test left unused, for example because it failed half-way,
    // would otherwise be given to the next test's request.
    void init() { server->clearScripts(); }

    // --- customers -------------------------------------------------------------------------------

    void customerPagesSendTheirQuery_data()
    {
        // Optional, so that a row can tell no search at all from a search holding only blanks.
        // Both must end up sending no filter.
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("filters");  // "" when none are sent
        QTest::newRow("no search") << std::optional<QString>() << 0 << "";
        // The blanks around the word are trimmed before the wildcards go on: "  Алатау " becomes
        // %Алатау%. The offset of 20 is the start of the second page.
        QTest::newRow("a word with blanks around") << std::optional<QString>(QStringLiteral("  Алатау ")) << 20
                                                   << "[['organization_name','like','%Алатау%']]";
        QTest::newRow("blanks only") << std::optional<QString>(QStringLiteral("   ")) << 0 << "";
        // % and _ are wildcards to like. This row pins that they are passed on unescaped: 50%_a
        // goes out as %50%_a%.
        QTest::newRow("like characters go as typed") << std::optional<QString>(QStringLiteral("50%_a")) << 0
                                                     << "[['organization_name','like','%50%_a%']]";
    }
    void customerPagesSendTheirQuery()
    {
        QFETCH(std::optional<QString>, search);
        QFETCH(int, offset);
        QFETCH(QString, filters);
        const CustomerRepository repository(manager);
        // Awaiting the page guarantees that its request has been recorded before last() is called
        // below. The rows themselves are not looked at here.
        testing::await(repository.fetchPage(offset, search));
        const Json sent = server->requestsTo(kOrganisations).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("GET"));
        QCOMPARE(sentText(sent, "fields"),
                 text(j("['name','organization_name','industry','territory','website','no_of_employees','annual_revenue',"
                   "'currency','modified']")));
        // Without a search the key must be missing altogether; an empty filter list in its place
        // would fail here.
        if (filters.isEmpty())
            QVERIFY(!sent["query"].contains("filters"));
        else
            QCOMPARE(sentText(sent, "filters"), text(j(filters.toUtf8().constData())));
        QCOMPARE(str(sent["query"]["order_by"]), QStringLiteral("modified desc"));
        // The offset goes out unchanged as the starting row, not as a page number: 20 is sent as
        // "20".
        QCOMPARE(str(sent["query"]["limit_start"]), QString::number(offset));
        QCOMPARE(str(sent["query"]["limit_page_length"]), QStringLiteral("20"));
    }

    void seededCustomersReadAsTheirFacts()
    {
        const CustomerRepository repository(manager);
        const QList<Customer> all = testing::await(repository.fetchPage(0, std::nullopt));
        // Last changed first; the one without a change date comes last.
        QCOMPARE(namesOf(all).first(), QStringLiteral("ТОО «Алатау Интерьер»"));
        QCOMPARE(namesOf(all).last(), QStringLiteral("ИП Абенов"));
        // Ends the whole run when a name is missing. QVERIFY cannot be used here, since on failure
        // it leaves with a bare return, and this lambda has to return a Customer.
        const auto find = [&](const QString& name) {
            for (const Customer& c : all)
                if (c.name == name)
                    return c;
            qFatal("no customer %s", qPrintable(name));
        };
        const Customer full = find(QStringLiteral("ТОО «Алатау Интерьер»"));
        QCOMPARE(full.website, QStringLiteral("alatau-interior.kz"));
        QCOMPARE(full.numberOfEmployees, QStringLiteral("11-50"));
        QCOMPARE(full.annualRevenue, 185000000.0);
        QCOMPARE(full.currency, QStringLiteral("KZT"));
        QVERIFY(full.modified.has_value());
        const Customer bare = find(QStringLiteral("ИП Абенов"));
        // Each fact missing from the document has to read as no value, not as an empty text or a
        // zero; the customer page decides from this what to leave out.
        QVERIFY(!bare.industry && !bare.territory && !bare.website && !bare.numberOfEmployees && !bare.annualRevenue
                && !bare.modified);
        // A revenue of zero is a stated fact and stays 0.0, unlike the missing revenue of «ИП
        // Ахметова» checked below.
        QCOMPARE(find(QStringLiteral("Кофейня «Жибек Жолы»")).annualRevenue, 0.0);
        QCOMPARE(find(QStringLiteral("ТОО «Нур Строй»")).annualRevenue, 42500000.5);
        // The same customer has a revenue but no currency, so an amount must not be taken to imply
        // one.
        QCOMPARE(find(QStringLiteral("ТОО «Нур Строй»")).currency, std::nullopt);
        QCOMPARE(find(QStringLiteral("Ресторан «Достар»")).numberOfEmployees, std::nullopt);
        QCOMPARE(find(QStringLiteral("ИП Ахметова")).annualRevenue, std::nullopt);
        QCOMPARE(find(QStringLiteral("ТОО «Сәулет»")).organizationName, QStringLiteral("ТОО «Сәулет»"));

        // The server's like ignores letter case.
        const QList<Customer> found = testing::await(repository.fetchPage(0, QStringLiteral(" жибек ")));
        // The lower-case word with blanks around it finds the capitalised name, so this covers
        // trimming and the server's case rule together.
        QCOMPARE(namesOf(found), QStringList{QStringLiteral("Кофейня «Жибек Жолы»")});

        const Customer one = testing::await(repository.fetchOne(kLongStanding));
        // The path is written out in full instead of being built with toPercentEncoding, so the
        // encoding itself is checked: two UTF-8 bytes for each Cyrillic letter and guillemet, %20
        // for the blank.
        QCOMPARE(str(server->requestsTo(kOrganisations + QStringLiteral("/%D0%A2%D0%9E%D0%9E%20%C2%AB%D0%95%D0%B2%D1%80%D0%B0%D0%B7%D0%B8%D1%8F%20%D0%94%D0%B5%D0%B2%D0%B5%D0%BB%D0%BE%D0%BF%D0%BC%D0%B5%D0%BD%D1%82%C2%BB")).last()["method"]),
                 QStringLiteral("GET"));
        QCOMPARE(one.numberOfEmployees, QStringLiteral("201-500"));
        // The failure travels through the awaited future, so it is thrown by await and not by the
        // call to fetchOne.
        QVERIFY_THROWS_EXCEPTION(NotFoundFailure, testing::await(repository.fetchOne(QStringLiteral("ТОО «Нет»"))));
        // The shop floor has no access to CRM data.
        const CustomerRepository worker(testing::signedInClient(server->url(), QStringLiteral("worker@tavrin.kz")));
        // The worker has a client of its own; the shared manager client stays signed in for the
        // tests that follow.
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(worker.fetchPage(0, std::nullopt)));
    }

    void customersListPagesAndFollowsTheSearch()
    {
        // Twenty rows make exactly one full page, the case in which the list has to assume there
        // is more. The rows carry only a name, so a customer must be readable from that alone.
        Json rows = Json::array();
        for (int i = 0; i < 20; ++i)
            rows.push_back({{"name", "ORG-" + std::to_string(i)}});
        // A script answers one request and is then used up. That is why the second page is
        // scripted separately further down and the search after it gets seeded rows again.
        server->script(kOrganisations, {{"body", {{"data", rows}}}});
        auto container = signedIn();
        // Held until the test ends so that the controller stays watched. The later change of
        // search then makes it read again by itself.
        const auto first = container->listen(customersControllerProvider, [](const auto&, const auto&) {});
        auto value = settled(*container, customersControllerProvider);
        QVERIFY(value.hasValue());
        QCOMPARE(value.value()->items.size(), 20);
        QVERIFY(value.value()->hasMore);

        Json short_ = rows;
        // Leaves 19 rows, one fewer than a full page, which is how the list knows it has reached
        // the end.
        short_.erase(short_.end() - 1);
        server->script(kOrganisations, {{"body", {{"data", short_}}}});
        testing::await(container->notifier(customersControllerProvider)->loadMore());
        value = container->read(customersControllerProvider);
        // 20 + 19 = 39. The second page repeats names from the first, so the count also shows that
        // rows are appended without removing duplicates.
        QCOMPARE(value.value()->items.size(), 39);
        QVERIFY(!value.value()->hasMore);
        QCOMPARE(str(server->requestsTo(kOrganisations).last()["query"]["limit_start"]), QStringLiteral("20"));

        // A new search starts again from the first page, with the trimmed word.
        const int before = server->requestsTo(kOrganisations).size();
        container->notifier(customerSearchProvider)->set(QStringLiteral(" нур "));
        // Wait for the new request before calling settled, which could otherwise return the old
        // list that had already finished loading. The exact count also shows that one change of
        // search causes one read.
        QVERIFY(waitFor([&] { return server->requestsTo(kOrganisations).size() == before + 1; }));
        value = settled(*container, customersControllerProvider);
        QCOMPARE(namesOf(value.value()->items), QStringList{QStringLiteral("ТОО «Нур Строй»")});
        const Json sent = server->requestsTo(kOrganisations).last();
        QCOMPARE(str(sent["query"]["limit_start"]), QStringLiteral("0"));
        QCOMPARE(sentText(sent, "filters"), text(j("[['organization_name','like','%нур%']]")));

        // A failed read becomes the list's error state.
        server->script(kOrganisations, {{"status", 500}, {"body", {{"exc_type", "Exception"}}}});
        // Awaiting refresh does not throw although the read fails; the failure is found in the
        // provider's state instead.
        testing::await(container->notifier(customersControllerProvider)->refresh());
        QVERIFY(container->read(customersControllerProvider).hasError());
    }

    // --- the customer page -------------------------------------------------------------------------

    void aCustomersDealsAreItsTwentyChangedLast()
    {
        const DealRepository repository(manager);
        // Only the organisation's name goes in. The order and the limit of 20 are the repository's
        // own, as the request checked below shows.
        const QList<Deal> deals = testing::await(repository.fetchForOrganization(kLongStanding));
        const Json sent = server->requestsTo(kDeals).last();
        QCOMPARE(sentText(sent, "fields"), text(j("['name','organization','status','next_step','mobile_no','modified']")));
        QCOMPARE(sentText(sent, "filters"), text(Json::array({Json::array({"organization", "=", kLongStanding.toStdString()})})));
        QCOMPARE(str(sent["query"]["order_by"]), QStringLiteral("modified desc"));
        QCOMPARE(str(sent["query"]["limit_start"]), QStringLiteral("0"));
        QCOMPARE(str(sent["query"]["limit_page_length"]), QStringLiteral("20"));
        // 24 deals: the open one changed last, then the 19 newest of the closed ones.
        QCOMPARE(deals.size(), 20);
        QCOMPARE(deals.first().name, QStringLiteral("CRM-DEAL-2026-00006"));
        QCOMPARE(deals.first().status, QStringLiteral("On Hold"));
        QCOMPARE(deals.last().name, QStringLiteral("CRM-DEAL-2025-00119"));
        for (const Deal& d : deals)
            QCOMPARE(d.organization, kLongStanding);

        // The second row has no name. One such row fails the whole read; it is not skipped to
        // leave a shorter list.
        server->script(kDeals, j("{'body':{'data':[{'name':'CRM-DEAL-1'},{'organization':'x'}]}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(repository.fetchForOrganization(kLongStanding)));
    }

    void customerPageReadsAreKeptPerName()
    {
        // Runs with the app's own retry rule where the other tests here have none, so the request
        // counts below also show that successful reads are not repeated.
        auto container = signedIn(retryPolicy);
        const QString name = QStringLiteral("Кофейня «Жибек Жолы»");
        // Awaited through its future without a listener, so nothing is watching either provider
        // once the results are in.
        auto customer = testing::await(container->future(customerDetailProvider(name)));
        auto deals = testing::await(container->future(customerDealsProvider(name)));
        QCOMPARE(customer.annualRevenue, 0.0);
        QCOMPARE(deals.size(), 1);
        // An exact count and not a difference: no earlier test in this class opens this customer's
        // document. A new test placed above this one that does so could break the counts of 1 and
        // 2.
        const int organisationReads = server->requestsTo(kOrganisations + QStringLiteral("/") + QString::fromLatin1(QUrl::toPercentEncoding(name))).size();
        const int dealReads = server->requestsTo(kDeals).size();
        QCOMPARE(organisationReads, 1);

        // Nobody watches them now; reopening the page shows both without a request.
        testing::spin(20);
        QVERIFY(container->read(customerDetailProvider(name)).hasValue());
        QVERIFY(container->read(customerDealsProvider(name)).hasValue());
        QCOMPARE(server->requestsTo(kDeals).size(), dealReads);

        // Pull to refresh reads both again.
        container->invalidate(customerDetailProvider(name));
        // Invalidating one provider does not touch the other, so a refresh has to name both. The
        // futures awaited next then come from new reads.
        container->invalidate(customerDealsProvider(name));
        customer = testing::await(container->future(customerDetailProvider(name)));
        deals = testing::await(container->future(customerDealsProvider(name)));
        QCOMPARE(server->requestsTo(kDeals).size(), dealReads + 1);
        // One request from the first opening and one from the refresh. The reopening in between
        // added none.
        QCOMPARE(server->requestsTo(kOrganisations + QStringLiteral("/") + QString::fromLatin1(QUrl::toPercentEncoding(name))).size(), 2);
    }

    void aFailedOrSlowDealsReadLeavesTheCustomer()
    {
        auto container = signedIn();
        const QString name = QStringLiteral("ТОО «Нур Строй»");
        // The delay keeps the deals loading while the customer's document arrives, so the check
        // for isLoading below holds only as long as that document takes less than 300 ms.
        server->script(kDeals, {{"delayMs", 300}});
        // Listening comes before the customer is awaited, so the slow deals request is already
        // under way by then.
        const auto watchDeals = container->listen(customerDealsProvider(name), [](const auto&, const auto&) {});
        const Customer customer = testing::await(container->future(customerDetailProvider(name)));
        QCOMPARE(customer.website, QStringLiteral("https://nurstroy.kz"));
        QVERIFY(container->read(customerDealsProvider(name)).isLoading());
        QCOMPARE(settled(*container, customerDealsProvider(name)).value()->size(), 1);

        // A different customer, because the deals just read for the first one are kept under its
        // name and the scripted failure has to meet a new read.
        const QString other = QStringLiteral("Ресторан «Достар»");
        server->script(kDeals, {{"status", 500}, {"body", {{"exc_type", "Exception"}}}});
        const auto watchOther = container->listen(customerDealsProvider(other), [](const auto&, const auto&) {});
        QVERIFY(testing::await(container->future(customerDetailProvider(other))).industry.has_value());
        const auto failed = settled(*container, customerDealsProvider(other));
        QVERIFY(failed.hasError());
        // The failed deals must not turn the customer's own state into an error; the page still
        // needs it for the header and the facts.
        QVERIFY(container->read(customerDetailProvider(other)).hasValue());
    }

    // --- quotes ----------------------------------------------------------------------------------

    void quotePagesSendTheirQuery_data()
    {
        // The column is a plain int so that -1 can mean no status; the test turns it back into an
        // optional before calling the repository.
        QTest::addColumn<int>("status");  // -1: none
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("filters");
        QTest::newRow("neither") << -1 << std::optional<QString>() << "";
        QTest::newRow("partly ordered") << int(QuoteStatus::partiallyOrdered) << std::optional<QString>()
                                        << "[['status','=','Partially Ordered']]";
        // Pins the order of the two conditions as well as their content, since the comparison is
        // made on the dumped list.
        QTest::newRow("status before the customer") << int(QuoteStatus::open)
                                                    << std::optional<QString>(QStringLiteral(" Кофейня "))
                                                    << "[['status','=','Open'],['customer_name','like','%Кофейня%']]";
        QTest::newRow("blank search") << -1 << std::optional<QString>(QStringLiteral("  ")) << "";
    }
    void quotePagesSendTheirQuery()
    {
        QFETCH(int, status);
        QFETCH(std::optional<QString>, search);
        QFETCH(QString, filters);
        const QuoteRepository repository(manager);
        const auto wanted = status < 0 ? std::nullopt : std::optional<QuoteStatus>(QuoteStatus::Value(status));
        // An offset of 40 lies past the seeded quotes, so the empty result shows that the server
        // applies the offset, while the request can still be checked in full.
        const QList<Quote> rows = testing::await(repository.fetchPage(40, search, wanted));
        QVERIFY(rows.isEmpty());  // fewer than 40 seeded
        const Json sent = server->requestsTo(kQuotations).last();
        QCOMPARE(sentText(sent, "fields"),
                 text(j("['name','status','docstatus','customer_name','party_name','transaction_date','valid_till',"
                   "'grand_total','currency','total_qty']")));
        if (filters.isEmpty())
            QVERIFY(!sent["query"].contains("filters"));
        else
            QCOMPARE(sentText(sent, "filters"), text(j(filters.toUtf8().constData())));
        QCOMPARE(str(sent["query"]["order_by"]), QStringLiteral("transaction_date desc"));
        QCOMPARE(str(sent["query"]["limit_start"]), QStringLiteral("40"));
        QCOMPARE(str(sent["query"]["limit_page_length"]), QStringLiteral("20"));
    }

    void seededQuotesInEveryStatus()
    {
        const QuoteRepository repository(manager);
        // Needs at least one seeded quote for each status. Reading the status back from every row
        // checks the text sent to the server and the parsing of its answer against each other; on
        // an empty result the status is printed.
        for (QuoteStatus::Value s : QuoteStatus::all) {
            const QList<Quote> rows = testing::await(repository.fetchPage(0, std::nullopt, s));
            QVERIFY2(!rows.isEmpty(), qPrintable(QuoteStatus(s).wire()));
            for (const Quote& q : rows)
                QCOMPARE(int(QuoteStatus::Value(q.status)), int(s));
        }
        // This is a single page of at most 20 rows, so the two counts below cover every quote only
        // while the seed stays within that size.
        const QList<Quote> all = testing::await(repository.fetchPage(0, std::nullopt, std::nullopt));
        QVERIFY(all.size() >= 12);  // the enquiry flow's two as well
        QStringList order;
        // Taken once, so that both counts judge all the quotes against the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        int expired = 0, soon = 0;
        for (const Quote& q : all) {
            // Each bool adds 0 or 1, so the sums count the quotes for which the answer is yes.
            expired += q.isExpiredAt(now);
            soon += q.expiresSoon(now);
            if (q.name == QStringLiteral("SAL-QTN-2026-00039")) {
                // With nothing better to show, the title falls back to the document's own name.
                QCOMPARE(q.title(), q.name);
                QCOMPARE(q.grandTotal, std::nullopt);
            }
            if (q.name == QStringLiteral("SAL-QTN-2026-00032")) {
                // A missing currency must not cost the quote its total.
                QCOMPARE(q.currency, std::nullopt);
                QCOMPARE(q.grandTotal, 1180000.0);
            }
            if (q.name == QStringLiteral("SAL-QTN-2026-00040"))
                QCOMPARE(q.title(), QStringLiteral("Алексей Морозов"));
        }
        // Open ones: today's and two days ago expired; three days ahead expires soon (the draft raised
        // two days ago by the enquiry flow is valid twelve more days).
        QCOMPARE(expired, 2);
        QCOMPARE(soon, 1);
    }

    void quotesListFollowsItsFilter()
    {
        auto container = signedIn();
        const auto watching = container->listen(quotesControllerProvider, [](const auto&, const auto&) {});
        auto value = settled(*container, quotesControllerProvider);
        QVERIFY(value.hasValue());
        // The seeded quotes fit on one page, so the list must not offer another.
        QVERIFY(!value.value()->hasMore);
        const int before = server->requestsTo(kQuotations).size();

        auto filter = container->notifier(quoteFilterProvider);
        filter->setSearch(QStringLiteral("жибек"));
        filter->setStatus(QuoteStatus::open);
        // Two changes in a row may be read as one request or as two, so the test waits for any
        // increase and not for exactly one.
        QVERIFY(waitFor([&] { return server->requestsTo(kQuotations).size() > before; }));
        value = settled(*container, quotesControllerProvider);
        QCOMPARE(value.value()->items.size(), 1);
        QCOMPARE(value.value()->items.first().name, QStringLiteral("SAL-QTN-2026-00032"));
        const Json sent = server->requestsTo(kQuotations).last();
        QCOMPARE(sentText(sent, "filters"), text(j("[['status','=','Open'],['customer_name','like','%жибек%']]")));
        QCOMPARE(str(sent["query"]["limit_start"]), QStringLiteral("0"));

        filter->clear();
        // Also keeps the next step in order: the scripted refusal must go to the refresh, not to
        // the read that clearing the filter sets off.
        QVERIFY(waitFor([&] { return !server->requestsTo(kQuotations).last()["query"].contains("filters"); }));

        server->script(kQuotations, {{"status", 403}, {"body", {{"exc_type", "PermissionError"}}}});
        testing::await(container->notifier(quotesControllerProvider)->refresh());
        QVERIFY(container->read(quotesControllerProvider).hasError());
    }

    // --- the screens -----------------------------------------------------------------------------

    void customersTabSearchesAndClears()
    {
        auto container = forScreens();
        // Declared after the container it uses, so the window is destroyed first. The same order
        // is kept in the other screen tests.
        Screen screen(*container, "CustomersScreen {}");
        QTRY_VERIFY(screen.item("customerCard"));
        QVERIFY(!screen.item("listFilterButton"));  // the customers list has no filter
        QVERIFY(!json::member(server->requestsTo(kOrganisations).last()["query"], "filters"));

        screen.search(QStringLiteral("  Алатау "));
        // Typing reaches the server only after the event loop has run, so the request is polled
        // for and not checked at once.
        QTRY_COMPARE(sentText(server->requestsTo(kOrganisations).last(), "filters"),
                     text(Json::array({Json::array({"organization_name", "like", "%Алатау%"})})));
        // Polled separately, because the server records a request before its rows reach the cards.
        QTRY_COMPARE(testing::itemNamed(screen.root.get(), QStringLiteral("entityCardTitle"), true)->property("text").toString(),
                     QStringLiteral("ТОО «Алатау Интерьер»"));

        // Blanks only: the whole list, no filters.
        const int before = server->requestsTo(kOrganisations).size();
        screen.search(QStringLiteral("   "));
        // Changing from a word to blanks only still costs one read, as the search goes from
        // something to nothing.
        QTRY_COMPARE(server->requestsTo(kOrganisations).size(), before + 1);
        QVERIFY(!json::member(server->requestsTo(kOrganisations).last()["query"], "filters"));

        screen.search(QStringLiteral("zzzz"));
        QTRY_VERIFY(screen.item("listEmptyView"));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No customers"));
        QCOMPARE(screen.text("stateMessage"), QStringLiteral("No matches for \"zzzz\""));
        // The same button reads "Refresh" when the list is empty without a search, so its label is
        // checked before it is clicked.
        QQuickItem* clear = screen.item("statePrimary");
        QCOMPARE(clear->property("text").toString(), QStringLiteral("Clear filter"));
        const int searched = server->requestsTo(kOrganisations).size();
        screen.click(clear);
        QTRY_VERIFY(screen.item("customerCard"));
        // Emptying the field and resetting the provider together must lead to one read, not two.
        QCOMPARE(server->requestsTo(kOrganisations).size(), searched + 1);
        QVERIFY(!json::member(server->requestsTo(kOrganisations).last()["query"], "filters"));
        // The search field wraps the real input and gives access to it through its "field"
        // property. The typed text has to go too, or the screen would show a search that is no
        // longer applied.
        QCOMPARE(qvariant_cast<QQuickItem*>(screen.item("listSearchField")->property("field"))->property("text").toString(),
                 QString());
        // The cleared search is no value, not an empty text.
        QCOMPARE(container->read(customerSearchProvider), std::nullopt);
    }

    void anEmptyCustomersList()
    {
        auto container = forScreens();
        // Scripted before the screen exists, since creating the screen starts the read.
        server->script(kOrganisations, j("{'body':{'data':[]}}"));
        Screen screen(*container, "CustomersScreen {}");
        QTRY_VERIFY(screen.item("listEmptyView"));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No customers"));
        // Without a search the message explains where customers come from; the "No matches" text
        // belongs to a search that found nothing.
        QCOMPARE(screen.text("stateMessage"), QStringLiteral("Organizations appear here once a deal is created for them."));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Refresh"));
        QVERIFY(!screen.item("stateSecondary"));
    }

    void aCustomerPageWithoutFacts()
    {
        auto container = forScreens();
        // The route is handed over as a plain object holding the customer's name under args.id, so
        // no navigation is needed to open the page.
        Screen screen(*container, "CustomerDetailScreen { route: ({args: {id: \"ИП Абенов\"}}) }");
        QTRY_VERIFY(screen.item("detailHeader"));
        QCOMPARE(screen.text("detailHeaderTitle"), QStringLiteral("ИП Абенов"));
        QVERIFY(!screen.item("customerCompanySection"));
        QQuickItem* website = screen.item("customerWebsiteButton");
        // Without a website the button keeps its place and is disabled, not removed.
        QVERIFY(!website->isEnabled());
        // With no company facts, the deals label comes straight after the buttons.
        QQuickItem* actions = screen.item("detailActions");
        // Compares the top of the label with the bottom edge of the buttons in scene coordinates,
        // so a gap left behind by the missing company section would fail here.
        QCOMPARE(screen.item("customerDealsLabel")->mapToScene({0, 0}).y(), actions->mapToScene({0, actions->height()}).y());
    }

    void aCustomerPageWithEveryFact()
    {
        auto container = forScreens();
        auto launcher = std::make_shared<RecordingLauncher>();
        // Cast to the interface the provider holds, while the test keeps its own pointer to read
        // what was opened.
        container->overrideWithValue(urlLauncherProvider, std::static_pointer_cast<UrlLauncher>(launcher));
        {
            Screen screen(*container, "CustomerDetailScreen { route: ({args: {id: \"ТОО «Алатау Интерьер»\"}}) }");
            QTRY_VERIFY(screen.item("dealCard"));
            QVERIFY(screen.item("customerCompanySection"));
            const QStringList shown = screen.texts();
            QVERIFY(shown.contains(QStringLiteral("Industry")));
            QVERIFY(shown.contains(QStringLiteral("Дизайн интерьера")));
            QVERIFY(shown.contains(QStringLiteral("11-50")));
            // Deal cards open nothing here.
            QVERIFY(!screen.item("dealCard")->property("tappable").toBool());
            QCOMPARE(screen.item("dealCard")->property("heroId").toString(), QString());
            screen.click(screen.item("customerWebsiteButton"));
            QCOMPARE(launcher->opened, QStringList{QStringLiteral("https://alatau-interior.kz")});
        }
        // Opened again: both reads are kept, nothing is asked for.
        const int reads = int(server->requests().size());
        Screen again(*container, "CustomerDetailScreen { route: ({args: {id: \"ТОО «Алатау Интерьер»\"}}) }");
        // Checked at once and without polling: kept data must be there as soon as the screen is
        // created.
        QVERIFY(again.item("detailHeader"));
        QVERIFY(again.item("dealCard"));
        // That no request is made can only be shown by waiting, so a late one gets 100 ms to
        // appear before the count is compared.
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), reads);
        // A pull reads both again.
        QMetaObject::invokeMethod(again.root.get(), "refresh");
        // Two more requests: one for the customer's document and one for its deals.
        QTRY_COMPARE(int(server->requests().size()), reads + 2);
    }

    void theDealsBlockLoadsAndFailsOnItsOwn()
    {
        auto container = forScreens();
        // Long enough for the header to appear and the loading note to be read before the deals
        // arrive.
        server->script(kDeals, {{"delayMs", 600}});
        {
            Screen screen(*container, "CustomerDetailScreen { route: ({args: {id: \"ТОО «Нур Строй»\"}}) }");
            QTRY_VERIFY(screen.item("detailHeader"));
            // A single ellipsis character stands in the deals block while it loads; the note has
            // to be gone once a card is shown.
            QCOMPARE(screen.text("customerDealsNote"), QStringLiteral("\u2026"));
            QTRY_VERIFY(screen.item("dealCard"));
            QVERIFY(!screen.item("customerDealsNote"));
        }
        // Scripted only after the first screen has closed, so the failure goes to the next
        // customer's deals.
        server->script(kDeals, {{"status", 500}, {"body", {{"exc_type", "Exception"}}}});
        Screen failed(*container, "CustomerDetailScreen { route: ({args: {id: \"Ресторан «Достар»\"}}) }");
        QTRY_COMPARE(failed.text("customerDealsNote"), QStringLiteral("Something went wrong."));
        QCOMPARE(failed.text("detailHeaderTitle"), QStringLiteral("Ресторан «Достар»"));
        QVERIFY(failed.item("customerCompanySection"));
        // The full-page error is kept for a failed customer read; a failed deals read shows only
        // in its own note.
        QVERIFY(!failed.item("detailError"));

        server->script(kDeals, j("{'body':{'data':[]}}"));
        Screen none(*container, "CustomerDetailScreen { route: ({args: {id: \"Hotel Almaty Central\"}}) }");
        // An empty list is not an error. The note explains it by access, because the customer may
        // well have deals this user cannot see.
        QTRY_COMPARE(none.text("customerDealsNote"),
                     QStringLiteral("You only see deals you own or are assigned to. Ask a manager to assign you one."));
    }

    void quotesTabFiltersByStatusAndSearch()
    {
        auto container = forScreens();
        Screen screen(*container, "QuotesScreen {}");
        QTRY_VERIFY(screen.item("quoteCard"));
        // Found through the screen's object tree so that the test can hand over a choice directly,
        // without opening the filter sheet.
        QuotesViewModel* vm = screen.root->findChild<QuotesViewModel*>();
        QVERIFY(vm);
        QStringList labels;
        for (const QVariant& option : vm->property("statusOptions").toList())
            labels << option.toMap().value(QStringLiteral("label")).toString();
        // The order matters as well as the wording: the choice with value 3 below has to be the
        // fourth label, "Partly ordered", which goes to the server as "Partially Ordered".
        QCOMPARE(labels, (QStringList{"Draft", "Open", "Replied", "Partly ordered", "Ordered", "Lost", "Cancelled", "Expired"}));

        // The choice comes in three forms: a map with a value sets the status, an empty map drops
        // it, and an invalid QVariant, as after a dismissed sheet, changes nothing.
        const auto choose = [&](const QVariant& choice) {
            QMetaObject::invokeMethod(vm, "applyStatusChoice", Q_ARG(QVariant, choice));
        };
        int sent = server->requestsTo(kQuotations).size();
        choose(QVariantMap{{QStringLiteral("value"), 3}});
        QTRY_COMPARE(server->requestsTo(kQuotations).size(), sent + 1);
        QCOMPARE(sentText(server->requestsTo(kQuotations).last(), "filters"),
                 text(Json::array({Json::array({"status", "=", "Partially Ordered"})})));
        QCOMPARE(str(server->requestsTo(kQuotations).last()["query"]["order_by"]), QStringLiteral("transaction_date desc"));
        // The dot marks a chosen status only. It is gone again below although the search is still
        // applied.
        QVERIFY(screen.item("listFilterDot"));

        screen.search(QStringLiteral(" Алатау "));
        QTRY_COMPARE(sentText(server->requestsTo(kQuotations).last(), "filters"),
                     text(Json::array({Json::array({"status", "=", "Partially Ordered"}),
                                       Json::array({"customer_name", "like", "%Алатау%"})})));

        // A dismissed sheet keeps both; "All" drops the status and keeps the search.
        sent = server->requestsTo(kQuotations).size();
        choose(QVariant());
        // Gives an unwanted read time to show before the count is compared.
        testing::spin(100);
        QCOMPARE(server->requestsTo(kQuotations).size(), sent);
        choose(QVariantMap{});
        QTRY_COMPARE(server->requestsTo(kQuotations).size(), sent + 1);
        QCOMPARE(sentText(server->requestsTo(kQuotations).last(), "filters"),
                 text(Json::array({Json::array({"customer_name", "like", "%Алатау%"})})));
        QVERIFY(!screen.item("listFilterDot"));

        // A status alone that finds nothing: the filter's message; "Clear filter" drops both.
        screen.search(QString());
        server->script(kQuotations, j("{'body':{'data':[]}}"));
        choose(QVariantMap{{QStringLiteral("value"), 7}});
        QTRY_VERIFY(screen.item("listEmptyView"));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No quotes"));
        QCOMPARE(screen.text("stateMessage"), QStringLiteral("Nothing matches this filter."));
        // Takes away the empty answer in case it is still waiting, so that the read after the
        // click returns seeded quotes.
        server->clearScripts();
        sent = server->requestsTo(kQuotations).size();
        screen.click(screen.item("statePrimary"));
        QTRY_VERIFY(screen.item("quoteCard"));
        // Status and search are dropped in one step, so the list is read once and never with only
        // one of them cleared.
        QCOMPARE(server->requestsTo(kQuotations).size(), sent + 1);
        QVERIFY(!json::member(server->requestsTo(kQuotations).last()["query"], "filters"));
        // Compared with a default filter, which shows that both parts were reset and not just left
        // out of the request.
        QCOMPARE(container->read(quoteFilterProvider), QuoteFilter{});
    }
};

// Stays inside the namespace so that the class name resolves. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp and not in a header.
TAVRIN_TEST_MAIN(CustomersQuotesTest)

}  // namespace customers_quotes_test

#include "customers_quotes_test.moc"
