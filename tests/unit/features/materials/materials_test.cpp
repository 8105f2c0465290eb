// The board-material catalogue's rules: how a row reads (fallbacks, sizes, the kind, "active"), which
// answers carry rows, what a read sends, the filter and what each chip does with it, the card's
// texts in the three languages and the empty state's words.

#include "features/materials/application/materials_controller.h"
#include "features/materials/data/materials_repository.h"
#include "features/materials/presentation/material_content.h"
#include "core/design/icons.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>

// Lets a MaterialsFilter be a test-data column, since addColumn and QFETCH need a type known to
// the meta-type system. The macro has to stand at global scope, outside the namespace below and
// before the first use.
Q_DECLARE_METATYPE(MaterialsFilter)

namespace materials_test {

namespace {

using testing::j;

// A missing value prints "-", so it cannot be mistaken for an empty text. Real numbers go through
// numberText, which is why 18.0 appears as "18" in the expected lines.
QString opt(const std::optional<QString>& v) { return v ? *v : QStringLiteral("-"); }
QString opt(const std::optional<double>& v) { return v ? materials::numberText(*v) : QStringLiteral("-"); }
QString opt(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }

// One item as a line: id|name|kind|manufacturer|decor|thickness|sheet|edge width|fits|colour|active.
QString lineOf(const MaterialItem& m)
{
    // Width and height share one field: "-x-" has neither, "301x300" has both, and "-x-3" is a
    // missing width beside a height of -3.
    return QStringList{m.id, m.name, materials::kindName(m.kind), opt(m.manufacturer), opt(m.decorCode),
                       opt(m.thicknessMm), opt(m.sheetWidthMm) + QLatin1Char('x') + opt(m.sheetHeightMm),
                       opt(m.edgeWidthMm), opt(m.fitsThicknessMm), opt(m.colorFamily),
                       m.active ? QStringLiteral("active") : QStringLiteral("inactive")}
        .join(QLatin1Char('|'));
}

QString idsOf(const MaterialsPage& page)
{
    QStringList ids;
    for (const MaterialItem& item : page.items)
        ids << item.id;
    return ids.join(QLatin1Char(','));
}

// The query string a filter's read sends, in order.
QString queryOf(const MaterialsFilter& filter, int offset)
{
    QStringList parts;
    // The members come out in the order in which they were put in, which fixes the order in the
    // request. Values are plain text here, not percent-encoded, so "дуб" stays readable.
    const Json params = MaterialsRepository::paramsOf(filter, offset);
    for (auto it = params.begin(); it != params.end(); ++it)
        parts << QString::fromStdString(it.key()) + QLatin1Char('=') + json::textForm(it.value());
    return parts.join(QLatin1Char('&'));
}

QString selectedOf(const MaterialsFilter& filter)
{
    // The language does not matter, since keys are collected and not labels. An empty result means
    // that no chip is selected at all.
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    QStringList keys;
    for (const ListChip& chip : materialChips(filter, *l10n))
        if (chip.selected)
            keys << chip.key;
    return keys.join(QLatin1Char(','));
}

QString filterLine(const MaterialsFilter& f)
{
    return QStringList{opt(f.query), f.thickness ? QString::number(*f.thickness) : QStringLiteral("-"),
                       opt(f.colorFamily), f.kind ? materials::kindName(*f.kind) : QStringLiteral("-")}
        .join(QLatin1Char('|'));
}

}  // namespace

// Each test body takes its rows from the slot of the same name ending in _data, which Qt Test
// calls first. The names and types given to addColumn must match those in QFETCH.
class MaterialsTest : public QObject {
    Q_OBJECT

private slots:
    void readsARow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("a full board")
            << "{'id':'EGG-1','name':'Дуб','kind':'board','manufacturer':'Egger','decor_code':'H1145',"
               "'thickness_mm':18,'sheet_width_mm':2800,'sheet_height_mm':2070,'color_family':'wood','active':true}"
            << "EGG-1|Дуб|board|Egger|H1145|18|2800x2070|-|-|wood|active";
        QTest::newRow("an edge band, texts trimmed, numbers as texts")
            << "{'id':' E-1 ','name':' Кромка ','kind':'edge','thickness_mm':' 0.8 ','edge_width_mm':'19',"
               "'fits_thickness_mm':16.5}"
            << "E-1|Кромка|edge|-|-|0.8|-x-|19|16.5|-|active";
        // The id falls back to name but not to material_name; the name falls back to material_name
        // or to the id. A key holding null counts as missing, one holding an empty text does not.
        QTest::newRow("no id: the name; no name: material_name")
            << "{'name':'FANERA','material_name':'Фанера'}" << "FANERA|FANERA|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("id null and name null: name from material_name, id empty")
            << "{'id':null,'name':null,'material_name':'Фанера'}" << "|Фанера|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("neither id nor name: both empty") << "{}" << "||board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("no name: the id") << "{'id':42}" << "42|42|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("a present empty name stays empty")
            << "{'id':'X','name':'','material_name':'Y'}" << "X||board|-|-|-|-x-|-|-|-|active";
        // Trimming comes first: a text of blanks ends up empty and is treated as not given. The
        // number 7 is not refused but read as "7".
        QTest::newRow("blank optional texts are none, numbers become texts")
            << "{'id':'X','name':'N','manufacturer':'  ','decor_code':'   ','color_family':7}"
            << "X|N|board|-|-|-|-x-|-|-|7|active";
        // Kinds are matched letter for letter: "edge" makes an edge band, and these other
        // spellings end up as boards without an error.
        QTest::newRow("the capitalised kinds are boards")
            << "{'id':'X','name':'N','kind':'EDGE'}" << "X|N|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("Edge is a board too") << "{'id':'X','name':'N','kind':'Edge'}"
                                             << "X|N|board|-|-|-|-x-|-|-|-|active";
        // A number may have a fraction and is rounded, 300.5 to 301; a text has to be a whole
        // number as it stands.
        QTest::newRow("sheet sizes: halves away from zero, integer texts only")
            << "{'id':'X','name':'N','sheet_width_mm':300.5,'sheet_height_mm':'300'}"
            << "X|N|board|-|-|-|301x300|-|-|-|active";
        // The text "300.5" is refused although the number is accepted. The number -2.5 rounds away
        // from zero to -3; a negative size is not filtered out here.
        QTest::newRow("sheet sizes: a decimal text is none, a negative half goes down")
            << "{'id':'X','name':'N','sheet_width_mm':'300.5','sheet_height_mm':-2.5}"
            << "X|N|board|-|-|-|-x-3|-|-|-|active";
        // 1e300 does not fit a 64-bit integer. Converting such a double is undefined in C++, so
        // the range has to be checked before the conversion, and the size reads as missing.
        QTest::newRow("sheet sizes: 300.0 as text, a number too large")
            << "{'id':'X','name':'N','sheet_width_mm':'300.0','sheet_height_mm':1e300}"
            << "X|N|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("unreadable measures are none")
            << "{'id':'X','name':'N','thickness_mm':'18 mm','edge_width_mm':'1,5','fits_thickness_mm':true}"
            << "X|N|board|-|-|-|-x-|-|-|-|active";
        QTest::newRow("an exponent or inf is no decimal")
            << "{'id':'X','name':'N','thickness_mm':'1e3','edge_width_mm':'inf'}"
            << "X|N|board|-|-|-|-x-|-|-|-|active";
    }
    void readsARow()
    {
        QFETCH(QString, row);
        QFETCH(QString, line);
        QCOMPARE(lineOf(MaterialItem::fromJson(j(row))), line);
    }

