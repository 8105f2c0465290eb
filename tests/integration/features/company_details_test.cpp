// The company details against the stand-in server: the seeded record, the read's and the save's
// answers in every shape they may take, the save's raw body (only filled fields, in order, {} when
// all are empty) and the server clearing what it is not sent, the owner-only refusal, and the
// controller reading the record again only after a save that went through.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "features/company_details/application/company_details_controller.h"
#include "features/company_details/presentation/company_details_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace company_details_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kOwner = QStringLiteral("owner@tavrin.kz");
// sent() filters on this prefix and cuts it off, while answer() appends a method name to it, so a
// route appears in the tests as just "read" or "save".
const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.company_details.");

// Joins eleven fields with ten bars. An empty field keeps its place, so a record with only bin "1"
// gives "||1||||||||". Expected strings throughout the tests depend on this order.
QString lineOf(const CompanyDetails& d)
{
    return QStringList{d.company, d.name,    d.bin,      d.phone,       d.email, d.website,
                       d.address, d.city,    d.bankName, d.bankAccount, d.bik}
        .join(QLatin1Char('|'));
}

QString kindLabel(const FrappeException& e)
{
    switch (e.kind()) {
    case FrappeException::Kind::Permission: return QStringLiteral("PermissionFailure");
    case FrappeException::Kind::Server: return QStringLiteral("ServerFailure");
    case FrappeException::Kind::Validation: return QStringLiteral("ValidationFailure");
    default: return QStringLiteral("other FrappeException");
    }
}

// Waits for the task and turns either result into one comparable string: the record through
// lineOf, or a FrappeException as its kind and message. Any other exception type passes through to
// the caller. T has to be usable as a CompanyDetails.
template <class T>
QString outcomeOf(QCoro::Task<T> task)
{
    try {
        return lineOf(testing::await(std::move(task)));
    } catch (const FrappeException& e) {
        return kindLabel(e) + ": " + e.message();
    }
}

const QString kSeeded = QStringLiteral(
    "ТОО «Таврин Мебель»|ТОО «Таврин Мебель»|180940012345|+7 727 355 12 40|info@tavrin.kz|tavrin.kz|"
    "ул. Толе би, 101, офис 12|Алматы|АО «Kaspi Bank»|KZ86722S000001234567|CASPKZKA");

}  // namespace

class CompanyDetailsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // The server process is shared by all tests, so its state is put back before each one. The
        // tests rely on this when they expect the seeded record and compare the whole list of
        // company details requests.
        m_server->reset();
        signIn(kOwner);
    }
    void cleanup() { m_container.reset(); }

    void readsTheSeededDetails();
    void readsTheAnswersShapes_data();
    void readsTheAnswersShapes();
    void theSaveSendsOnlyFilledFieldsAndTheServerClearsTheOthers();
    void everyFieldEmptySendsAnEmptyObject();
    void onlyTheOwnerReadsAndSaves();
    void theControllerReadsAgainOnlyAfterASaveThatWentThrough();
    void theScreenSavesWhatWasTypedAndShowsWhatWasStored();

private:
    // Replaces the container, which destroys the previous one, so nothing obtained from the old
    // container should be used afterwards. The server is not reset here: a test may change users
    // and still see the same stored data.
    void signIn(const QString& user)
    {
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), user));
    }
    // Looked up on every call, so that it follows the container signIn() last created.
    std::shared_ptr<CompanyDetailsRepository> repository() { return m_container->read(companyDetailsRepositoryProvider); }
    // "METHOD method body" of every company details request, in order, with the raw body.
    QStringList sent()
    {
        QStringList out;
        // Filtering by path keeps requests to other routes out of the expected lists. A request
        // without a body still gets the separating space, hence "GET read " with a space at the
        // end.
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]).startsWith(kApi))
                out << str(entry["method"]) + " " + str(entry["path"]).mid(kApi.size()) + " " + str(entry["body"]);
        return out;
    }
    // Scripts a single answer for one route. Because it is used up after one request, a later call
    // to the same method reaches the server's own handling, which the controller test needs for
    // its second save.
    void answer(const char* method, int status, const QString& body)
    {
        m_server->script(Json{{"route", (kApi + QString::fromLatin1(method)).toStdString()}, {"status", status},
                              {"body", body.toStdString()}, {"times", 1}});
    }

    // Declared before the container so that the container is destroyed first, while the server
    // still exists.
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
};

void CompanyDetailsIntegrationTest::readsTheSeededDetails()
{
    QCOMPARE(outcomeOf(repository()->fetch()), kSeeded);
    QCOMPARE(sent(), QStringList{"GET read "});
}

