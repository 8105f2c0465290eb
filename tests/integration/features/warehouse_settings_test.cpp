// The warehouse administration against the stand-in server: the listing as the server gives it and
// in the shapes it may take, the bodies of create, disable, enable and the shipping warehouse as the
// server receives them, writes showing up in the next read, and the screen's and dialogs' view
// models: sections, states, busy, error box, notices and the reads that follow a write.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "features/warehouse_settings/application/warehouse_settings_providers.h"
#include "features/warehouse_settings/presentation/warehouses_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace warehouse_settings_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kOwner = QStringLiteral("owner@tavrin.kz");
// The trailing dot lets a bare route such as "listing" be appended to make the full path, and lets
// sent() cut the same prefix off again.
const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.warehouses.");

// Flattens each entry to "warehouse|name|d or -|positions|s or -", so one list comparison checks
// the fields and the order together. "Stores - TZ|Stores|d|0|-" is a disabled warehouse with no
// positions that is not the shipping one.
QStringList linesOf(const QList<WarehouseEntry>& entries)
{
    QStringList out;
    for (const WarehouseEntry& e : entries)
        out << e.warehouse + "|" + e.name + "|" + (e.disabled ? "d" : "-") + "|" + QString::number(e.positions) + "|"
                   + (e.isShippingDefault ? "s" : "-");
    return out;
}

QStringList namesIn(RowListModel* rows) { return testing::column(rows, QStringLiteral("name")); }

// Just the two kinds that the expected texts here name get a label. The rest share one, so an
// unexpected kind shows up as a plain text mismatch.
QString kindLabel(const FrappeException& e)
{
    switch (e.kind()) {
    case FrappeException::Kind::Validation: return QStringLiteral("ValidationFailure");
    case FrappeException::Kind::Server: return QStringLiteral("ServerFailure");
    default: return QStringLiteral("other FrappeException");
    }
}

// Turns the outcome of a task into text. The caller builds the task as an argument, outside this
// try, so the failure has to surface when the task is awaited in order to be caught here. A task
// that succeeds gives "no failure", which fails the comparison instead of passing unnoticed.
template <class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        testing::await(std::move(task));
    } catch (const FrappeException& e) {
        return kindLabel(e) + ": " + e.message();
    }
    return QStringLiteral("no failure");
}

}  // namespace

// One server lives for the whole run, while the client and the container are rebuilt for each
// test. Repository and view models are both taken through that container, so a test can drive
// either one and compare what the server received.
class WarehouseSettingsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // Writes change what later listings return, and scripted answers may be left over, so the
        // server goes back to its seeded state before each test. The expected rows and counts
        // below depend on that.
        m_server->reset();
        m_client = testing::signedInClient(m_server->url(), kOwner);
        // The retry policy is part of what is tested: it decides how many listing requests a
        // failing read makes before the error shows.
        m_container = std::make_unique<di::Container>(retryPolicy);
        // Overridden before a test reads any provider, so the repository and the view models work
        // through this signed-in client.
        m_container->overrideWithValue(frappeClientProvider, m_client);
        setLanguage("en");
    }
    // The view models of a test are locals and are gone by now, so none of them outlives the
    // container it was attached to by raw pointer.
    void cleanup() { m_container.reset(); }

    void listsTheSeededWarehouses();
    void readsTheListingsShapes_data();
    void readsTheListingsShapes();
    void writesAreSentAsTheServerReadsThem();
    void aBlankInputSendsNothing_data();
    void aBlankInputSendsNothing();
    void aWriteAnsweredWithoutAWarehouseFails_data();
    void aWriteAnsweredWithoutAWarehouseFails();
    void screenShowsSectionsAndStates();
    void aListThatIsNoListShowsTheErrorViewAndTryAgainReadsIt();
    void theListStaysWhileItIsReadAgain();
    void createDialogChecksTheNameAndNamesTheServersWarehouse();
    void confirmationsSendTheStateAndReadTheListAgain_data();
    void confirmationsSendTheStateAndReadTheListAgain();
    void aRefusalStaysInTheDialog();
    void aDialogClosedWhileItsRequestRunsStillHasTheListReadAgain();
    void shippingWarehouseIsChosenAtOnce();
    void aRefusedShippingWarehouseLeavesTheList();
    void aSecondChoiceBeforeTheAnswerSendsAgain();

