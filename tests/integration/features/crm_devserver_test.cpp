// Deals and leads against the stand-in server: the page requests as the server receives them, paging
// to the end of the list, the detail reads in every shape the stand-in stores, and stage changes with
// their refusals.
#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/json/type_failure.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deal_detail_view_model.h"
#include "features/deals/presentation/deals_view_model.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/presentation/lead_detail_view_model.h"
#include "features/leads/presentation/leads_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace crm_devserver_test {

using testing::waitFor;

namespace {

// The space stays percent-encoded, because the log keeps request paths in the form they were sent
// and the tests compare against it directly.
const QString kDealsPath = QStringLiteral("/api/resource/CRM%20Deal");
const QString kLeadsPath = QStringLiteral("/api/resource/CRM%20Lead");
const QString kSetValuePath = QStringLiteral("/api/method/frappe.client.set_value");
const QString kHotelGroup = QStringLiteral("ТОО «Астана Отель Групп»");

using testing::str;

using testing::j;

// Turns double quotes into single ones so that expected JSON can be written in the tests without
// escapes. The text is taken by value because replace() works in place, so the caller's text is
// left alone.
QString quoted(QString text) { return text.replace(QLatin1Char('"'), QLatin1Char('\'')); }

// The names of the query parameters in the order they were sent.
QStringList parameterOrder(const Json& request)
{
    // The order is taken from the raw query text, since the parsed query is only looked up by
    // name. For example "fields=x&limit_start=0" gives "fields", "limit_start". Names are not
    // percent-decoded.
    QStringList keys;
    for (const QString& piece : str(request["rawQuery"]).split(QLatin1Char('&'), Qt::SkipEmptyParts))
        keys << piece.section(QLatin1Char('='), 0, 0);
    return keys;
}

// Returns a copy of the first row with that name. It throws when there is none, so an absent row
// cannot pass for a default-built one in the comparisons that follow.
template <class T>
T named(const QList<T>& rows, const QString& name)
{
    for (const T& row : rows)
        if (row.name == name)
            return row;
    throw std::runtime_error("no row of that name");
}

// Only the loading flag is looked at, so a read that ended in an error is settled too. A caller
// that goes on to dereference the value relies on the read having succeeded. The result is false
// when the wait runs out, which is why the tests wrap it in QVERIFY.
template <class P>
bool settled(di::Container& container, const P& provider)
{
    return waitFor([&] { return !container.read(provider).isLoading(); });
}

}  // namespace

