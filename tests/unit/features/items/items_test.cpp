// The sales catalogue's rules: how a row and a unit of measure read, which answers carry a payload,
// how an item reads on its card in English and Russian, the checks of the two price dialogs, and
// what a dialog's error box says for a failure that is not the server's.

#include "core/api/frappe_exception.h"
#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/create_item_view_model.h"
#include "features/items/presentation/item_rules.h"
#include "features/items/presentation/items_view_model.h"
#include "features/items/presentation/set_price_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace items_test {

namespace {

using testing::j;

// One item as a line: code|name|unit|description|price ("none" for no price).
QString lineOf(const Item& item)
{
    // A price of 0 prints as "0.0" and a missing one as "none", so an expected row can tell the
    // two apart.
    return QStringList{item.code, item.name, item.unit, item.description,
                       item.price ? json::realText(*item.price) : QStringLiteral("none")}
        .join(QLatin1Char('|'));
}

QString linesOf(const QList<Item>& items)
{
    QStringList lines;
    for (const Item& item : items)
        lines << lineOf(item);
    return lines.join(QStringLiteral(" ; "));
}

// A repository whose writes fail as a test says, and which counts what it was asked to send. Its
// reads answer in turn as `answers` says, a moment later: "rows" (two items), "none" or "failure";
// with no answer left, none.
class ScriptedRepository : public ItemsRepository {
public:
    ScriptedRepository() : ItemsRepository(nullptr) {}
    // Null means that writes succeed. Once set it stays set, so the same failure meets the create
    // dialog and then the price dialog in one test row.
    std::exception_ptr failure;
    // Counts attempts, not successes: it goes up before a failure is thrown.
    mutable int writes = 0;
    mutable QStringList answers;

    QCoro::Task<QList<Item>> list(std::optional<QString>) const override
    {
        // The answer leaves the list before the first suspension, so an empty list says that the
        // last read has started, not that it has finished. screenPhases waits on further
        // conditions for that reason.
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        // The pause keeps the read unfinished until the event loop runs. Without it the answer
        // could be on screen before the test has looked at the phase shown during the read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (answer == QLatin1String("failure"))
            throw ServerFailure(QStringLiteral("Boom"));
        if (answer == QLatin1String("rows"))
            co_return QList<Item>{{.code = QStringLiteral("A"), .name = QStringLiteral("Шкаф")},
                                  {.code = QStringLiteral("B"), .name = QStringLiteral("Комод")}};
        co_return QList<Item>();
    }
    QCoro::Task<QList<UnitOption>> fetchUnits() const override
    {
        co_return QList<UnitOption>{{QStringLiteral("шт"), QStringLiteral("шт — штука")}};
    }
    QCoro::Task<Item> create(Item item) const override
    {
        ++writes;
        if (failure)
            std::rethrow_exception(failure);
        co_return item;
    }
    QCoro::Task<Item> setPrice(QString code, double price) const override
    {
        ++writes;
        if (failure)
            std::rethrow_exception(failure);
        co_return Item{.code = code, .price = price};
    }
};

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs the test body
// once per row. Renaming one of a pair without the other leaves QFETCH with no column to read.
// Q_OBJECT in a .cpp also needs the .moc include at the end.
class ItemsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAnItem_data();
    void readsAnItem();
    void readsAUnit_data();
    void readsAUnit();
    void writesItselfAndComparesByValue();
    void readsThePayloads_data();
    void readsThePayloads();
    void aWriteAnswerMustBeAnItem_data();
    void aWriteAnswerMustBeAnItem();
    void tileReadsInEachLanguage_data();
    void tileReadsInEachLanguage();
    void priceChecks_data();
    void priceChecks();
    void nameAndUnitChecks();
    void aFailureThatIsNotTheServersFillsTheErrorBox_data();
    void aFailureThatIsNotTheServersFillsTheErrorBox();
    void screenPhases_data();
    void screenPhases();
};

