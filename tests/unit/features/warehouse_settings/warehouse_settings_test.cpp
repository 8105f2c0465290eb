// The warehouse administration: how a warehouse row reads every shape the server may give, what a
// card shows and offers in each state and language, how the list splits into its sections, and what
// a failed write puts in a dialog's error box or a notice, and what the screen shows while the list
// is read and once it has answered.

#include "core/api/frappe_exception.h"
#include "features/warehouse_settings/data/warehouses_repository.h"
#include "features/warehouse_settings/presentation/warehouses_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace warehouse_settings_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// One entry as a line: warehouse|name|disabled|positions|shipping ("d"/"-", "s"/"-").
QString lineOf(const WarehouseEntry& e)
{
    // Puts all five fields into one string, so a single QCOMPARE checks a whole row and a failure
    // shows every field at once. The order is the one the `read` column is written in: the "every
    // member" row gives "Цех - TZ|Цех|-|4|-".
    return e.warehouse + "|" + e.name + "|" + (e.disabled ? "d" : "-") + "|" + QString::number(e.positions) + "|"
           + (e.isShippingDefault ? "s" : "-");
}

// A repository whose create fails with an error that is not a server failure.
class FailingRepository : public WarehousesRepository {
public:
    // The base gets a null pointer, which is enough here: the dialog test makes one write, and
    // that call is overridden below.
    explicit FailingRepository(std::string what) : WarehousesRepository(nullptr), m_what(std::move(what)) {}
    QCoro::Task<WarehouseEntry> createWarehouse(QString) const override
    {
        throw std::runtime_error(m_what);
        // Not reached, but it makes this function a coroutine. Without a co_ keyword the throw
        // would leave the call itself, instead of being kept in the task and rethrown where the
        // task is awaited, as a failed request would be.
        co_return WarehouseEntry{};
    }

private:
    // May be empty: the second row of the dialog test passes "" to see what the box shows when the
    // error has no words.
    std::string m_what;
};

// A repository whose list reads answer in turn as `answers` says, a moment later: "rows" (one
// warehouse), "none" or "failure"; with no answer left, none.
class AnsweringRepository : public WarehousesRepository {
public:
    AnsweringRepository() : WarehousesRepository(nullptr) {}
    // Mutable because the const read below takes its answer off the front. The test also looks at
    // it from outside to see whether the last answer has been handed out.
    mutable QStringList answers;