    // Nothing said means active: a missing or null member gives true, and so does a list. Numbers
    // count by being nonzero. Texts are stricter: "TRUE" and "1" pass, while "yes" and " 1" with
    // its leading blank give false. An unknown word therefore makes a material inactive where a
    // value of an unexpected type does not.
    void readsActive_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("active");
        QTest::newRow("missing") << "{}" << true;
        QTest::newRow("null") << "{'active':null}" << true;
        QTest::newRow("false") << "{'active':false}" << false;
        QTest::newRow("true") << "{'active':true}" << true;
        QTest::newRow("number 0") << "{'active':0}" << false;
        QTest::newRow("number 0.0") << "{'active':0.0}" << false;
        QTest::newRow("number 2") << "{'active':2}" << true;
        QTest::newRow("text TRUE") << "{'active':'TRUE'}" << true;
        QTest::newRow("text 1") << "{'active':'1'}" << true;
        QTest::newRow("text yes") << "{'active':'yes'}" << false;
        QTest::newRow("text 0") << "{'active':'0'}" << false;
        QTest::newRow("text ' 1'") << "{'active':' 1'}" << false;
        QTest::newRow("a list") << "{'active':[]}" << true;
    }
    void readsActive()
    {
        QFETCH(QString, row);
        QFETCH(bool, active);
        QCOMPARE(MaterialItem::fromJson(j(row)).active, active);
    }

    // The input keys are shuffled, and the output follows the fixed order of the type. Members
    // that are not set are left out, 16 becomes 16.0 because the field is a real number, and the
    // text '0' is written as the flag false.
    void writesItsJsonInOrder()
    {
        const MaterialItem edge = MaterialItem::fromJson(
            j("{'color_family':'white','fits_thickness_mm':16,'kind':'edge','name':'Кромка','id':'E','thickness_mm':0.4,"
              "'active':'0'}"));
        QCOMPARE(json::dumpText(edge.toJson()),
                 QStringLiteral("{\"id\":\"E\",\"name\":\"Кромка\",\"kind\":\"edge\",\"thickness_mm\":0.4,"
                                "\"fits_thickness_mm\":16.0,\"color_family\":\"white\",\"active\":false}"));
        QCOMPARE(MaterialItem::fromJson(edge.toJson()), edge);
    }

    void titlesAndNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 18.0 << "18";
        QTest::newRow("fraction") << 0.45 << "0.45";
        QTest::newRow("half") << 18.5 << "18.5";
        // The text is the shortest that reads back as the same double. 0.1 + 0.2 is not exactly
        // 0.3, so all 17 digits appear; nothing is rounded for display.
        QTest::newRow("shortest form") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative") << -2.0 << "-2";
    }
    void titlesAndNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(materials::numberText(value), text);
    }

    // Reading goes in steps. Take message, or the body itself if message is missing or null. A
    // list there holds the rows; in a map, the first known member that is not null is taken,
    // materials before the others. Whatever does not lead to a list gives an empty page and no
    // exception, whereas ItemsRepository throws on such answers.
    void readsTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("ids");
        QTest::newRow("a list") << "{'message':[{'id':'A'},{'id':'B'}]}" << "A,B";
        QTest::newRow("the body itself without message") << "[{'id':'A'}]" << "A";
        QTest::newRow("message null: the body") << "{'message':null,'materials':[{'id':'A'}]}" << "A";
        QTest::newRow("materials, with total") << "{'message':{'materials':[{'id':'A'}],'total':9}}" << "A";
        QTest::newRow("items without materials") << "{'message':{'items':[{'id':'I'}]}}" << "I";
        QTest::newRow("materials null, data a list")
            << "{'message':{'materials':null,'data':[{'id':'D'}]}}" << "D";
        QTest::newRow("materials first of all three")
            << "{'message':{'data':[{'id':'D'}],'items':[{'id':'I'}],'materials':[{'id':'M'}]}}" << "M";
        // The choice is made by presence, before the value's type is checked. Here materials holds
        // a map, so the result is empty and the good list under data is not tried.
        QTest::newRow("the chosen member is a map") << "{'message':{'materials':{'id':'A'},'data':[{'id':'D'}]}}"
                                                   << "";
        QTest::newRow("none of the three") << "{'message':{'rows':[{'id':'A'}]}}" << "";
        QTest::newRow("a text") << "{'message':'no catalogue'}" << "";
        QTest::newRow("a number") << "{'message':42}" << "";
        QTest::newRow("elements that are no objects are skipped")
            << "{'message':[{'id':'A'},'B',7,null,[],{'id':'C'}]}" << "A,C";
    }
    void readsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, ids);
        QCOMPARE(idsOf(MaterialsRepository::pageOf(j(answer))), ids);
    }

    // The limit and offset are sent in each row, the filter's members when they are set. The
    // offset counts materials, so with pages of 20 the next ones start at 20 and 40.
    void sendsWhatIsSet_data()
    {
        QTest::addColumn<MaterialsFilter>("filter");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("query");
        QTest::newRow("empty filter") << MaterialsFilter() << 0 << "limit=20&offset=0";
        QTest::newRow("the next page") << MaterialsFilter() << 20 << "limit=20&offset=20";
        QTest::newRow("everything, in order")
            << MaterialsFilter{QStringLiteral(" дуб "), 18, QStringLiteral(" wood "), MaterialKind::Edge} << 0
            << "limit=20&offset=0&query=дуб&thickness=18&color_family=wood&kind=edge";
        QTest::newRow("blanks are not sent")
            << MaterialsFilter{QStringLiteral("   "), std::nullopt, QStringLiteral(" "), MaterialKind::Board} << 40
            << "limit=20&offset=40&kind=board";
    }
    void sendsWhatIsSet()
    {
        QFETCH(MaterialsFilter, filter);
        QFETCH(int, offset);
        QFETCH(QString, query);
        QCOMPARE(queryOf(filter, offset), query);
    }

    // copyWith takes an empty member as "keep the old value", so passing nothing cannot remove
    // one; the clear flags are there for that. Below, a thickness of 18 with clearKind turns
    // дуб|16|white|board into дуб|18|white|-.
    void copiesAndCountsTheFilter()
    {
        const MaterialsFilter full{QStringLiteral("дуб"), 16, QStringLiteral("white"), MaterialKind::Board};
        QCOMPARE(filterLine(full.copyWith({})), filterLine(full));
        QCOMPARE(filterLine(full.copyWith({.thickness = 18, .clearKind = true})), "дуб|18|white|-");
        // A clear flag wins over a value given with it.
        QCOMPARE(filterLine(full.copyWith({.query = QStringLiteral("x"), .clearQuery = true})), "-|16|white|board");
        QVERIFY(!MaterialsFilter().isFiltered());
        // Blank texts filter nothing, in line with the request, which leaves them out. The next
        // three lines show that one set member is enough.
        QVERIFY(!(MaterialsFilter{QStringLiteral("  "), std::nullopt, QStringLiteral(" "), std::nullopt}.isFiltered()));
        QVERIFY((MaterialsFilter{std::nullopt, 16, std::nullopt, std::nullopt}.isFiltered()));
        QVERIFY((MaterialsFilter{std::nullopt, std::nullopt, std::nullopt, MaterialKind::Board}.isFiltered()));
        QVERIFY((MaterialsFilter{std::nullopt, std::nullopt, QStringLiteral("beige"), std::nullopt}.isFiltered()));
    }

    // Each step is "key:on" or "key:off" applied in turn to the empty filter; the filter after the
    // last step and the chips then selected.
    void chipsChangeTheFilter_data()
    {
        // Besides the chip steps there is "query:" followed by a text, which stands for typed
        // search words and goes to setQuery.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("selected");
        // All is not a stored choice: it is selected when the filter is empty, which is why
        // switching it off in the next row has no effect.
        QTest::newRow("at first only All") << QStringList() << "-|-|-|-" << "filter:all";
        QTest::newRow("All tapped while selected stays selected")
            << QStringList{"filter:all:off"} << "-|-|-|-" << "filter:all";
        QTest::newRow("Boards on") << QStringList{"filter:board:on"} << "-|-|-|board" << "filter:board";
        QTest::newRow("Edges replaces Boards")
            << QStringList{"filter:board:on", "filter:edge:on"} << "-|-|-|edge" << "filter:edge";
        QTest::newRow("Edges off again shows both kinds")
            << QStringList{"filter:board:on", "filter:edge:on", "filter:edge:off"} << "-|-|-|-" << "filter:all";
        QTest::newRow("18 mm replaces 16 mm")
            << QStringList{"filter:thickness:16:on", "filter:thickness:18:on"} << "-|18|-|-" << "filter:thickness:18";
        // Offcuts has no member of its own in the filter. The chip writes the search word остаток
        // into the query, so it combines with kind, thickness and colour but shares its place with
        // typed text.
        QTest::newRow("groups combine")
            << QStringList{"filter:edge:on", "filter:thickness:16:on", "filter:color:grey:on", "filter:offcuts:on"}
            << "остаток|16|grey|edge"
            << "filter:edge,filter:offcuts,filter:thickness:16,filter:color:grey";
        QTest::newRow("a colour off") << QStringList{"filter:color:wood:on", "filter:color:wood:off"} << "-|-|-|-"
                                      << "filter:all";
        QTest::newRow("All clears every group")
            << QStringList{"query:дуб", "filter:edge:on", "filter:thickness:18:on", "filter:color:black:on",
                           "filter:all:on"}
            << "-|-|-|-" << "filter:all";
        QTest::newRow("Остатки replaces a typed query")
            << QStringList{"query:Дуб Крафт", "filter:offcuts:on"} << "остаток|-|-|-" << "filter:offcuts";
        // The chip cannot tell its own word from typed text, so switching it off empties the whole
        // query, "белый" included.
        QTest::newRow("Остатки off clears the query whatever it held")
            << QStringList{"query:белый остаток", "filter:offcuts:off"} << "-|-|-|-" << "filter:all";
        QTest::newRow("a typed query holding остаток marks Остатки")
            << QStringList{"query:  дуб остаток 600 "} << "дуб остаток 600|-|-|-" << "filter:offcuts";
        // The match is case-sensitive, so the offcuts chip stays unselected, and All is off as
        // well because the query does filter. No chip is left selected.
        QTest::newRow("case counts for Остатки")
            << QStringList{"query:Остаток"} << "Остаток|-|-|-" << "";
        QTest::newRow("a blank query is no filter") << QStringList{"query:   "} << "-|-|-|-" << "filter:all";
        // A material can be 22 mm thick or beige, but no chip offers these values, so their keys
        // are ignored rather than put into the filter.
        QTest::newRow("unknown chips change nothing")
            << QStringList{"filter:thickness:22:on", "filter:color:beige:on", "filter:nothing:on"} << "-|-|-|-"
            << "filter:all";
    }
    void chipsChangeTheFilter()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, filter);
        QFETCH(QString, selected);
        // A new container for each row starts from the empty filter, so no step leaks into the
        // next row.
        di::Container container;
        const auto notifier = container.notifier(materialsFilterProvider);
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("query:"))) {
                notifier->setQuery(step.mid(6));
                continue;
            }
            // Keys contain colons themselves, so the split is at the last one:
            // "filter:thickness:16:on" gives the key "filter:thickness:16" and the state "on".
            const qsizetype colon = step.lastIndexOf(QLatin1Char(':'));
            applyMaterialChip(*notifier, step.left(colon), step.mid(colon + 1) == QLatin1String("on"));
        }
        QCOMPARE(filterLine(container.read(materialsFilterProvider)), filter);
        QCOMPARE(selectedOf(container.read(materialsFilterProvider)), selected);
    }

    void chipsReadInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("labels");
        QTest::newRow("en") << "en" << "All|Boards|Edges|Остатки|16 mm|18 mm|White|Wood|Grey|Black";
        QTest::newRow("ru") << "ru" << "Все|Плиты|Кромка|Остатки|16 мм|18 мм|Белый|Дерево|Серый|Чёрный";
        QTest::newRow("kk") << "kk" << "Барлығы|Тақталар|Жиектер|Остатки|16 мм|18 мм|Ақ|Ағаш|Сұр|Қара";
    }
    void chipsReadInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, labels);
        QStringList shown;
        QStringList groups;
        QList<int> icons;
        for (const ListChip& chip : materialChips(MaterialsFilter(), *lookupAppLocalizations(language))) {
            shown << chip.label;
            // groupStart marks where a new group begins. The thickness and colour groups have the
            // mark; the first group, All with the kinds, does not.
            if (chip.groupStart)
                groups << chip.key;
            icons << chip.icon;
        }
        QCOMPARE(shown.join(QLatin1Char('|')), labels);
        QCOMPARE(groups, (QStringList{"filter:thickness:16", "filter:color:white"}));
        QCOMPARE(icons, (QList<int>{0, int(Icons::Layers), int(Icons::BorderStyle), int(Icons::Straighten), 0, 0, 0, 0,
                                    0, 0}));
    }

    // The card of a row in a language: title, subtitle, status, then the metadata texts.
    void cardTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("card");
        // Both samples carry all the measures, so the cards show what each kind leaves out: a
        // board skips edge width and fitting thickness, an edge band skips the sheet size.
        const QString board = QStringLiteral(
            "{'id':'B','name':'Дуб Бардолино','kind':'board','manufacturer':'Egger','decor_code':'H1145',"
            "'thickness_mm':22,'sheet_width_mm':2750,'sheet_height_mm':1830,'edge_width_mm':19,"
            "'fits_thickness_mm':25,'color_family':'gray'}");
        // "Beige" is not a known colour family, so it is shown as written in each language, while
        // "gray" above is translated.
        const QString edge = QStringLiteral(
            "{'id':'E','name':'Кромка ПВХ','kind':'edge','thickness_mm':0.8,'sheet_width_mm':2750,"
            "'sheet_height_mm':1830,'edge_width_mm':19,'fits_thickness_mm':25,'color_family':'Beige'}");
        QTest::newRow("en board") << "en" << board
                                  << "H1145 · Дуб Бардолино|Egger|Board info|22 mm; 2750×1830 mm; Grey";
        QTest::newRow("ru board") << "ru" << board
                                  << "H1145 · Дуб Бардолино|Egger|Плита info|22 мм; 2750×1830 мм; Серый";
        QTest::newRow("kk board") << "kk" << board
                                  << "H1145 · Дуб Бардолино|Egger|Тақта info|22 мм; 2750×1830 мм; Сұр";
        QTest::newRow("en edge") << "en" << edge << "Кромка ПВХ||Edge warning|0.8 mm; fits 25 mm; width 19 mm; Beige";
        QTest::newRow("ru edge") << "ru" << edge << "Кромка ПВХ||Кромка warning|0.8 мм; под 25 мм; ширина 19 мм; Beige";
        // Kazakh puts the number before the word for the fit, so the whole phrase has to be
        // translated with a place for the number; a translated prefix followed by the number would
        // fail.
        QTest::newRow("kk edge: the number first") << "kk" << edge
                                                    << "Кромка ПВХ||Жиек warning|0.8 мм; 25 мм үшін; ені 19 мм; Beige";
        // A sheet size needs both numbers, and a blank colour adds no text, so the thickness is
        // the one piece left, with 18.0 shown as 18.
        QTest::newRow("a board with one sheet size and no colour")
            << "en" << "{'id':'B','name':'МДФ','sheet_width_mm':2800,'thickness_mm':18.0,'color_family':' '}"
            << "МДФ||Board info|18 mm";
        // A blank decor code also drops the dot between code and name. Unlike the kind, the colour
        // family is matched whatever its case.
        QTest::newRow("a blank decor code: the plain name")
            << "en" << "{'id':'B','name':'Белый','decor_code':'  ','color_family':'WHITE'}" << "Белый||Board info|White";
        QTest::newRow("the known families in Russian")
            << "ru" << "{'id':'B','name':'N','color_family':'Wood'}" << "N||Плита info|Дерево";
        QTest::newRow("black in Kazakh") << "kk" << "{'id':'B','name':'N','color_family':'black'}"
                                         << "N||Тақта info|Қара";
    }
    void cardTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QString, card);
        const MaterialCardContent c = MaterialCardContent::of(MaterialItem::fromJson(j(row)), *lookupAppLocalizations(language));
        QStringList meta;
        for (const MaterialMeta& m : c.meta)
            meta << m.text;
        QCOMPARE(QStringList({c.title, c.subtitle, c.statusLabel + QLatin1Char(' ') + c.statusIntent,
                              meta.join(QStringLiteral("; "))})
                     .join(QLatin1Char('|')),
                 card);
    }

    void cardKeysAndIcons()
    {
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        const MaterialCardContent edge = MaterialCardContent::of(
            MaterialItem::fromJson(j("{'id':'E-1','name':'N','kind':'edge','thickness_mm':1,'edge_width_mm':19,"
                                     "'fits_thickness_mm':18,'color_family':'white'}")),
            *l10n);
        QCOMPARE(edge.key, QStringLiteral("material:E-1"));
        QCOMPARE(edge.leadingIcon, int(Icons::BorderStyle));
        QList<int> icons;
        for (const MaterialMeta& m : edge.meta)
            icons << m.icon;
        // The icons follow the order of the texts: thickness, fit, width, colour. Thickness and
        // width share one icon.
        QCOMPARE(icons, (QList<int>{int(Icons::Straighten), int(Icons::Link), int(Icons::Straighten), int(Icons::Palette)}));
        const MaterialCardContent board = MaterialCardContent::of(
            MaterialItem::fromJson(j("{'id':'B','name':'N','sheet_width_mm':1,'sheet_height_mm':2}")), *l10n);
        QCOMPARE(board.leadingIcon, int(Icons::Layers));
        // Measures that are missing add no entry, so the sheet size stands alone.
        QCOMPARE(board.meta, (QList<MaterialMeta>{{int(Icons::AspectRatio), QStringLiteral("1×2 mm")}}));
    }

    void emptyStateWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<MaterialsFilter>("filter");
        QTest::addColumn<QString>("words");
        QTest::newRow("unfiltered") << "en" << MaterialsFilter()
                                    << "Catalogue is empty|Catalogue items will appear here once synchronized.|no clear";
        // A filter with nothing but blanks gets the words for an empty catalogue: offering to
        // clear it would change nothing.
        QTest::newRow("a blank query is unfiltered")
            << "ru" << MaterialsFilter{QStringLiteral(" "), std::nullopt, std::nullopt, std::nullopt}
            << "Каталог материалов пуст|Позиции каталога появятся здесь после синхронизации.|no clear";
        QTest::newRow("filtered")
            << "en" << MaterialsFilter{std::nullopt, 16, std::nullopt, std::nullopt}
            << "No materials found|Try adjusting your search terms or clearing active filters.|clear";
        QTest::newRow("filtered, kk")
            << "kk" << MaterialsFilter{std::nullopt, std::nullopt, std::nullopt, MaterialKind::Edge}
            << "Ештеңе табылмады|Іздеу параметрлерін өзгертіп немесе сүзгілерді тазартып көріңіз.|clear";
    }
    void emptyStateWords()
    {
        QFETCH(QString, language);
        QFETCH(MaterialsFilter, filter);
        QFETCH(QString, words);
        const ListEmptyState e = materialsEmptyState(filter, *lookupAppLocalizations(language));
        QCOMPARE(QStringList({e.title, e.message, e.canClearFilter ? QStringLiteral("clear") : QStringLiteral("no clear")})
                     .join(QLatin1Char('|')),
                 words);
    }
};

TAVRIN_TEST_GUILESS_MAIN(MaterialsTest)

}  // namespace materials_test

#include "materials_test.moc"
