// The sales catalogue against the stand-in server: what the repository sends (the search, the new
// item, the new price) as the server receives it, every row shape of the seed, the answers of the
// wrong shape, and the items screen's view models: the skeleton of a new search against the list kept
// by a reload, the dialogs' checks that send nothing, their error box, and a dialog closed while its
// request runs.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/create_item_view_model.h"
#include "features/items/presentation/items_view_model.h"
#include "features/items/presentation/set_price_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace items_devserver_test {

namespace {

using testing::str;

// Lets JSON be written without escapes: {'code':'A'} becomes {"code":"A"}. Every single quote is
// replaced, so a value that needs an apostrophe can't be written through it. Decoding as UTF-8
// keeps the Cyrillic text whole.
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kSales = QStringLiteral("sales@tavrin.kz");  // English interface
// script() puts this before a bare name such as "create", and sent() filters by it and cuts its
// length off again, so the two agree on how an endpoint is written.
const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.catalogue.");

// Keeps the order of the items and keeps empty codes too, so comparing the result with a list
// checks order and number of rows as well as the codes.
QStringList codesOf(const QList<Item>& items)
{
    QStringList out;
    for (const Item& item : items)
        out << item.code;
    return out;
}

// A refusal as a Frappe server writes it: the exception's type and the message users see.
QString refusal(const char* type, const QString& message)
{
    return json::dumpText(testing::frappeRefusal(type, message));
}

}  // namespace

// One server object serves the whole class, and each test starts from a reset server with a new
// client and container. Repository tests call through m_client directly; the view model tests go
// through m_container, which adds retries and shares one item list between the screen and its
// dialogs. Both paths end at the same server, so sent() can check either of them.
class ItemsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // Must come before a test acts: the tests compare complete request lists, row counts and
        // generated codes such as ITEM-0001, which would differ if an earlier test's changes were
        // still there.
        m_server->reset();
        m_client = testing::signedInClient(m_server->url(), kSales);
        // The retry policy belongs to the container, so a failing read by a view model is
        // repeated, while a call on repository() needs just one scripted answer to fail.
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, m_client);
    }
    // View models take a raw pointer to the container. Those declared as locals of a test are
    // destroyed when it returns, before this runs.
    void cleanup() { m_container.reset(); }

    void searchSendsTheTrimmedTextAndTheLimit_data();
    void searchSendsTheTrimmedTextAndTheLimit();
    void readsEveryRowOfTheSeed();
    void readsTheDataMemberButNeverTheBody();
    void createSendsWhatTheFormHolds();
    void createChecksNameAndUnitBeforeSending_data();
    void createChecksNameAndUnitBeforeSending();
    void setPriceSendsTheCodeAndANumber();
    void writeAnswersOfTheWrongShapeFail_data();
    void writeAnswersOfTheWrongShapeFail();
    void aNewSearchShowsTheSkeletonAReloadKeepsTheList();
    void aFailedReadShowsTheErrorViewAndItsRetryKeepsIt();
    void everyOpeningStartsWithAnEmptySearch();
    void anUnexpectedBodyShowsTheErrorView();
    void refusedFormsSendNothing_data();
    void refusedFormsSendNothing();
    void withoutUnitsTheFormSendsNothing();
    void anAddedItemIsToldAndTheListReadAgain();
    void aServerRefusalFillsTheErrorBox_data();
    void aServerRefusalFillsTheErrorBox();
    void aDialogClosedWhileItsRequestRunsShowsNothing();
    void aPriceIsSetFromTheDialog();