    QCoro::Task<QList<WarehouseEntry>> fetchWarehouses() const override
    {
        // The answer is taken before the first suspension, so answers go out in the order of the
        // calls. The list is therefore empty as soon as the last read starts, not when it ends.
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        // The suspension is what makes the "during" state visible. Without it the read would be
        // over before attach() or refresh() returned, and the test would see just the final phase.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (answer == QLatin1String("failure"))
            throw ServerFailure(QStringLiteral("Boom"));
        // Words other than "failure" and "rows" end in the empty list below, so "none" and a
        // used-up list give the same answer.
        if (answer == QLatin1String("rows"))
            co_return QList<WarehouseEntry>{{.warehouse = QStringLiteral("Stores - T"), .name = QStringLiteral("Stores")}};
        co_return QList<WarehouseEntry>();
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row of
// the slot with the same name plus _data. The pairs must keep matching names, or QFETCH finds no
// data.
class WarehouseSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsARow_data();
    void readsARow();
    void equalityAndHashCoverEveryField();
    void cardShowsTheWarehouseByItsState_data();
    void cardShowsTheWarehouseByItsState();
    void positionsLineInEveryLanguage_data();
    void positionsLineInEveryLanguage();
    void sectionsKeepTheAnswersOrder();
    void failureTexts_data();
    void failureTexts();
    void aDialogShowsAnErrorThatIsNotAServerFailureInItsOwnWords_data();
    void aDialogShowsAnErrorThatIsNotAServerFailureInItsOwnWords();
    void screenPhases_data();
    void screenPhases();
};

// The rows follow the reading rules in turn: where the two names come from, unwrapping, the two
// flags, then the number of positions. The other fields of a row stay at their defaults, so
// "||-|0|-" means that nothing was taken from the input.
void WarehouseSettingsTest::readsARow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("read");
    QTest::newRow("every member")
        << "{'warehouse':'Цех - TZ','name':'Цех','disabled':0,'positions':4,'is_shipping_default':0}" << "Цех - TZ|Цех|-|4|-";
    QTest::newRow("nothing: defaults") << "{}" << "||-|0|-";
    // The one name serves as both fields, and the spaces are trimmed in both: "  Stores - TZ "
    // becomes "Stores - TZ" twice.
    QTest::newRow("only name is both names, trimmed") << "{'name':'  Stores - TZ '}" << "Stores - TZ|Stores - TZ|-|0|-";
    QTest::newRow("warehouse_name when there is no name")
        << "{'warehouse':'Цех - TZ','warehouse_name':' Цех '}" << "Цех - TZ|Цех|-|0|-";
    QTest::newRow("a null warehouse falls to name") << "{'warehouse':null,'name':'A'}" << "A|A|-|0|-";
    // A blank differs from the null in the row above. Null goes on to the next key, while "  "
    // counts as found, is trimmed to "" and stays, so `name` does not fill in the warehouse.
    QTest::newRow("a present blank stops the search")
        << "{'warehouse':'  ','name':'Цех','warehouse_name':'X'}" << "|Цех|-|0|-";
    QTest::newRow("a blank name stops before warehouse_name") << "{'warehouse':'W','name':'','warehouse_name':'X'}" << "W||-|0|-";
    QTest::newRow("numbers in their text form") << "{'warehouse':12,'name':2.5}" << "12|2.5|-|0|-";
    QTest::newRow("unwrapped from message") << "{'message':{'warehouse':'W','name':'N','disabled':1}}" << "W|N|d|0|-";
    QTest::newRow("unwrapped from data") << "{'data':{'name':'N','is_shipping_default':true}}" << "N|N|-|0|s";
    // Unwrapping tries `message` first, then `data`, and takes a candidate only if it is an
    // object. The next two rows show a text message passed over for `data`, and a list message
    // with no `data`, where the row itself is read.
    QTest::newRow("message before data") << "{'message':{'name':'M'},'data':{'name':'D'}}" << "M|M|-|0|-";
    QTest::newRow("a message that is no object is not unwrapped")
        << "{'message':'ok','data':{'name':'D'}}" << "D|D|-|0|-";
    QTest::newRow("neither is an object: the row itself") << "{'message':[1],'name':'R'}" << "R|R|-|0|-";
    QTest::newRow("disabled true") << "{'disabled':true}" << "||d|0|-";
    QTest::newRow("disabled 1.0") << "{'disabled':1.0}" << "||d|0|-";
    // A flag is set by true or by a number equal to 1, so 1.0 counts. Texts such as '1' and
    // 'true', and other numbers such as 2, leave it off.
    QTest::newRow("disabled text 1 is not") << "{'disabled':'1'}" << "||-|0|-";
    QTest::newRow("disabled text true is not") << "{'disabled':'true'}" << "||-|0|-";
    QTest::newRow("disabled 2 is not") << "{'disabled':2}" << "||-|0|-";
    QTest::newRow("shipping 1") << "{'is_shipping_default':1}" << "||-|0|s";
    QTest::newRow("shipping text 1 is not") << "{'is_shipping_default':'1'}" << "||-|0|-";
    // The fraction is cut, not rounded: 3.9 gives 3. Text is stricter than a number: ' 7 ' is read
    // as 7, but '7.5' gives 0 and not 7.
    QTest::newRow("positions: a real's whole part") << "{'positions':3.9}" << "||-|3|-";
    QTest::newRow("positions: an integer text") << "{'positions':' 7 '}" << "||-|7|-";
    QTest::newRow("positions: a decimal text is 0") << "{'positions':'7.5'}" << "||-|0|-";
    QTest::newRow("positions: a word is 0") << "{'positions':'seven'}" << "||-|0|-";
    QTest::newRow("positions: a flag is 0") << "{'positions':true}" << "||-|0|-";
    QTest::newRow("positions: null is 0") << "{'positions':null}" << "||-|0|-";
}

void WarehouseSettingsTest::readsARow()
{
    QFETCH(QString, row);
    QFETCH(QString, read);
    QCOMPARE(lineOf(WarehouseEntry::fromJson(j(row))), read);
}

