// The records of a Bazis inspection and import: how each field reads the shapes a server or an
// export may give (decimal commas, counts, numbers as texts, blank list entries, wrapped answers),
// and that equal answers make equal records with equal hashes.

#include "features/bazis/data/bazis_export_check.h"
#include "features/bazis/domain/bazis_models.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

// Qt Test stores table cells by meta-type, so Qt must know this optional type. The macro
// specialises a global template and therefore stands outside the test namespace.
Q_DECLARE_METATYPE(std::optional<double>)

namespace bazis_records_test {

using testing::j;

namespace {

// The brackets keep a present but empty text, shown as [], apart from a missing one, shown as
// none.
QString shown(const std::optional<QString>& text)
{
    return text ? QLatin1Char('[') + *text + QLatin1Char(']') : QStringLiteral("none");
}

}  // namespace

// Qt Test pairs slots by name: readsDecimals_data fills the table and readsDecimals then runs once
// per row, so a renamed slot needs its partner renamed too. With Q_OBJECT in a .cpp file, the
// generated .moc has to be included at the end.
class BazisRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void readsDecimals_data();
    void readsDecimals();
    void readsCounts_data();
    void readsCounts();
    void readsTexts_data();
    void readsTexts();
    void readsLists_data();
    void readsLists();
    void unwrapsAnswers_data();
    void unwrapsAnswers();
    void readsAnImportedProduct_data();
    void readsAnImportedProduct();
    void equalAnswersMakeEqualRecords();
    void findsWhereAnExportBreaks_data();
    void findsWhereAnExportBreaks();
};

// The value cells are JSON source with ' for the JSON quote, so '2' tests a text and a bare 2
// tests a number; both give 2.0.
void BazisRecordsTest::readsDecimals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<double>>("expected");
    const auto none = std::optional<double>();
    QTest::newRow("decimal comma") << "'1,5'" << std::optional<double>(1.5);
    QTest::newRow("whole text") << "'2'" << std::optional<double>(2.0);
    QTest::newRow("whole number") << "2" << std::optional<double>(2.0);
    QTest::newRow("real number") << "716.6" << std::optional<double>(716.6);
    QTest::newRow("blanks around") << "' 3,25 '" << std::optional<double>(3.25);
    // Blanks are dropped only at the ends: ' 3,25 ' gives 3.25, but a blank between digits gives
    // none, not 1500.5.
    QTest::newRow("group blank") << "'1 500,5'" << none;
    QTest::newRow("point and comma") << "'1.234,5'" << none;
    QTest::newRow("word") << "'abc'" << none;
    // Common text-to-double conversions accept nan and inf. A NaN also differs from itself, which
    // would break the equality of records read from the same answer.
    QTest::newRow("not a number") << "'nan'" << none;
    QTest::newRow("infinite") << "'inf'" << none;
    QTest::newRow("empty text") << "''" << none;
    QTest::newRow("null") << "null" << none;
    QTest::newRow("flag") << "true" << none;
    QTest::newRow("list") << "[1]" << none;
}

void BazisRecordsTest::readsDecimals()
{
    QFETCH(QString, value);
    QFETCH(std::optional<double>, expected);
    // Every decimal field reads by the same rule; each record is asked through one of its fields.
    const Json object = j("{'qty':" + value + ",'price':" + value + ",'length':" + value + ",'minutes':" + value + "}");
    QCOMPARE(BazisProduct::fromJson(object).qty, expected);
    QCOMPARE(BazisPart::fromJson(object).length, expected);
    QCOMPARE(BazisMaterial::fromJson(object).price, expected);
    QCOMPARE(BazisOperation::fromJson(object).minutes, expected);
    QCOMPARE(BazisProduct::fromJson(j("{}")).qty, std::optional<double>());
}