private:
    // "METHOD name query-or-body" of every catalogue request, in order; queries percent-decoded.
    QStringList sent()
    {
        QStringList out;
        for (const Json& entry : m_server->requests()) {
            const QString path = str(entry["path"]);
            // Requests to other routes are left out, so a test can compare the result with an
            // exact list.
            if (!path.startsWith(kApi))
                continue;
            const QString method = str(entry["method"]);
            // A body is compared as raw text, so the order of its members and the form of a number
            // matter: 0 and 0.0 would differ. Decoding a query leaves a plus sign alone, so a
            // blank has to arrive percent-encoded to match "нет такого".
            const QString detail = method == QLatin1String("GET")
                                       ? QUrl::fromPercentEncoding(str(entry["rawQuery"]).toUtf8())
                                       : str(entry["body"]);
            // A path ending in "catalogue.items" with the query "limit=50" gives "GET items
            // limit=50". With no query the separating blank stays at the end, hence the expected
            // "GET units ".
            out << method + " " + path.mid(kApi.size()) + " " + detail;
        }
        return out;
    }
    // Counts the first load as well, so a value of 2 after one load means that the list was read
    // again once. A retried read would count too.
    int reads() { return int(sent().filter(QStringLiteral("GET items")).size()); }
    // Sets the answer for the next requests to one route, as many as times says. A zero status, an
    // empty body and a zero delay are left out of the rule, so script("GET", "items", 0, {}, 1,
    // 600) holds back the server's ordinary answer by 600 ms without changing it.
    void script(const char* method, const char* name, int status, const QString& body, int times = 1, int delayMs = 0)
    {
        Json rule{{"route", (QString::fromLatin1(method) + " " + kApi + name).toStdString()}, {"times", times}};
        if (status)
            rule["status"] = status;
        if (!body.isEmpty())
            rule["body"] = body.toStdString();
        if (delayMs)
            rule["delayMs"] = delayMs;
        m_server->script(rule);
    }
    // The repository is a temporary that lives until the end of the full expression, so the await
    // has to stand in the same expression as the call, as it does throughout the tests.
    ItemsRepository repository() { return ItemsRepository(m_client); }

    // Declared first and therefore destroyed last: the container and the client go before the
    // server they talk to.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
    std::unique_ptr<di::Container> m_container;
};

void ItemsIntegrationTest::searchSendsTheTrimmedTextAndTheLimit_data()
{
    QTest::addColumn<QString>("search");  // "<none>" for no text
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("codes");
    // The seed in the server's order. The empty code is a row that has a name but no code, and the
    // row with just a name uses that name as its code. Twelve rows are fewer than the limit of 50,
    // so nothing is cut off.
    const QStringList all{"KITCHEN-SET-01", "WARDROBE-02", "DESK-OFFICE", "CAB-01", "BED-160", "TABLE-DIN",
                          "SHOE-RACK", "", "1250", "Полка навесная 800", "SERVICE-ASM", "REPAIR-01"};
    QTest::newRow("none") << "<none>" << "limit=50" << all;
    QTest::newRow("empty") << "" << "limit=50" << all;
    // Blank text has to count as no search: the query member is left out altogether, not sent
    // empty.
    QTest::newRow("blanks only") << "   " << "limit=50" << all;
    // The blanks are trimmed before sending, and the match ignores letter case: "шкаф" finds
    // CAB-01 by its name "Шкаф распашной двухдверный".
    QTest::newRow("blanks around a word") << "  шкаф " << "query=шкаф&limit=50" << QStringList{"WARDROBE-02", "CAB-01"};
    QTest::newRow("by code, in other letter case") << "bed" << "query=bed&limit=50" << QStringList{"BED-160"};
    QTest::newRow("no match") << "нет такого" << "query=нет такого&limit=50" << QStringList{};
}

void ItemsIntegrationTest::searchSendsTheTrimmedTextAndTheLimit()
{
    QFETCH(QString, search);
    QFETCH(QString, query);
    QFETCH(QStringList, codes);
    // A missing text and an empty one are different arguments but must send the same request, so
    // the marker keeps the two rows apart.
    const auto text = search == QLatin1String("<none>") ? std::nullopt : std::optional(search);
    QCOMPARE(codesOf(testing::await(repository().list(text))), codes);
    // Comparing with a list of one entry also proves that the search was sent just once.
    QCOMPARE(sent(), QStringList{"GET items " + query});
}

