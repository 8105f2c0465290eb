/*
 * Checks how the json helpers parse, print, read and salvage JSON, by comparing their results with
 * fixed texts and values. Many slots come in pairs: the one ending in _data fills a table, and Qt
 * Test runs the slot of the same name once per row, which fetches the columns by name. Several
 * tests turn a result that may be absent into a text, with "-" for no value and "fails" for a
 * thrown TypeFailure, so that one column can state any outcome. The lenient readers convert
 * between kinds where they can; the strict ones take one kind or throw.
 */
#include "core/json/json.h"
#include "core/json/strict_text.h"
#include "support/test_main.h"

#include <QTest>

#include <cstdint>
#include <optional>
#include <type_traits>

// Lets a std::optional<qint64> be a table column, since addColumn and QFETCH need its meta type.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace json_test {

// Qt Test finds the private slots by name through the meta object, so a renamed slot must stay in
// step with its _data partner. Q_OBJECT in a .cpp file needs the json_test.moc include at the end.
class JsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A bare literal enters the table as a QString, so the JSON column wraps its texts in
    // QByteArray; a value of another type than its column stops the test.
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"("a b")") << "a b";
        QTest::newRow("whole number") << QByteArray("42") << "42";
        QTest::newRow("negative") << QByteArray("-7") << "-7";
        QTest::newRow("whole real keeps .0") << QByteArray("5.0") << "5.0";
        QTest::newRow("fraction") << QByteArray("0.1") << "0.1";
        QTest::newRow("shortest") << QByteArray("1.2300000000000002") << "1.2300000000000002";
        QTest::newRow("large real") << QByteArray("1e21") << "1e+21";
        // The switch to an exponent lies between this row and the one above: 1e20 is written out
        // with .0, 1e21 becomes 1e+21.
        QTest::newRow("large whole real below limit") << QByteArray("1e20") << "100000000000000000000.0";
        QTest::newRow("small") << QByteArray("0.0000001") << "1e-7";
        QTest::newRow("small plain") << QByteArray("0.000001") << "0.000001";
        QTest::newRow("bool") << QByteArray("true") << "true";
        QTest::newRow("null") << QByteArray("null") << "null";
        QTest::newRow("list") << QByteArray(R"([1, "a", 2.5])") << "[1, a, 2.5]";
        QTest::newRow("map in order") << QByteArray(R"({"z": 1, "a": [true]})") << "{z: 1, a: [true]}";
    }
    void textForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // The parse result is dereferenced unchecked, so a row added to the table must hold valid
        // JSON.
        QCOMPARE(json::textForm(*json::parse(json)), expected);
    }

    // qty and scrap_qty come before a, which a sorted map would move to the front. 5.0 and 0.0 are
    // stored as doubles and must keep their .0, while the int 3 prints bare; Cyrillic letters go
    // out unescaped.
    void dumpKeepsOrderAndReals()
    {
        Json body;
        body["qty"] = 5.0;
        body["scrap_qty"] = 0.0;
        body["a"] = "Стол";
        body["n"] = 3;
        QCOMPARE(json::dump(body), QByteArray(R"({"qty":5.0,"scrap_qty":0.0,"a":"Стол","n":3})"));
        // Round trip keeps the reals real.
        QCOMPARE(json::dump(*json::parse(json::dump(body))), json::dump(body));
    }

    void lenientReaders()
    {
        const Json row = *json::parse(QByteArray(
            R"({"t":"  x ","e":"  ","n":"7","r":5.0,"f1":1,"f2":"1","f3":"yes","i":"12","w":3.0,"d":"2026-03-01 10:20:30.123456"})"));
        QCOMPARE(json::text(row, "t").value(), QStringLiteral("x"));
        QVERIFY(!json::text(row, "e"));
        QVERIFY(!json::text(row, "missing"));
        QCOMPARE(json::number(row, "n").value(), 7.0);
        QCOMPARE(json::text(row, "r").value(), QStringLiteral("5.0"));
        QCOMPARE(json::flag(row, "f1").value(), true);
        QCOMPARE(json::flag(row, "f2").value(), true);
        // The text "yes" is read as false by default; passing true as the third argument makes the
        // reader take it.
        QCOMPARE(json::flag(row, "f3").value(), false);
        QCOMPARE(json::flag(row, "f3", true).value(), true);
        QCOMPARE(json::integer(row, "i").value(), 12);
        // integer() takes a whole real such as 3.0, which asCount() refuses (see counts_data).
        QCOMPARE(json::integer(row, "w").value(), 3);
        QCOMPARE(json::firstText(row, {"missing", "e", "t"}).value(), QStringLiteral("x"));
        const QDateTime d = json::dateTime(row, "d").value();
        QCOMPARE(d.date(), QDate(2026, 3, 1));
        QCOMPARE(d.time(), QTime(10, 20, 30, 123));
        QCOMPARE(d.timeSpec(), Qt::LocalTime);
    }

    // The text readers under their four rules, side by side: trimmed or as written, any value or a
    // JSON text only. "-" is no value.
    void textRules_data()
    {
        // The columns follow the order in which textRules lists the rules: trimmed, stringOnly,
        // asWritten, and the last two together. No row may hold the text "-" itself, as it would
        // look like no value.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("stringOnly");
        QTest::addColumn<QString>("asWritten");
        QTest::addColumn<QString>("asWrittenStringOnly");
        // A default QByteArray is null, which textRules takes as a key left out of the row. The
        // row below differs: its member is there and holds a JSON null.
        QTest::newRow("missing") << QByteArray() << "-" << "-" << "-" << "-";
        QTest::newRow("null") << QByteArray("null") << "-" << "-" << "-" << "-";
        QTest::newRow("text") << QByteArray(R"("Open")") << "Open" << "Open" << "Open" << "Open";
        QTest::newRow("text with blanks") << QByteArray(R"(" SO-1 ")") << "SO-1" << "SO-1" << " SO-1 " << " SO-1 ";
        QTest::newRow("blank text") << QByteArray(R"("  ")") << "-" << "-" << "  " << "  ";
        QTest::newRow("empty text") << QByteArray(R"("")") << "-" << "-" << "" << "";
        QTest::newRow("line breaks around") << QByteArray(R"("\n Шкаф\t")") << "Шкаф" << "Шкаф" << "\n Шкаф\t"
                                            << "\n Шкаф\t";
        // Members that are no JSON text come out in their text form, unless the rule has
        // stringOnly, under which they count as no value.
        QTest::newRow("whole real") << QByteArray("5.0") << "5.0" << "-" << "5.0" << "-";
        QTest::newRow("integer") << QByteArray("42") << "42" << "-" << "42" << "-";
        QTest::newRow("long integer keeps its digits") << QByteArray("180940001234") << "180940001234" << "-"
                                                       << "180940001234" << "-";
        QTest::newRow("flag") << QByteArray("false") << "false" << "-" << "false" << "-";
        QTest::newRow("list") << QByteArray(R"([1, "a"])") << "[1, a]" << "-" << "[1, a]" << "-";
        QTest::newRow("empty map") << QByteArray("{}") << "{}" << "-" << "{}" << "-";
    }
    void textRules()
    {
        QFETCH(QByteArray, member);
        QFETCH(QString, trimmed);
        QFETCH(QString, stringOnly);
        QFETCH(QString, asWritten);
        QFETCH(QString, asWrittenStringOnly);
        // The extra member gives the search over "k" and "next" something to land on when k yields
        // no text.
        Json row{{"next", "z"}};
        if (!member.isNull())
            row["k"] = *json::parse(member);
        // A left-out key becomes a JSON null here, so asText must give the same for null as text()
        // gives for a missing key.
        const Json value = row.contains("k") ? row.at("k") : Json();
        const auto shown = [](const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); };
        // stringOnly by itself still trims: " SO-1 " gives "SO-1". The blanks stay once asWritten
        // is added.
        const QList<std::pair<json::TextRule, QString>> rules{{json::trimmed, trimmed},
                                                              {json::stringOnly, stringOnly},
                                                              {json::asWritten, asWritten},
                                                              {json::asWritten | json::stringOnly, asWrittenStringOnly}};
        // The three readers must agree under a rule. With the blank text, for example, trimmed
        // gives "-" and the search moves on to "z", while asWritten gives the two blanks and stops
        // at k.
        for (const auto& [rule, expected] : rules) {
            QCOMPARE(shown(json::text(row, "k", rule)), expected);
            QCOMPARE(shown(json::asText(value, rule)), expected);
            QCOMPARE(shown(json::firstText(row, {"missing", "k"}, rule)), expected);
            // A key without a text by the rule passes the search on; one with a text ends it.
            QCOMPARE(shown(json::firstText(row, {"k", "next"}, rule)),
                     expected == QLatin1String("-") ? QStringLiteral("z") : expected);
        }
        QCOMPARE(shown(json::text(row, "k")), trimmed);
        // present() ignores the content: a blank or empty text is present, while a missing key or
        // a null gives a null pointer. That is why it must match the asWritten column.
        QCOMPARE(json::present(row, "k") != nullptr, asWritten != QLatin1String("-"));
    }

    // The three ways a number sent as a text is read, side by side: "-" is no number.
    void numberForms_data()
    {
        // standard is the reading without a NumberText argument: it takes an exponent but no
        // comma. plain takes neither, and decimalComma takes both.
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("decimalComma");
        QTest::addColumn<QString>("plainUnsigned");  // a person's quantity: parsePlainDecimal without signs
        // JSON numbers show "-" under plainUnsigned, since that column tries parsePlainDecimal on
        // texts alone.
        QTest::newRow("whole number") << QByteArray("2") << "2.0" << "2.0" << "2.0" << "-";
        QTest::newRow("real number") << QByteArray("716.6") << "716.6" << "716.6" << "716.6" << "-";
        QTest::newRow("whole text") << QByteArray(R"("2")") << "2.0" << "2.0" << "2.0" << "2.0";
        QTest::newRow("blanks around") << QByteArray(R"(" 3.25 ")") << "3.25" << "3.25" << "3.25" << "3.25";
        QTest::newRow("leading point") << QByteArray(R"(".5")") << "0.5" << "0.5" << "0.5" << "0.5";
        QTest::newRow("trailing point") << QByteArray(R"("5.")") << "5.0" << "5.0" << "5.0" << "5.0";
        QTest::newRow("minus") << QByteArray(R"("-3")") << "-3.0" << "-3.0" << "-3.0" << "-";
        QTest::newRow("plus") << QByteArray(R"("+2")") << "2.0" << "2.0" << "2.0" << "-";
        QTest::newRow("decimal comma") << QByteArray(R"("1,5")") << "-" << "-" << "1.5" << "-";
        QTest::newRow("blanks and a comma") << QByteArray(R"(" 3,25 ")") << "-" << "-" << "3.25" << "-";
        QTest::newRow("exponent") << QByteArray(R"("1e3")") << "1000.0" << "-" << "1000.0" << "-";
        // Grouping is refused in all four columns, even where a decimal comma is taken: "1 500,5"
        // must not be read as 1 or as 500.5.
        QTest::newRow("group blank") << QByteArray(R"("1 500,5")") << "-" << "-" << "-" << "-";
        QTest::newRow("point and comma") << QByteArray(R"("1.234,5")") << "-" << "-" << "-" << "-";
        QTest::newRow("hexadecimal") << QByteArray(R"("0x10")") << "-" << "-" << "-" << "-";
        QTest::newRow("a lone point") << QByteArray(R"(".")") << "-" << "-" << "-" << "-";
        QTest::newRow("word") << QByteArray(R"("abc")") << "-" << "-" << "-" << "-";
        QTest::newRow("with a unit") << QByteArray(R"("18 mm")") << "-" << "-" << "-" << "-";
        // nan and inf are words that number parsers commonly accept; here they count as no number.
        QTest::newRow("not a number") << QByteArray(R"("nan")") << "-" << "-" << "-" << "-";
        QTest::newRow("infinite") << QByteArray(R"("inf")") << "-" << "-" << "-" << "-";
        // Builds a quoted 1 followed by 400 zeros. A double ends near 1.8e308, so the conversion
        // would overflow, and that has to count as no number rather than as infinity.
        QTest::newRow("too large to be finite") << "\"1" + QByteArray(400, '0') + "\"" << "-" << "-" << "-" << "-";
        QTest::newRow("empty text") << QByteArray(R"("")") << "-" << "-" << "-" << "-";
        QTest::newRow("null") << QByteArray("null") << "-" << "-" << "-" << "-";
        QTest::newRow("flag") << QByteArray("true") << "-" << "-" << "-" << "-";
        QTest::newRow("list") << QByteArray("[1]") << "-" << "-" << "-" << "-";
    }
    void numberForms()
    {
        QFETCH(QByteArray, member);
        QFETCH(QString, standard);
        QFETCH(QString, plain);
        QFETCH(QString, decimalComma);
        QFETCH(QString, plainUnsigned);
        const Json value = *json::parse(member);
        const Json row{{"k", value}};
        // realText gives a whole number its .0, so 2 shows as "2.0". Comparing texts also makes
        // the check exact, where QCOMPARE on doubles allows a small tolerance.
        const auto shown = [](const std::optional<double>& number) {
            return number ? json::realText(*number) : QStringLiteral("-");
        };
        QCOMPARE(shown(json::number(row, "k")), standard);
        QCOMPARE(shown(json::asNumber(value)), standard);
        QCOMPARE(shown(json::number(row, "k", json::NumberText::plain)), plain);
        QCOMPARE(shown(json::number(row, "k", json::NumberText::decimalComma)), decimalComma);
        const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        if (value.is_string())
            QCOMPARE(shown(json::parsePlainDecimal(text)), plain);
        QCOMPARE(shown(value.is_string() ? json::parsePlainDecimal(text, false) : std::nullopt), plainUnsigned);
        QVERIFY(!json::number(row, "missing"));
    }

    // asCount is narrower than integer(): a whole number or its text will do, but 42.0 is refused
    // even though nothing would be lost.
    void counts_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::newRow("integer") << QByteArray("42") << std::optional<qint64>(42);
        QTest::newRow("negative") << QByteArray("-3") << std::optional<qint64>(-3);
        QTest::newRow("text with blanks") << QByteArray(R"(" 17 ")") << std::optional<qint64>(17);
        // The largest qint64 is 2^63 - 1. The next row is one more and must give nothing instead
        // of wrapping to a negative number.
        QTest::newRow("largest") << QByteArray("9223372036854775807") << std::optional<qint64>(INT64_MAX);
        QTest::newRow("beyond the range") << QByteArray("9223372036854775808") << std::optional<qint64>();
        QTest::newRow("whole real") << QByteArray("42.0") << std::optional<qint64>();
        QTest::newRow("decimal text") << QByteArray(R"("4.5")") << std::optional<qint64>();
        QTest::newRow("flag") << QByteArray("true") << std::optional<qint64>();
        QTest::newRow("null") << QByteArray("null") << std::optional<qint64>();
    }
    void counts()
    {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<qint64>, count);
        QCOMPARE(json::asCount(*json::parse(value)), count);
    }

    // A catalogue row's "active": only a plain no takes the row out.
    void active_data()
    {
        // A missing key or a null leaves the row active. A number takes it out when it is zero, so
        // 0.5 keeps it in.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("active");
        QTest::newRow("missing") << QByteArray("{}") << true;
        QTest::newRow("null") << QByteArray(R"({"active":null})") << true;
        QTest::newRow("false") << QByteArray(R"({"active":false})") << false;
        QTest::newRow("zero") << QByteArray(R"({"active":0})") << false;
        QTest::newRow("half") << QByteArray(R"({"active":0.5})") << true;
        QTest::newRow("TRUE") << QByteArray(R"({"active":"TRUE"})") << true;
        QTest::newRow("one as text") << QByteArray(R"({"active":"1"})") << true;
        // A text is matched, not judged by being filled: "TRUE" and "1" pass, "yes" does not, and
        // neither does " 1", as the blank is not trimmed.
        QTest::newRow("yes as text") << QByteArray(R"({"active":"yes"})") << false;
        QTest::newRow("one with blanks") << QByteArray(R"({"active":" 1"})") << false;
        QTest::newRow("a list") << QByteArray(R"({"active":[]})") << true;
    }
    void active()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, active);
        QCOMPARE(json::isActive(*json::parse(row), "active"), active);
    }

    // The empty text in b ends the search, although firstText would pass over it under the default
    // rule.
    void firstPresentSkipsOnlyMissingAndNull()
    {
        const Json row = *json::parse(QByteArray(R"({"a":null,"b":"","c":"x"})"));
        // Compares pointers: the result must be the very member inside row and not an equal copy,
        // so it is valid no longer than row is.
        QCOMPARE(json::firstPresent(row, {"missing", "a", "b", "c"}), json::member(row, "b"));
        QCOMPARE(json::firstPresent(row, {"missing", "a"}), nullptr);
        QCOMPARE(json::firstPresent(Json::array(), {"a"}), nullptr);
    }

    // What is read, as ISO text with milliseconds and zone ("" when the text is no date).
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // A date-time in local time prints without an offset, so the expectations without a zone
        // read the same whatever zone the machine has.
        QTest::newRow("T") << "2026-03-01T10:20:30" << "2026-03-01T10:20:30.000";
        QTest::newRow("date only") << "2026-03-01" << "2026-03-01T00:00:00.000";
        QTest::newRow("no seconds") << "2026-03-01 10:20" << "2026-03-01T10:20:00.000";
        QTest::newRow("microseconds") << "2026-03-01 10:20:30.123456" << "2026-03-01T10:20:30.123";
        QTest::newRow("short fraction, comma") << "2026-03-01 10:20:30,5" << "2026-03-01T10:20:30.500";
        // A zone in the text is kept as an offset and not converted to local time: 10:20:30 stays
        // and +05:00 follows. The shorter forms -0330 and +06 print as -03:30 and +06:00.
        QTest::newRow("zone") << "2026-03-01T10:20:30+05:00" << "2026-03-01T10:20:30.000+05:00";
        QTest::newRow("zone behind, no colon") << "2026-03-01T10:20:30-0330" << "2026-03-01T10:20:30.000-03:30";
        QTest::newRow("zone of hours") << "2026-03-01T10:20+06" << "2026-03-01T10:20:00.000+06:00";
        QTest::newRow("Z") << "2026-03-01T10:20:30Z" << "2026-03-01T10:20:30.000Z";
        QTest::newRow("space before Z") << "2026-03-01 10:20:30 Z" << "2026-03-01T10:20:30.000Z";
        QTest::newRow("padded") << "  2026-03-01 10:20:30  " << "2026-03-01T10:20:30.000";
        QTest::newRow("bad month") << "2026-13-01" << "";
        QTest::newRow("hour 24") << "2026-03-01 24:00" << "";
        QTest::newRow("one-digit day") << "2026-03-1" << "";
        // An unfinished tail spoils the whole text: the good date and time before the lone point,
        // the cut zone or the x are not returned.
        QTest::newRow("point without digits") << "2026-03-01 10:20:30." << "";
        QTest::newRow("zone cut short") << "2026-03-01 10:20:30+05:" << "";
        QTest::newRow("text after") << "2026-03-01 10:20:30x" << "";
        QTest::newRow("garbage") << "yesterday" << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto parsed = json::parseDateTime(text);
        QCOMPARE(parsed ? parsed->toString(Qt::ISODateWithMs) : QString(), read);
    }
    void integerStaysInRange_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("largest") << QByteArray("9223372036854775807") << std::optional<qint64>(INT64_MAX);
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << std::optional<qint64>(INT64_MIN);
        QTest::newRow("one past the largest") << QByteArray("9223372036854775808") << std::optional<qint64>();
        QTest::newRow("largest unsigned") << QByteArray("18446744073709551615") << std::optional<qint64>();
        // A double cannot hold 2^63 - 1; the nearest one is 2^63, which is one too many. A real
        // must therefore be strictly below 2^63, while -2^63 is exact and belongs to the range.
        QTest::newRow("whole real 2^63") << QByteArray("9223372036854775808.0") << std::optional<qint64>();
        QTest::newRow("whole real -2^63") << QByteArray("-9223372036854775808.0") << std::optional<qint64>(INT64_MIN);
        QTest::newRow("1e300") << QByteArray("1e300") << std::optional<qint64>();
        QTest::newRow("text beyond") << QByteArray("'99999999999999999999'") << std::optional<qint64>();
    }

    void integerStaysInRange()
    {
        QFETCH(QByteArray, number);
        QFETCH(std::optional<qint64>, expected);
        const auto row = json::parse(QByteArray("{'i':" + number + "}").replace('\'', '"'));
        // The row has to parse first; otherwise an empty result could not be put down to the range
        // check, and row is dereferenced next.
        QVERIFY(row);
        QCOMPARE(json::integer(*row, "i"), expected);
    }

    void refusesTextsNestedTooDeep()
    {
        // nested(3) is [[[]]], which is valid JSON, so a refusal can come from the depth alone.
        const auto nested = [](int depth) {
            return QByteArray(depth, '[') + QByteArray(depth, ']');
        };
        QVERIFY(json::parse(nested(json::kMaxDepth)));
        QVERIFY(!json::parse(nested(json::kMaxDepth + 1)));
        QVERIFY(!json::parse(nested(100000)));
        QVERIFY(!json::parse(QByteArray("{'a':" + nested(100000) + "}").replace('\'', '"')));
        const json::Salvaged deep = json::parseSalvaging(nested(100000));
        QVERIFY(!deep.intact);
        QVERIFY(deep.value && deep.value->is_array());  // the outer lists, the unfinished one dropped
    }

    // The test swaps single quotes for double ones, in the text and the expectation alike, so no
    // row can hold a real single quote.
    void salvagesWhatWasFinished_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("intact");
        QTest::addColumn<QByteArray>("kept");  // compact text of what is kept; empty: nothing
        QTest::newRow("whole") << QByteArray("{'a':[1,{'b':2}]}") << true << QByteArray("{'a':[1,{'b':2}]}");
        // A map counts as finished once its brace closes. {'k':3 is left open and goes, while the
        // list and the map around it are closed behind the second entry.
        QTest::newRow("cut in a later element") << QByteArray("{'a':[{'k':1},{'k':2},{'k':3") << false
                                                << QByteArray("{'a':[{'k':1},{'k':2}]}");
        // 12 at the very end could be the start of 123, so the number is dropped together with its
        // key.
        QTest::newRow("cut in a number") << QByteArray("{'v':1,'a':[{'k':1}],'n':12") << false
                                         << QByteArray("{'v':1,'a':[{'k':1}]}");
        QTest::newRow("cut after a key") << QByteArray("{'v':1,'a':") << false << QByteArray("{'v':1}");
        QTest::newRow("cut in a list of numbers") << QByteArray("[1,2,3") << false << QByteArray("[1,2]");
        QTest::newRow("garbage after") << QByteArray("{'a':1}xyz") << false << QByteArray("{'a':1}");
        // The faulty entry goes as a whole and leaves no empty map behind; the finished one before
        // it stays.
        QTest::newRow("garbage in an element") << QByteArray("{'a':[{'k':1},{'k':?}]}") << false
                                               << QByteArray("{'a':[{'k':1}]}");
        QTest::newRow("garbage") << QByteArray("not json") << false << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << QByteArray();
    }

    void salvagesWhatWasFinished()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, intact);
        QFETCH(QByteArray, kept);
        const json::Salvaged got = json::parseSalvaging(text.replace('\'', '"'));
        QCOMPARE(got.intact, intact);
        QCOMPARE(got.value ? json::dump(*got.value) : QByteArray(), kept.replace('\'', '"'));
    }

    // The strict readers side by side: "-" is no value, "fails" a TypeFailure, else the text form
    // of what was read.
    void strictReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("read");
        // The names double as the keys strictReaders branches on. A name it does not know would
        // fall to its last branch, strictObject.
        const QStringList readers{"text", "number", "bool", "list", "object"};
        for (const QString& reader : readers) {
            QTest::addRow("%s: missing", qPrintable(reader)) << reader << QByteArray() << "-";
            QTest::addRow("%s: null", qPrintable(reader)) << reader << QByteArray("null") << "-";
        }
        QTest::newRow("text: blanks kept") << "text" << QByteArray(R"(" Paid ")") << " Paid ";
        QTest::newRow("text: empty") << "text" << QByteArray(R"("")") << "";
        QTest::newRow("text: number") << "text" << QByteArray("5") << "fails";
        QTest::newRow("text: list") << "text" << QByteArray(R"(["a"])") << "fails";
        QTest::newRow("number: whole") << "number" << QByteArray("100") << "100.0";
        QTest::newRow("number: real") << "number" << QByteArray("149999.5") << "149999.5";
        QTest::newRow("number: negative") << "number" << QByteArray("-2") << "-2.0";
        // The lenient number() would read this text as 100.0; the strict reader throws.
        QTest::newRow("number: numeric text") << "number" << QByteArray(R"("100")") << "fails";
        QTest::newRow("number: boolean") << "number" << QByteArray("true") << "fails";
        QTest::newRow("number: map") << "number" << QByteArray("{}") << "fails";
        QTest::newRow("bool: true") << "bool" << QByteArray("true") << "true";
        QTest::newRow("bool: false") << "bool" << QByteArray("false") << "false";
        QTest::newRow("bool: one") << "bool" << QByteArray("1") << "fails";
        QTest::newRow("bool: text") << "bool" << QByteArray(R"("true")") << "fails";
        QTest::newRow("list: empty") << "list" << QByteArray("[]") << "[]";
        QTest::newRow("list: mixed entries") << "list" << QByteArray(R"([1, "a", {}])") << "[1, a, {}]";
        QTest::newRow("list: map") << "list" << QByteArray(R"({"a": 1})") << "fails";
        QTest::newRow("list: text") << "list" << QByteArray(R"("[]")") << "fails";
        QTest::newRow("object: empty") << "object" << QByteArray("{}") << "{}";
        QTest::newRow("object: members kept") << "object" << QByteArray(R"({"b": 1, "a": [true]})") << "{b: 1, a: [true]}";
        QTest::newRow("object: list") << "object" << QByteArray("[]") << "fails";
        QTest::newRow("object: text") << "object" << QByteArray(R"("{}")") << "fails";
        QTest::newRow("object: boolean") << "object" << QByteArray("true") << "fails";
    }
    void strictReaders()
    {
        QFETCH(QString, reader);
        QFETCH(QByteArray, member);
        QFETCH(QString, read);
        const Json row = member.isNull() ? Json{{"other", 1}} : Json{{"k", *json::parse(member)}};
        // The readers return different types, so the lambda is generic. A QString is returned as
        // it is, and other values go through Json and textForm; if constexpr leaves the branch
        // that does not fit a type uninstantiated.
        const auto shown = [](const auto& value) -> QString {
            if (!value)
                return QStringLiteral("-");
            if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
                return *value;
            else
                return json::textForm(Json(*value));
        };
        QString got;
        // Just a TypeFailure counts as "fails"; another exception would leave the slot and not be
        // mistaken for one.
        try {
            if (reader == QLatin1String("text"))
                got = shown(json::strictText(row, "k"));
            else if (reader == QLatin1String("number"))
                got = shown(json::strictNumber(row, "k"));
            else if (reader == QLatin1String("bool"))
                got = shown(json::strictBool(row, "k"));
            else if (reader == QLatin1String("list"))
                got = shown(json::strictList(row, "k"));
            else
                got = shown(json::strictObject(row, "k"));
        } catch (const TypeFailure& failure) {
            // The message must quote the key, so that a failure tells which member was wrong.
            QVERIFY2(failure.message().contains(QLatin1String("\"k\"")), qPrintable(failure.message()));
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, read);
    }

    // A method answer's "message" read strictly: only an object, or nothing.
    void strictMessage_data()
    {
        // An absent or null message becomes an empty object, not "-". An empty list or 0 still
        // fails: being empty or zero does not make a value absent.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("read");
        QTest::newRow("no message") << QByteArray(R"({"data": {"a": 1}})") << "{}";
        QTest::newRow("null") << QByteArray(R"({"message": null})") << "{}";
        QTest::newRow("object") << QByteArray(R"({"message": {"a": 1}})") << "{a: 1}";
        QTest::newRow("list") << QByteArray(R"({"message": []})") << "fails";
        QTest::newRow("text") << QByteArray(R"({"message": "ok"})") << "fails";
        QTest::newRow("number") << QByteArray(R"({"message": 0})") << "fails";
    }
    void strictMessage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, read);
        QString got;
        try {
            got = json::textForm(json::strictMessage(*json::parse(answer)));
        } catch (const TypeFailure& failure) {
            QVERIFY2(failure.message().contains(QLatin1String("\"message\"")), qPrintable(failure.message()));
            got = QStringLiteral("fails");
        }
        QCOMPARE(got, read);
    }
};

TAVRIN_TEST_GUILESS_MAIN(JsonTest)

}  // namespace json_test

#include "json_test.moc"