private:
    void setLanguage(const char* language)
    {
        // May be called again over the English set in init(). A test that wants another language
        // does so before it opens its screen and dialog.
        m_container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QString::fromLatin1(language)));
    }
    std::shared_ptr<WarehousesRepository> repository() { return m_container->read(warehousesRepositoryProvider); }
    // "METHOD method body" of every warehouse request, in order.
    QStringList sent()
    {
        QStringList out;
        // Requests to other paths are left out, so expected lists hold warehouse calls alone. A
        // GET has an empty body, which is why its line ends in a space: "GET listing ".
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]).startsWith(kApi))
                out << str(entry["method"]) + " " + str(entry["path"]).mid(kApi.size()) + " " + str(entry["body"]);
        return out;
    }
    // Scripts one answer for one request to the route. Calling it three times covers three
    // requests, and the request after that gets the server's normal answer again. A delay keeps a
    // request in flight long enough to check the state in between.
    void answer(const char* route, int status, const QString& body, int delayMs = 0)
    {
        m_server->script(Json{{"route", (kApi + QString::fromLatin1(route)).toStdString()}, {"status", status},
                              {"body", body.toStdString()}, {"delayMs", delayMs}, {"times", 1}});
    }
    // A screen view model watching the list, once its first answer is in.
    std::unique_ptr<WarehousesViewModel> openScreen(const char* phase = "content")
    {
        auto view = std::make_unique<WarehousesViewModel>();
        view->attach(m_container.get());
        // QVERIFY leaves its function with a plain return, which would not compile in one that
        // returns a pointer, so it sits in a lambda. If the wait fails, the test is marked failed
        // but the view is still returned and the caller carries on.
        [&] { QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String(phase); })); }();
        return view;
    }
    int listingsSent()
    {
        // Anchored at the start, so a write whose body happens to contain the word is not counted
        // as a listing.
        return int(sent().filter(QRegularExpression(QStringLiteral("^GET listing"))).size());
    }

    // Members are destroyed in reverse order, so the container goes before the client, and the
    // client before the server it talks to.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
    std::unique_ptr<di::Container> m_container;
};

// The seed has four active and two disabled warehouses, mixed in the server's order. Later counts
// start from it: four active rows on the screen, three after a disable, five after an enable or a
// create.
void WarehouseSettingsIntegrationTest::listsTheSeededWarehouses()
{
    const auto entries = testing::await(repository()->fetchWarehouses());
    QCOMPARE(linesOf(entries), (QStringList{
                                   "Stores - TZ|Stores|d|0|-",
                                   "Finished Goods - TZ|Finished Goods|-|0|s",
                                   "Склад материалов - TZ|Склад материалов|-|7|-",
                                   "Цех - TZ|Цех|-|0|-",
                                   "Склад готовой продукции - TZ|Склад готовой продукции|-|2|-",
                                   "Work In Progress - TZ|Work In Progress|d|0|-",
                               }));
    QCOMPARE(sent(), QStringList{"GET listing "});
}

void WarehouseSettingsIntegrationTest::readsTheListingsShapes_data()
{
    // The expected column holds either the entries joined by " ; " or the failure text, so rows
    // that succeed and rows that fail share one comparison.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("read");
    // The number 7 in the list is skipped without failing the read. An entry with just a name uses
    // it as the warehouse too, and the absent fields read as active, zero positions and not
    // shipping, hence "B|B|-|0|-".
    QTest::newRow("under data when message is missing")
        << "{'data':[{'warehouse':'A - TZ','name':'A'},7,{'name':'B'}]}" << "A - TZ|A|-|0|- ; B|B|-|0|-";
    QTest::newRow("under data when message is null") << "{'message':null,'data':[{'name':'B'}]}" << "B|B|-|0|-";
    // An empty list is a valid answer with no entries, unlike the object in the next row, which is
    // a failure.
    QTest::newRow("an empty list") << "{'message':[]}" << "";
    QTest::newRow("an object is no list") << "{'message':{'warehouses':[]}}" << "ServerFailure: Сервер не вернул список складов.";
    // The fallback to data applies when message is missing or null. Here message is present but is
    // an object, so the read fails although data holds a usable list.
    QTest::newRow("message wins over data") << "{'message':{},'data':[{'name':'B'}]}"
                                            << "ServerFailure: Сервер не вернул список складов.";
    QTest::newRow("neither: never the body itself") << "{'warehouses':[{'name':'B'}]}"
                                                    << "ServerFailure: Сервер не вернул список складов.";
}

