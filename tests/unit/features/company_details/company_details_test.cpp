// The company details: how the record reads every shape the server may give (alternative keys, a
// present empty text that stops the search, numbers, flags), what it writes, the save's body, the
// form's checks, the record a save sends, the failure box's text, and the form's life: checks that
// block the save, the notice, refilling after a save, refreshing around typed text, a second press,
// a screen left mid-save and a failed refresh.

#include "core/api/frappe_exception.h"
#include "features/company_details/application/company_details_controller.h"
#include "features/company_details/data/company_details_repository.h"
#include "features/company_details/domain/company_details.h"
#include "features/company_details/presentation/company_details_form.h"
#include "features/company_details/presentation/company_details_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace company_details_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// company|name|bin|phone|email|website|address|city|bankName|bankAccount|bik
QString lineOf(const CompanyDetails& d)
{
    // Eleven fields joined by ten bars, so an empty field still holds its place: a record with
    // just bankAccount and bik set has nine bars before the account. Comparing the whole line also
    // catches a value that landed in a neighbouring field. A fixture text must not contain a bar
    // itself, or the positions shift.
    return QStringList{d.company, d.name, d.bin,      d.phone,       d.email, d.website,
                       d.address, d.city, d.bankName, d.bankAccount, d.bik}
        .join(QLatin1Char('|'));
}

// Each text here passes the form's checks (a 12-digit BIN, an e-mail with @ and a dot, a
// 20-character IBAN starting with KZ, an 8-letter BIC). Tests that press save without typing rely
// on this, and a test of a failing check fails on what it typed and nothing else.
CompanyDetails filled()
{
    // Positional initialisation of eleven texts of the same type: swapping two of them, or two
    // members of CompanyDetails, still compiles. The order has to stay that of lineOf.
    return CompanyDetails{QStringLiteral("TZ"),           QStringLiteral("ТОО «Таврин»"), QStringLiteral("180940012345"),
                          QStringLiteral("+7 701 234 56 78"), QStringLiteral("info@tavrin.kz"), QStringLiteral("tavrin.kz"),
                          QStringLiteral("ул. Абая, 1"),   QStringLiteral("Алматы"),      QStringLiteral("Kaspi"),
                          QStringLiteral("KZ86722S000001234567"), QStringLiteral("CASPKZKA")};
}

// A repository in memory: the read answers `stored` (or `readFailure`), the save waits `saveDelayMs`
// and answers what it was given with the BIN as the server would store it (or `saveFailure`). A call
// still waiting when its test ends (and the repository with it) answers nothing: it must not touch
// the repository after the wait.
class FakeRepository : public CompanyDetailsRepository {
public:
    // The base gets null because fetch() and save() are both overridden below and answer from this
    // object's own fields.
    FakeRepository() : CompanyDetailsRepository(nullptr) {}
    // The flag lives on the heap and is shared with the waiting coroutines, so it outlives this
    // object. A plain bool member would be gone at the very moment a late call needs to read it.
    ~FakeRepository() override { *m_alive = false; }
    QCoro::Task<CompanyDetails> fetch() const override
    {
        // Counted before the wait, so `reads` says how many reads have started, not how many have
        // answered. Tests that need the answer therefore also wait until the view is no longer
        // refreshing.
        ++self()->reads;
        // Copied into the coroutine's own frame before it suspends. Reaching for m_alive after the
        // wait would go through `this`, which may be destroyed by then.
        const std::shared_ptr<bool> alive = m_alive;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!*alive)
            throw NetworkFailure();
        // Looked at after the wait, as `stored` is below: a test that sets either right after
        // starting a read still decides what that read answers.
        if (readFailure)
            std::rethrow_exception(readFailure);
        co_return stored;
    }
    QCoro::Task<CompanyDetails> save(CompanyDetails details) const override
    {
        // Recorded before the wait and before the outcome is known, so `sent` also holds saves
        // that fail or whose screen is gone when they finish.
        self()->sent.append(details);
        const std::shared_ptr<bool> alive = m_alive;
        co_await QCoro::sleepFor(std::chrono::milliseconds(saveDelayMs));
        if (!*alive)
            throw NetworkFailure();
        // A failing save leaves by this throw, before `stored` is replaced: the next read still
        // gives the old record, as if nothing had been accepted.
        if (saveFailure)
            std::rethrow_exception(saveFailure);
        // Later reads answer with the saved record exactly as it was given. The trimmed city a
        // form shows after a save therefore comes from what was sent, since nothing is normalised
        // here.
        self()->stored = details;
        co_return details;
    }
    // The overridden calls are const, yet the fake has to count and record. Casting const away is
    // legal because Screen creates the object as non-const.
    FakeRepository* self() const { return const_cast<FakeRepository*>(this); }

    CompanyDetails stored = filled();
    // Null means success. Both calls test the pointer first, because rethrowing a null
    // exception_ptr is undefined behaviour.
    std::exception_ptr readFailure;
    // Hides the base class's text of the same name. Tests that want that text have to qualify it,
    // as in CompanyDetailsRepository::saveFailure.
    std::exception_ptr saveFailure;
    // Read when a save starts. Tests raise it to 50 so that there is time to type, press again or
    // leave while the save is still running.
    int saveDelayMs = 1;
    int reads = 0;
    QList<CompanyDetails> sent;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name without the suffix. A new test has to be declared among the slots, or it is not