void CompanyDetailsIntegrationTest::readsTheAnswersShapes_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outcome");
    const QString readFailure = QStringLiteral("ServerFailure: ") + CompanyDetailsRepository::readFailure;
    const QString saveFailure = QStringLiteral("ServerFailure: ") + CompanyDetailsRepository::saveFailure;
    // A null message counts as absent and data is read instead. The rows below show the limit of
    // that: an empty map in message is already an answer, so it fails even with a record in data.
    QTest::newRow("read: message null reads data") << "read" << "{'message':null,'data':{'bin':'1'}}" << "||1||||||||";
    QTest::newRow("read: no message reads data") << "read" << "{'data':{'city':'Алматы'}}" << "|||||||Алматы|||";
    QTest::newRow("read: an empty map") << "read" << "{'message':{}}" << readFailure;
    QTest::newRow("read: an empty message map wins over data") << "read" << "{'message':{},'data':{'bin':'1'}}" << readFailure;
    QTest::newRow("read: a list") << "read" << "{'message':[{'bin':'1'}]}" << readFailure;
    QTest::newRow("read: a text") << "read" << "{'message':'ok'}" << readFailure;
    QTest::newRow("read: nothing") << "read" << "{}" << readFailure;
    QTest::newRow("read: never the body itself") << "read" << "{'bin':'1'}" << readFailure;
    QTest::newRow("save: the record in data") << "save" << "{'data':{'bin':'2'}}" << "||2||||||||";
    QTest::newRow("save: an empty message map") << "save" << "{'message':{}}" << saveFailure;
    QTest::newRow("save: a flag") << "save" << "{'message':true}" << saveFailure;
    // The messages are a JSON list inside a JSON string. After q() swaps the quotes, the escaped
    // ones become \", so the inner text parses as a list with one message.
    QTest::newRow("save: a refusal keeps the server's words") << "save"
        << "{'exc_type':'PermissionError','_server_messages':'[\\'Нельзя\\']'}"
        << "PermissionFailure: Нельзя";
}

void CompanyDetailsIntegrationTest::readsTheAnswersShapes()
{
    QFETCH(QString, method);
    QFETCH(QString, body);
    QFETCH(QString, outcome);
    // The status follows from the expected outcome. The ServerFailure rows are therefore answered
    // with 200, and their failure comes from the shape of the body alone.
    const bool refusal = outcome.startsWith(QLatin1String("PermissionFailure"));
    answer(method.toLatin1().constData(), refusal ? 403 : 200, q(body.toUtf8().constData()));
    const QString got = method == QLatin1String("read") ? outcomeOf(repository()->fetch())
                                                        : outcomeOf(repository()->save(CompanyDetails{}));
    QCOMPARE(got, outcome);
}

void CompanyDetailsIntegrationTest::theSaveSendsOnlyFilledFieldsAndTheServerClearsTheOthers()
{
    CompanyDetails d;
    d.company = QStringLiteral("ТОО «Таврин Мебель»");
    // Differs from the company on purpose: the stored name comes back as the company's, and
    // neither value appears in the request body.
    d.name = QStringLiteral("Другое имя");
    d.city = QStringLiteral("Астана");
    d.bankAccount = QStringLiteral("KZ86722S000001234567");
    d.bik = QStringLiteral("caspkzka");
    const QString stored = QStringLiteral("ТОО «Таврин Мебель»|ТОО «Таврин Мебель»||||||Астана||KZ86722S000001234567|caspkzka");
    QCOMPARE(outcomeOf(repository()->save(d)), stored);
    // Reading again shows that the omitted fields were cleared in the stored record, not merely
    // left out of the save's answer.
    QCOMPARE(outcomeOf(repository()->fetch()), stored);
    QCOMPARE(sent(), (QStringList{q("POST save {'city':'Астана','bank_account':'KZ86722S000001234567','bik':'caspkzka'}"),
                                  "GET read "}));
}

void CompanyDetailsIntegrationTest::everyFieldEmptySendsAnEmptyObject()
{
    CompanyDetails d;
    d.company = QStringLiteral("ТОО «Таврин Мебель»");
    d.name = QStringLiteral("ТОО «Таврин Мебель»");
    QCOMPARE(outcomeOf(repository()->save(d)), QStringLiteral("ТОО «Таврин Мебель»|ТОО «Таврин Мебель»|||||||||"));
    QCOMPARE(sent(), QStringList{"POST save {}"});
}