void WarehouseSettingsIntegrationTest::readsTheListingsShapes()
{
    QFETCH(QString, body);
    QFETCH(QString, read);
    // Scripted before the read starts, because the answer is used up by the next listing request.
    answer("listing", 200, q(body.toUtf8().constData()));
    QString got;
    try {
        got = linesOf(testing::await(repository()->fetchWarehouses())).join(QStringLiteral(" ; "));
    } catch (const FrappeException& e) {
        got = kindLabel(e) + ": " + e.message();
    }
    QCOMPARE(got, read);
}

void WarehouseSettingsIntegrationTest::writesAreSentAsTheServerReadsThem()
{
    const auto r = repository();
    // The client trims the ends and leaves the inner spaces alone: the body carries three spaces
    // between the words. The server joins them into one, so the returned entry, not the typed
    // text, holds the name that was stored.
    const WarehouseEntry created = testing::await(r->createWarehouse(QStringLiteral("  Второй   цех ")));
    QCOMPARE(linesOf({created}), QStringList{"Второй цех - TZ|Второй цех|-|0|-"});
    // Warehouse ids are trimmed too; the body below has the id without the outer spaces.
    const WarehouseEntry disabled = testing::await(r->setDisabled(QStringLiteral(" Цех - TZ "), true));
    QVERIFY(disabled.disabled);
    const WarehouseEntry enabled = testing::await(r->setDisabled(QStringLiteral("Stores - TZ"), false));
    QVERIFY(!enabled.disabled);
    const WarehouseEntry shipping = testing::await(r->setShippingDefault(QStringLiteral("Склад готовой продукции - TZ")));
    QVERIFY(shipping.isShippingDefault);
    // Compared as raw text, so the state has to go out as the JSON values true and false, not as 1
    // and 0 or as strings.
    QCOMPARE(sent(), (QStringList{q("POST create {'name':'Второй   цех'}"),
                                  q("POST set_disabled {'warehouse':'Цех - TZ','disabled':true}"),
                                  q("POST set_disabled {'warehouse':'Stores - TZ','disabled':false}"),
                                  q("POST set_shipping_default {'warehouse':'Склад готовой продукции - TZ'}")}));
    // Every write shows in the next read; only one warehouse ships.
    QCOMPARE(linesOf(testing::await(r->fetchWarehouses())), (QStringList{
                                                                "Stores - TZ|Stores|-|0|-",
                                                                "Finished Goods - TZ|Finished Goods|-|0|-",
                                                                "Склад материалов - TZ|Склад материалов|-|7|-",
                                                                "Цех - TZ|Цех|d|0|-",
                                                                "Склад готовой продукции - TZ|Склад готовой продукции|-|2|s",
                                                                "Work In Progress - TZ|Work In Progress|d|0|-",
                                                                "Второй цех - TZ|Второй цех|-|0|-",
                                                            }));
}

void WarehouseSettingsIntegrationTest::aBlankInputSendsNothing_data()
{
    // Chooses the call in the test: 0 creates, 1 disables, 2 sets the shipping warehouse.
    QTest::addColumn<int>("write");
    QTest::addColumn<QString>("failure");
    QTest::newRow("create") << 0 << "ValidationFailure: У склада должно быть название: без него его не выбрать.";
    QTest::newRow("disable") << 1 << "ValidationFailure: Warehouse ID is required.";
    QTest::newRow("shipping") << 2 << "ValidationFailure: Warehouse ID is required.";
}

void WarehouseSettingsIntegrationTest::aBlankInputSendsNothing()
{
    QFETCH(int, write);
    QFETCH(QString, failure);
    const auto r = repository();
    // Spaces around a tab: not an empty string, so a plain check for emptiness would let it
    // through.
    const QString blank = QStringLiteral(" \t ");
    const QString got = write == 0 ? failureOf(r->createWarehouse(blank))
                        : write == 1 ? failureOf(r->setDisabled(blank, true))
                                     : failureOf(r->setShippingDefault(blank));
    QCOMPARE(got, failure);
    // The input is refused before a request is made. The failure text alone would not prove that,
    // as a server could refuse a blank value as well.
    QCOMPARE(sent(), QStringList());
}