void WarehouseSettingsTest::equalityAndHashCoverEveryField()
{
    const WarehouseEntry base{QStringLiteral("W"), QStringLiteral("N"), false, 3, false};
    // Each entry differs from `base` in exactly one field, so a field left out of the comparison
    // or the hash would make one of the five pairs look equal. A new field in WarehouseEntry needs
    // an entry here too.
    const QList<WarehouseEntry> others{
        {QStringLiteral("X"), QStringLiteral("N"), false, 3, false}, {QStringLiteral("W"), QStringLiteral("M"), false, 3, false},
        {QStringLiteral("W"), QStringLiteral("N"), true, 3, false},  {QStringLiteral("W"), QStringLiteral("N"), false, 4, false},
        {QStringLiteral("W"), QStringLiteral("N"), false, 3, true}};
    QCOMPARE(base, (WarehouseEntry{QStringLiteral("W"), QStringLiteral("N"), false, 3, false}));
    // Equal entries must have equal hashes, or a hash container would lose them.
    QCOMPARE(qHash(base), qHash(WarehouseEntry{QStringLiteral("W"), QStringLiteral("N"), false, 3, false}));
    for (const WarehouseEntry& other : others) {
        QVERIFY(!(base == other));
        // Different values may share a hash in general; this holds for these five pairs. A change
        // to how the hash mixes its fields could fail this line by a chance collision.
        QVERIFY(qHash(base) != qHash(other));
    }
}

void WarehouseSettingsTest::cardShowsTheWarehouseByItsState_data()
{
    QTest::addColumn<QString>("row");
    // documentLine|chipLabel|chipIntent|action|avatar|muted
    QTest::addColumn<QString>("shown");
    QTest::newRow("active") << "{'warehouse':'Цех - TZ','name':'Цех'}" << "Цех - TZ|||menu|plain|-";
    // The document line repeats nothing: when it would equal the name it is empty, so the expected
    // text starts with "|".
    QTest::newRow("same names: no second line") << "{'warehouse':'Цех','name':'Цех'}" << "|||menu|plain|-";
    QTest::newRow("shipping warehouse: chip, no action")
        << "{'warehouse':'FG - TZ','name':'FG','is_shipping_default':1}" << "FG - TZ|Shipping Default|success|none|shipping|-";
    QTest::newRow("disabled: chip, enable, muted")
        << "{'warehouse':'S - TZ','name':'S','disabled':1}" << "S - TZ|Disabled|neutral|enable|disabled|m";
    // Both states meet here. Being the shipping default decides the chip and the avatar, while
    // being disabled decides the action and the muting: "Shipping Default" stands beside "enable"
    // and "m".
    QTest::newRow("disabled shipping warehouse: its chip and enable")
        << "{'warehouse':'S','name':'S','disabled':1,'is_shipping_default':1}" << "|Shipping Default|success|enable|shipping|m";
}

void WarehouseSettingsTest::cardShowsTheWarehouseByItsState()
{
    QFETCH(QString, row);
    QFETCH(QString, shown);
    const auto en = lookupAppLocalizations(QStringLiteral("en"));
    const WarehouseEntry entry = WarehouseEntry::fromJson(j(row));
    const WarehouseCardContent c = WarehouseCardContent::of(entry, *en);
    // The name is compared apart from the rest because it is the entry's own name in every state,
    // so the rows need no column for it.
    QCOMPARE(c.name, entry.name);
    QCOMPARE(QStringList({c.documentLine, c.chipLabel, c.chipIntent, c.action, c.avatar, c.muted ? "m" : "-"}).join('|'),
             shown);
}

void WarehouseSettingsTest::positionsLineInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("positions");
    QTest::addColumn<QString>("line");
    QTest::newRow("en one") << "en" << 1 << "1 item position";
    QTest::newRow("en other") << "en" << 2 << "2 item positions";
    // Russian goes by the last digits: 101 ends in 1 but not in 11, so it takes the singular. 12
    // ends in 2 but lies in 11 to 14, so it takes the many form, as 0 does.
    QTest::newRow("ru one 101") << "ru" << 101 << "101 позиция";
    QTest::newRow("ru few 3") << "ru" << 3 << "3 позиции";
    QTest::newRow("ru many 12") << "ru" << 12 << "12 позиций";
    QTest::newRow("ru many 0") << "ru" << 0 << "0 позиций";
    // Kazakh keeps the noun unchanged after a number, so 9 and 1 differ in the digit alone.
    QTest::newRow("kk 9") << "kk" << 9 << "9 позиция";
    QTest::newRow("kk 1") << "kk" << 1 << "1 позиция";
    // No thousands separator is put into the count. 12345 ends in 5, hence the many form.
    QTest::newRow("plain digits") << "ru" << 12345 << "12345 позиций";
}

