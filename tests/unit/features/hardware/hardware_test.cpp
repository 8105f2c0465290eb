// The hardware catalogue's rules: how a row reads (types, overlays, mounting systems, soft-close,
// active, id and name, numbers), which answers carry rows, the display title, each card by its
// variant in three languages, the filter's operations, the chips and the empty list's words.

#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/hardware/presentation/hardware_content.h"
#include "core/design/icons.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace hardware_test {

namespace {

using testing::j;

// Gives an item for any object, even "{}". Unlike events, a hardware row is not dropped for
// lacking an id, so the tests can leave out whatever they do not look at.
HardwareItem read(const QString& row) { return HardwareItem::fromJson(j(row)); }

// Turns the enum into its wire word, so that the tables can hold plain text and a failed
// comparison prints a readable word.
QString typeName(HardwareType type) { return hardware::wire(type); }

QString optionalText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("<none>"); }

// Keeps three states apart: a flag that was not given must not look like one that is false.
QString flagText(const std::optional<bool>& flag) { return flag ? (*flag ? "true" : "false") : "<none>"; }

// Joins the texts in the order of the card. A card without meta entries gives an empty text, and
// metaIcons gives an empty list for it.
QString metaLine(const HardwareCardContent& card)
{
    QStringList parts;
    for (const HardwareMeta& meta : card.meta)
        parts << meta.text;
    return parts.join(QLatin1Char('|'));
}

// The icons are read in the same order as the texts of metaLine, so the icon at a position belongs
// to the text at that position.
QList<int> metaIcons(const HardwareCardContent& card)
{
    QList<int> icons;
    for (const HardwareMeta& meta : card.meta)
        icons << meta.icon;
    return icons;
}

// "key:selected" of each chip, in order, e.g. "all:1 hinge:0".
QString chipLine(const QList<ListChip>& chips)
{
    QStringList parts;
    // Keys have three parts, as in "filter:type:hinge". section with start 2 takes everything from
    // the third part on, so "filter:type:shelf_support" prints as "shelf_support:0" when it is not
    // selected.
    for (const ListChip& chip : chips)
        parts << chip.key.section(QLatin1Char(':'), 2) + (chip.selected ? ":1" : ":0");
    return parts.join(QLatin1Char(' '));
}

QString filterLine(const HardwareFilter& filter)
{
    return QStringList{optionalText(filter.query),
                       filter.hardwareType ? typeName(*filter.hardwareType) : QStringLiteral("<none>"),
                       filter.overlay ? hardware::wire(*filter.overlay) : QStringLiteral("<none>")}
        .join(QLatin1Char('|'));
}

}  // namespace

// Each test slot runs once per row of its "_data" partner; writesItsJsonForm has none and runs
// once. The slots share no members, so their order does not matter. QFETCH finds a column by name,
// so a renamed column must be renamed in both slots.
class HardwareTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheType_data();
    void readsTheType();
    void readsOverlayAndMountingSystem_data();
    void readsOverlayAndMountingSystem();
    void readsSoftClose_data();
    void readsSoftClose();
    void readsActive_data();
    void readsActive();
    void readsIdNameAndNumbers_data();
    void readsIdNameAndNumbers();
    void writesItsJsonForm();
    void takesTheRowsOfAnAnswer_data();
    void takesTheRowsOfAnAnswer();
    void titles_data();
    void titles();
    void formattedValues_data();
    void formattedValues();
    void cardsByVariant_data();
    void cardsByVariant();
    void filterOperations_data();
    void filterOperations();
    void chipsFollowTheFilter_data();
    void chipsFollowTheFilter();
    void chipTaps_data();
    void chipTaps();
    void emptyStates_data();
    void emptyStates();
};

// The type has a value in every case: what cannot be matched becomes other, and the row stays in
// the catalogue.
void HardwareTest::readsTheType_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("type");
    QTest::newRow("hinge") << "{'hardware_type': 'hinge'}" << "hinge";
    QTest::newRow("capitals and blanks") << "{'hardware_type': '  RUNNER '}" << "runner";
    QTest::newRow("handle") << "{'hardware_type': 'Handle'}" << "handle";
    QTest::newRow("leg") << "{'hardware_type': 'leg'}" << "leg";
    QTest::newRow("shelf support") << "{'hardware_type': 'shelf_support'}" << "shelf_support";
    QTest::newRow("shelf support in capitals with blanks") << "{'hardware_type': ' Shelf_Support '}" << "shelf_support";
    // Two spellings are read, with and without the underscore, but both come back out as
    // "shelf_support".
    QTest::newRow("shelf support without underscore") << "{'hardware_type': 'shelfsupport'}" << "shelf_support";
    QTest::newRow("unknown") << "{'hardware_type': 'drawer'}" << "other";
    QTest::newRow("other itself") << "{'hardware_type': 'other'}" << "other";
    QTest::newRow("missing") << "{}" << "other";
    QTest::newRow("null") << "{'hardware_type': null}" << "other";
    QTest::newRow("a number") << "{'hardware_type': 3}" << "other";
    // The whole word must match; a known word with more letters after it does not count.
    QTest::newRow("plural") << "{'hardware_type': 'hinges'}" << "other";
}

void HardwareTest::readsTheType()
{
    QFETCH(QString, row);
    QFETCH(QString, type);
    QCOMPARE(typeName(read(row).hardwareType), type);
}