void WarehouseSettingsIntegrationTest::aWriteAnsweredWithoutAWarehouseFails_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("body");
    // Despite its name, this column also holds "warehouse|name" for the last two rows, where the
    // answer is unwrapped and the write succeeds.
    QTest::addColumn<QString>("failure");
    const QString create = QStringLiteral("ServerFailure: Failed to create warehouse: unexpected response from server.");
    const QString status = QStringLiteral("ServerFailure: Failed to update warehouse status: unexpected response from server.");
    const QString shipping =
        QStringLiteral("ServerFailure: Failed to set shipping default warehouse: unexpected response from server.");
    QTest::newRow("create: an empty object") << "create" << "{'message':{}}" << create;
    // A list is refused even when it holds a proper object; its first element is not taken as the
    // answer.
    QTest::newRow("create: a list") << "create" << "{'message':[{'name':'A'}]}" << create;
    QTest::newRow("create: nothing") << "create" << "{}" << create;
    QTest::newRow("status: an empty object under data") << "set_disabled" << "{'data':{}}" << status;
    QTest::newRow("status: a text") << "set_disabled" << "{'message':'ok'}" << status;
    QTest::newRow("shipping: a list") << "set_shipping_default" << "{'message':[]}" << shipping;
    // A message inside the message is unwrapped once more, so the entry is found one level deeper.
    QTest::newRow("create: the inner message object is read")
        << "create" << "{'message':{'message':{'warehouse':'X - TZ','name':'X'}}}" << "X - TZ|X";
    QTest::newRow("shipping: under data") << "set_shipping_default" << "{'data':{'warehouse':'Y - TZ','name':'Y'}}"
                                          << "Y - TZ|Y";
}

void WarehouseSettingsIntegrationTest::aWriteAnsweredWithoutAWarehouseFails()
{
    QFETCH(QString, route);
    QFETCH(QString, body);
    QFETCH(QString, failure);
    answer(route.toLatin1().constData(), 200, q(body.toUtf8().constData()));
    const auto r = repository();
    // The three writes return the same task type, so one lambda can pick the call that matches the
    // scripted route. A mismatch would leave the scripted answer unused and the server would
    // answer normally.
    const auto run = [&]() -> QCoro::Task<WarehouseEntry> {
        if (route == QLatin1String("create"))
            return r->createWarehouse(QStringLiteral("Новый"));
        if (route == QLatin1String("set_disabled"))
            return r->setDisabled(QStringLiteral("Цех - TZ"), true);
        return r->setShippingDefault(QStringLiteral("Цех - TZ"));
    };
    QString got;
    try {
        const WarehouseEntry e = testing::await(run());
        got = e.warehouse + "|" + e.name;
    } catch (const FrappeException& e) {
        got = kindLabel(e) + ": " + e.message();
    }
    QCOMPARE(got, failure);
}

void WarehouseSettingsIntegrationTest::screenShowsSectionsAndStates()
{
    {
        // Each view lives in its own block and is gone before the next listing is scripted. The
        // next screen has to read the list afresh; a kept list would show the seeded rows instead
        // of the scripted ones.
        const auto view = openScreen();
        QCOMPARE(namesIn(view->active()), (QStringList{"Finished Goods", "Склад материалов", "Цех", "Склад готовой продукции"}));
        QCOMPARE(namesIn(view->disabled()), (QStringList{"Stores", "Work In Progress"}));
        QVERIFY(!view->empty());
        const QVariantMap shipping = view->active()->row(0);
        QCOMPARE(shipping.value("chipLabel").toString(), QStringLiteral("Shipping Default"));
        // The current shipping warehouse offers no action. Once another one takes over, the same
        // row offers "menu", as the shipping test below checks.
        QCOMPARE(shipping.value("action").toString(), QStringLiteral("none"));
        QCOMPARE(shipping.value("documentLine").toString(), QStringLiteral("Finished Goods - TZ"));
        QCOMPARE(view->active()->row(1).value("positionsText").toString(), QStringLiteral("7 item positions"));
        QCOMPARE(view->disabled()->row(0).value("action").toString(), QStringLiteral("enable"));
    }
    // Only disabled warehouses: no active section at all.
    answer("listing", 200, q("{'message':[{'warehouse':'A - TZ','name':'A','disabled':1}]}"));
    {
        // The scripted flag is the number 1 rather than true, and still puts the warehouse in the
        // disabled section.
        const auto view = openScreen();
        QCOMPARE(view->active()->count(), 0);
        QCOMPARE(namesIn(view->disabled()), QStringList{"A"});
        // Empty means no warehouse in either section, so a screen with disabled ones alone does
        // not count as empty.
        QVERIFY(!view->empty());
    }
    // None at all.
    answer("listing", 200, q("{'message':[]}"));
    {
        const auto view = openScreen();
        QVERIFY(view->empty());
        QCOMPARE(view->active()->count() + view->disabled()->count(), 0);
    }
}