// run.
class CompanyDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryField_data();
    void readsEveryField();
    void writesOnlyFilledFieldsInOrder_data();
    void writesOnlyFilledFieldsInOrder();
    void equalityAndHashCoverEveryField();
    void fieldChecks_data();
    void fieldChecks();
    void aSaveSendsTrimmedTextsAndACompactIban();
    void failureBoxTexts_data();
    void failureBoxTexts();
    void aFailingCheckSendsNothingAndItsMessageStaysUntilTheNextAttempt();
    void aSaveShowsItsNoticeOnceClearsTheFailureAndRefillsUntouchedFields();
    void aRefreshLeavesTypedTextAlone();
    void aSecondPressWhileSavingSendsNothing();
    void aFailedSaveKeepsWhatWasTyped();
    void anAnswerAfterTheScreenWasLeftChangesNothing();
    void aFailedRefreshShowsTheErrorViewAndTheNextReadANewForm();
    void eachOpeningReadsAgain();

private:
    // A container over `repository`, in `language`, with the form shown.
    struct Screen {
        // Members are destroyed in reverse order, so the view model goes before the container
        // whose address it was given in open(). Moving `view` above `container` would leave it
        // attached to a destroyed container while it is torn down.
        di::Container container;
        std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
        std::unique_ptr<CompanyDetailsViewModel> view = std::make_unique<CompanyDetailsViewModel>();
    };
    static std::unique_ptr<Screen> open(const char* language = "en");
};