// The rows write JSON with single quotes, and "read" has the form of lineOf. Together they fix one
// lookup rule: among a member's possible keys the first that is present and not null is taken, and
// its value is final even if it turns out unusable.
void ItemsTest::readsAnItem_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("read");
    QTest::newRow("every member")
        << "{'code':'CAB-01','name':'Шкаф','unit':'шт','description':'Дуб','price':189999.6}"
        << "CAB-01|Шкаф|шт|Дуб|189999.6";
    QTest::newRow("nothing: empty texts, no price") << "{}" << "||||none";
    QTest::newRow("the older members")
        << "{'item_code':'BED-160','item_name':'Кровать','stock_uom':'шт','standard_rate':'245000'}"
        << "BED-160|Кровать|шт||245000.0";
    QTest::newRow("only a name: it is the code too") << "{'name':'Полка'}" << "Полка|Полка|||none";
    QTest::newRow("only a code: it is the name too") << "{'code':'P-1'}" << "P-1|P-1|||none";
    // An empty text is a value, unlike the null in the next row: the code stays empty, and neither
    // item_code nor the name fills it.
    QTest::newRow("a present empty code stops the search")
        << "{'code':'','item_code':'NIGHT-01','name':'Тумба'}" << "|Тумба|||none";
    QTest::newRow("a null code falls to the next key")
        << "{'code':null,'item_code':'NIGHT-01','name':'Тумба'}" << "NIGHT-01|Тумба|||none";
    QTest::newRow("the first key wins") << "{'code':'A','item_code':'B','name':'N','item_name':'M'}" << "A|N|||none";
    QTest::newRow("numbers and flags read as text")
        << "{'code':1250,'name':12.5,'unit':true,'description':7}" << "1250|12.5|true|7|none";
    QTest::newRow("texts are not trimmed") << "{'code':' C ','name':' Шкаф '}" << " C | Шкаф |||none";
    QTest::newRow("uom when unit and stock_uom are missing") << "{'uom':'м²','stock_uom':null}" << "||м²||none";
    QTest::newRow("a null price falls to sale_price") << "{'price':null,'sale_price':900}" << "||||900.0";
    // The key is chosen before its value is parsed. Here price is present, so its text is tried
    // and gives no price; the 45000 under rate is not consulted.
    QTest::newRow("a price text that is no number gives none, whatever follows")
        << "{'price':'по запросу','rate':45000}" << "||||none";
    QTest::newRow("a price that is a flag gives none") << "{'price':true,'rate':45000}" << "||||none";
    QTest::newRow("a price text with blanks around") << "{'price':' 99.6 '}" << "||||99.6";
    QTest::newRow("a price text with a comma") << "{'price':'1,75'}" << "||||none";
    QTest::newRow("a price text with an exponent") << "{'price':'1e3'}" << "||||none";
    QTest::newRow("a price text of infinity") << "{'rate':'inf'}" << "||||none";
    QTest::newRow("a price text of not-a-number") << "{'rate':'NaN'}" << "||||none";
    QTest::newRow("rate before standard_rate") << "{'rate':10,'standard_rate':20}" << "||||10.0";
    QTest::newRow("a price of 0") << "{'price':0}" << "||||0.0";
}

void ItemsTest::readsAnItem()
{
    QFETCH(QString, row);
    QFETCH(QString, read);
    QCOMPARE(lineOf(Item::fromJson(j(row))), read);
}

// The fallback runs one way: a missing label takes the unit, but a missing unit stays empty when
// there is a label. In an item, by contrast, code and name each stand in for the other.
void ItemsTest::readsAUnit_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("read");
    QTest::newRow("both") << "{'unit':'шт','label':'шт — штука'}" << "шт|шт — штука";
    QTest::newRow("only the unit: it is the label too") << "{'unit':'Nos'}" << "Nos|Nos";
    QTest::newRow("a null label falls to the unit") << "{'unit':'м','label':null}" << "м|м";
    QTest::newRow("only a label") << "{'label':'Штука'}" << "|Штука";
    QTest::newRow("a number") << "{'unit':5}" << "5|5";
    QTest::newRow("nothing") << "{}" << "|";
}

void ItemsTest::readsAUnit()
{
    QFETCH(QString, row);
    QFETCH(QString, read);
    const UnitOption unit = UnitOption::fromJson(j(row));
    QCOMPARE(unit.unit + "|" + unit.label, read);
}