void WarehouseSettingsTest::positionsLineInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, positions);
    QFETCH(QString, line);
    WarehouseEntry entry;
    entry.positions = positions;
    QCOMPARE(WarehouseCardContent::of(entry, *lookupAppLocalizations(language)).positionsText, line);
}

void WarehouseSettingsTest::sectionsKeepTheAnswersOrder()
{
    const auto row = [](const char* name, bool disabled) { return WarehouseEntry{name, name, disabled, 0, false}; };
    // The names are deliberately out of alphabetical order and the two states are mixed, so any
    // sorting would show: B, Z, A, C, D must split into Z, C, D and B, A.
    const WarehouseSections s =
        WarehouseSections::of({row("B", true), row("Z", false), row("A", true), row("C", false), row("D", false)});
    const auto names = [](const QList<WarehouseEntry>& list) {
        QStringList out;
        for (const auto& e : list)
            out << e.name;
        return out;
    };
    QCOMPARE(names(s.active), (QStringList{"Z", "C", "D"}));
    QCOMPARE(names(s.disabled), (QStringList{"B", "A"}));
    QVERIFY(WarehouseSections::of({}).active.isEmpty());
}

void WarehouseSettingsTest::failureTexts_data()
{
    // 0 server failure with words, 1 without, 2 other error with words, 3 without, 4 a refusal without words
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("forNotice");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("box: the server's words") << 0 << false << "en" << "Warehouse is in use";
    QTest::newRow("notice: the server's words") << 0 << true << "ru" << "Warehouse is in use";
    QTest::newRow("box: a server failure without words") << 1 << false << "ru" << "Что-то пошло не так.";
    QTest::newRow("notice: a server failure without words") << 1 << true << "en" << "Something went wrong.";
    // Here the box and the notice part ways. For an error that is not a server failure the box
    // shows the error's own text, while the notice in the next row shows the general sentence in
    // the reader's language.
    QTest::newRow("box: another error in its own words") << 2 << false << "en" << "disk on fire";
    QTest::newRow("notice: another error is the general text") << 2 << true << "ru" << "Что-то пошло не так.";
    QTest::newRow("box: another error without words") << 3 << false << "en" << "Something went wrong.";
    // The expected text is looked up in the catalogue instead of written out, so this row checks
    // which message is chosen and in which language, and rewording the message does not break it.
    QTest::newRow("box: a refusal without words, in Kazakh")
        << 4 << false << "kk" << lookupAppLocalizations(QStringLiteral("kk"))->text(QStringLiteral("errorViewPermission"));
    QTest::newRow("notice: a refusal without words, in Russian")
        << 4 << true << "ru" << lookupAppLocalizations(QStringLiteral("ru"))->text(QStringLiteral("errorViewPermission"));
}

void WarehouseSettingsTest::failureTexts()
{
    QFETCH(int, error);
    QFETCH(bool, forNotice);
    QFETCH(QString, language);
    QFETCH(QString, text);
    std::exception_ptr failure;
    switch (error) {
    case 0: failure = std::make_exception_ptr(ValidationFailure(QStringLiteral("Warehouse is in use"))); break;
    case 1: failure = std::make_exception_ptr(ServerFailure(QString())); break;
    case 2: failure = std::make_exception_ptr(std::runtime_error("disk on fire")); break;
    case 4: failure = std::make_exception_ptr(PermissionFailure()); break;
    // Number 3 of the rows: an error whose what() is empty, so there are no own words to show and
    // the general text must step in.
    default: failure = std::make_exception_ptr(std::runtime_error("")); break;
    }
    QCOMPARE(warehouseFailureText(failure, *lookupAppLocalizations(language), forNotice), text);
}

void WarehouseSettingsTest::aDialogShowsAnErrorThatIsNotAServerFailureInItsOwnWords_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("box");
    QTest::newRow("its own words") << "disk on fire" << "disk on fire";
    QTest::newRow("never an empty box") << "" << "Something went wrong.";
}