void CompanyDetailsTest::readsEveryField_data()
{
    QTest::addColumn<QString>("payload");
    // Expected fields in the form of lineOf, so a row also states which fields must stay empty.
    QTest::addColumn<QString>("read");
    QTest::newRow("every first key")
        << "{'company':'TZ','name':'Таврин','bin':'180940012345','phone':'+7 727','email':'a@b.kz','website':'t.kz',"
           "'address':'Абая 1','city':'Алматы','bank_name':'Kaspi','bank_account':'KZ86','bik':'CASPKZKA'}"
        << "TZ|Таврин|180940012345|+7 727|a@b.kz|t.kz|Абая 1|Алматы|Kaspi|KZ86|CASPKZKA";
    QTest::newRow("nothing: every field empty") << "{'other':1}" << "||||||||||";
    // The name is found under company_name while the company stays empty, hence the leading bar:
    // company_name is a second key for `name`, not for `company`.
    QTest::newRow("every second key")
        << "{'company_name':'Таврин','tax_id':'1809','phone_no':'+7','address_line1':'Абая 1','bankName':'Halyk',"
           "'bankAccount':'KZ11','bic':'HSBKKZKX'}"
        << "|Таврин|1809|+7|||Абая 1||Halyk|KZ11|HSBKKZKX";
    QTest::newRow("the last keys: iban and branch_code") << "{'iban':'KZ22','branch_code':'BR1'}" << "|||||||||KZ22|BR1";
    // Null counts as absent, unlike an empty text. For the account, bank_account and bankAccount
    // are both null, so the search goes on to iban and reads KZ33.
    QTest::newRow("nulls fall through to the next key")
        << "{'name':null,'company_name':'Таврин','bank_account':null,'bankAccount':null,'iban':'KZ33','bik':null,'bic':'B'}"
        << "|Таврин||||||||KZ33|B";
    // The key's presence decides, not its content: bank_account is '' and so the filled iban is
    // never looked at. A reader that skipped empty texts would give KZ44 here.
    QTest::newRow("a present empty text stops the search")
        << "{'name':'','company_name':'Таврин','bin':'','tax_id':'1809','bank_account':'','iban':'KZ44'}"
        << "||||||||||";
    QTest::newRow("a blank text stops the search and reads empty")
        << "{'name':'   ','company_name':'Таврин','bik':' ','bic':'B'}" << "||||||||||";
    QTest::newRow("the first key wins over a later one")
        << "{'bank_account':'KZ1','bankAccount':'KZ2','iban':'KZ3','bik':'A','bic':'B','branch_code':'C'}"
        << "|||||||||KZ1|A";
    QTest::newRow("trimmed at both ends") << "{'bin':'  180940012345 ','city':'\\tАлматы\\n'}" << "||180940012345|||||Алматы|||";
    // 180940012345 does not fit in 32 bits, and a general floating-point format would shorten it
    // to an exponent. Either would spoil a BIN that the server sends as a number.
    QTest::newRow("a 12-digit number as all its digits") << "{'bin':180940012345}" << "||180940012345||||||||";
    QTest::newRow("a number with a fraction in its shortest form") << "{'bin':1.5}" << "||1.5||||||||";
    QTest::newRow("a large whole real in plain digits") << "{'tax_id':180940012345.0}" << "||180940012345.0||||||||";
    QTest::newRow("flags as words") << "{'website':true,'city':false}" << "|||||true||false|||";
    // Zero is a value, not a missing one: bin reads "0" and tax_id is not consulted.
    QTest::newRow("a number stops the search like a text") << "{'bin':0,'tax_id':'1809'}" << "||0||||||||";
}

void CompanyDetailsTest::readsEveryField()
{
    QFETCH(QString, payload);
    QFETCH(QString, read);
    QCOMPARE(lineOf(CompanyDetails::fromJson(j(payload))), read);
}

void CompanyDetailsTest::writesOnlyFilledFieldsInOrder_data()
{
    QTest::addColumn<QString>("record");  // fields of lineOf, '|'-separated
    QTest::addColumn<QString>("toJson");
    QTest::addColumn<QString>("saveBody");
    // The two results differ on purpose: toJson writes company and name, while the save's body
    // leaves both out even when they are filled.
    QTest::newRow("every field")
        << "TZ|Таврин|1809|+7|a@b.kz|t.kz|Абая 1|Алматы|Kaspi|KZ86|CASP"
        << "{'company':'TZ','name':'Таврин','bin':'1809','phone':'+7','email':'a@b.kz','website':'t.kz',"
           "'address':'Абая 1','city':'Алматы','bank_name':'Kaspi','bank_account':'KZ86','bik':'CASP'}"
        << "{'bin':'1809','phone':'+7','email':'a@b.kz','website':'t.kz','address':'Абая 1','city':'Алматы',"
           "'bank_name':'Kaspi','bank_account':'KZ86','bik':'CASP'}";
    QTest::newRow("all empty: an empty object") << "||||||||||" << "{}" << "{}";
    QTest::newRow("company, name and only the city: the save sends one key")
        << "TZ|Таврин||||||Алматы|||" << "{'company':'TZ','name':'Таврин','city':'Алматы'}" << "{'city':'Алматы'}";
    // Neither writer cleans the texts. Trimming and removing the spaces of an IBAN is done
    // earlier, by companyDetailsToSave, so a caller that skips it sends the text as typed.
    QTest::newRow("sent as given, case and inner spaces kept")
        << "|||||||||kz86 722s|casp" << "{'bank_account':'kz86 722s','bik':'casp'}"
        << "{'bank_account':'kz86 722s','bik':'casp'}";
}

