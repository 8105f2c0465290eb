// The capture statistics: how the counters read every shape an answer may take (never failing),
// what the screen shows for them (the empty state, the two banners, the summary) in three languages
// with the stale message's plural forms and plain digits, and the grid's tiles per row.

#include "features/admin_stats/domain/admin_stats.h"
#include "features/admin_stats/presentation/admin_stats_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

// Drives the capture counters and their screen content from data tables: a slot ending in _data
// fills the rows, and Qt Test runs the slot of the same name once per row. Readings go from a
// quoted text through the JSON helper and AdminStats::fromJson into one line of six figures, so a
// row states the whole result. The screen and plural tests skip JSON, build the counters directly
// and compare the texts made for one language. The metatype declaration is what lets an AdminStats
// be a column of such a table.
Q_DECLARE_METATYPE(AdminStats)

namespace admin_stats_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// days|caught|handedOver|converted|dismissed|stale
QString lineOf(const AdminStats& s)
{
    // The order of the fields here is the order used by the expected texts in the reading table,
    // so a change here means rewriting those rows.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(s.days)
        .arg(s.caught)
        .arg(s.handedOver)
        .arg(s.converted)
        .arg(s.dismissed)
        .arg(s.stale);
}

// The parameters do not follow the order of lineOf: stats(12345, 1001, 2500, 1000) means 12345
// caught, 1001 stale, 2500 converted, over 1000 days.
AdminStats stats(qint64 caught, qint64 stale, qint64 converted = 0, qint64 days = 30)
{
    // handedOver and dismissed keep the struct's own defaults, since the screen tests compare
    // nothing made from them.
    AdminStats s;
    s.days = days;
    s.caught = caught;
    s.stale = stale;
    s.converted = converted;
    return s;
}

}  // namespace

// Qt Test pairs a slot with its table by name alone, so a slot and its _data partner have to be
// renamed together.
class AdminStatsTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryShape_data();
    void readsEveryShape();
    void whatTheScreenShows_data();
    void whatTheScreenShows();
    void staleMessageFollowsThePluralRules_data();
    void staleMessageFollowsThePluralRules();
    void gridRows_data();
    void gridRows();
};

void AdminStatsTest::readsEveryShape_data()
{
    // Column names and types must agree with the QFETCH lines of the paired slot; a mismatch shows
    // up only when the test runs, not when it compiles.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("line");
    // The text '12' counts as the number 12. Days is absent and falls back to 30, while the absent
    // counters fall back to 0.
    QTest::newRow("message, texts and numbers") << "{'message':{'caught':'12','stale':2}}" << "30|12|0|0|0|2";
    QTest::newRow("all six") << "{'message':{'days':7,'caught':9,'handed_over':5,'converted':3,'dismissed':1,'stale':2}}"
                             << "7|9|5|3|1|2";
    QTest::newRow("data without message") << "{'data':{'caught':4}}" << "30|4|0|0|0|0";
    // The fallback depends on message being a map, not on its being present: the text 'ok' is
    // passed over and data is read.
    QTest::newRow("message not a map reads data") << "{'message':'ok','data':{'caught':4}}" << "30|4|0|0|0|0";
    QTest::newRow("message wins over data") << "{'message':{'caught':1},'data':{'caught':4}}" << "30|1|0|0|0|0";
    QTest::newRow("neither: the body") << "{'caught':6,'days':90}" << "90|6|0|0|0|0";
    // Cutting differs from rounding down for negatives: -2.7 gives -2, not -3. It also shows that
    // a negative figure is kept and not raised to 0.
    QTest::newRow("a real is cut toward zero") << "{'message':{'caught':3.9,'stale':-2.7}}" << "30|3|0|0|0|-2";
    // Only a JSON real is cut. The text '3.9' is not a whole number, so it gives 0 where the
    // number 3.9 gives 3.
    QTest::newRow("a text holding a real") << "{'message':{'caught':'3.9'}}" << "30|0|0|0|0|0";
    // The doubled backslashes leave \t and \n for the JSON parser, which turns them into a real
    // tab and line break around the 7.
    QTest::newRow("blanks around a whole number") << "{'message':{'caught':' 12 ','days':'\\t7\\n'}}" << "7|12|0|0|0|0";
    // true does not count as 1, and false for days gives the default 30 rather than 0.
    QTest::newRow("a boolean, null, a list, a map")
        << "{'message':{'caught':true,'stale':null,'converted':[1],'dismissed':{'n':1},'days':false}}" << "30|0|0|0|0|0";
    QTest::newRow("a text that is no number") << "{'message':{'caught':'twelve','days':''}}" << "30|0|0|0|0|0";
    // A figure too large for the counter is treated as unreadable and gives 0; it does not stop at
    // the greatest value.
    QTest::newRow("beyond a counter") << "{'message':{'caught':1e300}}" << "30|0|0|0|0|0";
    QTest::newRow("a list as body") << "[1,2]" << "30|0|0|0|0|0";
    QTest::newRow("null as body") << "null" << "30|0|0|0|0|0";
}