// Overlay and mounting system are read with the same tolerance for case and outer blanks as the
// type, but they have no value to fall back on: an unknown word leaves them absent.
void HardwareTest::readsOverlayAndMountingSystem_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("system");
    QTest::newRow("full and german") << "{'overlay': 'full', 'mounting_system': 'german'}" << "full" << "german";
    QTest::newRow("capitals and blanks") << "{'overlay': ' FULL ', 'mounting_system': ' Austrian'}" << "full"
                                         << "austrian";
    QTest::newRow("half and italian") << "{'overlay': 'Half', 'mounting_system': 'ITALIAN'}" << "half" << "italian";
    QTest::newRow("inset and mini") << "{'overlay': 'inset', 'mounting_system': 'mini'}" << "inset" << "mini";
    QTest::newRow("unknown words") << "{'overlay': 'partial', 'mounting_system': 'swiss'}" << "<none>" << "<none>";
    QTest::newRow("missing") << "{}" << "<none>" << "<none>";
    // The number 52 is not taken for the German system, although that system's label on the card
    // names 52 mm. Only the words count.
    QTest::newRow("null and numbers") << "{'overlay': null, 'mounting_system': 52}" << "<none>" << "<none>";
}

void HardwareTest::readsOverlayAndMountingSystem()
{
    QFETCH(QString, row);
    QFETCH(QString, overlay);
    QFETCH(QString, system);
    const HardwareItem item = read(row);
    QCOMPARE(item.overlay ? hardware::wire(*item.overlay) : QStringLiteral("<none>"), overlay);
    QCOMPARE(item.mountingSystem ? hardware::wire(*item.mountingSystem) : QStringLiteral("<none>"), system);
}

// The flag can come as a boolean, a number or a word. Numbers are true unless zero, so 2 is true
// and 0.0 is false; words ignore case and outer blanks.
void HardwareTest::readsSoftClose_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("softClose");
    QTest::newRow("true") << "{'soft_close': true}" << "true";
    QTest::newRow("false") << "{'soft_close': false}" << "false";
    QTest::newRow("1") << "{'soft_close': 1}" << "true";
    QTest::newRow("0") << "{'soft_close': 0}" << "false";
    QTest::newRow("2") << "{'soft_close': 2}" << "true";
    QTest::newRow("0.0") << "{'soft_close': 0.0}" << "false";
    QTest::newRow("Yes") << "{'soft_close': 'Yes'}" << "true";
    QTest::newRow("no") << "{'soft_close': 'no'}" << "false";
    QTest::newRow("TRUE with blanks") << "{'soft_close': ' TRUE '}" << "true";
    QTest::newRow("False") << "{'soft_close': 'False'}" << "false";
    QTest::newRow("text 1") << "{'soft_close': '1'}" << "true";
    QTest::newRow("text 0") << "{'soft_close': '0'}" << "false";
    // A word that is neither yes nor no leaves the flag absent instead of false. The difference is
    // visible: a false flag puts "No soft-close" on a runner's card, an absent one puts nothing
    // there.
    QTest::newRow("maybe") << "{'soft_close': 'maybe'}" << "<none>";
    QTest::newRow("empty text") << "{'soft_close': ''}" << "<none>";
    QTest::newRow("missing") << "{}" << "<none>";
    QTest::newRow("null") << "{'soft_close': null}" << "<none>";
    // A list is not opened, even when its only element is a proper boolean.
    QTest::newRow("a list") << "{'soft_close': [true]}" << "<none>";
}

void HardwareTest::readsSoftClose()
{
    QFETCH(QString, row);
    QFETCH(QString, softClose);
    QCOMPARE(flagText(read(row).softClose), softClose);
}

// Active has only two states, and a missing value means true, so a row that does not mention the
// flag counts as active.
void HardwareTest::readsActive_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("active");
    QTest::newRow("missing") << "{}" << true;
    QTest::newRow("null") << "{'active': null}" << true;
    QTest::newRow("false") << "{'active': false}" << false;
    QTest::newRow("true") << "{'active': true}" << true;
    QTest::newRow("number 0") << "{'active': 0}" << false;
    QTest::newRow("number 2") << "{'active': 2}" << true;
    QTest::newRow("text TRUE") << "{'active': 'TRUE'}" << true;
    QTest::newRow("text 1") << "{'active': '1'}" << true;
    // Here 'yes' is false, while soft_close reads it as true. Of the texts in this table only
    // 'TRUE' and '1' switch the flag on, so the two flags cannot share one reader without changing
    // results.
    QTest::newRow("text yes") << "{'active': 'yes'}" << false;
    QTest::newRow("text 0") << "{'active': '0'}" << false;
    // A value that is no boolean, number or text gives true, as a missing one does.
    QTest::newRow("a map") << "{'active': {}}" << true;
}

void HardwareTest::readsActive()
{
    QFETCH(QString, row);
    QFETCH(bool, active);
    QCOMPARE(read(row).active, active);
}