void ItemsTest::writesItselfAndComparesByValue()
{
    // Read from the older keys and written under the current ones, so item_code comes back as
    // code. The unset description and price are left out of the JSON rather than written as empty
    // or null.
    Item item = Item::fromJson(j("{'item_code':'C','item_name':'N','uom':'шт'}"));
    QCOMPARE(json::dumpText(item.toJson()), QString("{'code':'C','name':'N','unit':'шт'}").replace('\'', '"'));
    QCOMPARE(item.toString(), QStringLiteral("Item(code: C, name: N, unit: шт, price: null)"));
    item.description = QStringLiteral("D");
    item.price = 900;
    QCOMPARE(json::dumpText(item.toJson()),
             QString("{'code':'C','name':'N','unit':'шт','description':'D','price':900.0}").replace('\'', '"'));
    QCOMPARE(item.toString(), QStringLiteral("Item(code: C, name: N, unit: шт, price: 900.0)"));
    QCOMPARE(Item::fromJson(item.toJson()), item);
    QCOMPARE(qHash(Item::fromJson(item.toJson())), qHash(item));

    // Changes one member at a time from an equal copy, so each inequality can come from that
    // member alone. The second sets a price of 900 against no price.
    Item other = item;
    other.description = QStringLiteral("E");
    QVERIFY(other != item);
    other = item;
    other.price.reset();
    QVERIFY(other != item);

    const UnitOption unit{QStringLiteral("шт"), QStringLiteral("штука")};
    QCOMPARE(json::dumpText(unit.toJson()), QString("{'unit':'шт','label':'штука'}").replace('\'', '"'));
    QCOMPARE(unit.toString(), QStringLiteral("UnitOption(unit: шт, label: штука)"));
    QCOMPARE(UnitOption::fromJson(unit.toJson()), unit);
}

// Each answer is read twice, as items and as units, since both readers follow the same envelope
// rule: message if it is present and not null, otherwise data, and the chosen one has to be a
// list.
void ItemsTest::readsThePayloads_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("items");  // "!" when the read fails
    QTest::addColumn<QString>("units");
    // The one object serves both readers. As a unit it has no label, so the unit stands in:
    // "шт|шт". Where later rows have no unit the result is "|", which is one unit with empty texts
    // and differs from "", no units at all.
    QTest::newRow("under message") << "{'message':[{'code':'A','unit':'шт'}]}" << "A|A|шт||none" << "шт|шт";
    QTest::newRow("under data when message is missing") << "{'data':[{'code':'A'}]}" << "A|A|||none" << "|";
    QTest::newRow("under data when message is null") << "{'message':null,'data':[{'code':'A'}]}" << "A|A|||none" << "|";
    QTest::newRow("message wins over data") << "{'message':[],'data':[{'code':'A'}]}" << "" << "";
    QTest::newRow("an empty list is an empty catalogue") << "{'message':[]}" << "" << "";
    QTest::newRow("elements that are not objects are skipped")
        << "{'message':['A',{'code':'B'},null,3,[]]}" << "B|B|||none" << "|";
    QTest::newRow("neither member: never the body") << "{'items':[{'code':'A'}]}" << "!" << "!";
    QTest::newRow("a map") << "{'message':{'code':'A'}}" << "!" << "!";
    QTest::newRow("a text") << "{'message':'none'}" << "!" << "!";
    QTest::newRow("a map under data") << "{'data':{'items':[]}}" << "!" << "!";
}

void ItemsTest::readsThePayloads()
{
    QFETCH(QString, answer);
    QFETCH(QString, items);
    QFETCH(QString, units);
    // On a refused answer both readers have to throw. QFAIL ends the row when one returns instead,
    // so the catch block is reached by a real refusal and checks its wording.
    if (items == QLatin1String("!")) {
        try {
            ItemsRepository::itemsOf(j(answer));
            QFAIL("read");
        } catch (const ServerFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to load items: unexpected response from server."));
        }
        try {
            ItemsRepository::unitsOf(j(answer));
            QFAIL("read");
        } catch (const ServerFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to load units: unexpected response from server."));
        }
        return;
    }
    QCOMPARE(linesOf(ItemsRepository::itemsOf(j(answer))), items);
    QStringList unitLines;
    for (const UnitOption& u : ItemsRepository::unitsOf(j(answer)))
        unitLines << u.unit + "|" + u.label;
    QCOMPARE(unitLines.join(QStringLiteral(" ; ")), units);
}

void ItemsTest::aWriteAnswerMustBeAnItem_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("read");  // "!" when the read fails
    QTest::newRow("an item under message") << "{'message':{'code':'A','price':5}}" << "A|A|||5.0";
    QTest::newRow("an item under data") << "{'data':{'code':'A'}}" << "A|A|||none";
    // Item::fromJson would read {} as an item with empty texts. The refusal keeps an answer that
    // holds nothing from passing as a saved item.
    QTest::newRow("an empty map") << "{'message':{}}" << "!";
    QTest::newRow("a list") << "{'message':[{'code':'A'}]}" << "!";
    QTest::newRow("nothing") << "{}" << "!";
    QTest::newRow("an item beside message, not in it") << "{'code':'A'}" << "!";
}

