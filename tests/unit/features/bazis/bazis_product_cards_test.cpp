// What the Bazis product cards show, from small product and import answers: the line under a
// product's name, the segments and their empty texts, the rows of parts, materials and operations,
// and what an imported product's card says, in the three languages.

#include "features/bazis/presentation/bazis_import_view_model.h"
#include "features/bazis/presentation/bazis_product_cards.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace bazis_product_cards_test {

using testing::j;

namespace {

// The space that must not break, used in the Russian and Kazakh prices between the thousands and
// before the currency sign. It looks like an ordinary space in a failed comparison, hence the
// name.
const QString nbsp = QStringLiteral("\u00A0");

// Looks a language up once and keeps it. The static map owns the localizations until the program
// ends, so the returned reference stays valid, and adding another language to a std::map does not
// move the existing entries.
const AppLocalizations& in(const QString& language)
{
    static std::map<QString, std::shared_ptr<const AppLocalizations>> cache;
    // For a new language this puts a null pointer into the map, which the check below then fills.
    auto& l10n = cache[language];
    if (!l10n)
        l10n = lookupAppLocalizations(language);
    return *l10n;
}

}  // namespace

class BazisProductCardsTest : public QObject {
    Q_OBJECT

private slots:
    void numberForms_data();
    void numberForms();
    void productLine_data();
    void productLine();
    void segmentsCountTheLists_data();
    void segmentsCountTheLists();
    void partRows_data();
    void partRows();
    void materialRows_data();
    void materialRows();
    void operationRows_data();
    void operationRows();
    void importedCards_data();
    void importedCards();
    void theScreenHasACardPerProduct();
};

// Each value is given in both forms: as it is, with a point and no needless digits, and as whole
// millimetres.
void BazisProductCardsTest::numberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("wholeOrDecimal");
    QTest::addColumn<QString>("millimetres");
    QTest::newRow("whole") << 3.0 << "3" << "3";
    QTest::newRow("quarter") << 2.25 << "2.25" << "2";
    QTest::newRow("rounds up") << 716.6 << "716.6" << "717";
    QTest::newRow("rounds down") << 400.4 << "400.4" << "400";
    QTest::newRow("a tenth stays short") << 0.1 << "0.1" << "0";
    // Two rules in one row: thousands are not grouped in either form, and a half rounds up,
    // 12500.5 to 12501.
    QTest::newRow("no grouping") << 12500.5 << "12500.5" << "12501";
    // A negative zero must not show its sign in either form.
    QTest::newRow("negative zero") << -0.0 << "0" << "0";
}

void BazisProductCardsTest::numberForms()
{
    QFETCH(double, value);
    QFETCH(QString, wholeOrDecimal);
    QFETCH(QString, millimetres);
    QCOMPARE(bazisWholeOrDecimal(value), wholeOrDecimal);
    QCOMPARE(bazisMillimetres(value), millimetres);
    // A missing measure is a dash, not 0. It does not depend on the row, so it is simply repeated
    // with each.
    QCOMPARE(bazisMillimetres(std::nullopt), QString("—"));
}