void CompanyDetailsIntegrationTest::onlyTheOwnerReadsAndSaves()
{
    signIn(QStringLiteral("manager@tavrin.kz"));
    // The manager reads the server's texts in Russian.
    const QString refusal = QStringLiteral("PermissionFailure: Реквизитами компании управляет только владелец.");
    QCOMPARE(outcomeOf(repository()->fetch()), refusal);
    QCOMPARE(outcomeOf(repository()->save(CompanyDetails{})), refusal);
    signIn(kOwner);
    // An accepted save of an empty record would have cleared the fields, so finding the seeded
    // record intact proves the refused save changed nothing.
    QCOMPARE(outcomeOf(repository()->fetch()), kSeeded);
}

void CompanyDetailsIntegrationTest::theControllerReadsAgainOnlyAfterASaveThatWentThrough()
{
    int reads = 0;
    // Counts settled states, whether data or error; loading adds nothing, so one full read raises
    // the count by one.
    auto subscription = m_container->listen(
        companyDetailsProvider, [&](const auto&, const di::AsyncValue<CompanyDetails>& v) { reads += v.isLoading() ? 0 : 1; },
        true);
    QVERIFY(testing::waitFor([&] { return reads == 1; }));
    const auto controller = m_container->notifier(companyDetailsControllerProvider);
    QVERIFY(!m_container->read(companyDetailsControllerProvider).value().value_or(std::nullopt));

    answer("save", 417, q("{'exc_type':'ValidationError','_server_messages':'[]'}"));
    QVERIFY(outcomeOf(controller->save(CompanyDetails{})).startsWith(QLatin1String("ValidationFailure")));
    QVERIFY(m_container->read(companyDetailsControllerProvider).hasError());
    // A wrongly triggered read would arrive late, so the event loop runs for a while before the
    // count is checked.
    testing::spin(100);
    QCOMPARE(reads, 1);

    CompanyDetails d;
    d.bin = QStringLiteral("990140000123");
    QCOMPARE(outcomeOf(controller->save(d)), QStringLiteral("ТОО «Таврин Мебель»|ТОО «Таврин Мебель»|990140000123||||||||"));
    QVERIFY(testing::waitFor([&] { return reads == 2; }));
    QCOMPARE(m_container->read(companyDetailsControllerProvider).value()->value_or(CompanyDetails{}).bin,
             QStringLiteral("990140000123"));
    QCOMPARE(sent().filter(QStringLiteral("GET read")).size(), 2);
}

void CompanyDetailsIntegrationTest::theScreenSavesWhatWasTypedAndShowsWhatWasStored()
{
    CompanyDetailsViewModel view;
    QSignalSpy saved(&view, &CompanyDetailsViewModel::saved);
    view.attach(m_container.get());
    // Editing starts once the first read has filled the fields, since the save below also sends
    // the ones left untouched.
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    QCOMPARE(view.field(QStringLiteral("name")), QStringLiteral("ТОО «Таврин Мебель»"));
    view.setField(QStringLiteral("name"), QStringLiteral("ignored"));
    view.setField(QStringLiteral("bin"), QStringLiteral(" 990140000123 "));
    // Emptying a filled field drops its key from the body, which is how the server is told to
    // clear it.
    view.setField(QStringLiteral("email"), QString());
    view.setField(QStringLiteral("bankAccount"), QStringLiteral("KZ86 722S 0000 0123 4567"));
    QVERIFY(view.save());
    // The saved signal alone is not enough: the checks below also count the read that follows the
    // save.
    QVERIFY(testing::waitFor([&] { return saved.size() == 1 && !view.refreshing(); }));
    // Index 0 is the first read, so the save is at 1. The body shows bin trimmed, the account
    // without its inner spaces, and no name or email.
    QCOMPARE(sent().value(1),
             q("POST save {'bin':'990140000123','phone':'+7 727 355 12 40','website':'tavrin.kz',"
               "'address':'ул. Толе би, 101, офис 12','city':'Алматы','bank_name':'АО «Kaspi Bank»',"
               "'bank_account':'KZ86722S000001234567','bik':'CASPKZKA'}"));
    QCOMPARE(view.field(QStringLiteral("bin")), QStringLiteral("990140000123"));
    QCOMPARE(view.field(QStringLiteral("bankAccount")), QStringLiteral("KZ86722S000001234567"));
    QCOMPARE(view.field(QStringLiteral("name")), QStringLiteral("ТОО «Таврин Мебель»"));
    QCOMPARE(sent().size(), 3);  // the first read, the save, the read after it
}

TAVRIN_TEST_GUILESS_MAIN(CompanyDetailsIntegrationTest)

}  // namespace company_details_test

#include "company_details_test.moc"