// The id comes from id, else from name. The name comes from name, else from hardware_name, else
// from the id. The rows below take these steps one at a time.
void HardwareTest::readsIdNameAndNumbers_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("cup");  // cup diameter
    QTest::newRow("id and name") << "{'id': ' HW-1 ', 'name': ' Петля ', 'brand': ' Blum '}" << "HW-1" << "Петля"
                                 << "Blum" << "<none>";
    // With no id the name serves as both, and hardware_name is not looked at, since name is
    // present.
    QTest::newRow("name as the id") << "{'name': 'HW-2', 'hardware_name': 'Ручка'}" << "HW-2" << "HW-2" << "<none>"
                                    << "<none>";
    QTest::newRow("hardware_name without name") << "{'id': 'HW-3', 'hardware_name': 'Опора'}" << "HW-3" << "Опора"
                                                << "<none>" << "<none>";
    // A null id counts as a missing one, so the name takes its place.
    QTest::newRow("null id falls back") << "{'id': null, 'name': 'HW-4'}" << "HW-4" << "HW-4" << "<none>" << "<none>";
    // An empty name is still a given name, so neither hardware_name nor the id replaces it. Only a
    // missing name starts the search for another.
    QTest::newRow("a present empty name stays") << "{'id': 'HW-5', 'name': '', 'hardware_name': 'x'}" << "HW-5" << ""
                                                << "<none>" << "<none>";
    // With nothing to fall back on, both stay empty, and there is still an item.
    QTest::newRow("neither") << "{}" << "" << "" << "<none>" << "<none>";
    // The name is "17" because the row has neither name nor hardware_name and the id stands in.
    // The cup comes as text and is read as a number once its blanks are trimmed.
    QTest::newRow("numbers as text") << "{'id': 17, 'brand': 42, 'cup_diameter_mm': ' 35.5 '}" << "17" << "17"
                                     << "42" << "35.5";
    // A blank brand becomes absent, unlike an empty name. A number must fill the whole text, so
    // '35 mm' gives no diameter instead of 35.
    QTest::newRow("blank brand, unreadable cup") << "{'brand': '   ', 'cup_diameter_mm': '35 mm'}" << "" << ""
                                                 << "<none>" << "<none>";
    // A boolean must not slip through as the number 1.
    QTest::newRow("a flag is no number") << "{'cup_diameter_mm': true}" << "" << "" << "<none>" << "<none>";
    QTest::newRow("a decimal comma is no number") << "{'cup_diameter_mm': '35,5'}" << "" << "" << "<none>" << "<none>";
}

void HardwareTest::readsIdNameAndNumbers()
{
    QFETCH(QString, row);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, brand);
    QFETCH(QString, cup);
    const HardwareItem item = read(row);
    QCOMPARE(item.id, id);
    QCOMPARE(item.name, name);
    QCOMPARE(optionalText(item.brand), brand);
    QCOMPARE(item.cupDiameterMm ? hardware::numberText(*item.cupDiameterMm) : QStringLiteral("<none>"), cup);
}

void HardwareTest::writesItsJsonForm()
{
    // The input is untidy on purpose, so that the output shows the cleaned values: 'Shelfsupport'
    // becomes shelf_support, 'HALF' half, the text '35' the number 35, 'yes' true and the 0 of
    // active false.
    const HardwareItem full = read(
        "{'id': 'HW-1', 'name': 'Петля', 'hardware_type': 'Shelfsupport', 'brand': 'Blum', 'model': 'X',"
        " 'overlay': 'HALF', 'cup_diameter_mm': '35', 'cup_depth_mm': 11.5, 'mounting_system': 'mini',"
        " 'opening_angle_deg': 110, 'soft_close': 'yes', 'length_mm': 450, 'load_kg': 45.5,"
        " 'hole_spacing_mm': 128, 'colour': 'белый', 'active': 0}");
    // Comparing the dumped text also fixes the order of the keys and the form of the numbers: 450
    // has to appear without a decimal point, and 45.5 keeps its fraction.
    QCOMPARE(json::dumpText(full.toJson()),
             QString::fromUtf8("{\"id\":\"HW-1\",\"name\":\"Петля\",\"hardware_type\":\"shelf_support\",\"brand\":\"Blum\","
                               "\"model\":\"X\",\"overlay\":\"half\",\"cup_diameter_mm\":35,\"cup_depth_mm\":11.5,"
                               "\"mounting_system\":\"mini\",\"opening_angle_deg\":110,\"soft_close\":true,"
                               "\"length_mm\":450,\"load_kg\":45.5,\"hole_spacing_mm\":128,\"colour\":\"белый\","
                               "\"active\":false}"));
    // What is written must read back as an equal item, so a change to a key or a wire word has to
    // be made on both sides.
    QCOMPARE(HardwareItem::fromJson(full.toJson()), full);
    // Absent values leave no key at all, not even a null. The id and name (here both from name),
    // the type and the active flag are still written.
    const HardwareItem bare = read("{'name': 'HW-9'}");
    QCOMPARE(json::dumpText(bare.toJson()),
             QStringLiteral("{\"id\":\"HW-9\",\"name\":\"HW-9\",\"hardware_type\":\"other\",\"active\":true}"));
}