// The line under the name lists article, order, quantity and price in that order and leaves out
// what the product lacks, so the rows differ in how many entries they expect.
void BazisProductCardsTest::productLine_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("meta");
    // The quantity is a text with a decimal comma, as '2,25', and has to come out as 2.25 in all
    // three languages; only the unit and the price follow the language.
    const QString all = "{'name':'Кухня «Прима»','article':'КХ-2400','order':'SO-2026-00028','qty':'2,25','price':87400}";
    QTest::newRow("all four") << all << "en" << "Кухня «Прима»"
                              << QStringList{"Article: КХ-2400", "Order: SO-2026-00028", "2.25 pcs", "Price: ₸87,400"};
    QTest::newRow("all four in Kazakh") << all << "kk" << "Кухня «Прима»"
                                        << QStringList{"Артикул: КХ-2400", "Тапсырыс: SO-2026-00028", "2.25 дана",
                                                       "Бағасы: 87" + nbsp + "400" + nbsp + "₸"};
    QTest::newRow("all four in Russian") << all << "ru" << "Кухня «Прима»"
                                         << QStringList{"Артикул: КХ-2400", "Заказ: SO-2026-00028", "2.25 шт.",
                                                        "Цена: 87" + nbsp + "400" + nbsp + "₸"};
    // A number 3.0 and, in the next row, a text '3' both give a plain 3 without decimals.
    QTest::newRow("a whole quantity in Kazakh") << "{'name':'Шкаф','qty':3.0}" << "kk" << "Шкаф" << QStringList{"3 дана"};
    QTest::newRow("a whole quantity in Russian") << "{'name':'Шкаф','qty':'3'}" << "ru" << "Шкаф" << QStringList{"3 шт."};
    // A price of 0 is treated as no price and left out, as is one that cannot be read as a number
    // in the next row.
    QTest::newRow("a price of 0") << "{'name':'Шкаф','article':'ШК-1','price':0}" << "en" << "Шкаф" << QStringList{"Article: ШК-1"};
    QTest::newRow("a price that is no number") << "{'name':'Шкаф','price':'дорого'}" << "en" << "Шкаф" << QStringList{};
    // Spaces around a value are trimmed, and in the row below a value of nothing but spaces counts
    // as absent, so no label stands there without its text.
    QTest::newRow("only the order") << "{'name':'Шкаф','order':' SO-7 '}" << "en" << "Шкаф" << QStringList{"Order: SO-7"};
    QTest::newRow("none of them") << "{'name':'Шкаф','article':'  '}" << "en" << "Шкаф" << QStringList{};
    // Tags and entities in a name stay exactly as typed: they are neither interpreted nor escaped
    // here.
    QTest::newRow("markup as typed") << "{'name':'<b>Шкаф</b> &amp; тумба'}" << "en" << "<b>Шкаф</b> &amp; тумба" << QStringList{};
    QTest::newRow("no name") << "{'qty':1}" << "en" << "—" << QStringList{"1 pcs"};
}

// The products are read with fromJson instead of being filled in by hand, so a row covers the
// reading of odd values together with their display.
void BazisProductCardsTest::productLine()
{
    QFETCH(QString, product);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QStringList, meta);
    const BazisProductCard card = BazisProductCard::of(BazisProduct::fromJson(j(product)), in(language));
    QCOMPARE(card.name, name);
    QCOMPARE(card.meta, meta);
}

// The same product is used for the three languages; only the labels and the empty texts change,
// the counts 3, 1 and 0 do not.
void BazisProductCardsTest::segmentsCountTheLists_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QStringList>("emptyTexts");
    QTest::newRow("en") << "en" << QStringList{"Parts (3)", "Materials (1)", "Operations (0)"}
                        << QStringList{"No parts in product", "No materials in product", "No operations in product"};
    QTest::newRow("kk") << "kk" << QStringList{"Бөлшектер (3)", "Материалдар (1)", "Операциялар (0)"}
                        << QStringList{"Бұйымда бөлшектер жоқ", "Бұйымда материалдар жоқ",
                                       "Бұйымда технологиялық операциялар жоқ"};
    QTest::newRow("ru") << "ru" << QStringList{"Детали (3)", "Материалы (1)", "Операции (0)"}
                        << QStringList{"В изделии нет деталей", "В изделии нет материалов",
                                       "В изделии нет технологических операций"};
}

void BazisProductCardsTest::segmentsCountTheLists()
{
    QFETCH(QString, language);
    QFETCH(QStringList, segments);
    QFETCH(QStringList, emptyTexts);
    // Counted from the lists as read (a text among the parts is no part), never from the totals.
    const BazisProduct product = BazisProduct::fromJson(
        j("{'name':'Шкаф','parts':[{'name':'Бок'},{'name':'Бок'},'Полка',{'name':'Дно'}],'materials':[{'name':'ЛДСП'}],"
          "'operations':5}"));
    // Four entries stand under parts, but 'Полка' is a text and is skipped, which leaves 3; the
    // two parts of the same name both count. Operations are the number 5, not a list, and so give
    // an empty list instead of 5.
    const BazisProductCard card = BazisProductCard::of(product, in(language));
    QCOMPARE(card.segments, segments);
    QCOMPARE(card.emptyTexts, emptyTexts);
    QCOMPARE(card.parts.size(), 3);
    QCOMPARE(card.materials.size(), 1);
    QVERIFY(card.operations.isEmpty());

    // What the card's QML reads: the sections in the segments' order, each with its empty text.
    const QVariantList sections = card.toMap().value("sections").toList();
    // The sections are found by position, 0 for parts and 2 for operations, so changing their
    // order would show the wrong rows under a segment.
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections[0].toMap().value("rows").toList().size(), 3);
    QCOMPARE(sections[2].toMap().value("rows").toList().size(), 0);
    QCOMPARE(sections[2].toMap().value("empty").toString(), emptyTexts[2]);
}