void ItemsIntegrationTest::readsEveryRowOfTheSeed()
{
    const QList<Item> items = testing::await(repository().list());
    QCOMPARE(items.size(), 12);
    // Puts four members in one line so that a failed comparison shows the whole row. A missing
    // price reads "none", an empty code leaves a leading bar, and an empty unit leaves two bars
    // together.
    const auto at = [&](int i) {
        const Item& it = items[i];
        return QStringList{it.code, it.name, it.unit, it.price ? json::realText(*it.price) : "none"}.join('|');
    };
    QCOMPARE(at(3), QStringLiteral("CAB-01|Шкаф распашной двухдверный|шт|189999.6"));  // "uom", "rate"
    QCOMPARE(at(4), QStringLiteral("BED-160|Кровать «Арман» 160×200|шт|245000.0"));     // the older members
    QCOMPARE(at(5), QStringLiteral("TABLE-DIN|Стол обеденный раздвижной|шт|154000.0"));  // null price, sale_price
    QCOMPARE(at(6), QStringLiteral("SHOE-RACK|Обувница «Жол»|шт|none"));                 // a price that is no number
    QCOMPARE(at(7), QStringLiteral("|Тумба прикроватная|шт|38500.0"));                  // an empty code
    QCOMPARE(at(8), QStringLiteral("1250|Фасад МДФ крашеный|м²|24500.5"));               // a numeric code
    QCOMPARE(at(9), QStringLiteral("Полка навесная 800|Полка навесная 800||none"));      // only a name
    // A price of zero is still a price and reads 0.0; it must not turn into "none" as the
    // unreadable one of SHOE-RACK does.
    QCOMPARE(at(11), QStringLiteral("REPAIR-01|Ремонт фасада||0.0"));

    const QList<UnitOption> units = testing::await(repository().fetchUnits());
    QCOMPARE(units.size(), 6);
    // The first member is the value a form sends as the unit, the second is the text to show. The
    // outer parentheses keep the preprocessor from splitting the braced list at its comma.
    QCOMPARE(units.first(), (UnitOption{QStringLiteral("шт"), QStringLiteral("шт — штука")}));
    // A unit can have a label that is the same as its value.
    QCOMPARE(units.last(), (UnitOption{QStringLiteral("Nos"), QStringLiteral("Nos")}));
    QCOMPARE(sent(), (QStringList{"GET items limit=50", "GET units "}));
}

void ItemsIntegrationTest::readsTheDataMemberButNeverTheBody()
{
    // The list is accepted under "data" when the answer has no "message".
    script("GET", "items", 200, q("{'data':[{'code':'A'}]}"));
    QCOMPARE(codesOf(testing::await(repository().list())), QStringList{"A"});
    // The same list under another name is refused: a body without either known member is an error,
    // not an empty catalogue.
    script("GET", "items", 200, q("{'items':[{'code':'A'}]}"));
    try {
        testing::await(repository().list());
        // Reached only if the await does not throw; without it the test would pass when the wrong
        // shape is accepted.
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to load items: unexpected response from server."));
    }
    // A null "message" counts as absent, so the reading goes on to "data".
    script("GET", "units", 200, q("{'message':null,'data':[{'unit':'шт'}]}"));
    QCOMPARE(testing::await(repository().fetchUnits()).size(), 1);
    script("GET", "units", 200, q("{'units':[{'unit':'шт'}]}"));
    try {
        testing::await(repository().fetchUnits());
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to load units: unexpected response from server."));
    }
}