void BazisRecordsTest::readsCounts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole number") << "12" << 12;
    // Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give -3.
    QTest::newRow("real truncated") << "2.9" << 2;
    QTest::newRow("negative real toward zero") << "-2.9" << -2;
    QTest::newRow("whole text") << "'7'" << 7;
    QTest::newRow("text with a point") << "'3.0'" << 0;
    QTest::newRow("word") << "'many'" << 0;
    QTest::newRow("null") << "null" << 0;
    QTest::newRow("flag") << "true" << 0;
    // 1e12 is above 2147483647, the largest 32-bit int, and converting such a double to int is
    // undefined in C++. The expected result is 0, not a clamped maximum.
    QTest::newRow("beyond an int") << "1e12" << 0;
}

void BazisRecordsTest::readsCounts()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // Materials stays at 1 while the other three counts take the row's value: the row 12 expects
    // 12, 12, 1, 12, so a mixed-up materials count shows.
    const BazisInspectResult result = BazisInspectResult::fromJson(
        j("{'totals':{'products':" + value + ",'parts':" + value + ",'materials':1,'operations':" + value + "}}"));
    QCOMPARE(result.totals, (BazisTotals{expected, expected, 1, expected}));
}

void BazisRecordsTest::readsTexts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");         // a name text: "" when missing
    QTest::addColumn<std::optional<QString>>("article");  // an optional text
    QTest::newRow("text trimmed") << "' Шкаф «Прима» '" << "Шкаф «Прима»" << std::optional<QString>("Шкаф «Прима»");
    // The same blanks end as "" in a name but as none in an optional text.
    QTest::newRow("blanks") << "'   '" << "" << std::optional<QString>();
    QTest::newRow("whole number") << "12345" << "12345" << std::optional<QString>("12345");
    QTest::newRow("null") << "null" << "" << std::optional<QString>();
    QTest::newRow("markup stays text") << "'<b>A</b>'" << "<b>A</b>" << std::optional<QString>("<b>A</b>");
}

void BazisRecordsTest::readsTexts()
{
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, article);
    const BazisProduct product = BazisProduct::fromJson(j("{'name':" + value + ",'article':" + value + "}"));
    QCOMPARE(product.name, name);
    QCOMPARE(shown(product.article), shown(article));
    QCOMPARE(BazisProduct::fromJson(j("{}")).name, QString());
}

void BazisRecordsTest::readsLists_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("partNames");
    QTest::addColumn<QStringList>("firstEdges");
    // Of five entries only the two objects become parts, in their order. Of four edges the two
    // blank ones are dropped and 'ПВХ 0,4 ' is trimmed; its comma stays because an edge is a text,
    // not a decimal.
    QTest::newRow("objects in order, others skipped")
        << "{'parts':[{'name':'Бок','edges':['ПВХ 2',' ','','ПВХ 0,4 ']},'x',3,null,{'name':'Дно'}]}"
        << QStringList{"Бок", "Дно"} << QStringList{"ПВХ 2", "ПВХ 0,4"};
    QTest::newRow("parts not a list") << "{'parts':{'name':'Бок'}}" << QStringList{} << QStringList{};
    QTest::newRow("edges a text") << "{'parts':[{'name':'Бок','edges':'ПВХ 2'}]}" << QStringList{"Бок"} << QStringList{};
    QTest::newRow("edges of numbers") << "{'parts':[{'name':'Бок','edges':[2,0.4,null]}]}" << QStringList{"Бок"}
                                      << QStringList{"2", "0.4"};
}

void BazisRecordsTest::readsLists()
{
    QFETCH(QString, product);
    QFETCH(QStringList, partNames);
    QFETCH(QStringList, firstEdges);
    const BazisProduct read = BazisProduct::fromJson(j(product));
    QStringList names;
    for (const BazisPart& part : read.parts)
        names << part.name;
    QCOMPARE(names, partNames);
    // first() needs a non-empty list, so a product without parts compares an empty list instead.
    QCOMPARE(read.parts.isEmpty() ? QStringList{} : read.parts.first().edges, firstEdges);
}