// A part's row has six texts. A missing quantity, block, code or edge list leaves its text empty,
// whereas a missing measure keeps its place in the size as a dash.
void BazisProductCardsTest::partRows_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("language");
    // name | qty | block | code | size | edges
    QTest::addColumn<QStringList>("row");
    // 716,6 rounds to 717, the absent thickness becomes a dash, and the blank entry between the
    // two edges is dropped, so no stray comma appears. The pieces are "шт." although the language
    // is English.
    QTest::newRow("everything") << "{'block':'Нижние модули','name':'Бок левый','code':'1.1','length':'716,6','width':560,"
                                   "'qty':2,'edges':['ПВХ 2 мм',' ','ПВХ 0,4 мм']}"
                                << "en"
                                << QStringList{"Бок левый", "2 шт.", "Нижние модули", "1.1", "717 × 560 × — мм",
                                               "Edge: ПВХ 2 мм, ПВХ 0,4 мм"};
    // The unit of quantity and the millimetres stay Russian in every language; only the label
    // before the edges is translated. The quantity keeps its fraction, 2,5 to 2.5, while the width
    // 400.4 is rounded to 400.
    QTest::newRow("Russian units in Kazakh") << "{'name':'Фасад','length':600,'width':400.4,'thickness':'19','qty':'2,5',"
                                                "'edges':['ПВХ 2 мм']}"
                                             << "kk"
                                             << QStringList{"Фасад", "2.5 шт.", "", "", "600 × 400 × 19 мм", "Жиек: ПВХ 2 мм"};
    QTest::newRow("Russian") << "{'name':'Полка','code':'1.2','length':868,'width':430,'thickness':16,'qty':3,"
                                "'edges':['ПВХ 0,4 мм','ПВХ 2 мм']}"
                             << "ru"
                             << QStringList{"Полка", "3 шт.", "", "1.2", "868 × 430 × 16 мм", "Кромка: ПВХ 0,4 мм, ПВХ 2 мм"};
    // Edges given as a text instead of a list are ignored, and none of the missing values turns
    // into a 0.
    QTest::newRow("nothing but the name") << "{'name':'Задняя стенка','edges':'ПВХ'}" << "en"
                                          << QStringList{"Задняя стенка", "", "", "", "— × — × — мм", ""};
    // Once the blank edges are dropped nothing is left, and then the label has to go as well: the
    // text is empty, not "Edge: ".
    QTest::newRow("blank edges only") << "{'name':'Дно','edges':[' ','']}" << "en"
                                      << QStringList{"Дно", "", "", "", "— × — × — мм", ""};
}

void BazisProductCardsTest::partRows()
{
    QFETCH(QString, part);
    QFETCH(QString, language);
    QFETCH(QStringList, row);
    const BazisPartRow shown = BazisPartRow::of(BazisPart::fromJson(j(part)), in(language));
    // Comparing the six texts as one list, in the order of the column's comment, makes a mismatch
    // name the position that differs.
    QCOMPARE((QStringList{shown.name, shown.qty, shown.block, shown.code, shown.size, shown.edges}), row);
}

// There is no language column: the unit is printed as the material gives it, and the row is built
// without localizations.
void BazisProductCardsTest::materialRows_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("qty");
    // The tags are the sync_id followed by the owner. Code, kind and price are present in the
    // input to show that they do not get into the tags or the quantity.
    QTest::newRow("everything") << "{'sync_id':'M-101','name':'ЛДСП Egger W1000','code':'EG-16','owner':'Egger','kind':'Плита',"
                                   "'unit':'м²','qty':'5,76','price':4200}"
                                << "ЛДСП Egger W1000" << QStringList{"M-101", "Egger"} << "5.76 м²";
    QTest::newRow("a whole quantity with its unit") << "{'name':'Кромка','unit':'м','qty':3.0}" << "Кромка" << QStringList{}
                                                    << "3 м";
    // Without a unit the quantity stands alone, with no space after it.
    QTest::newRow("a quantity without a unit") << "{'name':'Кромка','qty':'3'}" << "Кромка" << QStringList{} << "3";
    // A unit says nothing without its quantity, so the result is a dash alone and not "— шт".
    QTest::newRow("a unit without a quantity") << "{'sync_id':'M-310','name':'Петля','unit':'шт'}" << "Петля"
                                               << QStringList{"M-310"} << "—";
    // A blank sync_id gives no empty tag; the owner moves up to first place.
    QTest::newRow("the owner alone") << "{'name':'Петля','owner':'Blum','sync_id':' '}" << "Петля" << QStringList{"Blum"} << "—";
}