void ItemsTest::aWriteAnswerMustBeAnItem()
{
    QFETCH(QString, answer);
    QFETCH(QString, read);
    if (read != QLatin1String("!")) {
        QCOMPARE(lineOf(ItemsRepository::createdOf(j(answer))), read);
        QCOMPARE(lineOf(ItemsRepository::pricedOf(j(answer))), read);
        return;
    }
    try {
        ItemsRepository::createdOf(j(answer));
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to create item: unexpected response from server."));
    }
    try {
        ItemsRepository::pricedOf(j(answer));
        QFAIL("read");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("Failed to update price: unexpected response from server."));
    }
}

void ItemsTest::tileReadsInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("row");
    // codeLine|unitLabel|description|price|priceInput
    QTest::addColumn<QString>("shown");
    // The Russian format groups digits and sets off the sign with no-break spaces. They look like
    // ordinary spaces in a failure report but do not compare equal to them.
    const QString nbsp = QStringLiteral("\u00A0");
    // 4999.9 is rounded to 5000 for the card. The last field is the text for the price input: the
    // same rounded number without grouping or sign, because the price checks refuse both "5 000"
    // and "500 ₸".
    QTest::newRow("en: whole tenge") << "en" << "{'code':'C','name':'N','unit':'шт','price':4999.9}"
                                     << "C|шт||₸5,000|5000";
    QTest::newRow("ru: whole tenge") << "ru" << "{'code':'C','name':'N','unit':'шт','price':4999.9}"
                                     << "C|шт||5" + nbsp + "000" + nbsp + "₸|5000";
    QTest::newRow("en: 99.6 is 100") << "en" << "{'code':'C','name':'N','unit':'шт','price':99.6}" << "C|шт||₸100|100";
    QTest::newRow("en: 0") << "en" << "{'code':'C','name':'N','unit':'шт','price':0}" << "C|шт||₸0|0";
    QTest::newRow("en: no price") << "en" << "{'code':'C','name':'N','unit':'шт'}" << "C|шт||Price on request|";
    QTest::newRow("ru: no price") << "ru" << "{'code':'C','name':'N','unit':'шт'}" << "C|шт||Цена по расчёту|";
    // The row has no code, so the name has filled it in. A code line would then repeat the title.
    QTest::newRow("the code equals the name: no code line") << "en" << "{'name':'Полка'}" << "|—||Price on request|";
    QTest::newRow("an empty code: no code line") << "en" << "{'code':'','name':'N','unit':'м'}" << "|м||Price on request|";
    QTest::newRow("ru: an empty unit is the dash") << "ru" << "{'code':'C','name':'N','unit':''}"
                                                   << "C|—||Цена по расчёту|";
    QTest::newRow("a description") << "en" << "{'code':'C','name':'N','unit':'шт','description':'Дуб'}"
                                   << "C|шт|Дуб|Price on request|";
    // Rounding -0.4 yields negative zero, which would print with a minus unless the sign is
    // dropped, in the card text and in the input alike.
    QTest::newRow("a small negative price is 0, never -0") << "en" << "{'code':'C','name':'N','unit':'шт','price':-0.4}"
                                                            << "C|шт||₸0|0";
}

void ItemsTest::tileReadsInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    QFETCH(QString, shown);
    const auto l10n = lookupAppLocalizations(language);
    const Item item = Item::fromJson(j(row));
    const ItemTileContent tile = ItemTileContent::of(item, *l10n);
    QCOMPARE(tile.name, item.name);
    QCOMPARE(tile.hasPrice, item.price.has_value());
    QCOMPARE(QStringList({tile.codeLine, tile.unitLabel, tile.description, tile.price, tile.priceInput}).join('|'), shown);
}