// The rows are either the message itself or a list inside it under hardware, items or data. When
// there is no message, the body is searched in the same way.
void HardwareTest::takesTheRowsOfAnAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("a list") << "{'message': [{'id': 'a'}, {'id': 'b'}]}" << QStringList{"a", "b"};
    QTest::newRow("hardware") << "{'message': {'hardware': [{'id': 'a'}], 'total': 7}}" << QStringList{"a"};
    QTest::newRow("items without hardware") << "{'message': {'items': [{'id': 'b'}]}}" << QStringList{"b"};
    // A null counts as missing, so the search moves on to the next key.
    QTest::newRow("hardware null, data") << "{'message': {'hardware': null, 'data': [{'id': 'c'}]}}"
                                         << QStringList{"c"};
    // The name of the key decides, not its place in the object: data is written first, yet
    // hardware is taken.
    QTest::newRow("hardware first") << "{'message': {'data': [{'id': 'd'}], 'hardware': [{'id': 'h'}]}}"
                                    << QStringList{"h"};
    // The first key that is not null settles the matter. A text under hardware gives no rows, and
    // the proper list under items is not tried.
    QTest::newRow("hardware a text") << "{'message': {'hardware': 'none', 'items': [{'id': 'i'}]}}" << QStringList{};
    QTest::newRow("hardware a map") << "{'message': {'hardware': {'id': 'a'}}}" << QStringList{};
    QTest::newRow("none of the three") << "{'message': {'rows': [{'id': 'a'}]}}" << QStringList{};
    QTest::newRow("a text") << "{'message': 'nothing'}" << QStringList{};
    QTest::newRow("a number") << "{'message': 5}" << QStringList{};
    QTest::newRow("no message: the body") << "{'hardware': [{'id': 'e'}]}" << QStringList{"e"};
    QTest::newRow("message null: the body") << "{'message': null, 'items': [{'id': 'f'}]}" << QStringList{"f"};
    // Only the object survives; the number, the text, the null and the inner list are skipped
    // without losing the rest of the page.
    QTest::newRow("elements that are no objects") << "{'message': [1, 'x', null, {'id': 'g'}, []]}"
                                                  << QStringList{"g"};
}

void HardwareTest::takesTheRowsOfAnAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, ids);
    // This local list hides the helper read() inside the slot, so the helper cannot be called
    // below this line.
    QStringList read;
    // items is a plain data member, so the loop's reference also keeps a page returned by value
    // alive until the loop ends.
    for (const HardwareItem& item : HardwareRepository::pageOf(j(answer)).items)
        read << item.id;
    QCOMPARE(read, ids);
}

// Brand and model are joined by a blank and set before the name with a middle dot. If one is
// missing, the other stands alone without a stray blank.
void HardwareTest::titles_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("title");
    QTest::newRow("brand and model") << "{'name': 'Петля', 'brand': 'Blum', 'model': 'CLIP top'}"
                                     << "Blum CLIP top · Петля";
    QTest::newRow("model only") << "{'name': 'Петля', 'model': 'CLIP top'}" << "CLIP top · Петля";
    QTest::newRow("brand only") << "{'name': 'Петля', 'brand': 'Blum'}" << "Blum · Петля";
    QTest::newRow("neither") << "{'name': 'Петля'}" << "Петля";
    // Blank values count as missing here too, so no separator is left in front of the name.
    QTest::newRow("blank brand and model") << "{'name': 'Петля', 'brand': ' ', 'model': ''}" << "Петля";
}

void HardwareTest::titles()
{
    QFETCH(QString, row);
    QFETCH(QString, title);
    QCOMPARE(read(row).displayTitle(), title);
}

void HardwareTest::formattedValues_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("cup");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("holeSpacing");
    QTest::addColumn<QString>("angle");
    // 45.0 prints as 45: a fraction of zero is left out. Without a depth the cup is only its
    // diameter, with no word before it.
    QTest::newRow("en: cup alone, whole numbers") << "en" << "{'cup_diameter_mm': 26, 'load_kg': 45.0, 'length_mm': 450}"
                                                  << "Ø26 mm" << "up to 45 kg" << "450 mm" << "<none>" << "<none>";
    // The depth changes the wording and not only the number: 26 alone gives "Ø26 mm", while 26
    // with 12.5 gives "Cup Ø26×12.5 mm".
    QTest::newRow("en: cup with depth") << "en" << "{'cup_diameter_mm': 26, 'cup_depth_mm': 12.5, 'opening_angle_deg': 110}"
                                        << "Cup Ø26×12.5 mm" << "<none>" << "<none>" << "<none>" << "110°";
    // The diameter is the leading value of the cup, so a depth without it gives no text.
    QTest::newRow("en: a depth alone says nothing") << "en" << "{'cup_depth_mm': 12.5, 'hole_spacing_mm': 128}"
                                                    << "<none>" << "<none>" << "<none>" << "Hole spacing 128 mm"
                                                    << "<none>";
    // Russian texts keep the decimal point, as in 11.5 and 94.5. A length of 0.45 is printed as it
    // is, still in millimetres, without conversion to another unit.
    QTest::newRow("ru") << "ru" << "{'cup_diameter_mm': 35, 'cup_depth_mm': 11.5, 'load_kg': 45, 'length_mm': 0.45,"
                                   " 'hole_spacing_mm': 96, 'opening_angle_deg': 94.5}"
                        << "Чашка Ø35×11.5 мм" << "до 45 кг" << "0.45 мм" << "Межцентровое 96 мм" << "94.5°";
    // In Kazakh the word for "up to" follows the value, so the number must be placed by the
    // translated text and not appended to a fixed beginning.
    QTest::newRow("kk") << "kk" << "{'cup_diameter_mm': 35, 'load_kg': 45, 'length_mm': 18.0, 'hole_spacing_mm': 160}"
                        << "Ø35 мм" << "45 кг дейін" << "18 мм" << "Бекіту аралығы 160 мм" << "<none>";
    QTest::newRow("kk: cup with depth") << "kk" << "{'cup_diameter_mm': 35, 'cup_depth_mm': 12}"
                                        << "Тостағанша Ø35×12 мм" << "<none>" << "<none>" << "<none>" << "<none>";
}