void AdminStatsTest::readsEveryShape()
{
    QFETCH(QString, body);
    QFETCH(QString, line);
    QCOMPARE(lineOf(AdminStats::fromJson(j(body))), line);
}

void AdminStatsTest::whatTheScreenShows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<AdminStats>("stats");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("body");   // the attention message or the good title
    QTest::addColumn<QString>("summary");
    // The two flags are independent: 0 caught makes the screen empty while 2 stale still asks for
    // attention, so both are true.
    QTest::newRow("nothing captured, some stale") << "en" << stats(0, 2, 1) << true << true
                                                  << "NEEDS ATTENTION: STALE"
                                                  << "2 captures have not been handed over for more than 24 hours"
                                                  << "The system processed 0 requests. 1 became orders, 2 require attention.";
    QTest::newRow("none stale, the answer's days") << "en" << stats(12, 0, 4, 30) << false << false << "GREAT RESULT"
                                                   << "Zero captures lost over 30 days"
                                                   << "The system processed 12 requests. 4 became orders, 0 require attention.";
    // The period in the title comes from the answer's days: 45 here, where a fixed 30 would pass
    // the row above.
    QTest::newRow("an echoed period") << "en" << stats(12, 0, 4, 45) << false << false << "GREAT RESULT"
                                      << "Zero captures lost over 45 days"
                                      << "The system processed 12 requests. 4 became orders, 0 require attention.";
    // Four and five digit figures show that no thousands separator is put in: 1001, not 1,001. The
    // 1000 days do not appear, because the stale message names no period.
    QTest::newRow("large figures in plain digits") << "en" << stats(12345, 1001, 2500, 1000) << false << true
                                                   << "NEEDS ATTENTION: STALE"
                                                   << "1001 captures have not been handed over for more than 24 hours"
                                                   << "The system processed 12345 requests. 2500 became orders, 1001 require attention.";
    QTest::newRow("ru good") << "ru" << stats(12345, 0, 7, 1000) << false << false << "ОТЛИЧНЫЙ РЕЗУЛЬТАТ"
                             << "За 1000 дней не потеряно ни одного обращения"
                             << "Система обработала 12345 обращений. 7 принесли заказы, 0 требуют внимания.";
    QTest::newRow("kk attention") << "kk" << stats(20, 3, 5) << false << true << "НАЗАР АУДАРЫҢЫЗ: ЕСКІРДІ"
                                  << "3 өтініш 24 сағаттан астам уақыт бойы жұмысқа берілмеді"
                                  << "Жүйе 20 өтінішті өңдеді. 5 тапсырыс әкелді, 3 назар аударуды талап етеді.";
    QTest::newRow("kk good") << "kk" << stats(20, 0, 5, 7) << false << false << "ӨТЕ ЖАҚСЫ НӘТИЖЕ"
                             << "7 күн ішінде бірде-бір өтініш жоғалмады"
                             << "Жүйе 20 өтінішті өңдеді. 5 тапсырыс әкелді, 0 назар аударуды талап етеді.";
}

