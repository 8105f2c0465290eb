// The assistant's memory facts: how every answer shape of the list method is read and grouped, how
// a fact reads its alternative members, the scopes, equality and the written-back form.

#include "core/json/type_failure.h"
#include "features/memory/data/memory_repository.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace memory_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// One fact as a line: name|text|scope|source|confirmed ("c" or "-").
QString lineOf(const MemoryFact& f)
{
    // The dates are left out of the line, so a row compared this way says nothing about them;
    // readsTheDates checks them separately.
    return f.name + "|" + f.text + "|" + f.scope.wire() + "|" + f.sourceLabel + "|" + (f.confirmed ? "c" : "-");
}

// Keeps the order of the list, so comparing the joined text checks order as well as content. An
// empty list gives an empty text, which is what the rows expecting "" rely on.
QString linesOf(const QList<MemoryFact>& facts)
{
    QStringList lines;
    for (const MemoryFact& f : facts)
        lines << lineOf(f);
    return lines.join(QStringLiteral(" ; "));
}

}  // namespace

// Qt Test finds the tests through the private slots and runs a slot once for each row of the slot
// with the same name plus _data.
class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void readsAFact_data();
    void readsAFact();
    void readsTheDates();
    void scopeFromWire_data();
    void scopeFromWire();
    void readsEveryAnswerShape_data();
    void readsEveryAnswerShape();
    void aScopeOfTheWrongTypeFailsTheWholeRead_data();
    void aScopeOfTheWrongTypeFailsTheWholeRead();
    void factsThatDifferOnlyInTheirDatesAreEqual();
    void writesItselfBack();
};

void MemoryTest::readsAFact_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("read");
    // Being a QString, this also turns the literals joined with + below into QString; two plain
    // literals could not be added.
    const QString dash = MemoryFact::noSource;
    // Text and source label lose the blanks around them. The name does not, as the row "name not
    // trimmed" shows.
    QTest::newRow("every member")
        << "{'name':'MEM-1','text':' Works 8 to 5 ','scope':'company','source_label':' Chat ','confirmed':true}"
        << "MEM-1|Works 8 to 5|company|Chat|c";
    QTest::newRow("nothing: defaults") << "{}" << "||user|" + dash + "|-";
    QTest::newRow("id when there is no name") << "{'id':'M-2','fact':'Likes tea'}" << "M-2|Likes tea|user|" + dash + "|-";
    QTest::newRow("name wins over id") << "{'name':'N','id':'I'}" << "N||user|" + dash + "|-";
    // A null counts as absent, so the reader goes on to id, and the number 7 becomes the text "7".
    QTest::newRow("null name falls to id") << "{'name':null,'id':7}" << "7||user|" + dash + "|-";
    QTest::newRow("name not trimmed") << "{'name':' M '}" << " M ||user|" + dash + "|-";
    // Together with the next rows this fixes the order text, value, fact.
    QTest::newRow("value when there is no text") << "{'value':'v','fact':'f'}" << "|v|user|" + dash + "|-";
    QTest::newRow("text first") << "{'text':'t','value':'v','fact':'f'}" << "|t|user|" + dash + "|-";
    // Only an absent or null text falls through to value. An empty one is a real answer and stops
    // the search, so 'v' must not appear here.
    QTest::newRow("an empty text is what the server holds") << "{'text':'','value':'v'}" << "||user|" + dash + "|-";
    QTest::newRow("null text falls to value") << "{'text':null,'value':'v'}" << "|v|user|" + dash + "|-";
    QTest::newRow("numbers and flags in their text form") << "{'name':12,'text':2.5,'source':true}" << "12|2.5|user|true|-";
    QTest::newRow("source when there is no source label") << "{'source':' inferred '}" << "||user|inferred|-";
    QTest::newRow("source label first") << "{'source_label':'A','source':'B'}" << "||user|A|-";
    // The label is trimmed before it is tested for emptiness: three blanks become nothing, and
    // nothing becomes the dash.
    QTest::newRow("blank source is the dash") << "{'source_label':'   '}" << "||user|" + dash + "|-";
    // Only a JSON true confirms, unlike the name and text members, which accept other types in
    // their text form.
    QTest::newRow("number 1 does not confirm") << "{'confirmed':1}" << "||user|" + dash + "|-";
    QTest::newRow("text true does not confirm") << "{'confirmed':'true'}" << "||user|" + dash + "|-";
    // Either key is enough: a false under confirmed does not outweigh a true under is_confirmed.
    QTest::newRow("is_confirmed true confirms") << "{'confirmed':false,'is_confirmed':true}" << "||user|" + dash + "|c";
    QTest::newRow("scope in capitals") << "{'scope':'COMPANY'}" << "||company|" + dash + "|-";
    QTest::newRow("null scope is user") << "{'scope':null}" << "||user|" + dash + "|-";
}