void CompanyDetailsTest::writesOnlyFilledFieldsInOrder()
{
    QFETCH(QString, record);
    QFETCH(QString, toJson);
    QFETCH(QString, saveBody);
    // split keeps empty parts, so ten bars alone give eleven empty texts.
    const QStringList f = record.split(QLatin1Char('|'));
    // QCOMPARE returns from the test on a mismatch, which keeps the indexing up to f[10] below
    // within the list when a row has too few bars.
    QCOMPARE(f.size(), 11);
    const CompanyDetails d{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
    QCOMPARE(json::dumpText(d.toJson()), json::dumpText(j(toJson)));
    QCOMPARE(json::dumpText(CompanyDetailsRepository::saveBody(d)), json::dumpText(j(saveBody)));
}

void CompanyDetailsTest::equalityAndHashCoverEveryField()
{
    const CompanyDetails base = filled();
    QCOMPARE(base, filled());
    QCOMPARE(qHash(base), qHash(filled()));
    // Pointers to members let one loop change each field in turn. The list is kept by hand: a
    // field added to CompanyDetails is not covered until it is added here as well.
    QString CompanyDetails::*fields[] = {&CompanyDetails::company, &CompanyDetails::name,    &CompanyDetails::bin,
                                         &CompanyDetails::phone,   &CompanyDetails::email,   &CompanyDetails::website,
                                         &CompanyDetails::address, &CompanyDetails::city,    &CompanyDetails::bankName,
                                         &CompanyDetails::bankAccount, &CompanyDetails::bik};
    for (auto field : fields) {
        CompanyDetails other = base;
        // One character more in a single field, with the other ten equal. If equality or the hash
        // left that field out, this pass of the loop would fail.
        other.*field += QLatin1Char('x');
        QVERIFY(!(other == base));
        // Stricter than hashing requires, since unequal values may share a hash. It is asked for
        // here because a field missing from the hash would otherwise go unnoticed.
        QVERIFY(qHash(other) != qHash(base));
    }
}

std::unique_ptr<CompanyDetailsTest::Screen> CompanyDetailsTest::open(const char* language)
{
    // Held by pointer so that the container keeps its address when the Screen is returned: the
    // view model is attached to that address.
    auto s = std::make_unique<Screen>();
    // Both overrides come before attach(), which starts the first read. The pointer is converted
    // to the base type the provider deals in, while the Screen keeps the fake's own type so that
    // tests can change its answers.
    s->container.overrideWithValue(companyDetailsRepositoryProvider,
                                   std::shared_ptr<CompanyDetailsRepository>(s->repository));
    s->container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QString::fromLatin1(language)));
    s->view->attach(&s->container);
    // QVERIFY leaves with a plain `return;`, which does not compile in a function returning a
    // value, so it sits in a lambda. A timeout is recorded as a failure, but open() still goes on
    // and returns the screen.
    [&] { QVERIFY(testing::waitFor([&] { return s->view->phase() == QLatin1String("content"); })); }();
    return s;
}