void BazisRecordsTest::unwrapsAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("firstProduct");
    QTest::addColumn<int>("products");  // totals.products
    QTest::newRow("payload itself") << "{'products':[{'name':'A'}],'totals':{'products':1}}" << "A" << 1;
    QTest::newRow("message") << "{'message':{'products':[{'name':'M'}],'totals':{'products':2}}}" << "M" << 2;
    QTest::newRow("data") << "{'data':{'products':[{'name':'D'}]}}" << "D" << 0;
    // An object under message wins outright and data is not merged in. The count is 0 although one
    // product was read: totals are taken from the answer, not counted from the list.
    QTest::newRow("message before data") << "{'message':{'products':[{'name':'M'}]},'data':{'products':[{'name':'D'}]}}"
                                         << "M" << 0;
    // A wrapper counts only when it is an object, so the text 'ok' is passed over and data is
    // used.
    QTest::newRow("a text message is not unwrapped") << "{'message':'ok','data':{'products':[{'name':'D'}]}}" << "D" << 0;
    QTest::newRow("totals missing") << "{'products':[{'name':'A'}]}" << "A" << 0;
    QTest::newRow("totals not an object") << "{'products':[{'name':'A'}],'totals':[1,2]}" << "A" << 0;
}

void BazisRecordsTest::unwrapsAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, firstProduct);
    QFETCH(int, products);
    const BazisInspectResult inspected = BazisInspectResult::fromJson(j(answer));
    QCOMPARE(inspected.products.size(), 1);
    QCOMPARE(inspected.products.first().name, firstProduct);
    QCOMPARE(inspected.totals.products, products);

    QString imported = answer;
    // Renaming the key lets the import reader use the same answers. The quotes are part of the
    // search: {'products':[{'name':'A'}]} becomes {'products':[{'product':'A'}]}.
    imported.replace("'name'", "'product'");
    const BazisImportResult made = BazisImportResult::fromJson(j(imported));
    QCOMPARE(made.products.size(), 1);
    QCOMPARE(made.products.first().product, firstProduct);
    QCOMPARE(made.totals.products, products);
}

void BazisRecordsTest::readsAnImportedProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("bomStatus");
    QTest::addColumn<bool>("updated");
    QTest::newRow("updated") << "{'bom_status':'updated'}" << "updated" << true;
    // The status is trimmed but keeps its capitals, so isUpdated has to ignore case.
    QTest::newRow("updated in capitals") << "{'bom_status':' UPDATED '}" << "UPDATED" << true;
    QTest::newRow("created") << "{'bom_status':'created'}" << "created" << false;
    QTest::newRow("missing reads created") << "{}" << "created" << false;
    QTest::newRow("null reads created") << "{'bom_status':null}" << "created" << false;
    // The default "created" stands in only for a missing or null status; an empty text that was
    // sent is kept.
    QTest::newRow("blank stays blank") << "{'bom_status':''}" << "" << false;
    QTest::newRow("another word") << "{'bom_status':'submitted'}" << "submitted" << false;
}

void BazisRecordsTest::readsAnImportedProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, bomStatus);
    QFETCH(bool, updated);
    const BazisImportedProduct read = BazisImportedProduct::fromJson(j(product));
    QCOMPARE(read.bomStatus, bomStatus);
    QCOMPARE(read.isUpdated(), updated);

    const BazisImportedProduct full = BazisImportedProduct::fromJson(
        j("{'product':' Шкаф ','item':'ШК-1','bom':'BOM-ШК-1-001','materials':['ЛДСП',' '],"
          "'materials_without_quantity':['Кромка',''],'operations':['Раскрой'],"
          "'operations_awaiting_workstation':[' Присадка '],'sales_order':'  '}"));
    QCOMPARE(full.product, QString("Шкаф"));
    QCOMPARE(full.materials, QStringList{"ЛДСП"});
    QCOMPARE(full.materialsWithoutQuantity, QStringList{"Кромка"});
    QCOMPARE(full.operationsAwaitingWorkstation, QStringList{"Присадка"});
    QCOMPARE(full.salesOrder, std::optional<QString>());

    QCOMPARE(BazisImportResult::fromJson(j("{}")).company, std::optional<QString>());
    // Company differs from the sales order above: blanks give a present empty text, not none, so
    // testing the optional alone takes a blank company as given.
    QCOMPARE(BazisImportResult::fromJson(j("{'company':'  '}")).company, std::optional<QString>(""));
    QCOMPARE(BazisImportResult::fromJson(j("{'company':' TAVRIN '}")).company, std::optional<QString>("TAVRIN"));
}