void WarehouseSettingsIntegrationTest::aListThatIsNoListShowsTheErrorViewAndTryAgainReadsIt()
{
    // A server failure of this kind is retried twice by the container before the error shows.
    for (int i = 0; i < 3; ++i)
        answer("listing", 200, q("{'message':{'warehouses':[]}}"));
    // Three bad answers cover the first read and its two retries. With fewer, a retry would get
    // the seeded list and the screen would reach "content" instead.
    const auto view = openScreen("error");
    QCOMPARE(view->errorKind(), QStringLiteral("server"));
    QCOMPARE(view->error(), QStringLiteral("Сервер не вернул список складов."));
    QCOMPARE(listingsSent(), 3);

    // The scripted answers are used up, so this read gets the seeded list with its four active
    // warehouses.
    view->refresh();
    // Set before refresh() returns, so the screen can show progress at once while the phase stays
    // as it was.
    QVERIFY(view->refreshing());
    QCOMPARE(view->phase(), QStringLiteral("error"));  // kept until the answer
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); }));
    QCOMPARE(view->active()->count(), 4);
    QVERIFY(!view->refreshing());
}

void WarehouseSettingsIntegrationTest::theListStaysWhileItIsReadAgain()
{
    const auto view = openScreen();
    // The 300 ms delay leaves time to see the old rows during the read. The new list has one
    // entry, so a count of 4 below proves the rows are still the old ones.
    answer("listing", 200, q("{'message':[{'name':'Only'}]}"), 300);
    view->refresh();
    QVERIFY(view->refreshing());
    QCOMPARE(view->phase(), QStringLiteral("content"));
    QCOMPARE(view->active()->count(), 4);
    QVERIFY(testing::waitFor([&] { return !view->refreshing(); }));
    QCOMPARE(namesIn(view->active()), QStringList{"Only"});

    // A failed re-read replaces the list with the error view.
    answer("listing", 403, q("{'exc_type':'PermissionError','_error_message':'Not permitted'}"));
    // A single 403 is enough to reach the error view. If this kind were retried, the second
    // request would get the seeded list and the phase would end as "content".
    view->refresh();
    QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("error"); }));
    QCOMPARE(view->errorKind(), QStringLiteral("permission"));
}

void WarehouseSettingsIntegrationTest::createDialogChecksTheNameAndNamesTheServersWarehouse()
{
    const auto view = openScreen();
    WarehouseDialogViewModel dialog;
    QSignalSpy succeeded(&dialog, &WarehouseDialogViewModel::succeeded);
    dialog.attach(m_container.get());

    // A blank name makes create() return false and sets the error of the name field. Nothing
    // starts, so the dialog is not busy and the opening listing remains the sole request.
    QVERIFY(!dialog.create(QStringLiteral("   ")));
    QCOMPARE(dialog.nameError(), QStringLiteral("Enter warehouse name"));
    QVERIFY(!dialog.busy());
    QCOMPARE(sent(), QStringList{"GET listing "});

    // Returns true because the request was started, not because it succeeded; the outcome comes
    // later through succeeded or errorText. The earlier name error is cleared and busy is set
    // before the call returns.
    QVERIFY(dialog.create(QStringLiteral(" Второй   цех ")));
    QVERIFY(dialog.nameError().isEmpty());
    QVERIFY(dialog.busy());
    QVERIFY(testing::waitFor([&] { return succeeded.size() == 1; }));
    // The notice has one space where three were typed, so it is built from the server's answer.
    QCOMPARE(succeeded.takeFirst().value(0).toString(), QStringLiteral("Warehouse 'Второй цех' created"));
    QVERIFY(!dialog.busy());
    QVERIFY(dialog.errorText().isEmpty());
    // The test does not refresh the view: the write itself leads to a new listing, which takes the
    // active rows from 4 to 5.
    QVERIFY(testing::waitFor([&] { return view->active()->count() == 5; }));
    QCOMPARE(namesIn(view->active()).last(), QStringLiteral("Второй цех"));
    QCOMPARE(sent(), (QStringList{"GET listing ", q("POST create {'name':'Второй   цех'}"), "GET listing "}));
}