void CompanyDetailsTest::fieldChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // The key of the message, not its wording; an empty key means that the text passes.
    QTest::addColumn<QString>("key");
    const QString bin = QStringLiteral("companyDetailsBinInvalid");
    const QString email = QStringLiteral("companyDetailsEmailInvalid");
    const QString iban = QStringLiteral("companyDetailsIbanInvalid");
    const QString bic = QStringLiteral("companyDetailsBicInvalid");
    QTest::newRow("bin: 12 digits") << "bin" << "180940012345" << "";
    QTest::newRow("bin: empty") << "bin" << "" << "";
    QTest::newRow("bin: blank is empty") << "bin" << "   " << "";
    QTest::newRow("bin: spaces around pass") << "bin" << "  180940012345 " << "";
    QTest::newRow("bin: 11 digits") << "bin" << "18094001234" << bin;
    QTest::newRow("bin: 13 digits") << "bin" << "1809400123456" << bin;
    QTest::newRow("bin: a letter among 12") << "bin" << "18094001234a" << bin;
    QTest::newRow("bin: a space inside") << "bin" << "180940 012345" << bin;
    // Twelve Arabic-Indic digits, so the length is right and only the kind of digit is wrong. A
    // check built on QChar::isDigit would accept them.
    QTest::newRow("bin: other digits than 0-9") << "bin" << QString::fromUtf8("١٨٠٩٤٠٠١٢٣٤٥") << bin;
    QTest::newRow("email: @ and dot") << "email" << "info@tavrin.kz" << "";
    QTest::newRow("email: any text with both") << "email" << ".@" << "";
    QTest::newRow("email: no dot") << "email" << "info@tavrin" << email;
    QTest::newRow("email: no @") << "email" << "info.tavrin.kz" << email;
    QTest::newRow("iban: 20 characters") << "bankAccount" << "KZ86722S000001234567" << "";
    QTest::newRow("iban: small letters after KZ") << "bankAccount" << "KZ86722s000001234567" << "";
    QTest::newRow("iban: groups of four") << "bankAccount" << "KZ86 722S 0000 0123 4567" << "";
    // Whitespace of several kinds is dropped before counting: 8 characters before the no-break
    // space and 12 after it make the required 20.
    QTest::newRow("iban: tab and no-break space") << "bankAccount" << QStringLiteral("KZ86\t722S") + QChar(0xA0) + QStringLiteral("0000 0123 4567") << "";
    // The country letters must be capitals, though the row above with a small "s" passes: case
    // matters for KZ and not for the rest.
    QTest::newRow("iban: small kz") << "bankAccount" << "kz86722S000001234567" << iban;
    // Exactly 20 characters with the hyphen, so the length passes and the hyphen itself is what is
    // refused. It is not dropped as a space would be.
    QTest::newRow("iban: a hyphen among 20") << "bankAccount" << "KZ86-722S00000123456" << iban;
    QTest::newRow("iban: 19 characters") << "bankAccount" << "KZ86722S00000123456" << iban;
    QTest::newRow("iban: 21 characters") << "bankAccount" << "KZ86722S0000012345678" << iban;
    QTest::newRow("iban: another country") << "bankAccount" << "DE86722S000001234567" << iban;
    QTest::newRow("bic: 8") << "bik" << "CASPKZKA" << "";
    QTest::newRow("bic: 11") << "bik" << "CASPKZKAXXX" << "";
    QTest::newRow("bic: 8 small letters") << "bik" << "caspkzka" << "";
    QTest::newRow("bic: 7") << "bik" << "CASPKZK" << bic;
    QTest::newRow("bic: 12") << "bik" << "CASPKZKAXXXX" << bic;
    QTest::newRow("bic: 8 with a hyphen") << "bik" << "CASP-ZKA" << bic;
    // A field without a rule answers the empty key whatever its text.
    QTest::newRow("the city is not checked") << "city" << "@@@" << "";
    QTest::newRow("the phone is not checked") << "phone" << "abc" << "";
}

void CompanyDetailsTest::fieldChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, key);
    const auto f = companyDetailsFieldNamed(field);
    // An unknown name would give an empty result, so this has to pass before it is dereferenced
    // below.
    QVERIFY(f);
    QCOMPARE(companyDetailsFieldCheck(*f, text), key);
}