void HardwareTest::formattedValues()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    QFETCH(QString, cup);
    QFETCH(QString, load);
    QFETCH(QString, length);
    QFETCH(QString, holeSpacing);
    QFETCH(QString, angle);
    const auto l10n = lookupAppLocalizations(language);
    const HardwareItem item = read(row);
    QCOMPARE(optionalText(item.formattedCup(*l10n)), cup);
    QCOMPARE(optionalText(item.formattedLoad(*l10n)), load);
    QCOMPARE(optionalText(item.formattedLength(*l10n)), length);
    QCOMPARE(optionalText(item.formattedHoleSpacing(*l10n)), holeSpacing);
    // The angle takes no localizations, since a number with a degree sign reads the same in the
    // three languages.
    QCOMPARE(optionalText(item.formattedOpeningAngle()), angle);
}

// Each hardware type picks its own values for the card. Several rows therefore carry values that
// their type must leave out, so that a value shown by mistake makes the comparison fail.
void HardwareTest::cardsByVariant_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("intent");
    QTest::addColumn<int>("leading");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<QString>("meta");
    // Runs parallel to the meta texts: the first icon belongs to the text before the first bar,
    // and so on. Both lists must change together when a value is added to a card.
    QTest::addColumn<QList<int>>("icons");

    // The first two rows share this text, so they differ only in language. It fills all six values
    // a hinge can show here.
    const QString hinge = "{'id': 'h', 'name': 'Петля', 'hardware_type': 'hinge', 'brand': 'Blum', 'model': 'CLIP',"
                          " 'overlay': 'full', 'opening_angle_deg': 110, 'cup_diameter_mm': 35, 'cup_depth_mm': 11.5,"
                          " 'mounting_system': 'german', 'soft_close': true, 'colour': 'никель'}";
    // The explanation of the overlay wins over the model "CLIP" as the subtitle. The values follow
    // in the order overlay, angle, cup, mounting system, soft-close, colour.
    QTest::newRow("en hinge with an overlay: its explanation even with a model")
        << "en" << hinge << "Door fully overlaps the cabinet edge" << "Hinge" << "info" << int(Icons::DoorFront) << false
        << "Full overlay|110°|Cup Ø35×11.5 mm|German (52 mm)|Soft-close|никель"
        << QList<int>{Icons::Layers, Icons::TurnRight, Icons::Circle, Icons::Handyman, Icons::MotionSensorIdle,
                      Icons::Palette};
    QTest::newRow("ru hinge") << "ru" << hinge << "Фасад полностью перекрывает торец корпуса" << "Петля" << "info"
                              << int(Icons::DoorFront) << false
                              << "Накладная|110°|Чашка Ø35×11.5 мм|Немецкая (52 мм)|С доводчиком|никель"
                              << QList<int>{Icons::Layers, Icons::TurnRight, Icons::Circle, Icons::Handyman,
                                            Icons::MotionSensorIdle, Icons::Palette};
    // Missing values leave no gap: without angle, cup and colour, three texts and three icons
    // remain. The soft-close flag is given as 'no' and so still has its own text.
    QTest::newRow("kk hinge, inset, mini") << "kk"
                                           << "{'name': 'x', 'hardware_type': 'hinge', 'overlay': 'inset',"
                                              " 'mounting_system': 'mini', 'soft_close': 'no'}"
                                           << "Фасад корпус ішіне кірігіп тұрады" << "Топса" << "info"
                                           << int(Icons::DoorFront) << false << "Ішкі|Мини (38 мм)|Жұмсақ жапқышсыз"
                                           << QList<int>{Icons::Layers, Icons::Handyman, Icons::MotionSensorIdle};
    // Without an overlay there is nothing to explain, so the subtitle falls back to the model,
    // which comes before the brand.
    QTest::newRow("en hinge without overlay: the model")
        << "en" << "{'name': 'x', 'hardware_type': 'hinge', 'brand': 'Blum', 'model': 'CLIP', 'cup_diameter_mm': 26}"
        << "CLIP" << "Hinge" << "info" << int(Icons::DoorFront) << false << "Ø26 mm" << QList<int>{Icons::Circle};
    QTest::newRow("en hinge without overlay or model: the brand")
        << "en" << "{'name': 'x', 'hardware_type': 'hinge', 'brand': 'Blum', 'mounting_system': 'mini'}" << "Blum"
        << "Hinge" << "info" << int(Icons::DoorFront) << false << "Mini (38 mm)" << QList<int>{Icons::Handyman};
    // The hole spacing and the overlay are given but do not belong to a runner's card. Runners are
    // also the only type here whose leading icon is mirrored.
    QTest::newRow("en runner: no soft-close")
        << "en" << "{'name': 'x', 'hardware_type': 'runner', 'model': 'KA', 'length_mm': 450, 'load_kg': 45,"
                   " 'soft_close': false, 'colour': 'white', 'hole_spacing_mm': 32, 'overlay': 'full'}"
        << "KA" << "Runner" << "info" << int(Icons::ViewSidebar) << true << "450 mm|up to 45 kg|No soft-close|white"
        << QList<int>{Icons::Straighten, Icons::Weight, Icons::MotionSensorIdle, Icons::Palette};
    // An absent soft-close flag adds no text, whereas the false one in the row above does. With
    // neither model nor brand the subtitle is empty.
    QTest::newRow("ru runner without soft-close: no chip")
        << "ru" << "{'name': 'x', 'hardware_type': 'runner', 'load_kg': 45}" << "" << "Направляющая" << "info"
        << int(Icons::ViewSidebar) << true << "до 45 кг" << QList<int>{Icons::Weight};
    // The flag comes as the number 1 and is shown like true, so the card depends on the value that
    // was read and not on the form it arrived in.
    QTest::newRow("kk runner") << "kk" << "{'name': 'x', 'hardware_type': 'runner', 'load_kg': 45, 'soft_close': 1}"
                               << "" << "Бағыттауыш" << "info" << int(Icons::ViewSidebar) << true
                               << "45 кг дейін|Жұмсақ жапқышпен" << QList<int>{Icons::Weight, Icons::MotionSensorIdle};
    // Length, load and soft-close are given and left out. The hole spacing uses the same icon as a
    // runner's length, so the icon alone does not tell the two apart.
    QTest::newRow("en handle: hole spacing, no length")
        << "en" << "{'name': 'x', 'hardware_type': 'handle', 'brand': 'GTV', 'hole_spacing_mm': 128, 'length_mm': 148,"
                   " 'load_kg': 5, 'soft_close': true, 'colour': 'black'}"
        << "GTV" << "Handle" << "neutral" << int(Icons::DragHandle) << false << "Hole spacing 128 mm|black"
        << QList<int>{Icons::Straighten, Icons::Palette};
    // A leg shows its length and load but not the hole spacing, the soft-close flag or the cup,
    // though the row gives all of them.
    QTest::newRow("en leg: length and load, no hole spacing")
        << "en" << "{'name': 'x', 'hardware_type': 'leg', 'length_mm': 100, 'load_kg': 150, 'hole_spacing_mm': 32,"
                   " 'soft_close': true, 'cup_diameter_mm': 35}"
        << "" << "Leg" << "neutral" << int(Icons::Hardware) << false << "100 mm|up to 150 kg"
        << QList<int>{Icons::Straighten, Icons::Weight};
    QTest::newRow("ru shelf support") << "ru" << "{'name': 'x', 'hardware_type': 'shelfsupport', 'load_kg': 8}" << ""
                                      << "Полкодержатель" << "neutral" << int(Icons::Hardware) << false << "до 8 кг"
                                      << QList<int>{Icons::Weight};
    // The unknown type 'drawer' is read as other, and its label is the plain word "other" in
    // Russian as well as in Kazakh below. The model still becomes the subtitle.
    QTest::newRow("ru other: the word other") << "ru" << "{'name': 'x', 'hardware_type': 'drawer', 'model': 'M'}"
                                              << "M" << "other" << "neutral" << int(Icons::Hardware) << false << ""
                                              << QList<int>{};
    QTest::newRow("kk other without values") << "kk" << "{'name': 'x'}" << "" << "other" << "neutral"
                                             << int(Icons::Hardware) << false << "" << QList<int>{};
}