// Problems are given as message keys, not as translated texts, and "" means that the check found
// none. The price column is compared in the rows where the optional check passes.
void ItemsTest::priceChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("optional");  // the create dialog: "" passes
    QTest::addColumn<QString>("required");  // the set-price dialog
    QTest::addColumn<QString>("price");     // what passes is sent as; "none"
    const QString invalid = QStringLiteral("itemsInvalidPrice");
    QTest::newRow("blank") << "   " << "" << "itemsEnterPrice" << "none";
    QTest::newRow("empty") << "" << "" << "itemsEnterPrice" << "none";
    QTest::newRow("whole") << "15000" << "" << "" << "15000.0";
    QTest::newRow("0") << "0" << "" << "" << "0.0";
    QTest::newRow("a point") << " 99.60 " << "" << "" << "99.6";
    QTest::newRow("leading point") << ".5" << "" << "" << "0.5";
    QTest::newRow("trailing point") << "5." << "" << "" << "5.0";
    // "-0" passes although "-3" does not, and the minus is lost on the way: the value is plain
    // 0.0.
    QTest::newRow("negative zero is 0") << "-0" << "" << "" << "0.0";
    QTest::newRow("a comma") << "1,75" << invalid << invalid << "none";
    QTest::newRow("negative") << "-3" << invalid << invalid << "none";
    QTest::newRow("an exponent") << "1e3" << invalid << invalid << "none";
    QTest::newRow("infinity") << "inf" << invalid << invalid << "none";
    QTest::newRow("Infinity") << "Infinity" << invalid << invalid << "none";
    QTest::newRow("not a number") << "nan" << invalid << invalid << "none";
    // 1 followed by 400 zeros consists of digits alone, so a check of the characters lets it
    // through. A double ends near 1.8e308, so the value itself has to be tested for being finite.
    QTest::newRow("too large to be finite") << "1" + QString(400, '0') << invalid << invalid << "none";
    QTest::newRow("grouped") << "5 000" << invalid << invalid << "none";
    QTest::newRow("with the sign") << "500 ₸" << invalid << invalid << "none";
    QTest::newRow("hexadecimal") << "0x10" << invalid << invalid << "none";
    QTest::newRow("a lone point") << "." << invalid << invalid << "none";
}

void ItemsTest::priceChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, optional);
    QFETCH(QString, required);
    QFETCH(QString, price);
    QCOMPARE(ItemFormChecks::optionalPrice(text).value_or(QString()), optional);
    QCOMPARE(ItemFormChecks::requiredPrice(text).value_or(QString()), required);
    if (optional.isEmpty()) {
        const auto value = ItemFormChecks::priceOf(text);
        QCOMPARE(value ? json::realText(*value) : QStringLiteral("none"), price);
        // -0.0 equals 0.0 in an ordinary comparison, so the sign bit is looked at directly.
        if (value)
            QVERIFY(!std::signbit(*value));
    }
}

// Each check returns a message key or, when the value is acceptable, nothing. Blanks alone count
// as no name, while blanks around a real name do not make it invalid.
void ItemsTest::nameAndUnitChecks()
{
    QCOMPARE(ItemFormChecks::name(QStringLiteral("  ")), std::optional<QString>(QStringLiteral("itemsEnterName")));
    QCOMPARE(ItemFormChecks::name(QString()), std::optional<QString>(QStringLiteral("itemsEnterName")));
    QCOMPARE(ItemFormChecks::name(QStringLiteral(" Шкаф ")), std::nullopt);
    QCOMPARE(ItemFormChecks::unit(std::nullopt), std::optional<QString>(QStringLiteral("itemsUnitRequired")));
    QCOMPARE(ItemFormChecks::unit(QStringLiteral(" ")), std::optional<QString>(QStringLiteral("itemsUnitRequired")));
    QCOMPARE(ItemFormChecks::unit(QStringLiteral("шт")), std::nullopt);
}

// The column holds ready-made exceptions of different classes. Two of them have no words: the box
// then shows the general text, since an empty error text would leave the user with no sign that
// the save failed.
void ItemsTest::aFailureThatIsNotTheServersFillsTheErrorBox_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("box");
    QTest::newRow("a server refusal: its text")
        << std::make_exception_ptr(ValidationFailure(QStringLiteral("Could not find UOM: kg"))) << "Could not find UOM: kg";
    QTest::newRow("another error: its own text")
        << std::make_exception_ptr(std::runtime_error("container gone")) << "container gone";
    QTest::newRow("another error without words: never an empty box")
        << std::make_exception_ptr(std::runtime_error("")) << "Something went wrong.";
    QTest::newRow("a server failure without words: never an empty box")
        << std::make_exception_ptr(ServerFailure(QString())) << "Something went wrong.";
}