void CompanyDetailsTest::aSaveSendsTrimmedTextsAndACompactIban()
{
    CompanyDetails loaded = filled();
    // The map plays the form's whole state. The typed name is there to show that company and name
    // come from the loaded record instead.
    QMap<CompanyDetailsField, QString> texts{
        {CompanyDetailsField::name, QStringLiteral("typed name is never taken")},
        {CompanyDetailsField::bin, QStringLiteral(" 180940012345 ")},
        {CompanyDetailsField::city, QStringLiteral(" Алматы ")},
        {CompanyDetailsField::email, QStringLiteral("Info@Tavrin.KZ ")},
        {CompanyDetailsField::bankAccount, QStringLiteral(" kz86 722s\t0000") + QChar(0xA0) + QStringLiteral("01234567 ")},
        {CompanyDetailsField::bik, QStringLiteral(" caspkzka ")}};
    const CompanyDetails d = companyDetailsToSave(loaded, texts);
    QCOMPARE(d.company, loaded.company);
    QCOMPARE(d.name, loaded.name);
    QCOMPARE(d.bin, QStringLiteral("180940012345"));
    QCOMPARE(d.city, QStringLiteral("Алматы"));
    QCOMPARE(d.email, QStringLiteral("Info@Tavrin.KZ"));
    // The inner space, tab and no-break space are gone as well as the outer ones, but the letters
    // stay small: the texts are tidied, not capitalised.
    QCOMPARE(d.bankAccount, QStringLiteral("kz86722s000001234567"));
    QCOMPARE(d.bik, QStringLiteral("caspkzka"));
    // The loaded record does have a phone, so this shows that a missing field is not filled from
    // it. A caller has to pass every field it wants to keep.
    QCOMPARE(d.phone, QString());  // a field not given is empty
}

void CompanyDetailsTest::failureBoxTexts_data()
{
    QTest::addColumn<int>("error");  // 0 refusal with words, 1 refusal without, 2 refusal in the default words,
                                     // 3 a server failure's words, 4 another error's words, 5 another without
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("a refusal's own words") << 0 << "ru" << "Только владелец";
    QTest::newRow("a refusal without words, English") << 1 << "en" << "You don't have access to this.";
    QTest::newRow("a refusal without words, Russian") << 1 << "ru" << "У вас нет доступа к этому разделу.";
    // An English default sentence is recognised and given again in the user's language, just as a
    // refusal without words is.
    QTest::newRow("a refusal in the default words, Kazakh") << 2 << "kk" << "Бұл бөлімге қолжетімділік жоқ.";
    // Any other server text passes through untranslated, so Russian words appear in an English
    // screen.
    QTest::newRow("the save's Russian text in English") << 3 << "en" << CompanyDetailsRepository::saveFailure;
    QTest::newRow("another error in its own words") << 4 << "en" << "disk on fire";
    QTest::newRow("never an empty box") << 5 << "ru" << "Что-то пошло не так.";
}

void CompanyDetailsTest::failureBoxTexts()
{
    QFETCH(int, error);
    QFETCH(QString, language);
    QFETCH(QString, text);
    // Indexed by the `error` column: the order must match the numbering written beside that
    // column.
    const std::exception_ptr failures[] = {
        std::make_exception_ptr(PermissionFailure(QStringLiteral("Только владелец"))),
        std::make_exception_ptr(PermissionFailure(QString())),
        std::make_exception_ptr(PermissionFailure(QStringLiteral("You don't have access to this."))),
        std::make_exception_ptr(ServerFailure(CompanyDetailsRepository::saveFailure)),
        std::make_exception_ptr(std::runtime_error("disk on fire")),
        std::make_exception_ptr(std::runtime_error("")),
    };
    QCOMPARE(companyDetailsFailureText(failures[error], *lookupAppLocalizations(language)), text);
}