void ItemsIntegrationTest::createSendsWhatTheFormHolds()
{
    // The blank code is left out of the request, which makes the server number the item itself:
    // ITEM-0001 comes back. The name is trimmed on the way.
    const Item bare = testing::await(repository().create(
        Item{.code = QStringLiteral("  "), .name = QStringLiteral(" Комод "), .unit = QStringLiteral("шт")}));
    QCOMPARE(bare.name, QStringLiteral("Комод"));
    QCOMPARE(bare.code, QStringLiteral("ITEM-0001"));
    const Item full = testing::await(repository().create(Item{.code = QStringLiteral(" CAB-07 "),
                                                             .name = QStringLiteral("Шкаф"),
                                                             .unit = QStringLiteral("шт"),
                                                             .description = QStringLiteral(" Дуб "),
                                                             .price = 0}));
    // A price of 0 has to survive both ways as a value; testing the number for truth instead of
    // the optional for presence would lose it.
    QCOMPARE(full.price, std::optional<double>(0));
    const Item priced = testing::await(repository().create(
        Item{.name = QStringLiteral("Полка"), .unit = QStringLiteral("м"), .price = 1250.5}));
    QCOMPARE(priced.price, std::optional<double>(1250.5));

    // Optional members without a value are left out, not sent as null, and a whole number goes
    // without a fraction: 0, but 1250.5.
    QCOMPARE(sent(), (QStringList{q("POST create {'name':'Комод','unit':'шт'}"),
                                  q("POST create {'name':'Шкаф','unit':'шт','code':'CAB-07','description':'Дуб','price':0}"),
                                  q("POST create {'name':'Полка','unit':'м','price':1250.5}")}));
    // Later reads show them, the newest first.
    QCOMPARE(codesOf(testing::await(repository().list(QStringLiteral("ITEM-0001")))), QStringList{"ITEM-0001"});
    // CAB-07 brought its own code and used up no number, so the item created after it is
    // ITEM-0002.
    QCOMPARE(codesOf(testing::await(repository().list())).mid(0, 3), (QStringList{"ITEM-0002", "CAB-07", "ITEM-0001"}));
}

void ItemsIntegrationTest::createChecksNameAndUnitBeforeSending_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    QTest::newRow("a blank name") << "   " << "шт" << "Item name is required.";
    // Both fields are wrong here, and the expected message fixes the order of the checks, since
    // the repository reports one failure at a time.
    QTest::newRow("a blank name and no unit: the name first") << " " << "" << "Item name is required.";
    QTest::newRow("a blank unit") << "Комод" << "  " << "Unit of measure is required.";
}

void ItemsIntegrationTest::createChecksNameAndUnitBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, message);
    try {
        testing::await(repository().create(Item{.name = name, .unit = unit}));
        QFAIL("sent");
    } catch (const ValidationFailure& e) {
        QCOMPARE(e.message(), message);
    }
    // The empty list shows that the check comes before the request, and that the failure was not
    // an answer of the server.
    QCOMPARE(sent(), QStringList());
}

void ItemsIntegrationTest::setPriceSendsTheCodeAndANumber()
{
    const Item zero = testing::await(repository().setPrice(QStringLiteral(" BED-160 "), 0));
    QCOMPARE(zero.price, std::optional<double>(0));
    // The answer to a price change is the full item: the name was not part of the request.
    QCOMPARE(zero.name, QStringLiteral("Кровать «Арман» 160×200"));
    testing::await(repository().setPrice(QStringLiteral("SHOE-RACK"), 45000.5));
    try {
        testing::await(repository().setPrice(QStringLiteral("  "), 10));
        QFAIL("sent");
    } catch (const ValidationFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Item code is required."));
    }
    // An unknown code can be judged only by the server, so this request is sent and appears in the
    // list below, while the blank code above leaves no entry there.
    QVERIFY_THROWS_EXCEPTION(NotFoundFailure, testing::await(repository().setPrice(QStringLiteral("NOPE"), 10)));
    QCOMPARE(sent(), (QStringList{q("POST set_price {'code':'BED-160','price':0}"),
                                  q("POST set_price {'code':'SHOE-RACK','price':45000.5}"),
                                  q("POST set_price {'code':'NOPE','price':10}")}));
    // SHOE-RACK had no readable price in the seed, so a new read giving 45000.5 shows that the
    // server stored the change.
    const QList<Item> now = testing::await(repository().list(QStringLiteral("SHOE")));
    QCOMPARE(now.first().price, std::optional<double>(45000.5));
}