void BazisProductCardsTest::materialRows()
{
    QFETCH(QString, material);
    QFETCH(QString, name);
    QFETCH(QStringList, tags);
    QFETCH(QString, qty);
    const BazisMaterialRow row = BazisMaterialRow::of(BazisMaterial::fromJson(j(material)));
    QCOMPARE(row.name, name);
    QCOMPARE(row.tags, tags);
    QCOMPARE(row.qty, qty);
}

// The minutes follow the same number rules as quantities: 90.0 becomes 90, and '22,5' becomes
// 22.5.
void BazisProductCardsTest::operationRows_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("whole minutes") << "{'name':'Раскрой','qty':1,'price':500,'minutes':35}" << "en" << "35 min.";
    QTest::newRow("half a minute, Russian") << "{'name':'Кромкование','minutes':'22,5'}" << "ru" << "22.5 мин.";
    QTest::newRow("Kazakh") << "{'name':'Сборка','minutes':90.0}" << "kk" << "90 мин.";
    // Missing minutes give an empty text, neither a dash nor 0, and the quantity of 2 does not
    // take their place.
    QTest::newRow("no minutes") << "{'name':'Фрезеровка ручек','qty':2}" << "en" << "";
}

void BazisProductCardsTest::operationRows()
{
    QFETCH(QString, operation);
    QFETCH(QString, language);
    QFETCH(QString, minutes);
    const BazisOperationRow row = BazisOperationRow::of(BazisOperation::fromJson(j(operation)), in(language));
    QCOMPARE(row.minutes, minutes);
    // Neither the quantity nor the price is shown: the row is its name and its minutes.
    QCOMPARE(row.toMap().keys(), (QStringList{"minutes", "name"}));
}

// Covers the status with its colour intent, the five texts of the card and the two lists of what
// still needs attention.
void BazisProductCardsTest::importedCards_data()
{
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("intent");
    QTest::addColumn<QStringList>("texts");  // product, item, bom, counts
    QTest::addColumn<QStringList>("missingMaterials");
    QTest::addColumn<QStringList>("awaitingOperations");
    // The %1 is filled in for each row, so these products differ in nothing but the status the
    // server reported.
    const QString made = "{'product':'Кухня «Прима»','item':'КХ-2400','bom':'BOM-КХ-2400-001','bom_status':'%1',"
                         "'materials':['ЛДСП','Кромка'],'operations':['Раскрой','Кромкование','Сборка'],"
                         "'sales_order':'SO-2026-00028'}";
    const QStringList madeTexts{"Кухня «Прима»", "Item: КХ-2400", "BOM doc: BOM-КХ-2400-001", "Materials (2)", "Operations (3)"};
    QTest::newRow("updated") << made.arg("updated") << "en" << "Specification draft updated" << "info" << madeTexts
                             << QStringList{} << QStringList{};
    // The status is compared without regard to case: UPDATED gives the same text and intent as
    // updated.
    QTest::newRow("UPDATED in Russian") << made.arg("UPDATED") << "ru" << "Черновик спецификации обновлён" << "info"
                                        << QStringList{"Кухня «Прима»", "Номенклатура: КХ-2400",
                                                       "Спецификация BOM: BOM-КХ-2400-001", "Материалы (2)", "Операции (3)"}
                                        << QStringList{} << QStringList{};
    QTest::newRow("created in Kazakh") << made.arg("created") << "kk" << "Спецификация құрылды" << "success"
                                       << QStringList{"Кухня «Прима»", "Номенклатура: КХ-2400",
                                                      "BOM спецификациясы: BOM-КХ-2400-001", "Материалдар (2)",
                                                      "Операциялар (3)"}
                                       << QStringList{} << QStringList{};
    // Only "updated" is treated specially. An empty status, an unfamiliar one such as "submitted"
    // and a missing one are all shown as created, with the success intent.
    QTest::newRow("an empty status") << made.arg("") << "en" << "Specification created" << "success" << madeTexts
                                     << QStringList{} << QStringList{};
    QTest::newRow("another status") << made.arg("submitted") << "en" << "Specification created" << "success" << madeTexts
                                    << QStringList{} << QStringList{};
    // A blank item or bill leaves its label with nothing after it, unlike the product line, which
    // drops such entries. In the list of materials the blank name is skipped, and the names that
    // remain get a bullet.
    QTest::newRow("no status, blank item and bill")
        << "{'product':'Шкаф','item':' ','materials_without_quantity':['Петля Blum',' '],"
           "'operations_awaiting_workstation':['Фрезеровка ручек','Гравировка']}"
        << "en" << "Specification created" << "success"
        << QStringList{"Шкаф", "Item: ", "BOM doc: ", "Materials (0)", "Operations (0)"}
        << QStringList{"• Петля Blum"} << QStringList{"• Фрезеровка ручек", "• Гравировка"};
}