void MemoryTest::readsAFact()
{
    QFETCH(QString, element);
    QFETCH(QString, read);
    QCOMPARE(lineOf(MemoryFact::fromJson(j(element))), read);
}

void MemoryTest::readsTheDates()
{
    const MemoryFact fact = MemoryFact::fromJson(
        j("{'confirmed_at':'2026-03-05 10:15:00','created_at':'2026-03-01T08:00:00+05:00'}"));
    // A time without an offset is read as local time.
    QCOMPARE(fact.confirmedAt, std::optional(QDateTime(QDate(2026, 3, 5), QTime(10, 15), Qt::LocalTime)));
    // An offset is honoured: 08:00 at +05:00 is 03:00 UTC.
    QCOMPARE(fact.createdAt, std::optional(QDateTime(QDate(2026, 3, 1), QTime(3, 0), Qt::UTC)));
    // Neither a text that is no date nor a null throws; both leave the date without a value.
    const MemoryFact unreadable = MemoryFact::fromJson(j("{'confirmed_at':'yesterday','created_at':null}"));
    QVERIFY(!unreadable.confirmedAt);
    QVERIFY(!unreadable.createdAt);
}

void MemoryTest::scopeFromWire_data()
{
    QTest::addColumn<QString>("wire");  // "<none>" for no text
    QTest::addColumn<QString>("scope");
    QTest::newRow("company") << "company" << "company";
    QTest::newRow("capitals") << "Company" << "company";
    QTest::newRow("user") << "user" << "user";
    QTest::newRow("other word") << "team" << "user";
    QTest::newRow("blanks around are another word") << " company" << "user";
    QTest::newRow("none") << "<none>" << "user";
}

void MemoryTest::scopeFromWire()
{
    QFETCH(QString, wire);
    QFETCH(QString, scope);
    // The column holds a QString, which cannot say "no value", so the marker text is turned into
    // an empty optional here.
    const std::optional<QString> given = wire == QLatin1String("<none>") ? std::nullopt : std::optional(wire);
    QCOMPARE(MemoryScope::fromWire(given).wire(), scope);
}

void MemoryTest::readsEveryAnswerShape_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("facts");
    const QString dash = MemoryFact::noSource;
    // Elements that are not maps are skipped without failing the read: 'B', null and 3 vanish,
    // while A and C stay in their order.
    QTest::newRow("a list: maps only")
        << "{'message':[{'name':'A','text':'a'},'B',{'name':'C','text':'c','scope':'company'},null,3]}"
        << "A|a|user|" + dash + "|- ; C|c|company|" + dash + "|-";
    // The JSON lists the groups the other way round, so the expected order comes from the reader.
    // C has no scope and takes company from its group; U keeps its own company although it sits in
    // the user group.
    QTest::newRow("groups: company, user, items in that order")
        << "{'message':{'items':[{'name':'I'}],'user':[{'name':'U','scope':'company'}],'company':[{'name':'C'}]}}"
        << "C||company|" + dash + "|- ; U||company|" + dash + "|- ; I||user|" + dash + "|-";
    // What counts is whether the key is there, not whether it has a value. C1 carries a null
    // scope, so the company group does not fill it in and the null reads as user.
    QTest::newRow("a scope key in a group is kept, null reads as user")
        << "{'message':{'company':[{'name':'C1','scope':null},{'name':'C2','scope':'user'}],'user':[{'name':'U'}]}}"
        << "C1||user|" + dash + "|- ; C2||user|" + dash + "|- ; U||user|" + dash + "|-";
    QTest::newRow("items keep their own scope")
        << "{'message':{'items':[{'name':'I1','scope':'company'},{'name':'I2'}]}}"
        << "I1||company|" + dash + "|- ; I2||user|" + dash + "|-";
    // A company group that is a map and an items group that is a text are passed over, and so is
    // the text 'U' inside a proper list; only U2 is left.
    QTest::newRow("group members that are not lists, elements that are not maps")
        << "{'message':{'company':{'name':'X'},'user':['U',{'name':'U2'}],'items':'I'}}"
        << "U2||user|" + dash + "|-";
    QTest::newRow("a map without the three lists") << "{'message':{'facts':[{'name':'A'}]}}" << "";
    // Groups are looked for under message only; the same list at the top level yields nothing.
    QTest::newRow("no message") << "{'company':[{'name':'A'}]}" << "";
    QTest::newRow("null message") << "{'message':null}" << "";
    QTest::newRow("a text") << "{'message':'none'}" << "";
    QTest::newRow("a number") << "{'message':3}" << "";
    QTest::newRow("an empty list") << "{'message':[]}" << "";
}