void ItemsIntegrationTest::writeAnswersOfTheWrongShapeFail_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("an empty map") << q("{'message':{}}");
    // Even a list that holds a readable item is refused, because a write has to answer with a
    // single object.
    QTest::newRow("a list") << q("{'message':[{'code':'A'}]}");
    QTest::newRow("nothing") << q("{}");
}

void ItemsIntegrationTest::writeAnswersOfTheWrongShapeFail()
{
    QFETCH(QString, body);
    // The bodies come with status 200, so it is the reading of the answer that has to fail, not
    // the status check.
    script("POST", "create", 200, body);
    script("POST", "set_price", 200, body);
    try {
        testing::await(repository().create(Item{.name = QStringLiteral("Комод"), .unit = QStringLiteral("шт")}));
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to create item: unexpected response from server."));
    }
    try {
        testing::await(repository().setPrice(QStringLiteral("CAB-01"), 5));
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to update price: unexpected response from server."));
    }
}

void ItemsIntegrationTest::aNewSearchShowsTheSkeletonAReloadKeepsTheList()
{
    ItemsViewModel view;
    view.attach(m_container.get());
    // Checked before the event loop has run, so the answer cannot have been handled yet.
    QCOMPARE(view.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    QCOMPARE(view.rows()->count(), 12);
    // The model holds finished text: 245000.0 becomes a grouped amount with the currency sign.
    QCOMPARE(view.rows()->row(4).value("price").toString(), QStringLiteral("₸245,000"));

    // "Refresh" (and a pull, which does the same): the list stays, marked as reading again.
    script("GET", "items", 0, {}, 1, 600);
    // The 600 ms delay keeps the answer away long enough for the state in between to be checked;
    // without it the reload could end first.
    view.refresh();
    QCOMPARE(view.phase(), QStringLiteral("content"));
    QVERIFY(view.refreshing());
    QCOMPARE(view.rows()->count(), 12);
    QVERIFY(testing::waitFor([&] { return !view.refreshing(); }));
    QCOMPARE(view.phase(), QStringLiteral("content"));

    // Every change of the text is a new read, with the skeleton until its answer; no pause.
    script("GET", "items", 0, {}, 1, 600);
    // The delay applies to this read alone. The reads for "шк" and "шкаф" are answered at once, so
    // the oldest answer is due last, which is the order that could overwrite the right list.
    view.setQuery(QStringLiteral(" ш"));
    QCOMPARE(view.phase(), QStringLiteral("loading"));
    QVERIFY(!view.refreshing());
    view.setQuery(QStringLiteral(" шк"));
    view.setQuery(QStringLiteral(" шкаф "));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    // Only the newest answer shows, whatever order the answers came in.
    testing::spin(700);
    QCOMPARE(view.rows()->count(), 2);
    QCOMPARE(view.rows()->row(0).value("code").toString(), QStringLiteral("WARDROBE-02"));

    // The same text again reads nothing; the clear button's empty text lists everything.
    view.setQuery(QStringLiteral(" шкаф "));
    view.setQuery(QString());
    QCOMPARE(view.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content") && view.rows()->count() == 12; }));

    // A search without matches has a phase of its own, apart from "content" and from "error".
    view.setQuery(QStringLiteral("нет такого"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("empty"); }));
    // Seven reads: the opening, the refresh, three changes of the text, the cleared text and the
    // search without a match. A repeated " шкаф " would show up here as an eighth.
    QCOMPARE(sent(), (QStringList{"GET items limit=50", "GET items limit=50", "GET items query=ш&limit=50",
                                  "GET items query=шк&limit=50", "GET items query=шкаф&limit=50",
                                  "GET items limit=50", "GET items query=нет такого&limit=50"}));
}

void ItemsIntegrationTest::aFailedReadShowsTheErrorViewAndItsRetryKeepsIt()
{
    ItemsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));

    // A failed re-read replaces the list with the error view (after the container's two retries).
    script("GET", "items", 500, refusal("ValidationError", QStringLiteral("Catalogue is being rebuilt")), 3);
    // All three attempts have to fail: after two scripted refusals the last retry would get the
    // real list and the error view would never come.
    view.refresh();
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }));
    QCOMPARE(view.errorKind(), QStringLiteral("server"));
    QCOMPARE(view.error(), QStringLiteral("Catalogue is being rebuilt"));
    QVERIFY(!view.refreshing());

    // "Try again" keeps the error view until the answer.
    script("GET", "items", 0, {}, 1, 600);
    // The same call that kept the list on screen now keeps the error: a reload leaves the phase as
    // it was and sets refreshing, while a changed text goes back to "loading".
    view.refresh();
    QCOMPARE(view.phase(), QStringLiteral("error"));
    QVERIFY(view.refreshing());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    QCOMPARE(view.rows()->count(), 12);
}