void WarehouseSettingsIntegrationTest::confirmationsSendTheStateAndReadTheListAgain_data()
{
    QTest::addColumn<bool>("disable");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("language");
    // The dialog is given the id "Цех - TZ" while the notice says "Цех", so the name comes from
    // the answered warehouse.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("body");
    QTest::newRow("disable") << true << "Цех - TZ" << "en" << "Warehouse 'Цех' disabled"
                             << q("{'warehouse':'Цех - TZ','disabled':true}");
    QTest::newRow("enable, in Russian") << false << "Stores - TZ" << "ru" << "Склад «Stores» включён"
                                        << q("{'warehouse':'Stores - TZ','disabled':false}");
}

void WarehouseSettingsIntegrationTest::confirmationsSendTheStateAndReadTheListAgain()
{
    QFETCH(bool, disable);
    QFETCH(QString, warehouse);
    QFETCH(QString, language);
    QFETCH(QString, notice);
    QFETCH(QString, body);
    // Set before the screen and the dialog attach, so that both work with this language from the
    // start.
    setLanguage(language.toLatin1().constData());
    const auto view = openScreen();
    WarehouseDialogViewModel dialog;
    QSignalSpy succeeded(&dialog, &WarehouseDialogViewModel::succeeded);
    dialog.attach(m_container.get());
    disable ? dialog.disable(warehouse) : dialog.enable(warehouse);
    QVERIFY(dialog.busy());
    QVERIFY(testing::waitFor([&] { return succeeded.size() == 1; }));
    QCOMPARE(succeeded.takeFirst().value(0).toString(), notice);
    // The success signal does not promise that the new listing has gone out yet, so the test waits
    // for the second one.
    QVERIFY(testing::waitFor([&] { return listingsSent() == 2; }));
    // Index 0 is the opening listing and index 1 the write. value() gives an empty string when the
    // index is out of range, so a missing request fails the comparison instead of crashing.
    QCOMPARE(sent().value(1), QStringLiteral("POST set_disabled ") + body);
    QVERIFY(testing::waitFor([&] { return view->active()->count() == (disable ? 3 : 5); }));
}

void WarehouseSettingsIntegrationTest::aRefusalStaysInTheDialog()
{
    const auto view = openScreen();
    WarehouseDialogViewModel dialog;
    QSignalSpy succeeded(&dialog, &WarehouseDialogViewModel::succeeded);
    dialog.attach(m_container.get());

    // The server's own refusal: disabling the shipping warehouse.
    dialog.disable(QStringLiteral("Finished Goods - TZ"));
    // Busy is set before disable() returns, as the confirmations test checks, so this wait cannot
    // end before the answer is in.
    QVERIFY(testing::waitFor([&] { return !dialog.busy(); }));
    // The server's own text reaches the box unchanged: it is in Russian although the test runs in
    // English.
    QCOMPARE(dialog.errorText(),
             QStringLiteral("Склад «Finished Goods» — склад отгрузки: сначала назначьте складом отгрузки другой склад."));
    // A scripted refusal of the create, then the second try goes through and clears the box.
    answer("create", 409, q("{'exc_type':'DuplicateEntryError','exception':'frappe.exceptions.DuplicateEntryError: Warehouse exists'}"));
    QVERIFY(dialog.create(QStringLiteral("Цех")));
    QVERIFY(testing::waitFor([&] { return !dialog.busy(); }));
    QVERIFY(!dialog.errorText().isEmpty());
    QCOMPARE(succeeded.size(), 0);
    // Neither refusal changed anything on the server, so the list is not read again; the one
    // listing is from opening the screen.
    QCOMPARE(listingsSent(), 1);

    QVERIFY(dialog.create(QStringLiteral("Цех 2")));
    // The old refusal disappears as soon as a new attempt starts, before its answer is known.
    QVERIFY(dialog.errorText().isEmpty());
    QVERIFY(testing::waitFor([&] { return succeeded.size() == 1; }));
}