// One server serves the whole class, while each test gets reset data, a fresh session and a
// container of its own. The tests drive repositories, providers or view models, then look at the
// server's request log to see what was really sent. Counts taken from the log therefore start from
// a position noted inside the test.
class CrmDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Used both by the container's providers and by the repositories that tests build themselves,
    // so reads made directly by a test land in the same request log.
    std::shared_ptr<FrappeClient> manager;
    // View models and listeners in the tests borrow this container. They are locals of a test, so
    // they are gone before cleanup() destroys it.
    std::unique_ptr<di::Container> container;

    // The path is matched as a prefix: a list path also takes in the detail reads below it and any
    // doctype whose encoded name begins the same way, such as CRM%20Deal%20Status for CRM%20Deal.
    // A caller that needs one route alone compares the path exactly. Log order is kept, so last()
    // is the newest match, and callers of last() rely on there being at least one.
    QList<Json> requestsTo(const QString& path, const QString& method = QStringLiteral("GET"))
    {
        QList<Json> out;
        for (const Json& r : server->requests())
            if (str(r["path"]).startsWith(path) && str(r["method"]) == method)
                out.append(r);
        return out;
    }

    // The exact comparison drops what the prefix match lets through, such as detail reads, which
    // would otherwise add entries to the offsets.
    QStringList sentOffsets(const QString& path)
    {
        QStringList out;
        for (const Json& r : requestsTo(path))
            if (str(r["path"]) == path)
                out << str(r["query"]["limit_start"]);
        return out;
    }

    void mode(const Json& modes) { server->control("POST", QStringLiteral("/__test/mode"), modes); }

    // How many rows the stand-in holds (other fixtures may add some), asked outside the request log's
    // routes under test.
    int countOf(const QString& doctype, const Json& filters = Json::array())
    {
        // The filters travel as JSON text inside the parameters, not as a nested array, and the
        // count comes back under "message".
        Json params = Json::object();
        params["doctype"] = doctype.toStdString();
        params["filters"] = json::dump(filters).toStdString();
        const Json answer = testing::await(manager->callMethod(QStringLiteral("frappe.client.get_count"), params));
        return answer["message"].get<int>();
    }

    // The offsets of a list read to its end: whole pages of 20, the last one short.
    static QStringList offsetsFor(int rows)
    {
        // The bound is inclusive: 47 rows give 0, 20, 40. With an exact multiple such as 40 rows
        // the result is also 0, 20, 40, the last page then being empty.
        QStringList out;
        for (int offset = 0; offset <= rows; offset += 20)
            out << QString::number(offset);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Started once for the class, since init() brings the data back to its starting state
        // before each test.
        server = std::make_unique<testing::DevServer>();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    void init()
    {
        // A reset keeps the sessions' users but not the sessions: sign in again each time.
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
        container = std::make_unique<di::Container>(retryPolicy);
        // Done before a test reads any provider, so that the first read already goes out through
        // the client that has just signed in.
        testing::readThrough(*container, manager);
    }
    // Qt Test also runs this after a failed test, so providers and their pending work do not live
    // on into the next test's reset.
    void cleanup() { container.reset(); }

    // --- deals ---------------------------------------------------------------------------------

    void dealPageRequests_data()
    {
        QTest::addColumn<QString>("search");  // a null text: none
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("filters"); // empty: no filters parameter
        QTest::addColumn<int>("rows");
        // 20 is the page size here and not the number of deals stored. The other rows expect fewer
        // than a page, so there the number shows that the filter was applied.
        QTest::newRow("neither") << QString() << QString() << "" << 20;
        QTest::newRow("blank search") << "   " << QString() << "" << 20;
        QTest::newRow("stage") << QString() << "Negotiation" << "[['status','=','Negotiation']]" << 7;
        // The search is sent trimmed and wrapped in percent signs, with its case as typed, and the
        // stage filter comes first. Adding the search brings the 7 deals of the stage down to 4.
        QTest::newRow("stage, then organization")
            << " отель " << "Negotiation"
            << "[['status','=','Negotiation'],['organization','like','%отель%']]" << 4;
    }
    void dealPageRequests()
    {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QString, filters);
        QFETCH(int, rows);
        const DealRepository repository(manager);
        // Only a null text becomes "no value". The blank search of three spaces is passed on as a
        // text, so it is the repository that must drop it.
        const auto some = [](const QString& t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        const QList<Deal> page = testing::await(repository.fetchPage(0, some(search), some(status)));
        QCOMPARE(page.size(), rows);

        // The log also holds the sign-in and whatever else came before, so the newest match is
        // taken and its exact path is checked next.
        const Json sent = requestsTo(kDealsPath).last();
        QCOMPARE(str(sent["path"]), kDealsPath);
        QCOMPARE(str(sent["headers"]["accept"]), QStringLiteral("application/json"));
        QCOMPARE(quoted(str(sent["query"]["fields"])),
                 QStringLiteral("['name','organization','status','next_step','mobile_no','modified']"));
        // A read without filters sends none: read with value(), since a const [] of a missing member is undefined.
        QCOMPARE(quoted(str(sent["query"].value("filters", Json()))), filters);
        QCOMPARE(str(sent["query"]["order_by"]), QStringLiteral("modified desc"));
        QCOMPARE(str(sent["query"]["limit_page_length"]), QStringLiteral("20"));
        // The order is part of the expectation, so swapped parameters fail the test even though
        // their values are right. Without filters the name is taken out of the expected list and
        // the rest must keep its order.
        QStringList order{"fields", "filters", "order_by", "limit_start", "limit_page_length"};
        if (filters.isEmpty())
            order.removeOne(QStringLiteral("filters"));
        QCOMPARE(parameterOrder(sent), order);
        // A row count alone could be right by chance, so each deal's stage is compared as well.
        // Without a stage there is nothing to compare.
        for (const Deal& deal : page)
            if (!status.isNull())
                QCOMPARE(deal.status, status);
    }

    // Pages at 0, 20, 40 ... until a short page ends the list, after which nothing is asked. The
    // stand-in holds more than two pages of deals.
    void dealsListPagesToItsEnd()
    {
        const int total = countOf(QStringLiteral("CRM Deal"));
        // More than 40 rows make at least three pages, and a remainder makes the last one short.
        // With exactly 60 rows no page with rows in it would be short, and the end could only be
        // seen from a further, empty page.
        QVERIFY(total > 40 && total % 20 != 0);
        // The subscription is held in a local until the test ends, so the list stays listened to
        // between the reads below.
        auto watching = container->listen(dealsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(settled(*container, dealsControllerProvider));
        // Reads the provider anew on each call, so it shows the pages added since. It dereferences
        // the value and may only be called once a page has loaded.
        auto list = [&] { return *container->read(dealsControllerProvider).value(); };
        QCOMPARE(list().items.size(), 20);
        QVERIFY(list().hasMore);
        auto controller = container->notifier(dealsControllerProvider);
        // Each turn must add a whole page or, at the end, just the remainder: with 47 deals the
        // sizes go 20, 40, 47. Comparing inside the loop catches a skipped or doubled page at the
        // step where it happens.
        while (list().hasMore) {
            const int before = int(list().items.size());
            testing::await(controller->loadMore());
            QCOMPARE(int(list().items.size()), std::min(before + 20, total));
        }
        QCOMPARE(int(list().items.size()), total);
        // One more call after the end must send nothing. The comparison of all the offsets would
        // show such a request as a surplus entry.
        testing::await(controller->loadMore());
        QCOMPARE(sentOffsets(kDealsPath), offsetsFor(total));
        // Changed last first, and no deal twice.
        const QList<Deal> all = list().items;
        // Pages are ordered by last change, newest first, so this deal heads the list as long as
        // no test step has changed another.
        QCOMPARE(all.first().name, QStringLiteral("CRM-DEAL-2026-00208"));
        // The set drops equal deals, so an equal size shows that the pages did not overlap.
        QCOMPARE(int(QSet<Deal>(all.begin(), all.end()).size()), total);
        const Deal nameless = named(list().items, QStringLiteral("CRM-DEAL-2026-00201"));
        QCOMPARE(nameless.organization, QStringLiteral("—"));
        QCOMPARE(nameless.dealValue, std::nullopt);  // a list row carries no value

        // A stage starts the list again from its first page, with the search kept.
        container->notifier(dealFilterProvider)->setSearch(QStringLiteral("Отель"));
        container->notifier(dealFilterProvider)->setStatus(QStringLiteral("Won"));
        // The two filter changes come right after each other, so a result for the search alone
        // could appear first, and old items may still be there while loading. Waiting for a
        // settled list of 3 items passes over both.
        QVERIFY(waitFor([&] {
            const auto value = container->read(dealsControllerProvider);
            return !value.isLoading() && value.hasValue() && value.value()->items.size() == 3;
        }));
        // Only the newest request is checked: it must start at 0 again, although the earlier list
        // had been read to its end.
        const Json last = requestsTo(kDealsPath).last();
        QCOMPARE(str(last["query"]["limit_start"]), QStringLiteral("0"));
        QCOMPARE(quoted(str(last["query"]["filters"])),
                 QStringLiteral("[['status','=','Won'],['organization','like','%Отель%']]"));
        // Three rows are less than a page of 20, so the list must know that it is complete.
        QVERIFY(!list().hasMore);
    }

    // One row without a name fails the whole page; the list shows its error and reads again on retry.
    void aDealRowWithoutNameFailsThePage()
    {
        // The list is loaded properly before the bad answer is scripted, so the failure meets a
        // list that already has rows and not its first read.
        auto watching = container->listen(dealsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(settled(*container, dealsControllerProvider));
        // The first row is valid and only the second lacks its name, which shows that one bad row
        // is enough. The scripted answer is used up by the next refresh, so the refresh after that
        // reads the stored deals again.
        server->script(j("{'route':'GET /api/resource/CRM%20Deal','body':{'data':[{'name':'D-1'},{'organization':'Acme'}]}}"));
        testing::await(container->notifier(dealsControllerProvider)->refresh());
        const auto failed = container->read(dealsControllerProvider);
        QVERIFY(failed.hasError());
        QCOMPARE(errorText(failed.error()), QStringLiteral("CRM Deal payload has no \"name\"."));
        QCOMPARE(frappeKindOf(failed.error()), std::nullopt);  // the error view's generic headline
        testing::await(container->notifier(dealsControllerProvider)->refresh());
        QVERIFY(container->read(dealsControllerProvider).hasValue());
        QVERIFY(!container->read(dealsControllerProvider).hasError());
    }

    // Each deal below is stored in a different shape, and the detail read must tell apart a field
    // that is absent, a zero and an empty text.
    void dealDetails()
    {
        const Deal dollars = testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-00202"))));
        QCOMPARE(str(requestsTo(kDealsPath).last()["path"]), kDealsPath + QStringLiteral("/CRM-DEAL-2026-00202"));
        QCOMPARE(dollars.organization, QStringLiteral("Nomad Coworking LLP"));
        QCOMPARE(dollars.dealValue, std::optional<double>(18750.5));
        QCOMPARE(dollars.currency, std::optional<QString>(QStringLiteral("USD")));
        QCOMPARE(dollars.probability, std::optional<double>(62.5));
        QCOMPARE(dollars.lead, std::optional<QString>(QStringLiteral("CRM-LEAD-2026-00025")));
        QVERIFY(dollars.expectedClosureDate.has_value());
        // A date is expected to read as midnight of that day, so no time-zone shift may move its
        // time.
        QCOMPARE(dollars.expectedClosureDate->time(), QTime(0, 0));
        QVERIFY(dollars.modified.has_value());

        const Deal bare = testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-00201"))));
        QCOMPARE(bare.organization, QStringLiteral("—"));
        QCOMPARE(bare.dealValue, std::nullopt);
        QCOMPARE(bare.currency, std::nullopt);
        QCOMPARE(bare.mobileNo, std::nullopt);
        const Deal tenge = testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-00203"))));
        QCOMPARE(tenge.currency, std::nullopt);
        // Zero is a real probability and must not turn into "no value", while the same deal's
        // currency is absent.
        QCOMPARE(tenge.probability, std::optional<double>(0));
        const Deal blank = testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-00207"))));
        // An empty stage stays an empty text. Unlike the optional fields, status is a plain
        // QString and has no "absent" state.
        QCOMPARE(blank.status, QString());
        const Deal seeded = testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-00001"))));
        QVERIFY(seeded.expectedClosureDate.has_value());
        QVERIFY(seeded.nextStep.has_value());

        // Only NotFoundFailure is caught. Another exception type leaves the block and fails the
        // test, so the kind of failure is checked as well as the failing.
        try {
            testing::await(container->future(dealDetailProvider(QStringLiteral("CRM-DEAL-2026-09999"))));
            QFAIL("a missing deal must fail its read");
        } catch (const NotFoundFailure&) {
        }
    }

    void anOrganizationsLatestDeals()
    {
        const DealRepository repository(manager);
        const QList<Deal> deals = testing::await(repository.fetchForOrganization(kHotelGroup));
        const Json sent = requestsTo(kDealsPath).last();
        // The expected value is built from the constant with quotes around it, then passed through
        // quoted() like the sent text. The guillemets in the name are other characters and stay as
        // they are.
        QCOMPARE(quoted(str(sent["query"]["filters"])), "[['organization','='," + quoted("\"" + kHotelGroup + "\"") + "]]");
        QCOMPARE(str(sent["query"]["limit_start"]), QStringLiteral("0"));
        QCOMPARE(str(sent["query"]["limit_page_length"]), QStringLiteral("20"));
        // 25 deals: the 20 changed last.
        QCOMPARE(deals.size(), 20);
        // From 00125 down to 00106 is 20 numbers with both ends counted, so the first and last
        // names pin down the newest 20 of the 25.
        QCOMPARE(deals.first().name, QStringLiteral("CRM-DEAL-2026-00125"));
        QCOMPARE(deals.last().name, QStringLiteral("CRM-DEAL-2026-00106"));
    }

    // Another stage is posted, then the deal and the list are read again; the server keeps it.
    void dealStageChange()
    {
        const QString name = QStringLiteral("CRM-DEAL-2026-00202");
        // Both the list and the detail are listened to, since the test expects both of them to be
        // read again after the change.
        auto list = container->listen(dealsControllerProvider, [](const auto&, const auto&) {});
        auto detail = container->listen(dealDetailProvider(name), [](const auto&, const auto&) {});
        QVERIFY(settled(*container, dealsControllerProvider));
        QVERIFY(settled(*container, dealDetailProvider(name)));
        const Deal deal = *container->read(dealDetailProvider(name)).value();
        QCOMPARE(deal.status, QStringLiteral("Negotiation"));
        // Taken only after both first reads have settled; otherwise a late one would be counted
        // among the requests that the change causes.
        const int before = int(server->requests().size());

        QVERIFY(testing::await(changeDealStage(container.get(), deal, QStringLiteral("Won"))));
        // The old value may still be shown while the deal is read again, so the wait needs both a
        // finished read and the new stage. The list is waited for separately, and only then is the
        // log complete enough to count.
        QVERIFY(waitFor([&] {
            const auto value = container->read(dealDetailProvider(name));
            return !value.isLoading() && value.value() && value.value()->status == QStringLiteral("Won");
        }));
        QVERIFY(settled(*container, dealsControllerProvider));
        const Json log = server->requests();
        QList<Json> after(log.begin() + before, log.end());
        // One POST and two reads. A larger number would mean that something was read twice or that
        // an unrelated provider was refreshed.
        QCOMPARE(after.size(), 3);
        QCOMPARE(str(after[0]["method"]), QStringLiteral("POST"));
        QCOMPARE(str(after[0]["path"]), kSetValuePath);
        QCOMPARE(quoted(str(after[0]["body"])),
                 QStringLiteral("{'doctype':'CRM Deal','name':'CRM-DEAL-2026-00202','fieldname':'status','value':'Won'}"));
        QVERIFY(str(after[0]["headers"]["content-type"]).startsWith(QStringLiteral("application/json")));
        // The two reads may reach the server in either order, so they are sorted before comparing.
        // The list path is the beginning of the detail path and therefore sorts first.
        QStringList reads;
        for (int i = 1; i < after.size(); ++i)
            reads << str(after[i]["method"]) + " " + str(after[i]["path"]);
        reads.sort();
        QCOMPARE(reads, (QStringList{"GET " + kDealsPath, "GET " + kDealsPath + "/CRM-DEAL-2026-00202"}));
        // The list is ordered by last change, so the deal that was just changed is looked for in
        // its first row.
        QCOMPARE(container->read(dealsControllerProvider).value()->items.first().status, QStringLiteral("Won"));
    }

    void dealStageChangeRefusals_data()
    {
        QTest::addColumn<QString>("refusal");  // the stand-in's mode, or empty
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("message");
        // The two refusals arise differently: the first is switched on through the mode with a
        // stage that would otherwise be accepted, the second comes from the server's own check of
        // the stage. Both must arrive as a ValidationFailure carrying the server's text.
        QTest::newRow("refused with a message") << "Сделки за прошлый месяц закрыты." << "Won"
                                                << "Сделки за прошлый месяц закрыты.";
        QTest::newRow("a stage the server does not know") << "" << "Archived" << "Could not find Status: Archived";
    }
    void dealStageChangeRefusals()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, stage);
        QFETCH(QString, message);
        if (!refusal.isEmpty())
            mode(Json{{"refuseStageChange", refusal.toStdString()}});
        const QString name = QStringLiteral("CRM-DEAL-2026-00202");
        // The detail is kept under a listener so that a wrongly triggered second read would really
        // be sent and show up in the count.
        auto detail = container->listen(dealDetailProvider(name), [](const auto&, const auto&) {});
        QVERIFY(settled(*container, dealDetailProvider(name)));
        const Deal deal = *container->read(dealDetailProvider(name)).value();
        const int before = int(server->requests().size());
        try {
            testing::await(changeDealStage(container.get(), deal, stage));
            QFAIL("the stage change must be refused");
        } catch (const ValidationFailure& e) {
            QCOMPARE(e.message(), message);
        }
        // An absence cannot be waited for, so the event loop is run for a moment to give an
        // unwanted read the time to be sent.
        testing::spin(50);
        const Json log = server->requests();
        QCOMPARE(int(log.size()), before + 1);  // the refused POST, and nothing read again
        QCOMPARE(str(log.back()["path"]), kSetValuePath);
        // Asks the server directly instead of trusting the provider's value, which would look
        // unchanged even if the server had stored the new stage. It comes after the count because
        // it adds a request of its own.
        const Deal stored = testing::await(DealRepository(manager).fetchOne(name));
        QCOMPARE(stored.status, QStringLiteral("Negotiation"));
    }

    // --- the deals tab and the deal page -------------------------------------------------------

    // The tab's search and stage reach the server as the list's filters; its empty state explains
    // itself, and "Clear filter" empties the search box (which follows `query`) as well as the stage.
    void dealsTabFollowsItsFilter()
    {
        DealsViewModel tab;
        tab.attach(container.get());
        // The same model object is kept through every filter change below, so its rows must be
        // replaced in place.
        PagedListModel* rows = tab.rows();
        // The value alone is not enough: rows of the previous filter may still be held while the
        // next page loads.
        const auto loaded = [&] { return waitFor([&] { return rows->hasValue() && !rows->loading(); }); };
        QVERIFY(loaded());
        QCOMPARE(rows->rowCount(), 20);
        // A model's role numbers are its own affair, so the role is looked up by the name that the
        // view uses.
        QCOMPARE(rows->data(rows->index(0), rows->roleNames().key("name")).toString(), QStringLiteral("CRM-DEAL-2026-00208"));
        QVERIFY(!requestsTo(kDealsPath).last()["query"].contains("filters"));

        tab.setQuery(QStringLiteral("zzz"));
        // The 20 unfiltered rows may still be shown at first, so the wait is for the empty result
        // and not merely for a loaded one.
        QVERIFY(waitFor([&] { return rows->hasValue() && !rows->loading() && rows->rowCount() == 0; }));
        QCOMPARE(tab.query(), QStringLiteral("zzz"));
        QCOMPARE(tab.emptyTitle(), QString());
        QCOMPARE(tab.emptyMessage(), QStringLiteral("No matches for \"zzz\""));
        QVERIFY(tab.canClearFilter());

        tab.applyStatusChoice(QVariantMap{{QStringLiteral("value"), QStringLiteral("Won")}});
        QVERIFY(tab.filterActive());
        // The request is sent some time after the choice, so the newest one is polled until it
        // carries both filters. A request without filters reads as an empty text through the
        // fallback and simply does not match yet.
        QVERIFY(waitFor([&] { return quoted(str(requestsTo(kDealsPath).last()["query"].value("filters", Json())))
                                     == QStringLiteral("[['status','=','Won'],['organization','like','%zzz%']]"); }));
        tab.setQuery(QString());  // the box cleared: the stage alone
        QVERIFY(waitFor([&] { return quoted(str(requestsTo(kDealsPath).last()["query"].value("filters", Json())))
                                     == QStringLiteral("[['status','=','Won']]"); }));
        // The rows of the stage alone are awaited first, so that the empty list below belongs to
        // the second search and not to the one before.
        QVERIFY(loaded());
        tab.setQuery(QStringLiteral("zzz"));
        QVERIFY(waitFor([&] { return rows->hasValue() && !rows->loading() && rows->rowCount() == 0; }));

        // Clearing changes both the stage and the search, yet must cause a single request. Two
        // notifications that each started a read would make the count below 2.
        const int before = int(requestsTo(kDealsPath).size());
        tab.clearFilter();
        QCOMPARE(tab.query(), QString());
        QVERIFY(tab.status().isNull());
        QVERIFY(!tab.filterActive());
        QVERIFY(waitFor([&] { return rows->hasValue() && !rows->loading() && rows->rowCount() == 20; }));
        const QList<Json> after = requestsTo(kDealsPath).mid(before);
        QCOMPARE(after.size(), 1);
        QVERIFY(!after[0]["query"].contains("filters"));
        QCOMPARE(str(after[0]["query"]["limit_start"]), QStringLiteral("0"));
        // The texts for an empty list follow the filter and not the rows: 20 rows are loaded here
        // and the unfiltered title is already in place.
        QCOMPARE(tab.emptyTitle(), QStringLiteral("Nothing assigned to you yet"));
        QVERIFY(!tab.canClearFilter());

        // "All" in the filter sheet removes the stage and keeps the search.
        tab.setQuery(QStringLiteral("Отель"));
        tab.applyStatusChoice(QVariantMap{{QStringLiteral("value"), QStringLiteral("Won")}});
        // An empty map is the answer "All", while an invalid QVariant means that the sheet was
        // closed. The two must not be confused, as only the first removes the stage. The filter is
        // read directly here, so no request has to be awaited.
        tab.applyStatusChoice(QVariantMap{});
        QCOMPARE(container->read(dealFilterProvider), (DealFilter{std::nullopt, QStringLiteral("Отель")}));
        // A sheet closed without a choice changes nothing.
        tab.applyStatusChoice(QVariantMap{{QStringLiteral("value"), QStringLiteral("Won")}});
        tab.applyStatusChoice(QVariant());
        QCOMPARE(container->read(dealFilterProvider), (DealFilter{QStringLiteral("Won"), QStringLiteral("Отель")}));
    }

    // The page of a deal, and the stage sheet's answers: dismissed, "All" and the deal's own stage
    // send nothing; another stage is posted and the page and the list are read again.
    void dealPageAndItsStageSheet()
    {
        const QString name = QStringLiteral("CRM-DEAL-2026-00202");
        DealsViewModel tab;
        tab.attach(container.get());
        DealDetailViewModel page;
        // The name is set before attaching, so that the page already knows which deal to read when
        // it gets the container.
        page.setName(name);
        page.attach(container.get());
        // Waits for the page, the stage catalogue and the list together. The first two feed the
        // checks below, and all their reads must be over before the requests are counted.
        QVERIFY(waitFor([&] { return page.state()->hasValue() && !tab.statusOptions().isEmpty()
                                     && tab.rows()->hasValue() && !tab.rows()->loading(); }));
        // The stored 18750.5 dollars are shown with grouping and two decimals, and the probability
        // of 62.5 is rounded up to 63.
        QCOMPARE(page.content().value("value").toString(), QStringLiteral("$18,750.50"));
        QCOMPARE(page.content().value("probability").toString(), QStringLiteral("63%"));
        QCOMPARE(page.content().value("statusIntent").toString(), QStringLiteral("info"));
        QCOMPARE(page.currentStage(), QStringLiteral("Negotiation"));
        QCOMPARE(page.stageOptions().first().toMap().value("value").toString(), QStringLiteral("Qualification"));

        const int before = int(server->requests().size());
        page.changeStage(QVariant());                                   // dismissed
        page.changeStage(QVariantMap{});                                // "All"
        page.changeStage(QVariantMap{{"value", "Negotiation"}});        // its own stage
        // changeStage() gives nothing to await, so the loop runs for a moment to let an unwanted
        // request go out before the count is compared.
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), before);

        page.changeStage(QVariantMap{{"value", "Won"}});
        // First the page must show the new stage, then the list must have finished loading; the
        // log is copied only after both, so that it holds the two reads as well as the POST.
        QVERIFY(waitFor([&] { return page.currentStage() == QStringLiteral("Won"); }));
        QVERIFY(waitFor([&] { return tab.rows()->hasValue() && !tab.rows()->loading(); }));
        const Json log = server->requests();
        QList<Json> after(log.begin() + before, log.end());
        QCOMPARE(after.size(), 3);
        QCOMPARE(str(after[0]["path"]), kSetValuePath);
        QCOMPARE(quoted(str(after[0]["body"])),
                 QStringLiteral("{'doctype':'CRM Deal','name':'CRM-DEAL-2026-00202','fieldname':'status','value':'Won'}"));
        QCOMPARE(page.content().value("statusIntent").toString(), QStringLiteral("success"));

        // A refusal changes nothing and reads nothing again.
        mode(Json{{"refuseStageChange", "Сделки за прошлый месяц закрыты."}});
        const int refusedAt = int(server->requests().size());
        // The view model takes the refusal without throwing to its caller. The test first waits
        // for the POST to arrive, then runs the loop a little longer in case reads follow it.
        page.changeStage(QVariantMap{{"value", "Lost"}});
        QVERIFY(waitFor([&] { return int(server->requests().size()) == refusedAt + 1; }));
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), refusedAt + 1);
        QCOMPARE(page.currentStage(), QStringLiteral("Won"));
    }

    // Without the right to read the stage catalogue the sheets offer only "All", stages show in the
    // open type's tone, and no stage change is sent.
    void aRefusedCatalogueLeavesOnlyAll()
    {
        // Scripted before the view models attach, since attaching is what leads to the catalogue
        // being read.
        server->script(j("{'route':'GET /api/resource/CRM%20Deal%20Status','status':403,'times':0,"
                         "'body':{'exc_type':'PermissionError','_error_message':'Insufficient Permission for CRM Deal Status'}}"));
        const QString name = QStringLiteral("CRM-DEAL-2026-00202");
        DealsViewModel tab;
        tab.attach(container.get());
        DealDetailViewModel page;
        page.setName(name);
        page.attach(container.get());
        // The refused catalogue is expected to hold a value and not an error: it reads as an empty
        // catalogue, so the tab and the page go on working without it.
        QVERIFY(waitFor([&] { return page.state()->hasValue() && tab.rows()->hasValue() && !tab.rows()->loading()
                                     && container->read(dealStatusCatalogProvider).hasValue(); }));
        QVERIFY(tab.statusOptions().isEmpty());
        QVERIFY(page.stageOptions().isEmpty());
        // Without a catalogue entry the label falls back to the stage's own name. The tone is
        // "neutral", where the same deal shows "info" when the catalogue can be read.
        QCOMPARE(page.content().value("statusLabel").toString(), QStringLiteral("Negotiation"));
        QCOMPARE(page.content().value("statusIntent").toString(), QStringLiteral("neutral"));
        QCOMPARE(tab.rows()->data(tab.rows()->index(0), tab.rows()->roleNames().key("statusIntent")).toString(),
                 QStringLiteral("neutral"));
        const int before = int(server->requests().size());
        page.changeStage(QVariantMap{});  // the only row the sheet holds
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), before);
    }

    // --- leads ---------------------------------------------------------------------------------

    void leadPageRequests_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("names");  // empty: not checked
        // Unlike the deals, leads are never asked for without a filter: even with no search and no
        // stage the unconverted ones are requested.
        QTest::newRow("neither") << QString() << QString() << "[['converted','=',0]]" << QStringList();
        QTest::newRow("blanks") << "   " << QString() << "[['converted','=',0]]" << QStringList();
        // The converted filter stands between stage and lead name, so the expected text fixes the
        // order as well as the trimming.
        QTest::newRow("stage, converted, lead name")
            << "  Acme  " << "Contacted"
            << "[['status','=','Contacted'],['converted','=',0],['lead_name','like','%Acme%']]"
            << QStringList{"CRM-LEAD-2026-00115"};
        // The stage is passed to the server as it is, without being checked against the catalogue,
        // so leads in a stage unknown there can still be found.
        QTest::newRow("a stage the catalogue does not know") << QString() << "Callback"
                                                             << "[['status','=','Callback'],['converted','=',0]]"
                                                             << QStringList{"CRM-LEAD-2026-00114"};
    }
    void leadPageRequests()
    {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QString, filters);
        QFETCH(QStringList, names);
        const LeadRepository repository(manager);
        const auto some = [](const QString& t) { return t.isNull() ? std::nullopt : std::optional<QString>(t); };
        const QList<Lead> page = testing::await(repository.fetchPage(0, some(search), some(status)));
        const Json sent = requestsTo(kLeadsPath).last();
        QCOMPARE(str(sent["path"]), kLeadsPath);
        QCOMPARE(quoted(str(sent["query"].value("filters", Json()))), filters);
        QCOMPARE(quoted(str(sent["query"]["fields"])),
                 QStringLiteral("['name','status','lead_name','organization','mobile_no','email','source','converted','modified']"));
        QCOMPARE(str(sent["query"]["order_by"]), QStringLiteral("modified desc"));
        // The filters parameter is expected in every data row, so the list of names needs no
        // adjustment as it does for the deals.
        QCOMPARE(parameterOrder(sent), (QStringList{"fields", "filters", "order_by", "limit_start", "limit_page_length"}));
        if (!names.isEmpty()) {
            QStringList got;
            for (const Lead& lead : page)
                got << lead.name;
            QCOMPARE(got, names);
        }
    }

    // Every unconverted lead, page by page; converted leads never appear.
    void leadsListShowsOnlyUnconvertedLeads()
    {
        const int total = countOf(QStringLiteral("CRM Lead"), j("[['converted','=',0]]"));
        // Between 21 and 39 leads make exactly two pages with a short second one, so a single
        // loadMore() reaches the end and the offsets are 0 and 20.
        QVERIFY(total > 20 && total < 40);
        auto watching = container->listen(leadsControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(settled(*container, leadsControllerProvider));
        testing::await(container->notifier(leadsControllerProvider)->loadMore());
        const PagedList<Lead> list = *container->read(leadsControllerProvider).value();
        QCOMPARE(int(list.items.size()), total);
        QVERIFY(!list.hasMore);
        QCOMPARE(sentOffsets(kLeadsPath), (QStringList{"0", "20"}));
        for (const Lead& lead : list.items) {
            QVERIFY2(!lead.converted, qPrintable(lead.name));
            QVERIFY(!lead.modified || lead.modified->isValid());
        }
        const auto at = [&](const char* name) { return named(list.items, QString::fromLatin1(name)); };
        // displayName() falls back step by step: lead 00110 has no lead name and shows its
        // organization, 00111 shows a phone number and 00112 an e-mail address.
        QCOMPARE(at("CRM-LEAD-2026-00110").displayName(), QStringLiteral("ТОО «Береке Сервис»"));
        QCOMPARE(at("CRM-LEAD-2026-00111").displayName(), QStringLiteral("+7 700 123 45 67"));
        QCOMPARE(at("CRM-LEAD-2026-00112").displayName(), QStringLiteral("zakaz.kuhnya@mail.kz"));
        QCOMPARE(at("CRM-LEAD-2026-00113").status, QString());
        QCOMPARE(at("CRM-LEAD-2026-00110").jobTitle, std::nullopt);  // a list row has no detail fields
    }

    // The stand-in stores `converted` in every form it has been seen in; the detail reads each.
    void convertedLeadsInEachWireForm_data()
    {
        // A whole number other than zero counts as converted, as do the text "1" and a JSON true.
        // The text "0", the text "true", a real number, false and an absent field do not.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("converted");
        QTest::newRow("1") << "CRM-LEAD-2026-00101" << true;
        QTest::newRow("-1") << "CRM-LEAD-2026-00102" << true;
        QTest::newRow("text 1") << "CRM-LEAD-2026-00103" << true;
        QTest::newRow("true") << "CRM-LEAD-2026-00104" << true;
        QTest::newRow("text 0") << "CRM-LEAD-2026-00105" << false;
        // The text "true" is not converted although the boolean is; among the texts tried here
        // only "1" counts.
        QTest::newRow("text true") << "CRM-LEAD-2026-00106" << false;
        QTest::newRow("false") << "CRM-LEAD-2026-00107" << false;
        QTest::newRow("a real number") << "CRM-LEAD-2026-00108" << false;
        QTest::newRow("absent") << "CRM-LEAD-2026-00109" << false;
    }
    void convertedLeadsInEachWireForm()
    {
        QFETCH(QString, name);
        QFETCH(bool, converted);
        const Lead lead = testing::await(container->future(leadDetailProvider(name)));
        QCOMPARE(str(requestsTo(kLeadsPath).last()["path"]), kLeadsPath + "/" + name);
        QCOMPARE(lead.converted, converted);
    }

    // The detail brings fields that the list does not ask for, such as industry, territory,
    // website and owner. The same lead has no job title when it comes from the list.
    void leadDetailHasEveryField()
    {
        const Lead lead = testing::await(container->future(leadDetailProvider(QStringLiteral("CRM-LEAD-2026-00110"))));
        QCOMPARE(lead.leadName, std::nullopt);
        QCOMPARE(lead.organization, std::optional<QString>(QStringLiteral("ТОО «Береке Сервис»")));
        QCOMPARE(lead.jobTitle, std::optional<QString>(QStringLiteral("Директор")));
        QCOMPARE(lead.industry, std::optional<QString>(QStringLiteral("Гостиницы")));
        QCOMPARE(lead.territory, std::optional<QString>(QStringLiteral("Алматы")));
        QCOMPARE(lead.website, std::optional<QString>(QStringLiteral("bereke-service.kz")));
        QCOMPARE(lead.leadOwner, std::optional<QString>(QStringLiteral("manager@tavrin.kz")));
        QVERIFY(lead.modified.has_value());
    }

    void aLeadStatusThatIsNoTextFailsTheRead()
    {
        // The first lead is valid, so this shows that one status of the wrong type fails the whole
        // page instead of being converted to text or dropped.
        server->script(j("{'route':'GET /api/resource/CRM%20Lead','body':{'data':[{'name':'L-1','status':'New'},"
                         "{'name':'L-2','status':3}]}}"));
        try {
            testing::await(LeadRepository(manager).fetchPage(0, std::nullopt, std::nullopt));
            QFAIL("the page must fail");
        } catch (const TypeFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("\"status\" is not a text"));
        }
        // The detail has a route of its own and needs its own script. An array is tried here where
        // the list had a number, and only the type of the exception is checked.
        server->script(j("{'route':'GET /api/resource/CRM%20Lead/L-9','body':{'data':{'name':'L-9','status':['New']}}}"));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(LeadRepository(manager).fetchOne(QStringLiteral("L-9"))));
    }

    void leadStageChange()
    {
        const QString name = QStringLiteral("CRM-LEAD-2026-00114");
        auto list = container->listen(leadsControllerProvider, [](const auto&, const auto&) {});
        auto detail = container->listen(leadDetailProvider(name), [](const auto&, const auto&) {});
        QVERIFY(settled(*container, leadsControllerProvider));
        QVERIFY(settled(*container, leadDetailProvider(name)));
        const Lead lead = *container->read(leadDetailProvider(name)).value();
        // The lead starts in a stage that the catalogue does not know, which must not prevent
        // moving it to a known one.
        QCOMPARE(lead.status, QStringLiteral("Callback"));
        const int before = int(server->requests().size());
        QVERIFY(testing::await(changeLeadStage(container.get(), lead, QStringLiteral("Contacted"))));
        QVERIFY(waitFor([&] {
            const auto value = container->read(leadDetailProvider(name));
            return !value.isLoading() && value.value() && value.value()->status == QStringLiteral("Contacted");
        }));
        QVERIFY(settled(*container, leadsControllerProvider));
        const Json log = server->requests();
        QCOMPARE(str(log[before]["path"]), kSetValuePath);
        QCOMPARE(quoted(str(log[before]["body"])),
                 QStringLiteral("{'doctype':'CRM Lead','name':'CRM-LEAD-2026-00114','fieldname':'status','value':'Contacted'}"));
        // One POST plus one read each of the lead and the list, counted after both have settled.
        QCOMPARE(int(log.size()), before + 3);

        mode(j("{'refuseStageChange':'Lead is locked.'}"));
        // The lead is read again from the provider because the copy above still carries the old
        // stage.
        const Lead now = *container->read(leadDetailProvider(name)).value();
        try {
            testing::await(changeLeadStage(container.get(), now, QStringLiteral("Junk")));
            QFAIL("the stage change must be refused");
        } catch (const ValidationFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Lead is locked."));
        }
        QCOMPARE(testing::await(LeadRepository(manager).fetchOne(name)).status, QStringLiteral("Contacted"));
    }

    // --- the leads tab and the lead page -------------------------------------------------------

    // Every page asks for unconverted leads; a stage and a search come as status, converted, lead
    // name, the search trimmed; blanks send no lead-name filter. "Clear filter" empties both.
    void leadsTabFollowsItsFilter()
    {
        LeadsViewModel tab;
        tab.attach(container.get());
        PagedListModel* rows = tab.rows();
        // A leads list read carries at least the converted filter, so the member is read directly
        // here, without the fallback that the deals tab needs.
        const auto lastFilters = [&] { return quoted(str(requestsTo(kLeadsPath).last()["query"]["filters"])); };
        QVERIFY(waitFor([&] { return rows->hasValue() && !rows->loading(); }));
        QCOMPARE(lastFilters(), QStringLiteral("[['converted','=',0]]"));

        tab.applyStatusChoice(QVariantMap{{QStringLiteral("value"), QStringLiteral("Contacted")}});
        tab.setQuery(QStringLiteral("  Acme  "));
        // Stage and search are set without a pause, so requests with only one of them may come in
        // between. The wait is for the request that has both, and for its rows.
        QVERIFY(waitFor([&] { return lastFilters()
                                     == QStringLiteral("[['status','=','Contacted'],['converted','=',0],['lead_name','like','%Acme%']]")
                                     && rows->hasValue() && !rows->loading(); }));
        QVERIFY(rows->rowCount() >= 1);
        QCOMPARE(rows->data(rows->index(0), rows->roleNames().key("title")).toString(), QStringLiteral("Acme Interiors Buyer"));
        // Trimming concerns the request only. The query must stay as typed, since the search box
        // follows it and would otherwise change under the user's hands.
        QCOMPARE(tab.query(), QStringLiteral("  Acme  "));

        tab.setQuery(QStringLiteral("   "));
        QVERIFY(waitFor([&] { return lastFilters() == QStringLiteral("[['status','=','Contacted'],['converted','=',0]]"); }));
        // For the server a blank search is no search, but the tab still holds it: the message
        // quotes it untrimmed and the filter can be cleared.
        QCOMPARE(tab.emptyMessage(), QStringLiteral("No matches for \"   \""));
        QVERIFY(tab.canClearFilter());

        tab.setQuery(QStringLiteral("zzz"));
        QVERIFY(waitFor([&] { return rows->hasValue() && !rows->loading() && rows->rowCount() == 0; }));
        QCOMPARE(tab.emptyTitle(), QStringLiteral("No leads"));
        QCOMPARE(tab.emptyMessage(), QStringLiteral("No matches for \"zzz\""));

        tab.clearFilter();
        QCOMPARE(tab.query(), QString());
        // Waiting for rows as well as for the request matters, because the list was empty just
        // before.
        QVERIFY(waitFor([&] { return lastFilters() == QStringLiteral("[['converted','=',0]]") && rows->hasValue()
                                     && !rows->loading() && rows->rowCount() > 0; }));
        QCOMPARE(tab.emptyMessage(), QStringLiteral("New enquiries appear here as they arrive."));
        QVERIFY(!tab.canClearFilter());
    }

    // A converted lead reached by its path shows "Converted" and its stage cannot be changed; an
    // empty status shows no stage; another lead's stage change is posted, a refusal changes nothing.
    void leadPagesAndTheirStageSheet()
    {
        // Three leads side by side: one converted, one with an empty status and one open. Only the
        // last may send a stage change.
        LeadDetailViewModel converted;
        converted.setName(QStringLiteral("CRM-LEAD-2026-00101"));
        converted.attach(container.get());
        LeadDetailViewModel blank;
        blank.setName(QStringLiteral("CRM-LEAD-2026-00113"));
        blank.attach(container.get());
        LeadDetailViewModel open;
        open.setName(QStringLiteral("CRM-LEAD-2026-00105"));
        open.attach(container.get());
        // The stage options are awaited too, so that a change which sends nothing below is ignored
        // for its own reason and not because the catalogue was still loading.
        QVERIFY(waitFor([&] { return converted.state()->hasValue() && blank.state()->hasValue() && open.state()->hasValue()
                                     && !open.stageOptions().isEmpty(); }));
        QCOMPARE(converted.content().value("statusLabel").toString(), QStringLiteral("Converted"));
        QCOMPARE(converted.content().value("statusIntent").toString(), QStringLiteral("success"));
        QCOMPARE(converted.content().value("stageTappable").toBool(), false);
        // The entry must be absent or hold an invalid QVariant; an entry with an empty text would
        // be valid and fail this.
        QVERIFY(!blank.content().value("stage").isValid());
        QCOMPARE(blank.content().value("statusLabel").toString(), QString());
        QCOMPARE(open.content().value("statusLabel").toString(), QStringLiteral("Contacted"));

        const int before = int(server->requests().size());
        // Three answers that must send nothing: a new stage for a converted lead, the stage the
        // lead already has, and "All".
        converted.changeStage(QVariantMap{{"value", "New"}});
        open.changeStage(QVariantMap{{"value", "Contacted"}});
        open.changeStage(QVariantMap{});
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), before);

        open.changeStage(QVariantMap{{"value", "Nurture"}});
        QVERIFY(waitFor([&] { return open.currentStage() == QStringLiteral("Nurture"); }));
        // Searches the whole log of this test and not just the part after the count, so the single
        // entry also confirms that the ignored answers posted nothing.
        const QList<Json> posts = requestsTo(kSetValuePath, QStringLiteral("POST"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(quoted(str(posts[0]["body"])),
                 QStringLiteral("{'doctype':'CRM Lead','name':'CRM-LEAD-2026-00105','fieldname':'status','value':'Nurture'}"));
        QCOMPARE(open.content().value("statusIntent").toString(), QStringLiteral("warning"));

        mode(Json{{"refuseStageChange", "Лиды этой недели закрыты."}});
        const int refusedAt = int(server->requests().size());
        // The refused POST is the only request allowed. After it has arrived the loop keeps
        // running for a moment, so that a read following the refusal would be counted.
        open.changeStage(QVariantMap{{"value", "Junk"}});
        QVERIFY(waitFor([&] { return int(server->requests().size()) == refusedAt + 1; }));
        testing::spin(100);
        QCOMPARE(int(server->requests().size()), refusedAt + 1);
        QCOMPARE(open.currentStage(), QStringLiteral("Nurture"));
    }
};

// The class with its Q_OBJECT is defined in a .cpp, so the moc output has to be included at the
// end, after the class is complete. That include stands outside the namespace because moc writes
// the class name with its namespace.
TAVRIN_TEST_MAIN(CrmDevServerTest)

}  // namespace crm_devserver_test

#include "crm_devserver_test.moc"