void HardwareTest::cardsByVariant()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    QFETCH(QString, subtitle);
    QFETCH(QString, label);
    QFETCH(QString, intent);
    QFETCH(int, leading);
    QFETCH(bool, mirrored);
    QFETCH(QString, meta);
    QFETCH(QList<int>, icons);
    const HardwareItem item = read(row);
    const HardwareCardContent card = HardwareCardContent::of(item, *lookupAppLocalizations(language));
    // The title is checked against the item's own method, whose forms the titles test covers, so
    // the table needs no column for it.
    QCOMPARE(card.title, item.displayTitle());
    QCOMPARE(card.subtitle, subtitle);
    QCOMPARE(card.statusLabel, label);
    QCOMPARE(statusIntentName(card.statusIntent), intent);
    QCOMPARE(card.leadingIcon, leading);
    QCOMPARE(card.leadingMirrored, mirrored);
    QCOMPARE(metaLine(card), meta);
    QCOMPARE(metaIcons(card), icons);
    // The map form of the card is checked only for its id and its number of meta entries; their
    // contents were compared above on the card itself.
    const QVariantMap rowMap = card.toRow();
    QCOMPARE(rowMap.value("id").toString(), item.id);
    QCOMPARE(rowMap.value("meta").toList().size(), icons.size());
}