void WarehouseSettingsIntegrationTest::aDialogClosedWhileItsRequestRunsStillHasTheListReadAgain()
{
    const auto view = openScreen();
    // Held by pointer so that it can be destroyed in the middle of the test. The 200 ms delay
    // below keeps the request running at that moment.
    auto dialog = std::make_unique<WarehouseDialogViewModel>();
    dialog->attach(m_container.get());
    answer("set_disabled", 200, q("{'message':{'warehouse':'Цех - TZ','name':'Цех','disabled':1}}"), 200);
    dialog->disable(QStringLiteral("Цех - TZ"));
    QVERIFY(dialog->busy());
    dialog.reset();  // closed by a tap outside: the request goes on, nothing is told
    // The second listing shows that the follow-up read does not depend on the dialog still
    // existing.
    QVERIFY(testing::waitFor([&] { return listingsSent() == 2; }));
    QCOMPARE(sent().value(1), q("POST set_disabled {'warehouse':'Цех - TZ','disabled':true}"));
}

void WarehouseSettingsIntegrationTest::shippingWarehouseIsChosenAtOnce()
{
    const auto view = openScreen();
    QSignalSpy told(view.get(), &WarehousesViewModel::told);
    view->setShippingDefault(QStringLiteral("Склад готовой продукции - TZ"));
    QVERIFY(testing::waitFor([&] { return told.size() == 1; }));
    // The signal carries the text and a flag: false for a success here, true for the refusal in
    // the next test.
    QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Warehouse 'Склад готовой продукции' set as shipping default"), false}));
    // The shipping mark moves when the list is read again, which can be after the notice, so it is
    // waited for. Row 3 is the chosen warehouse, the fourth active one.
    QVERIFY(testing::waitFor([&] { return view->active()->row(3).value("chipLabel").toString() == QLatin1String("Shipping Default"); }));
    QCOMPARE(view->active()->row(0).value("action").toString(), QStringLiteral("menu"));
    QCOMPARE(sent(), (QStringList{"GET listing ", q("POST set_shipping_default {'warehouse':'Склад готовой продукции - TZ'}"),
                                  "GET listing "}));
}

void WarehouseSettingsIntegrationTest::aRefusedShippingWarehouseLeavesTheList()
{
    const auto view = openScreen();
    QSignalSpy told(view.get(), &WarehousesViewModel::told);
    // A copy of the rows taken before the attempt, so that the comparison at the end covers every
    // value in them and not just the names.
    const auto before = view->active()->rows();
    // This warehouse is disabled in the seed, so the server refuses it without a scripted answer.
    view->setShippingDefault(QStringLiteral("Stores - TZ"));
    QVERIFY(testing::waitFor([&] { return told.size() == 1; }));
    QCOMPARE(told.takeFirst(),
             (QVariantList{QStringLiteral("Склад «Stores» отключён: его нельзя назначить складом отгрузки."), true}));
    // A request that should not happen cannot be waited for, so the test gives an unwanted listing
    // 100 ms to appear before counting.
    testing::spin(100);
    QCOMPARE(listingsSent(), 1);
    QCOMPARE(view->active()->rows(), before);
}

void WarehouseSettingsIntegrationTest::aSecondChoiceBeforeTheAnswerSendsAgain()
{
    const auto view = openScreen();
    QSignalSpy told(view.get(), &WarehousesViewModel::told);
    // Only the first request gets this answer, and its 300 ms delay keeps it pending while the
    // second call is made.
    answer("set_shipping_default", 200, q("{'message':{'warehouse':'Цех - TZ','name':'Цех','is_shipping_default':1}}"), 300);
    view->setShippingDefault(QStringLiteral("Цех - TZ"));
    view->setShippingDefault(QStringLiteral("Цех - TZ"));
    // Both calls are answered and told separately: a choice made while another is pending is
    // neither dropped nor merged with it, even for the same warehouse.
    QVERIFY(testing::waitFor([&] { return told.size() == 2; }));
    QCOMPARE(sent().filter(QStringLiteral("POST set_shipping_default")).size(), 2);
}

TAVRIN_TEST_GUILESS_MAIN(WarehouseSettingsIntegrationTest)

}  // namespace warehouse_settings_test

#include "warehouse_settings_test.moc"