void WarehouseSettingsTest::aDialogShowsAnErrorThatIsNotAServerFailureInItsOwnWords()
{
    QFETCH(QString, what);
    QFETCH(QString, box);
    // Declared before the dialog, so it is destroyed after it; attach() gives the dialog the
    // container's address. The overrides are set before attach(), so the dialog cannot meet the
    // real repository.
    di::Container container;
    container.overrideWithValue(warehousesRepositoryProvider,
                                std::shared_ptr<WarehousesRepository>(std::make_shared<FailingRepository>(what.toStdString())));
    container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    WarehouseDialogViewModel dialog;
    // The spy is connected before create(), because the repository throws without suspending and
    // the outcome may already be decided when create() returns.
    QSignalSpy succeeded(&dialog, &WarehouseDialogViewModel::succeeded);
    dialog.attach(&container);
    // True says that the write was started, not that it succeeded: this one is bound to fail.
    QVERIFY(dialog.create(QStringLiteral("Второй цех")));
    QVERIFY(testing::waitFor([&] { return !dialog.busy(); }));
    QCOMPARE(dialog.errorText(), box);
    QCOMPARE(succeeded.size(), 0);
}

// The skeleton shows only until the first answer; afterwards what is shown (the list, the empty
// list's invitation, which is part of the list, or the error view) stays while the list is read
// again, until the new answer replaces it.
void WarehouseSettingsTest::screenPhases_data()
{
    QTest::addColumn<QString>("before");  // the answer on screen: "" for none yet
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("refreshing");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("empty");

    QTest::newRow("the first read") << "" << "rows" << "loading" << true << "content" << false;
    QTest::newRow("the first read finds nothing") << "" << "none" << "loading" << true << "content" << true;
    // `empty` is just a filler in rows that end in "error", since the test compares it for
    // "content" alone.
    QTest::newRow("the first read fails") << "" << "failure" << "loading" << true << "error" << false;
    QTest::newRow("a reload keeps the list") << "rows" << "none" << "content" << true << "content" << true;
    QTest::newRow("a reload keeps the empty list") << "none" << "rows" << "content" << true << "content" << false;
    QTest::newRow("a failed reload hides the list") << "rows" << "failure" << "content" << true << "error" << false;
    QTest::newRow("a reload keeps the failure") << "failure" << "rows" << "error" << true << "content" << false;
}

void WarehouseSettingsTest::screenPhases()
{
    QFETCH(QString, before);
    QFETCH(QString, answer);
    di::Container container;
    // Kept under its own type so that the test can set and watch `answers`; the container shares
    // the same object through a pointer to the base.
    const auto repository = std::make_shared<AnsweringRepository>();
    container.overrideWithValue(warehousesRepositoryProvider, std::shared_ptr<WarehousesRepository>(repository));
    container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    WarehousesViewModel warehouses;
    if (before.isEmpty()) {
        // attach() starts the first read by itself, so the answer must be in place before it.
        repository->answers = {answer};
        warehouses.attach(&container);
    } else {
        repository->answers = {before, answer};
        warehouses.attach(&container);
        // The first answer has to arrive before refresh(), or the phase below would still be that
        // of the first read. For "rows" then "failure", "content" is on screen when the second
        // read begins.
        QVERIFY(testing::waitFor([&] { return !warehouses.refreshing(); }));
        warehouses.refresh();
    }
    // Both values are checked before control returns to the event loop, so the repository's sleep
    // cannot have ended yet.
    QTEST(warehouses.phase(), "during");
    QTEST(warehouses.refreshing(), "refreshing");
    // `answers` is already empty once the read has begun, so that alone would let the check below
    // run too early; the end of refreshing() marks the answer as applied.
    QVERIFY(testing::waitFor([&] { return repository->answers.isEmpty() && !warehouses.refreshing(); }));
    QTEST(warehouses.phase(), "after");
    if (warehouses.phase() == QLatin1String("content"))
        QTEST(warehouses.empty(), "empty");
}

TAVRIN_TEST_GUILESS_MAIN(WarehouseSettingsTest)

}  // namespace warehouse_settings_test

#include "warehouse_settings_test.moc"
