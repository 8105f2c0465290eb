/*
 * Pins down the text forms that FrappeQuery, FrappeFilter and stripHtml produce, with no server
 * involved. Queries are built field by field and compared with the exact parameter list and
 * signature they should give, since the order and spelling of the JSON both count. The same text
 * forms then decide equality and hashing, so the tests check that equal values share a hash and
 * that a hash set merges them. The HTML cases are a table of input and expected plain text run
 * through one test body.
 */
#include "core/api/frappe_query.h"
#include "core/api/strip_html.h"
#include "support/test_main.h"

#include <QTest>
#include <unordered_set>

namespace frappe_query_test {

class FrappeQueryTest : public QObject {
    Q_OBJECT

private slots:
    void parametersWithoutFilters();
    void parametersWithFilters();
    void identityIsTheParameterText();
    void filtersCompareByValueText();
    void stripsHtml_data();
    void stripsHtml();
};

void FrappeQueryTest::parametersWithoutFilters()
{
    // With no filters the "filters" parameter is left out altogether instead of being sent as an
    // empty list.
    const FrappeQuery query{{"name", "status"}, {}, QStringLiteral("modified desc"), 40, 20};
    const QueryParameters expected{{"fields", R"(["name","status"])"},
                                   {"order_by", "modified desc"},
                                   {"limit_start", "40"},
                                   {"limit_page_length", "20"}};
    QCOMPARE(query.toQueryParameters(), expected);
    // The field list is a JSON string inside the JSON, hence the escaped quotes, while both limits
    // stay numbers: 40 here, but "40" in the parameters.
    const QString signature = QString::fromUtf8(
        R"({"fields":"[\"name\",\"status\"]","order_by":"modified desc","limit_start":40,"limit_page_length":20})");
    QCOMPARE(query.signature(), signature);

    // Zero limits are still sent as "0"; of the optional parts, the missing order and the empty
    // filters drop out.
    const FrappeQuery all{{"name"}, {}, std::nullopt, 0, 0};
    const QueryParameters allExpected{{"fields", R"(["name"])"}, {"limit_start", "0"}, {"limit_page_length", "0"}};
    QCOMPARE(all.toQueryParameters(), allExpected);
}

void FrappeQueryTest::parametersWithFilters()
{
    const FrappeQuery query{{"name"}, {FrappeFilter("status", "=", "Open")}, std::nullopt, 0, 20};
    const auto parameters = query.toQueryParameters();
    QCOMPARE(parameters.size(), 4);
    // Filters come straight after fields, at index 1. Without an order that leaves four
    // parameters: fields, filters, limit_start and limit_page_length.
    const std::pair<QString, QString> filter{"filters", R"([["status","=","Open"]])"};
    QCOMPARE(parameters[1], filter);

    // Values keep their JSON type inside the filter text: a list nests, 5.0 keeps its decimal and
    // false has no quotes.
    const FrappeQuery mixed{{"name"},
                            {FrappeFilter("status", "in", Json::array({"Open", "Won"})),
                             FrappeFilter("annual_revenue", ">", 5.0), FrappeFilter("converted", "=", false)},
                            std::nullopt, 0, 20};
    const QString filters =
        QString::fromUtf8(R"([["status","in",["Open","Won"]],["annual_revenue",">",5.0],["converted","=",false]])");
    QCOMPARE(mixed.toQueryParameters()[1].second, filters);
}

void FrappeQueryTest::identityIsTheParameterText()
{
    const auto make = [](int start) {
        return FrappeQuery{{"name", "status"}, {FrappeFilter("status", "=", "Open")}, QStringLiteral("modified desc"), start, 20};
    };
    QCOMPARE(make(0), make(0));
    QCOMPARE(qHash(make(0)), qHash(make(0)));
    QVERIFY(!(make(0) == make(20)));
    // Three queries go in and two remain, because the second make(0) equals the first. This works
    // only while the hash and operator== agree.
    std::unordered_set<FrappeQuery> seen{make(0), make(0), make(20)};
    QCOMPARE(seen.size(), size_t(2));

    // Equal filters by text, yet different queries: the JSON texts of 5 and "5" differ.
    const FrappeQuery number{{"name"}, {FrappeFilter("qty", "=", 5)}, std::nullopt, 0, 20};
    const FrappeQuery text{{"name"}, {FrappeFilter("qty", "=", "5")}, std::nullopt, 0, 20};
    QVERIFY(number.filters[0] == text.filters[0]);
    QVERIFY(!(number == text));
}

void FrappeQueryTest::filtersCompareByValueText()
{
    QVERIFY(FrappeFilter("qty", "=", 5) == FrappeFilter("qty", "=", "5"));
    // Filters that compare equal must also hash equal, or a hash container would hold both the
    // number 5 and the text "5".
    QCOMPARE(qHash(FrappeFilter("qty", "=", 5)), qHash(FrappeFilter("qty", "=", "5")));
    QVERIFY(!(FrappeFilter("qty", "=", 5) == FrappeFilter("qty", "=", 5.0)));  // "5" vs "5.0"
    QVERIFY(!(FrappeFilter("qty", "=", 5) == FrappeFilter("qty", ">", 5)));
    QVERIFY(!(FrappeFilter("qty", "=", 5) == FrappeFilter("amount", "=", 5)));
    const QByteArray like = R"(["status","like","%Op%"])";
    QCOMPARE(json::dump(FrappeFilter("status", "like", "%Op%").toJson()), like);
}

void FrappeQueryTest::stripsHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    // A tag is removed with nothing put in its place, so words separated only by a tag run
    // together.
    QTest::newRow("tag joins letters") << "a<br>b" << "ab";
    // References are decoded twice: "&amp;lt;" becomes "&lt;" and then "<".
    QTest::newRow("escaped lt becomes <") << "&amp;lt;" << "<";
    // The result keeps "<z>", so tags have to be removed before references are decoded; the other
    // way round it would vanish as a tag.
    QTest::newRow("entities") << "Tom&nbsp;&amp;&nbsp;Jerry &quot;x&quot; &#39;y&#39; &lt;z&gt;"
                              << "Tom & Jerry \"x\" 'y' <z>";
    // Each run of white space shrinks to one space and the ends are trimmed. The space between
    // "lead" and "from" comes from the line breaks between the paragraphs.
    QTest::newRow("white space") << " \t<p>New   lead</p>\n\n<p>from\tsite</p> \n" << "New lead from site";
    QTest::newRow("mention") << R"(<div><span class="mention" data-id="anna">@Anna</span> assigned you</div>)"
                             << "@Anna assigned you";
    QTest::newRow("empty") << "" << "";
    // Named references beyond the five of XML, as the server writes Russian quotes and dashes.
    QTest::newRow("guillemets") << "&laquo;дуб сонома&raquo;" << QStringLiteral("«дуб сонома»");
    QTest::newRow("dash, ellipsis, sign") << "A&nbsp;&mdash;&nbsp;B&hellip; &copy;&euro;&deg;"
                                          << QStringLiteral("A \u2014 B\u2026 \u00A9\u20AC\u00B0");
    QTest::newRow("names keep their case") << "&Eacute;&eacute;" << QStringLiteral("\u00C9\u00E9");
    QTest::newRow("decimal and hexadecimal") << "&#1076;&#x443;&#X431;" << QStringLiteral("дуб");
    QTest::newRow("escaped reference decodes too") << "&amp;laquo;x&amp;raquo;" << QStringLiteral("«x»");
    // A reference needs its semicolon as well as a known name, so "&laquo" stays as typed.
    QTest::newRow("unknown name stays") << "&bogus; &laquo" << "&bogus; &laquo";
    // Zero, the surrogate D800 and 110000, one past the last code point 10FFFF, are not
    // characters, so their references are kept as text.
    QTest::newRow("no character stays") << "&#0;&#xD800;&#x110000;" << "&#0;&#xD800;&#x110000;";
    QTest::newRow("apostrophe by name") << "it&apos;s" << "it's";
}

void FrappeQueryTest::stripsHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(stripHtml(html), text);
}

TAVRIN_TEST_GUILESS_MAIN(FrappeQueryTest)

}  // namespace frappe_query_test

#include "frappe_query_test.moc"