// Each row plays a series of steps on a fresh filter and looks at the final state. The steps go
// through the notifier, so its rules for combining criteria are what is tested.
void HardwareTest::filterOperations_data()
{
    // Steps: "q:<text>", "type:<wire or none>", "overlay:<wire or none>", "clear".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("filtered");
    QTest::newRow("empty") << QStringList{} << "<none>|<none>|<none>" << false;
    QTest::newRow("query trimmed") << QStringList{"q:  blum "} << "blum|<none>|<none>" << true;
    // A blank query is stored as no query, not as an empty text, so the filter counts as
    // unfiltered again.
    QTest::newRow("blank query clears") << QStringList{"q:blum", "q:   "} << "<none>|<none>|<none>" << false;
    QTest::newRow("hinges with an overlay") << QStringList{"type:hinge", "overlay:half"} << "<none>|hinge|half" << true;
    // An overlay only has a meaning for hinges, so choosing another type must drop it. Otherwise a
    // criterion without a visible chip would keep narrowing the list.
    QTest::newRow("another type drops the overlay")
        << QStringList{"type:hinge", "overlay:half", "type:runner"} << "<none>|runner|<none>" << true;
    // The dropped overlay is not remembered: coming back to hinges starts without one.
    QTest::newRow("hinges again after another type: no overlay")
        << QStringList{"type:hinge", "overlay:half", "type:runner", "type:hinge"} << "<none>|hinge|<none>" << true;
    // Choosing the type that is already set is no change of type, so the overlay stays.
    QTest::newRow("hinges again keep the overlay")
        << QStringList{"type:hinge", "overlay:full", "type:hinge"} << "<none>|hinge|full" << true;
    // Clearing the type takes the overlay with it, and since there is no query either, nothing is
    // filtered any more.
    QTest::newRow("no type drops the overlay") << QStringList{"type:hinge", "overlay:inset", "type:none"}
                                               << "<none>|<none>|<none>" << false;
    QTest::newRow("type keeps the query") << QStringList{"q:gtv", "type:handle"} << "gtv|handle|<none>" << true;
    QTest::newRow("overlay cleared") << QStringList{"type:hinge", "overlay:full", "overlay:none"}
                                     << "<none>|hinge|<none>" << true;
    QTest::newRow("clear") << QStringList{"q:x", "type:hinge", "overlay:full", "clear"} << "<none>|<none>|<none>"
                           << false;
}

void HardwareTest::filterOperations()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, filter);
    QFETCH(bool, filtered);
    // A new container for each row starts with an empty filter, so no state carries over from one
    // row to the next.
    di::Container container;
    auto notifier = container.notifier(hardwareFilterProvider);
    for (const QString& step : steps) {
        // Takes everything after the first colon, blanks included, so "q:  blum " hands "  blum "
        // to setQuery and the trimming is left to the notifier. For "clear", which has no colon,
        // the value is empty and unused.
        const QString value = step.section(QLatin1Char(':'), 1);
        if (step.startsWith("q:")) {
            notifier->setQuery(value);
        } else if (step.startsWith("type:")) {
            std::optional<HardwareType> type;
            // Searching the list leaves the type unset for "none", as no wire equals it. The
            // reading of a row would not do here, because it turns an unknown word into other.
            for (HardwareType t : hardware::allTypes)
                if (hardware::wire(t) == value)
                    type = t;
            notifier->setHardwareType(type);
        } else if (step.startsWith("overlay:")) {
            // "none" is not the name of an overlay, so the conversion gives an absent value, which
            // is what clears the overlay.
            notifier->setOverlay(hardware::hingeOverlayFromString(value));
        } else {
            notifier->clear();
        }
    }
    const HardwareFilter state = container.read(hardwareFilterProvider);
    QCOMPARE(filterLine(state), filter);
    QCOMPARE(state.isFiltered(), filtered);
}

// The first text lists the type chips, the second the overlay chips, which are there only while
// hinges are chosen. The "all" chip is selected exactly when its row has no choice.
void HardwareTest::chipsFollowTheFilter_data()
{
    QTest::addColumn<QString>("type");  // wire, "" for none
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("overlays");
    QTest::newRow("empty") << "" << "" << ""
                           << "all:1 hinge:0 runner:0 handle:0 leg:0 shelf_support:0" << "";
    // The query belongs to neither row of chips, so a search alone leaves "all" selected.
    QTest::newRow("a search alone keeps all types") << "" << "" << "blum"
                                                    << "all:1 hinge:0 runner:0 handle:0 leg:0 shelf_support:0" << "";
    QTest::newRow("hinges: any overlay") << "hinge" << "" << ""
                                         << "all:0 hinge:1 runner:0 handle:0 leg:0 shelf_support:0"
                                         << "all:1 full:0 half:0 inset:0";
    QTest::newRow("hinges, half") << "hinge" << "half" << ""
                                  << "all:0 hinge:1 runner:0 handle:0 leg:0 shelf_support:0"
                                  << "all:0 full:0 half:1 inset:0";
    QTest::newRow("shelf supports: no overlay chips") << "shelf_support" << "" << ""
                                                      << "all:0 hinge:0 runner:0 handle:0 leg:0 shelf_support:1" << "";
}