void CompanyDetailsTest::aFailingCheckSendsNothingAndItsMessageStaysUntilTheNextAttempt()
{
    auto s = open("ru");
    auto& view = *s->view;
    // Two wrong fields at once (5 digits, 4 letters) show that an attempt checks them all rather
    // than stopping at the first.
    view.setField(QStringLiteral("bin"), QStringLiteral("12345"));
    view.setField(QStringLiteral("bik"), QStringLiteral("CASP"));
    QVERIFY(!view.save());
    QCOMPARE(view.binError(), QStringLiteral("БИН должен содержать ровно 12 цифр"));
    QCOMPARE(view.bikError(), QStringLiteral("БИК должен содержать от 8 до 11 символов"));
    QCOMPARE(view.emailError(), QString());
    QVERIFY(!view.saving());
    // Mending a field does not take its message away: only the next attempt does.
    view.setField(QStringLiteral("bin"), QStringLiteral("180940012345"));
    QCOMPARE(view.binError(), QStringLiteral("БИН должен содержать ровно 12 цифр"));
    // Still refused because of the BIK, yet the BIN's message goes: an attempt renews the messages
    // of all fields, even when it sends nothing.
    QVERIFY(!view.save());
    QCOMPARE(view.binError(), QString());
    QVERIFY(!view.bikError().isEmpty());
    // Lets the event loop run, so that a save started late would also be seen in `sent`.
    testing::spin(20);
    QVERIFY(s->repository->sent.isEmpty());
}

void CompanyDetailsTest::aSaveShowsItsNoticeOnceClearsTheFailureAndRefillsUntouchedFields()
{
    auto s = open();
    auto& view = *s->view;
    QSignalSpy saved(&view, &CompanyDetailsViewModel::saved);
    s->repository->saveFailure = std::make_exception_ptr(ValidationFailure(QStringLiteral("BIN is taken")));
    // True means that the save has started, not that it succeeded; the outcome arrives later
    // through saving() and failureText().
    QVERIFY(view.save());
    QVERIFY(testing::waitFor([&] { return !view.saving(); }));
    QCOMPARE(view.failureText(), QStringLiteral("BIN is taken"));

    s->repository->saveFailure = nullptr;
    s->repository->saveDelayMs = 50;
    view.setField(QStringLiteral("city"), QStringLiteral("  Астана "));
    const int readsBefore = s->repository->reads;
    QVERIFY(view.save());
    QVERIFY(view.saving());
    // The old failure is cleared by the press itself, while the new save is still waiting.
    QCOMPARE(view.failureText(), QString());
    // Typed while the save runs: kept when the stored record is read again.
    view.setField(QStringLiteral("phone"), QStringLiteral("+7 700"));
    // The notice and the reading again are separate steps, so both are awaited before the fields
    // are compared.
    QVERIFY(testing::waitFor([&] { return saved.size() == 1 && !view.refreshing(); }));
    QCOMPARE(saved.first().first().toString(), QStringLiteral("Company details saved successfully"));
    QCOMPARE(s->repository->reads, readsBefore + 1);
    // The city was not touched after the press, so the stored text replaces the typed one with its
    // spaces. The phone was changed during the save and is kept.
    QCOMPARE(view.field(QStringLiteral("city")), QStringLiteral("Астана"));   // as stored: trimmed
    QCOMPARE(view.field(QStringLiteral("phone")), QStringLiteral("+7 700"));
    QCOMPARE(view.failureText(), QString());
    testing::spin(20);
    QCOMPARE(saved.size(), 1);
}

void CompanyDetailsTest::aRefreshLeavesTypedTextAlone()
{
    auto s = open();
    auto& view = *s->view;
    view.setField(QStringLiteral("bin"), QStringLiteral("999"));
    s->repository->stored.bin = QStringLiteral("111111111111");
    s->repository->stored.city = QStringLiteral("Шымкент");
    const int readsBefore = s->repository->reads;
    view.refresh();
    QCOMPARE(view.phase(), QStringLiteral("content"));  // the form stays while it is read again
    QVERIFY(testing::waitFor([&] { return s->repository->reads == readsBefore + 1 && !view.refreshing(); }));
    QCOMPARE(view.field(QStringLiteral("bin")), QStringLiteral("999"));
    // The stored city is now another one, but an untouched field is not refilled by a plain
    // refresh either. Refilling belongs to a successful save or to a new form.
    QCOMPARE(view.field(QStringLiteral("city")), filled().city);
}