void MemoryTest::readsEveryAnswerShape()
{
    QFETCH(QString, answer);
    QFETCH(QString, facts);
    QCOMPARE(linesOf(MemoryRepository::parseList(j(answer))), facts);
}

void MemoryTest::aScopeOfTheWrongTypeFailsTheWholeRead_data()
{
    QTest::addColumn<QString>("answer");
    // The fact A before the bad one is readable, yet it is not returned either: one wrong scope
    // type ends the whole read with an exception, where an element that is no map is merely
    // skipped.
    QTest::newRow("a number in a list") << "{'message':[{'name':'A'},{'name':'B','scope':1}]}";
    QTest::newRow("a flag in the company group") << "{'message':{'company':[{'name':'A','scope':true}]}}";
    QTest::newRow("a map in items") << "{'message':{'items':[{'name':'A','scope':{'x':1}}]}}";
}

void MemoryTest::aScopeOfTheWrongTypeFailsTheWholeRead()
{
    QFETCH(QString, answer);
    QVERIFY_THROWS_EXCEPTION(TypeFailure, MemoryRepository::parseList(j(answer)));
}

void MemoryTest::factsThatDifferOnlyInTheirDatesAreEqual()
{
    MemoryFact a = MemoryFact::fromJson(j("{'name':'A','text':'t','confirmed':true,'confirmed_at':'2026-03-05 10:00:00'}"));
    MemoryFact b = a;
    // Both dates now differ between a and b, one removed and one added, while the other members
    // are still the same.
    b.confirmedAt.reset();
    b.createdAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    QCOMPARE(a, b);
    // Equal values must have equal hashes for hashed containers to work, so the hash has to ignore
    // the dates as equality does.
    QCOMPARE(qHash(a), qHash(b));
    b.confirmed = false;
    QVERIFY(a != b);
    // Starts again from a, not from b, so that scope is the only difference.
    MemoryFact c = a;
    c.scope = MemoryScope::company;
    QVERIFY(a != c);
}

void MemoryTest::writesItselfBack()
{
    MemoryFact fact = MemoryFact::fromJson(j("{'id':'M','fact':'f','scope':'company'}"));
    // The text is compared whole, so key order matters too. What was read from id and fact is
    // written under name and text, the missing source is written as the dash, and dates without a
    // value leave no key behind.
    QCOMPARE(json::dumpText(fact.toJson()),
             QString("{'name':'M','text':'f','scope':'company','source_label':'\u2014','confirmed':false}")
                 .replace('\'', '"'));
    // Dates are written in UTC with milliseconds and a Z, so 10:15 becomes 10:15:00.000Z.
    fact.confirmedAt = QDateTime(QDate(2026, 3, 5), QTime(10, 15), Qt::UTC);
    fact.createdAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    const Json written = fact.toJson();
    QCOMPARE(QString::fromStdString(written["confirmed_at"].get<std::string>()), QStringLiteral("2026-03-05T10:15:00.000Z"));
    // The dates need comparisons of their own, because the equality check on the whole facts below
    // ignores them and would pass even if they were lost.
    QCOMPARE(MemoryFact::fromJson(written).confirmedAt, fact.confirmedAt);
    QCOMPARE(MemoryFact::fromJson(written).createdAt, fact.createdAt);
    QCOMPARE(MemoryFact::fromJson(written), fact);
}

TAVRIN_TEST_GUILESS_MAIN(MemoryTest)

}  // namespace memory_test

#include "memory_test.moc"