void HardwareTest::chipsFollowTheFilter()
{
    QFETCH(QString, type);
    QFETCH(QString, overlay);
    QFETCH(QString, query);
    QFETCH(QString, types);
    QFETCH(QString, overlays);
    HardwareFilter filter;
    // The type is set only for a text that is not empty, since an unknown word may give other
    // instead of no type. The overlay needs no such guard: an empty text gives none.
    if (!type.isEmpty())
        filter.hardwareType = hardware::hardwareTypeFromString(type);
    filter.overlay = hardware::hingeOverlayFromString(overlay);
    if (!query.isEmpty())
        filter.query = query;
    const auto l10n = lookupAppLocalizations(QStringLiteral("ru"));
    const QList<ListChip> typeChips = hardwareTypeChips(filter, *l10n);
    // This comparison also guards the fixed positions used below. It fails and leaves the slot
    // unless the chips are all, hinge, runner, handle, leg, shelf_support, at positions 0 to 5.
    QCOMPARE(chipLine(typeChips), types);
    QCOMPARE(chipLine(hardwareOverlayChips(filter, *l10n)), overlays);
    // Labels and icons of the type row: only runners flip in right-to-left layouts.
    QCOMPARE(typeChips[0].label, QStringLiteral("Все типы"));
    // The chip for all types carries the number 0 where the hinge, runner and shelf support chips
    // carry an icon.
    QCOMPARE(typeChips[0].icon, 0);
    QCOMPARE(typeChips[4].label, QStringLiteral("Опоры и ножки"));
    QCOMPARE(typeChips[1].icon, int(Icons::DoorFront));
    QCOMPARE(typeChips[2].icon, int(Icons::ViewSidebar));
    QCOMPARE(typeChips[5].icon, int(Icons::Hardware));
    for (const ListChip& chip : typeChips)
        QCOMPARE(chip.mirrored, chip.key == QLatin1String("filter:type:runner"));
}

void HardwareTest::chipTaps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("type");     // "<no change>", "<none>" or a wire
    QTest::addColumn<QString>("overlay");  // the same
    QTest::newRow("all types on") << "filter:type:all" << true << "<none>" << "<no change>";
    // A chip for "all" clears whichever way it is switched: turning it off has no other choice to
    // go to.
    QTest::newRow("all types off still clears") << "filter:type:all" << false << "<none>" << "<no change>";
    QTest::newRow("hinges on") << "filter:type:hinge" << true << "hinge" << "<no change>";
    // Turning off a chosen chip goes back to no choice at all.
    QTest::newRow("hinges off") << "filter:type:hinge" << false << "<none>" << "<no change>";
    QTest::newRow("shelf supports on") << "filter:type:shelf_support" << true << "shelf_support" << "<no change>";
    // Other is a valid wire word but is not offered as a chip, so its key has to be ignored and
    // not set as a filter.
    QTest::newRow("other has no chip") << "filter:type:other" << true << "<no change>" << "<no change>";
    QTest::newRow("any overlay off still clears") << "filter:overlay:all" << false << "<no change>" << "<none>";
    QTest::newRow("half on") << "filter:overlay:half" << true << "<no change>" << "half";
    QTest::newRow("inset off") << "filter:overlay:inset" << false << "<no change>" << "<none>";
    QTest::newRow("unknown overlay") << "filter:overlay:partial" << true << "<no change>" << "<no change>";
    QTest::newRow("no prefix") << "hinge" << true << "<no change>" << "<no change>";
}

void HardwareTest::chipTaps()
{
    QFETCH(QString, key);
    QFETCH(bool, on);
    QFETCH(QString, type);
    QFETCH(QString, overlay);
    const ChipChoice<HardwareType> typeAfter = hardwareTypeAfterTap(key, on);
    // known must be asked before value, because value is empty both for a key that was not
    // understood and for one that clears the filter. Only the first case means that the filter
    // stays as it is.
    QCOMPARE(!typeAfter.known       ? QStringLiteral("<no change>")
             : typeAfter.value ? typeName(*typeAfter.value)
                               : QStringLiteral("<none>"),
             type);
    const ChipChoice<HingeOverlay> overlayAfter = hardwareOverlayAfterTap(key, on);
    QCOMPARE(!overlayAfter.known       ? QStringLiteral("<no change>")
             : overlayAfter.value ? hardware::wire(*overlayAfter.value)
                                  : QStringLiteral("<none>"),
             overlay);
}

// The title depends on whether something is filtered: an empty catalogue and a search without
// results are different messages, and only the second offers to clear the filter.
void HardwareTest::emptyStates_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("canClear");
    QTest::newRow("unfiltered") << "en" << "" << "" << "Hardware catalogue is empty" << false;
    // The blanks go straight into the filter and not through setQuery, so the check for an active
    // filter has to ignore a blank query by itself.
    QTest::newRow("blank query is no filter") << "en" << "   " << "" << "Hardware catalogue is empty" << false;
    QTest::newRow("searched") << "en" << "blum" << "" << "No hardware found" << true;
    // A type alone is enough to count as a filter, without a query.
    QTest::newRow("by type, ru") << "ru" << "" << "leg" << "Фурнитура не найдена" << true;
    QTest::newRow("unfiltered, kk") << "kk" << "" << "" << "Фурнитура каталогы бос" << false;
}

void HardwareTest::emptyStates()
{
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(bool, canClear);
    HardwareFilter filter;
    if (!query.isEmpty())
        filter.query = query;
    if (!type.isEmpty())
        filter.hardwareType = hardware::hardwareTypeFromString(type);
    const ListEmptyState empty = hardwareEmptyState(filter, *lookupAppLocalizations(language));
    QCOMPARE(empty.title, title);
    QCOMPARE(empty.canClearFilter, canClear);
    // The message is only required to exist; its wording is not fixed here as the title's is.
    QVERIFY(!empty.message.isEmpty());
}

TAVRIN_TEST_GUILESS_MAIN(HardwareTest)

}  // namespace hardware_test

#include "hardware_test.moc"