void ItemsIntegrationTest::everyOpeningStartsWithAnEmptySearch()
{
    {
        // The inner block destroys this view model at its end, which is what stops the watching of
        // the query and the list.
        ItemsViewModel first;
        first.attach(m_container.get());
        first.setQuery(QStringLiteral("шкаф"));
        QVERIFY(testing::waitFor([&] { return first.phase() == QLatin1String("content"); }));
        QCOMPARE(first.rows()->count(), 2);
    }
    // The screen closed: the search text and the list go once nothing watches them.
    QVERIFY(testing::waitFor([&] { return !m_container->exists(itemsSearchQueryProvider); }));
    QVERIFY(!m_container->exists(itemsListProvider));
    ItemsViewModel second;
    second.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return second.phase() == QLatin1String("content"); }));
    QCOMPARE(second.rows()->count(), 12);
    // The last request carries no text, so the second opening did not take over "шкаф" from the
    // first.
    QCOMPARE(sent().last(), QStringLiteral("GET items limit=50"));
}

void ItemsIntegrationTest::anUnexpectedBodyShowsTheErrorView()
{
    // Three answers cover the first read and the container's two retries, so none of them can
    // reach the real list.
    script("GET", "items", 200, q("{'items':[{'code':'A'}]}"), 3);
    ItemsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }));
    QCOMPARE(view.errorKind(), QStringLiteral("server"));
    QCOMPARE(view.error(), QStringLiteral("Failed to load items: unexpected response from server."));
}

void ItemsIntegrationTest::refusedFormsSendNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unitChosen");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // The price is empty in this row and yet only the name is reported: a new item may go without
    // a price.
    QTest::newRow("a blank name") << "  " << true << "" << "name" << "Enter item name";
    QTest::newRow("no unit") << "Комод" << false << "" << "unit" << "Unit of measure is required";
    // The comma is refused outright; it is neither taken as a decimal point nor dropped, which
    // would make 175 of 1,75.
    QTest::newRow("a decimal comma") << "Комод" << true << "1,75" << "price" << "Invalid price amount";
    QTest::newRow("a negative price") << "Комод" << true << "-3" << "price" << "Invalid price amount";
    // A usual number parser would read 1e3 as 1000, so the form has to refuse it by its own rule.
    QTest::newRow("an exponent") << "Комод" << true << "1e3" << "price" << "Invalid price amount";
}

void ItemsIntegrationTest::refusedFormsSendNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, unitChosen);
    QFETCH(QString, price);
    QFETCH(QString, field);
    QFETCH(QString, message);
    CreateItemViewModel form;
    QSignalSpy finished(&form, &CreateItemViewModel::finished);
    form.attach(m_container.get());
    QCOMPARE(form.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return form.phase() == QLatin1String("content"); }));
    QCOMPARE(form.units()->count(), 6);
    // No unit is chosen in advance, which is the state the "no unit" row submits.
    QCOMPARE(form.unitIndex(), -1);
    if (unitChosen)
        form.chooseUnit(0);
    // submitNow can be awaited, so the checks below run after the submission has ended and need no
    // polling.
    testing::await(form.submitNow(name, QStringLiteral("CAB-09"), {}, price));
    // The whole map is compared, so a message under any other field would fail the test too.
    QCOMPARE(form.fieldErrors(), (QVariantMap{{field, message}}));
    QCOMPARE(form.errorText(), QString());
    QVERIFY(!form.busy());
    QCOMPARE(finished.size(), 0);
    // Only POST requests are looked at, because opening the form already sent a GET for the units.
    QCOMPARE(sent().filter(QStringLiteral("POST")), QStringList());
}