void ItemsTest::aFailureThatIsNotTheServersFillsTheErrorBox()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, box);
    di::Container container;
    // English is fixed, so the general text can be compared word for word. Both overrides are in
    // place before attach, so the view models find them when they first read the container.
    container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    const auto repository = std::make_shared<ScriptedRepository>();
    repository->failure = failure;
    container.overrideWithValue(itemsRepositoryProvider, std::shared_ptr<ItemsRepository>(repository));

    CreateItemViewModel create;
    create.attach(&container);
    // The units have to be fetched before entry 0 can be chosen, and the content phase shows that
    // they have arrived. A unit is required, so the submit below depends on this order.
    QVERIFY(testing::waitFor([&] { return create.phase() == QLatin1String("content"); }));
    create.chooseUnit(0);
    testing::await(create.submitNow(QStringLiteral("Комод"), {}, {}, {}));
    QCOMPARE(create.errorText(), box);
    QVERIFY(!create.busy());

    SetPriceViewModel price;
    price.attach(&container);
    price.setCode(QStringLiteral("C"));
    testing::await(price.submitNow(QStringLiteral("10")));
    QCOMPARE(price.errorText(), box);
    QVERIFY(!price.busy());
    // One write from each dialog: neither stopped before sending and neither tried again after the
    // failure.
    QCOMPARE(repository->writes, 2);
}

// What the screen shows while a read runs and once it has answered: a new search shows the skeleton,
// any other read keeps what is on screen (marked as refreshing); a failure wins over the rows read
// before.
void ItemsTest::screenPhases_data()
{
    QTest::addColumn<QString>("before");  // the answer on screen: "" for none yet
    QTest::addColumn<QString>("read");    // "search" (a new text) or "refresh"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("refreshing");
    QTest::addColumn<QString>("after");

    QTest::newRow("the first read") << "" << "" << "rows" << "loading" << false << "content";
    QTest::newRow("the first read finds nothing") << "" << "" << "none" << "loading" << false << "empty";
    QTest::newRow("the first read fails") << "" << "" << "failure" << "loading" << false << "error";
    QTest::newRow("a new search over rows") << "rows" << "search" << "none" << "loading" << false << "empty";
    QTest::newRow("a new search over a failure") << "failure" << "search" << "rows" << "loading" << false << "content";
    QTest::newRow("a refresh keeps the rows") << "rows" << "refresh" << "rows" << "content" << true << "content";
    QTest::newRow("a failed refresh hides the rows") << "rows" << "refresh" << "failure" << "content" << true << "error";
    QTest::newRow("a refresh keeps the failure") << "failure" << "refresh" << "rows" << "error" << true << "content";
    QTest::newRow("a refresh keeps the empty view") << "none" << "refresh" << "none" << "empty" << true << "empty";
}

void ItemsTest::screenPhases()
{
    QFETCH(QString, before);
    QFETCH(QString, read);
    QFETCH(QString, answer);
    di::Container container;
    container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    const auto repository = std::make_shared<ScriptedRepository>();
    container.overrideWithValue(itemsRepositoryProvider, std::shared_ptr<ItemsRepository>(repository));
    ItemsViewModel items;
    if (before.isEmpty()) {
        // The list must be filled before attach starts the first read; a read that finds no answer
        // left would count as "none".
        repository->answers = {answer};
        items.attach(&container);
    } else {
        repository->answers = {before, answer};
        items.attach(&container);
        // The first read has to finish here, or the checks below would catch its loading phase
        // instead of what the second read shows.
        QVERIFY(testing::waitFor([&] { return items.phase() != QLatin1String("loading"); }));
        if (read == QLatin1String("search"))
            items.setQuery(QStringLiteral("шкаф"));
        else
            items.refresh();
    }
    // The event loop has not run since the read was started, so its pause cannot have ended and
    // these two checks see the in-between state. QTEST compares with the named column of the
    // current row.
    QTEST(items.phase(), "during");
    QTEST(items.refreshing(), "refreshing");
    // An emptied list alone says that the read has begun. Refreshing must also be over and the
    // phase must have left loading; a refresh keeps its old phase, so the phase alone would not
    // show its end either.
    QVERIFY(testing::waitFor([&] { return repository->answers.isEmpty() && !items.refreshing()
                                          && items.phase() != QLatin1String("loading"); }));
    QTEST(items.phase(), "after");
}

TAVRIN_TEST_GUILESS_MAIN(ItemsTest)

}  // namespace items_test

#include "items_test.moc"