void CompanyDetailsTest::aSecondPressWhileSavingSendsNothing()
{
    auto s = open();
    s->repository->saveDelayMs = 50;
    QVERIFY(s->view->save());
    // The 50 ms wait keeps the first save running, so this press is turned away by the saving
    // state and not by a check.
    QVERIFY(!s->view->save());
    QVERIFY(testing::waitFor([&] { return !s->view->saving(); }));
    QCOMPARE(s->repository->sent.size(), 1);
}

void CompanyDetailsTest::aFailedSaveKeepsWhatWasTyped()
{
    auto s = open();
    auto& view = *s->view;
    s->repository->saveFailure = std::make_exception_ptr(PermissionFailure(QString()));
    view.setField(QStringLiteral("website"), QStringLiteral("new.kz"));
    QVERIFY(view.save());
    QVERIFY(testing::waitFor([&] { return !view.saving(); }));
    QCOMPARE(view.failureText(), QStringLiteral("You don't have access to this."));
    QCOMPARE(view.field(QStringLiteral("website")), QStringLiteral("new.kz"));
    // The failure stays in the controller's state too, although the form remains with its typed
    // text.
    QCOMPARE(s->container.read(companyDetailsControllerProvider).hasError(), true);
}

void CompanyDetailsTest::anAnswerAfterTheScreenWasLeftChangesNothing()
{
    auto s = open();
    s->repository->saveDelayMs = 50;
    QVERIFY(s->view->save());
    s->view.reset();
    // Well past the 50 ms of the save, so its answer arrives while no view model exists.
    testing::spin(150);
    QCOMPARE(s->repository->sent.size(), 1);
    QVERIFY(s->container.read(companyDetailsControllerProvider).hasValue());
}

void CompanyDetailsTest::aFailedRefreshShowsTheErrorViewAndTheNextReadANewForm()
{
    auto s = open();
    auto& view = *s->view;
    view.setField(QStringLiteral("bin"), QStringLiteral("999"));
    s->repository->readFailure = std::make_exception_ptr(PermissionFailure(QStringLiteral("Only the owner")));
    view.refresh();
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }));
    QCOMPARE(view.errorKind(), QStringLiteral("permission"));
    QCOMPARE(view.error(), QStringLiteral("Only the owner"));
    s->repository->readFailure = nullptr;
    s->repository->stored.bin = QStringLiteral("111111111111");
    view.refresh();
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content") && !view.refreshing(); }));
    // The typed 999 is gone: the error view replaced the form, so the next good read fills a new
    // one. This is the opposite of a refresh that succeeds, where typed text stays.
    QCOMPARE(view.field(QStringLiteral("bin")), QStringLiteral("111111111111"));
}

void CompanyDetailsTest::eachOpeningReadsAgain()
{
    auto s = open();
    s->view->setField(QStringLiteral("city"), QStringLiteral("typed, then left"));
    s->view.reset();
    testing::spin(20);  // the read is let go once nothing watches it
    s->repository->stored.city = QStringLiteral("Шымкент");
    // Declared after `s`, so it is destroyed before the container it is attached to.
    CompanyDetailsViewModel again;
    again.attach(&s->container);
    QVERIFY(testing::waitFor([&] { return again.phase() == QLatin1String("content"); }));
    // One read by open() and one by this second view model; a cached record would leave the count
    // at 1 and show the old city.
    QCOMPARE(s->repository->reads, 2);
    QCOMPARE(again.field(QStringLiteral("city")), QStringLiteral("Шымкент"));
}

// The test class is defined in a .cpp file, so the .moc include after this line is needed to bring
// in its meta-object code.
TAVRIN_TEST_GUILESS_MAIN(CompanyDetailsTest)

}  // namespace company_details_test

#include "company_details_test.moc"