void ItemsIntegrationTest::withoutUnitsTheFormSendsNothing()
{
    script("GET", "units", 500, {}, 3);
    CreateItemViewModel form;
    form.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return form.phase() == QLatin1String("error"); }));
    QCOMPARE(form.units()->count(), 0);
    // The name and the price are both valid, so the unit alone is what stops this submission.
    testing::await(form.submitNow(QStringLiteral("Комод"), {}, {}, QStringLiteral("100")));
    // The drop-down and its check are absent: no message under it, nothing sent, nothing in the box.
    QCOMPARE(form.fieldErrors(), QVariantMap());
    QCOMPARE(form.errorText(), QString());
    QCOMPARE(sent().filter(QStringLiteral("POST")), QStringList());
    // The other fields are still checked.
    testing::await(form.submitNow(QStringLiteral(" "), {}, {}, QStringLiteral("1e3")));
    // Both messages appear at once: the form checks each of these fields, unlike the repository,
    // which stops at its first failure.
    QCOMPARE(form.fieldErrors(), (QVariantMap{{"name", "Enter item name"}, {"price", "Invalid price amount"}}));
}

void ItemsIntegrationTest::anAddedItemIsToldAndTheListReadAgain()
{
    // The list is open on the same container as the form, which is how a submission in one makes
    // the other read again.
    ItemsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));

    CreateItemViewModel form;
    QSignalSpy finished(&form, &CreateItemViewModel::finished);
    form.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return form.phase() == QLatin1String("content"); }));
    form.chooseUnit(1);
    QCOMPARE(form.unitIndex(), 1);
    // Set after the first load has ended, so the delay falls on the reload that the submission
    // causes.
    script("GET", "items", 0, {}, 1, 600);
    // The name is trimmed, and the empty code, the blank description and the empty price are left
    // out of the request expected below.
    testing::await(form.submitNow(QStringLiteral(" Комод «Айя» "), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("")));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("Item added"));
    QVERIFY(form.busy());  // it stays while the dialog closes
    QCOMPARE(form.errorText(), QString());

    // The list stays on screen while it is read again, then shows the new item first.
    QCOMPARE(view.phase(), QStringLiteral("content"));
    QVERIFY(view.refreshing());
    QVERIFY(testing::waitFor([&] { return !view.refreshing(); }));
    // Twelve rows of the seed and the new one.
    QCOMPARE(view.rows()->count(), 13);
    QCOMPARE(view.rows()->row(0).value("name").toString(), QStringLiteral("Комод «Айя»"));
    QCOMPARE(view.rows()->row(0).value("price").toString(), QStringLiteral("Price on request"));
    QCOMPARE(sent(), (QStringList{"GET items limit=50", "GET units ", q("POST create {'name':'Комод «Айя»','unit':'компл'}"),
                                  "GET items limit=50"}));
}

void ItemsIntegrationTest::aServerRefusalFillsTheErrorBox_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("box");
    QTest::newRow("417 with its text") << 417 << refusal("ValidationError", QStringLiteral("Price list is locked"))
                                      << "Price list is locked";
    // The status says success, but an answer without an item must not close the dialog, so it
    // fills the box like a refusal.
    QTest::newRow("an empty object") << 200 << q("{'message':{}}")
                                     << "Failed to create item: unexpected response from server.";
}