void BazisRecordsTest::equalAnswersMakeEqualRecords()
{
    const QString answer = "{'products':[{'name':'Шкаф','qty':'1,5','parts':[{'name':'Бок','edges':['a','b']}],"
                           "'materials':[{'name':'ЛДСП','qty':2}],'operations':[{'name':'Раскрой','minutes':'3'}]}],"
                           "'totals':{'products':1,'parts':1,'materials':1,'operations':1}}";
    const BazisInspectResult first = BazisInspectResult::fromJson(j(answer));
    const BazisInspectResult second = BazisInspectResult::fromJson(j(answer));
    QCOMPARE(first, second);
    // A hashed container would miss an equal key if equal records had different hashes. Unequal
    // records may share a hash, so the cases below compare only the records.
    QCOMPARE(qHash(first), qHash(second));

    QString swapped = answer;
    swapped.replace("['a','b']", "['b','a']");
    // Edges lie inside a part inside a product, so equality has to reach down to them and respect
    // their order.
    QVERIFY(!(BazisInspectResult::fromJson(j(swapped)) == first));
    QVERIFY(!(BazisInspectResult::fromJson(j(QString(answer).replace("'3'", "'3,5'"))) == first));

    const QString imported = "{'company':'C','products':[{'product':'A','materials':['x','y'],'sales_order':'SO-1'}]}";
    QCOMPARE(BazisImportResult::fromJson(j(imported)), BazisImportResult::fromJson(j(imported)));
    QCOMPARE(qHash(BazisImportResult::fromJson(j(imported))), qHash(BazisImportResult::fromJson(j(imported))));
    QVERIFY(!(BazisImportResult::fromJson(j(QString(imported).replace("['x','y']", "['y','x']")))
              == BazisImportResult::fromJson(j(imported))));
}

void BazisRecordsTest::findsWhereAnExportBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("refusal");  // "" when the export goes
    QTest::newRow("well-formed") << QByteArray("<?xml version=\"1.0\"?>\n<Project><Product name=\"Шкаф\"/></Project>")
                                 << "kitchen.xml" << "";
    QTest::newRow("broken at a known line")
        << QByteArray("<Project>\n  <Product>\n    <Panel>\n  </Product>\n</Project>") << "Кухня \"Прима\".XML"
        << "Кухня \"Прима\".XML is not well-formed XML: line 4, column 12: Opening and ending tag mismatch.";
    QTest::newRow("cut short") << QByteArray("<Project>\n<Product>") << "a.xml"
                               << "a.xml is not well-formed XML: line 2, column 9: Premature end of document.";
    // The bytes are those of the row above, so the file name alone decides that they pass.
    QTest::newRow("a txt export goes as it is") << QByteArray("<Project>\n<Product>") << "a.txt" << "";
    // The column counts decoded characters: three for <a>, four for the word and four for </b>
    // make 11.
    QTest::newRow("declared windows-1251 is read")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<a>\xd8\xea\xe0\xf4</b>") << "a.xml"
        << "a.xml is not well-formed XML: line 2, column 11: Opening and ending tag mismatch.";
    // The tags do not match here either, but with an encoding that cannot be decoded the export
    // passes without a refusal.
    QTest::newRow("an unknown encoding goes")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-bazis-8\"?>\n<a></b>") << "a.xml" << "";
    // XML without a declaration is taken as UTF-8, which these bytes are not; such an export
    // passes although its tags do not match.
    QTest::newRow("bytes not in the encoding they claim go") << QByteArray("<a>\xd8\xea\xe0\xf4</b>") << "a.xml" << "";
}

void BazisRecordsTest::findsWhereAnExportBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, refusal);
    QCOMPARE(bazisExportRefusal(bytes, fileName).value_or(QString()), refusal);
}

TAVRIN_TEST_GUILESS_MAIN(BazisRecordsTest)

}  // namespace bazis_records_test

#include "bazis_records_test.moc"