void BazisProductCardsTest::importedCards()
{
    QFETCH(QString, imported);
    QFETCH(QString, language);
    QFETCH(QString, status);
    QFETCH(QString, intent);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, missingMaterials);
    QFETCH(QStringList, awaitingOperations);
    const BazisImportedCard card = BazisImportedCard::of(BazisImportedProduct::fromJson(j(imported)), in(language));
    QCOMPARE(card.status, status);
    QCOMPARE(card.intent, intent);
    // The counts are a list of their own, materials before operations, and are appended so that
    // one comparison covers all five texts.
    QCOMPARE((QStringList{card.product, card.item, card.bom} + card.counts), texts);
    QCOMPARE(card.materialsWithoutQuantity, missingMaterials);
    QCOMPARE(card.operationsAwaitingWorkstation, awaitingOperations);
    // Neither the order nor the names that went into the bill or the routing are shown.
    QString everything;
    // A value in the map may be a text or a list of texts. Both conversions are collected, so a
    // name is found in either form; that a plain text is added twice does no harm to the search.
    for (const QVariant& value : card.toMap())
        everything += value.toStringList().join(' ') + value.toString() + ' ';
    // The three fragments come from the order, the operations and the materials of the shared
    // product. The card may give their number, as in "Materials (2)", but not their names.
    QVERIFY2(!everything.contains("SO-2026") && !everything.contains("Раскрой") && !everything.contains("ЛДСП"),
             qPrintable(everything));
}

// Checks the step from single cards to the whole screen: previewed products and imported ones each
// fill a list of their own.
void BazisProductCardsTest::theScreenHasACardPerProduct()
{
    BazisScreenState state;
    state.filename = QStringLiteral("kitchen.xml");
    state.fileBytes = QByteArray("x");
    state.inspectResult = BazisInspectResult::fromJson(
        j("{'products':[{'name':'A','parts':[{'name':'Бок'}]},{'name':'B'}],'totals':{'products':2}}"));
    BazisImportContent content = BazisImportContent::of(state, in("en"));
    // The cards are counted from the products themselves and keep their order, A before B. Without
    // an import result the second list stays empty.
    QCOMPARE(content.previewCards.size(), 2);
    QCOMPARE(content.previewCards[0].segments.first(), QString("Parts (1)"));
    QCOMPARE(content.previewCards[1].name, QString("B"));
    QVERIFY(content.importedCards.isEmpty());

    // The import is added to the same state, and only B is reported. The content is a snapshot, so
    // it has to be built again to take this in.
    state.importResult = BazisImportResult::fromJson(j("{'products':[{'product':'B','bom_status':'updated'}]}"));
    content = BazisImportContent::of(state, in("en"));
    // There is one card for a product the server reported, not one for each product in the
    // preview, so A has none here.
    QCOMPARE(content.importedCards.size(), 1);
    QCOMPARE(content.importedCards[0].status, QString("Specification draft updated"));
}

TAVRIN_TEST_GUILESS_MAIN(BazisProductCardsTest)

}  // namespace bazis_product_cards_test

#include "bazis_product_cards_test.moc"