void ItemsIntegrationTest::aServerRefusalFillsTheErrorBox()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, box);
    CreateItemViewModel form;
    QSignalSpy finished(&form, &CreateItemViewModel::finished);
    form.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return form.phase() == QLatin1String("content"); }));
    form.chooseUnit(0);
    // The rule is used up by the first submission; the second one below gets the server's ordinary
    // answer and succeeds.
    script("POST", "create", status, body);
    testing::await(form.submitNow(QStringLiteral("Комод"), QStringLiteral("CAB-09"), {}, QStringLiteral("5000")));
    QCOMPARE(form.errorText(), box);
    QVERIFY(!form.busy());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(form.fieldErrors(), QVariantMap());

    // The values stay with the dialog: a second submission sends them again, and the box clears.
    testing::await(form.submitNow(QStringLiteral("Комод"), QStringLiteral("CAB-09"), {}, QStringLiteral("5000")));
    QCOMPARE(form.errorText(), QString());
    QCOMPARE(finished.size(), 1);
    // The text "5000" from the field is sent as a number, without quotes.
    const QString request = q("POST create {'name':'Комод','unit':'шт','code':'CAB-09','price':5000}");
    QCOMPARE(sent().filter(QStringLiteral("POST")), (QStringList{request, request}));
}

void ItemsIntegrationTest::aDialogClosedWhileItsRequestRunsShowsNothing()
{
    ItemsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));

    // Created on the heap so that the test can destroy it in the middle of its request.
    auto* form = new SetPriceViewModel;
    QSignalSpy finished(form, &SetPriceViewModel::finished);
    form->attach(m_container.get());
    form->setCode(QStringLiteral("CAB-01"));
    // The 400 ms leave time to see the form busy and delete it before the answer arrives.
    script("POST", "set_price", 0, {}, 1, 400);
    // submit returns without anything to await, which leaves the request running while the test
    // goes on.
    form->submit(QStringLiteral("200000"));
    QVERIFY(testing::waitFor([&] { return form->busy(); }));
    // Code that continues after the answer must not touch the form any more, yet still has to make
    // the list read again.
    delete form;  // the dialog closed
    // The request ends on the server and the list is read again; nothing else follows.
    QVERIFY(testing::waitFor([&] { return reads() == 2 && !view.refreshing(); }));
    QCOMPARE(finished.size(), 0);
    // The new price shows that closing the dialog did not take back the change.
    QCOMPARE(view.rows()->row(3).value("price").toString(), QStringLiteral("₸200,000"));
}

void ItemsIntegrationTest::aPriceIsSetFromTheDialog()
{
    ItemsViewModel view;
    view.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    // The field starts at the price in whole tenge, or empty.
    QCOMPARE(view.rows()->row(3).value("priceInput").toString(), QStringLiteral("190000"));
    QCOMPARE(view.rows()->row(6).value("priceInput").toString(), QString());

    SetPriceViewModel form;
    QSignalSpy finished(&form, &SetPriceViewModel::finished);
    form.attach(m_container.get());
    form.setCode(view.rows()->row(4).value("code").toString());
    // A blank price is an error here, while the form for a new item accepts it: this dialog has
    // nothing else to send.
    testing::await(form.submitNow(QStringLiteral("  ")));
    QCOMPARE(form.fieldErrors(), (QVariantMap{{"price", "Enter price"}}));
    testing::await(form.submitNow(QStringLiteral("1e3")));
    QCOMPARE(form.fieldErrors(), (QVariantMap{{"price", "Invalid price amount"}}));
    QCOMPARE(sent().filter(QStringLiteral("POST")), QStringList());

    // Zero passes the check, as a negative number would not in the form for a new item, and it
    // shows in the list as an amount instead of "Price on request".
    testing::await(form.submitNow(QStringLiteral("0")));
    QCOMPARE(form.fieldErrors(), QVariantMap());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("Price updated"));
    QVERIFY(testing::waitFor([&] { return reads() == 2 && !view.refreshing(); }));
    QCOMPARE(view.rows()->row(4).value("price").toString(), QStringLiteral("₸0"));
    QCOMPARE(sent().filter(QStringLiteral("POST")), QStringList{q("POST set_price {'code':'BED-160','price':0}")});
}

TAVRIN_TEST_GUILESS_MAIN(ItemsIntegrationTest)

}  // namespace items_devserver_test

#include "items_devserver_test.moc"