void AdminStatsTest::whatTheScreenShows()
{
    QFETCH(QString, language);
    // This local hides the helper function stats for the rest of the slot, so the helper cannot be
    // called here.
    QFETCH(AdminStats, stats);
    QFETCH(bool, empty);
    QFETCH(bool, attention);
    QFETCH(QString, heading);
    QFETCH(QString, body);
    QFETCH(QString, summary);
    const AdminStatsContent c = AdminStatsContent::of(stats, *lookupAppLocalizations(language));
    QCOMPARE(c.empty, empty);
    QCOMPARE(c.attention, attention);
    QCOMPARE(c.heading, heading);
    // One column serves both banners: with stale captures it holds the stale message, otherwise
    // the good title.
    QCOMPARE(c.attention ? c.staleMessage : c.goodTitle, body);
    QCOMPARE(c.summary, summary);
}

void AdminStatsTest::staleMessageFollowsThePluralRules_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("stale");
    QTest::addColumn<QString>("message");
    QTest::newRow("en 1") << "en" << 1 << "1 capture has not been handed over for more than 24 hours";
    QTest::newRow("en 2") << "en" << 2 << "2 captures have not been handed over for more than 24 hours";
    QTest::newRow("en 21") << "en" << 21 << "21 captures have not been handed over for more than 24 hours";
    QTest::newRow("ru 1") << "ru" << 1 << "1 обращение не передано в работу более 24 часов";
    // Russian takes the singular form for 21 as for 1, where English uses the plural, so the form
    // cannot be chosen by comparing with 1.
    QTest::newRow("ru 21") << "ru" << 21 << "21 обращение не передано в работу более 24 часов";
    QTest::newRow("ru 3") << "ru" << 3 << "3 обращения не переданы в работу более 24 часов";
    QTest::newRow("ru 22") << "ru" << 22 << "22 обращения не переданы в работу более 24 часов";
    // 11 ends in 1 but takes the form for many, unlike 1 and 21.
    QTest::newRow("ru 11") << "ru" << 11 << "11 обращений не переданы в работу более 24 часов";
    QTest::newRow("ru 25") << "ru" << 25 << "25 обращений не переданы в работу более 24 часов";
    // The last digits decide: 1234 ends in 34, so it takes the same form as 3 and 22.
    QTest::newRow("ru 1234") << "ru" << 1234 << "1234 обращения не переданы в работу более 24 часов";
    QTest::newRow("kk 1") << "kk" << 1 << "1 өтініш 24 сағаттан астам уақыт бойы жұмысқа берілмеді";
    // Kazakh keeps the same noun after 1 and after 5.
    QTest::newRow("kk 5") << "kk" << 5 << "5 өтініш 24 сағаттан астам уақыт бойы жұмысқа берілмеді";
}

void AdminStatsTest::staleMessageFollowsThePluralRules()
{
    QFETCH(QString, language);
    QFETCH(int, stale);
    QFETCH(QString, message);
    // The 40 caught does not show in this message, so a stale count above it, such as 1234, does
    // no harm.
    QCOMPARE(AdminStatsContent::of(stats(40, stale), *lookupAppLocalizations(language)).staleMessage, message);
}

void AdminStatsTest::gridRows_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("599: two rows of two") << 599.0 << 2;
    // Guards against rounding the width first: 599.5 would become 600 and give four columns.
    QTest::newRow("599.5") << 599.5 << 2;
    QTest::newRow("600: one row of four") << 600.0 << 4;
    QTest::newRow("wide") << 1200.0 << 4;
    QTest::newRow("phone") << 368.0 << 2;
}

void AdminStatsTest::gridRows()
{
    QFETCH(double, width);
    QFETCH(int, columns);
    QCOMPARE(adminStatsGridColumns(width), columns);
}

TAVRIN_TEST_GUILESS_MAIN(AdminStatsTest)

}  // namespace admin_stats_test

#include "admin_stats_test.moc"
