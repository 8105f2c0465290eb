// The pending action record: its status words, the row reader, the expiry rule at the server's
// microsecond precision, the page query, and the lenient preview reader over every shape the server
// sends (and the broken ones, which must never fail a page), and what the inbox's card shows of it.
#include "core/json/type_failure.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/approvals/domain/pending_action.h"
#include "features/approvals/presentation/approvals_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <QTimeZone>

namespace pending_actions_test {

namespace {

// JSON written with ' for " (moc skips files whose raw strings hold JSON quotes); \\' is a quote
// inside a JSON text.
using testing::j;

// Folds both outcomes into one text, so that a single expected column can say either. The word
// "none" cannot be mistaken for a preview, because the text form of a preview starts with
// "ActionPreview(".
QString previewText(const PendingAction& action)
{
    return action.preview ? action.preview->toString() : QStringLiteral("none");
}

// Rebuilds the list part of a preview's text form from ready "label: value" pairs: {"A: 1", "B:
// 2"} gives "[ActionPreviewField(A: 1), ActionPreviewField(B: 2)]", and no pairs give "[]".
QString rows(std::initializer_list<const char*> pairs)
{
    QStringList out;
    for (const char* pair : pairs)
        out << QStringLiteral("ActionPreviewField(%1)").arg(QString::fromUtf8(pair));
    return QLatin1Char('[') + out.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The whole expected text of a preview; a null title prints as the word null, as toString() does.
// Title and rows go in with one arg() call, which replaces both markers in one pass, so a percent
// sign in a title such as "Discount 7%" is not taken for a marker.
QString preview(const char* title, std::initializer_list<const char*> pairs)
{
    return QStringLiteral("ActionPreview(title: %1, fields: %2)")
        .arg(title ? QString::fromUtf8(title) : QStringLiteral("null"), rows(pairs));
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
// names of a pair must change together. The class has no fields: each run parses its own record
// and leaves nothing behind for the next one. As the Q_OBJECT class is declared in a .cpp file,
// moc's output has to be included at the end of the file.
class PendingActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The status travels through the table as an int, which Qt Test can fetch, compare and print
    // without further declarations.
    void status_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("status");
        QTest::newRow("Approved") << QByteArray("{'status':'Approved'}") << int(PendingActionStatus::approved);
        QTest::newRow("Rejected") << QByteArray("{'status':'Rejected'}") << int(PendingActionStatus::rejected);
        QTest::newRow("Expired") << QByteArray("{'status':'Expired'}") << int(PendingActionStatus::expired);
        QTest::newRow("Pending") << QByteArray("{'status':'Pending'}") << int(PendingActionStatus::pending);
        // From here on the word is not one of the exact wire words. The reader neither trims nor
        // ignores case, and what it does not recognise becomes pending instead of an error, so an
        // unknown status still shows up as something to look at.
        QTest::newRow("lower case") << QByteArray("{'status':'approved'}") << int(PendingActionStatus::pending);
        QTest::newRow("blanks around") << QByteArray("{'status':' Approved'}") << int(PendingActionStatus::pending);
        QTest::newRow("other word") << QByteArray("{'status':'Cancelled'}") << int(PendingActionStatus::pending);
        QTest::newRow("empty") << QByteArray("{'status':''}") << int(PendingActionStatus::pending);
        // Null and a missing key count as "no status yet" and give pending, while a value of
        // another type throws; see statusOfAnotherTypeFailsThePage.
        QTest::newRow("null") << QByteArray("{'status':null}") << int(PendingActionStatus::pending);
        QTest::newRow("absent") << QByteArray("{}") << int(PendingActionStatus::pending);
    }
    void status()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, status);
        // The record holds a PendingActionStatus object, so it is first converted to its inner
        // enum and then to the int of the table.
        QCOMPARE(int(PendingActionStatus::Value(PendingActionRepository::fromJson(j(row)).status)), status);
    }

    void statusWordsAndTones()
    {
        // This word is also what the page query sends as its status filter, so a change here
        // changes which rows the server returns.
        QCOMPARE(PendingActionStatus(PendingActionStatus::pending).wire(), QStringLiteral("Pending"));
        QCOMPARE(PendingActionStatus(PendingActionStatus::pending).intent(), StatusIntent::warning);
        QCOMPARE(PendingActionStatus(PendingActionStatus::approved).intent(), StatusIntent::success);
        QCOMPARE(PendingActionStatus(PendingActionStatus::rejected).intent(), StatusIntent::danger);
        QCOMPARE(PendingActionStatus(PendingActionStatus::expired).intent(), StatusIntent::neutral);
    }

    // The counterpart of the lenient cases in status_data: a status that is present but is not
    // text is a broken contract and is reported, not read as pending. Each row also has a valid
    // name, so the status is the only thing left that can cause the failure.
    void statusOfAnotherTypeFailsThePage_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("number") << QByteArray("{'name':'PA-1','status':1}");
        QTest::newRow("map") << QByteArray("{'name':'PA-1','status':{'value':'Pending'}}");
        QTest::newRow("flag") << QByteArray("{'name':'PA-1','status':true}");
    }
    void statusOfAnotherTypeFailsThePage()
    {
        QFETCH(QByteArray, row);
        // The check needs exactly this exception type or one derived from it; a normal return
        // fails the test as well.
        QVERIFY_THROWS_EXCEPTION(TypeFailure, PendingActionRepository::fromJson(j(row)));
    }

    void rowFields()
    {
        // A numeric name is turned into text, 17 into "17", so the identity does not depend on how
        // the server typed it.
        const PendingAction bare = PendingActionRepository::fromJson(j("{'name':17}"));
        QCOMPARE(bare.name, QStringLiteral("17"));
        // The skill is a plain string and falls back to empty text, while the optional fields
        // below stay unset. Callers can therefore use the skill directly but must test the others
        // first.
        QCOMPARE(bare.agentSkill, QString(""));
        QCOMPARE(bare.entityType, std::nullopt);
        QCOMPARE(bare.entityName, std::nullopt);
        QCOMPARE(bare.expiresAt, std::nullopt);
        QCOMPARE(bare.preview, std::nullopt);

        // Texts are trimmed, and one with nothing but blanks counts as absent: the skill loses its
        // outer blanks, and the entity name of three blanks becomes unset. The class and
        // resolution keys are part of the row, but nothing is asserted about them here.
        const PendingAction full = PendingActionRepository::fromJson(
            j("{'name':' PA-1 ','agent_skill':' sales.discount ','entity_type':'CRM Deal','entity_name':'   ',"
              "'action_class':'approval','resolved_by':'x','resolved_at':'2026-01-01 10:00:00'}"));
        QCOMPARE(full.name, QStringLiteral(" PA-1 "));  // the identity is kept as sent
        QCOMPARE(full.agentSkill, QStringLiteral("sales.discount"));
        QCOMPARE(full.entityType, QStringLiteral("CRM Deal"));
        QCOMPARE(full.entityName, std::nullopt);
    }

    // Equality looks at the name alone. The two records differ in status, skill, expiry and
    // preview and are still equal, so a comparison cannot tell that an action was updated.
    void sameNameIsTheSameAction()
    {
        const PendingAction a = PendingActionRepository::fromJson(
            j("{'name':'PA-1','status':'Pending','agent_skill':'a','expires_at':'2026-01-01 10:00:00'}"));
        const PendingAction b = PendingActionRepository::fromJson(
            j("{'name':'PA-1','status':'Rejected','agent_skill':'b','display_data':{'title':'T'}}"));
        QVERIFY(a == b);
        // Equal records must hash equally, or a hash-based set could hold the same action twice; a
        // hash that took in the status as well would break this.
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(!(a == PendingActionRepository::fromJson(j("{'name':'PA-2'}"))));
    }

    void expiry_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QDateTime>("expected");  // invalid: none
        // A text without a zone is read as local time. The expected value is built in local time
        // too, so the rows hold in whatever zone the machine runs.
        const QDateTime six(QDate(2026, 12, 14), QTime(18, 0), Qt::LocalTime);
        QTest::newRow("blank between") << QByteArray("{'expires_at':'2026-12-14 18:00:00'}") << six;
        QTest::newRow("T between") << QByteArray("{'expires_at':'2026-12-14T18:00:00'}") << six;
        QTest::newRow("with a zone") << QByteArray("{'expires_at':'2026-12-14T18:00:00+05:00'}")
                                     << QDateTime(QDate(2026, 12, 14), QTime(18, 0), QTimeZone(5 * 3600));
        QTest::newRow("not a date") << QByteArray("{'expires_at':'tomorrow'}") << QDateTime();
        // The text has the right form but names February 30; it is dropped, not moved on into
        // March.
        QTest::newRow("no such day") << QByteArray("{'expires_at':'2026-02-30 18:00:00'}") << QDateTime();
        // A number gives no expiry and no failure either, in contrast to a numeric status, which
        // throws.
        QTest::newRow("a number") << QByteArray("{'expires_at':1765720800}") << QDateTime();
        QTest::newRow("null") << QByteArray("{'expires_at':null}") << QDateTime();
        QTest::newRow("absent") << QByteArray("{}") << QDateTime();
    }
    void expiry()
    {
        QFETCH(QByteArray, row);
        QFETCH(QDateTime, expected);
        const PendingAction action = PendingActionRepository::fromJson(j(row));
        // A record without an expiry never runs out, which is tried with a moment far ahead, in
        // the year 2100. The return matters: the checks below dereference the optional.
        if (!expected.isValid()) {
            QCOMPARE(action.expiresAt, std::nullopt);
            QVERIFY(!action.isExpiredAt(QDateTime(QDate(2100, 1, 1), QTime(0, 0))));
            return;
        }
        QVERIFY(action.expiresAt);
        QCOMPARE(*action.expiresAt, expected);
        // Comparing two QDateTime values compares moments only, so 18:00 at +05:00 equals 13:00
        // UTC. The time spec is checked separately to show that the zone form of the text was
        // kept.
        QCOMPARE(action.expiresAt->timeSpec(), expected.timeSpec());
    }

    // Strictly after, to the microsecond: not at the moment itself, already one microsecond later.
    void expiredStrictlyAfterItsMoment_data()
    {
        QTest::addColumn<QString>("text");
        // Needed because a QDateTime stops at milliseconds: the rest of the fraction can only be
        // seen in expiresAtMicros.
        QTest::addColumn<qint64>("beyondMillis");  // the microseconds the text holds past its milliseconds
        QTest::newRow("whole second") << "2026-12-14 18:00:00" << qint64(0);
        // Splits into 250 milliseconds, which the QDateTime keeps, and 999 microseconds, which
        // only the separate count keeps.
        QTest::newRow("microseconds") << "2026-12-14 18:00:00.250999" << qint64(999);
        QTest::newRow("one microsecond") << "2026-12-14 18:00:00.000001" << qint64(1);
        // Two digits are a fraction, not a count: .25 is 250 milliseconds with nothing beyond
        // them.
        QTest::newRow("milliseconds only") << "2026-12-14T18:00:00.25" << qint64(0);
        // Digits after the sixth are cut, not rounded: 999 nanoseconds give 0 microseconds, not 1.
        QTest::newRow("nanoseconds cut") << "2026-12-14T18:00:00.000000999" << qint64(0);
    }
    void expiredStrictlyAfterItsMoment()
    {
        QFETCH(QString, text);
        QFETCH(qint64, beyondMillis);
        PendingAction action;
        // Calls the setter directly, without a JSON row; it fills both the QDateTime and the
        // microsecond count from the one text.
        action.setExpiry(text);
        QVERIFY(action.expiresAt);
        // For a fraction of .250999 the milliseconds end in 250; times 1000 that ends in 250000,
        // and the 999 left over bring it to 250999.
        const qint64 moment = action.expiresAt->toMSecsSinceEpoch() * 1000 + beyondMillis;
        QCOMPARE(action.expiresAtMicros, moment);
        QVERIFY(!action.isExpiredAtMicros(moment - 1));
        QVERIFY(!action.isExpiredAtMicros(moment));
        QVERIFY(action.isExpiredAtMicros(moment + 1));
        // The clock's milliseconds: the same millisecond is not after a moment inside it.
        QVERIFY(!action.isExpiredAt(*action.expiresAt));
        // One millisecond on is past the moment whatever the leftover: with .250999 the clock
        // reads .251000, which is one microsecond later.
        QVERIFY(action.isExpiredAt(action.expiresAt->addMSecs(1)));
    }

    // The same strict rule reached through the row reader, with both clocks side by side: the
    // millisecond one and the microsecond one have to agree at the moment itself.
    void expiryAtSixInTheEvening()
    {
        const PendingAction action = PendingActionRepository::fromJson(j("{'expires_at':'2026-12-14 18:00:00'}"));
        const QDateTime six(QDate(2026, 12, 14), QTime(18, 0), Qt::LocalTime);
        QVERIFY(!action.isExpiredAt(six));
        QVERIFY(!action.isExpiredAtMicros(six.toMSecsSinceEpoch() * 1000));
        QVERIFY(action.isExpiredAtMicros(six.toMSecsSinceEpoch() * 1000 + 1));
        QVERIFY(action.isExpiredAt(six.addSecs(60)));
        QVERIFY(!action.isExpiredAt(six.addSecs(-60)));
    }

    // The rows follow the reader's decisions: which key is read, whether a text holds a map or
    // list, whether a nested preview takes over, then the title and the rows. A title or at least
    // one usable row is enough for a preview; with neither the result is none. What cannot be read
    // gives none as well and must not throw.
    void previewShapes_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("expected");  // the preview's text form, or "none"

        // Text holding JSON.
        QTest::newRow("text: title and fields map")
            << QByteArray("{'display_data':'{\\'title\\':\\'Discount 7%\\',\\'fields\\':{\\'Deal\\':\\'D-1\\',\\'Sum\\':1500}}'}")
            << preview("Discount 7%", {"Deal: D-1", "Sum: 1500"});
        // Blanks around the JSON text do no harm. A bare list is taken as the rows themselves, so
        // there is no title.
        QTest::newRow("text: list of rows")
            << QByteArray("{'display_data':' [{\\'label\\':\\'A\\',\\'value\\':\\'1\\'}] '}") << preview(nullptr, {"A: 1"});
        QTest::newRow("text: not JSON") << QByteArray("{'display_data':'Discount {7%'}") << "none";
        QTest::newRow("text: blank") << QByteArray("{'display_data':'   '}") << "none";
        // Being valid JSON is not enough: the text must hold a map or a list, so a string, a
        // number or null inside it gives none.
        QTest::newRow("text: a JSON text") << QByteArray("{'display_data':'\\'hello\\''}") << "none";
        QTest::newRow("text: a JSON number") << QByteArray("{'display_data':'42'}") << "none";
        QTest::newRow("text: null") << QByteArray("{'display_data':'null'}") << "none";

        // Other values that are no preview.
        QTest::newRow("number") << QByteArray("{'display_data':5}") << "none";
        QTest::newRow("flag") << QByteArray("{'display_data':true}") << "none";
        QTest::newRow("empty map") << QByteArray("{'display_data':{}}") << "none";
        QTest::newRow("empty list") << QByteArray("{'display_data':[]}") << "none";
        QTest::newRow("neither key") << QByteArray("{'name':'PA-1'}") << "none";

        // "preview" before "display_data".
        QTest::newRow("preview wins") << QByteArray("{'preview':{'title':'P'},'display_data':{'title':'D'}}")
                                      << preview("P", {});
        // Only null, or a missing key, lets the reader go on to display_data.
        QTest::newRow("preview null falls back") << QByteArray("{'preview':null,'display_data':{'title':'D'}}")
                                                 << preview("D", {});
        // A blank text is present, so it settles the matter: the readable display_data beside it
        // is not used.
        QTest::newRow("preview blank does not fall back")
            << QByteArray("{'preview':'','display_data':{'title':'D'}}") << "none";
        QTest::newRow("preview unreadable does not fall back")
            << QByteArray("{'preview':7,'display_data':{'title':'D'}}") << "none";

        // A map.
        QTest::newRow("list: mixed elements")
            << QByteArray("{'display_data':[{'field':'q','new':2,'old':1},{'label':'only'},'bare']}")
            << preview(nullptr, {"q: 2"});
        // The title is the first of title, summary, description and message that is not null. A
        // blank one ends the search, so "S" is never reached, and without rows nothing remains to
        // show.
        QTest::newRow("title blank stops the search")
            << QByteArray("{'display_data':{'title':'','summary':'S'}}") << "none";
        QTest::newRow("title null goes on") << QByteArray("{'display_data':{'title':null,'summary':'S'}}")
                                            << preview("S", {});
        // The reader's own key order decides, not the order in the map: message is sent first, yet
        // description is taken.
        QTest::newRow("description then message")
            << QByteArray("{'display_data':{'message':'M','description':'Dsc'}}") << preview("Dsc", {});
        QTest::newRow("title of a number") << QByteArray("{'display_data':{'title':42}}") << preview("42", {});
        QTest::newRow("title trimmed") << QByteArray("{'display_data':{'title':'  T  '}}") << preview("T", {});
        // A blank title only unsets the title; a usable row still carries the preview.
        QTest::newRow("title blank, rows kept")
            << QByteArray("{'display_data':{'title':' ','fields':{'a':'b'}}}") << preview(nullptr, {"a: b"});
        // The nested preview replaces the outer map and is not merged with it, so the outer "T" is
        // gone.
        QTest::newRow("nested preview wins") << QByteArray("{'display_data':{'title':'T','preview':{'message':'M'}}}")
                                             << preview("M", {});
        // A nested preview with nothing in it does not win; the outer map is read as if the key
        // were missing.
        QTest::newRow("nested preview empty")
            << QByteArray("{'display_data':{'title':'T','preview':{}}}") << preview("T", {});
        // Nested text is parsed like text at the top. The result has rows but no title, and the
        // outer title is not borrowed to fill the gap.
        QTest::newRow("nested preview as text")
            << QByteArray("{'display_data':{'title':'T','preview':'{\\'fields\\':[{\\'key\\':\\'k\\',\\'val\\':\\'v\\'}]}'}}")
            << preview(nullptr, {"k: v"});
        // Unreadable text here falls back to the outer map, unlike an unreadable top-level
        // preview, which hides display_data.
        QTest::newRow("nested preview not JSON")
            << QByteArray("{'display_data':{'title':'T','preview':'{oops'}}") << preview("T", {});
        // Rows come out in the order sent. A real keeps its decimal (2.0, not 2), and lists and
        // maps are written without quotes. Entries with a null value, a blank label or a blank
        // value are left out, so nine entries give six rows.
        QTest::newRow("values of each type")
            << QByteArray("{'display_data':{'fields':{'real':2.0,'fraction':0.1,'list':['a','b'],'map':{'x':1},"
                          "'yes':true,'int':-3,'null':null,' ':'no label','blank':'  '}}}")
            << preview(nullptr, {"real: 2.0", "fraction: 0.1", "list: [a, b]", "map: {x: 1}", "yes: true", "int: -3"});
        // Null under fields moves the search on to changes, and the first list or map found ends
        // it, so items is not added.
        QTest::newRow("rows under changes when fields is null")
            << QByteArray("{'display_data':{'fields':null,'changes':[{'name':'n','value':'v'}],'items':{'i':'j'}}}")
            << preview(nullptr, {"n: v"});
        QTest::newRow("rows under items") << QByteArray("{'display_data':{'items':{'i':'j'}}}") << preview(nullptr, {"i: j"});
        // Inside a row, title serves as a label; it does not become the title of the preview,
        // which stays null.
        QTest::newRow("rows under rows") << QByteArray("{'display_data':{'rows':[{'title':'t','value':1}]}}")
                                         << preview(nullptr, {"t: 1"});
        // Something other than a list or map under fields ends the search for rows without
        // failing: changes is ignored, and the title alone makes the preview.
        QTest::newRow("fields of another kind stop the search")
            << QByteArray("{'display_data':{'title':'T','fields':'a=b','changes':{'c':'d'}}}") << preview("T", {});
        QTest::newRow("fields of another kind, no title")
            << QByteArray("{'display_data':{'fields':12}}") << "none";
        // With all the label keys present label wins; with only key and name left, name wins
        // although key is sent first.
        QTest::newRow("label keys in order")
            << QByteArray("{'display_data':[{'key':'k','name':'n','title':'t','field':'f','label':'l','value':'v'},"
                          "{'key':'k','name':'n','value':'v'}]}")
            << preview(nullptr, {"l: v", "n: v"});
        // Null passes the turn to the next value key, and new comes before val, so the first row
        // shows 2 and not 3.
        QTest::newRow("value keys in order")
            << QByteArray("{'display_data':[{'label':'a','val':'3','new':'2','value':null},{'label':'b','val':'3'}]}")
            << preview(nullptr, {"a: 2", "b: 3"});
        // A blank value, unlike null, is final: the first row is dropped although new holds "2".
        // The second goes for its blank label, so no row is left.
        QTest::newRow("blank first value skips the row")
            << QByteArray("{'display_data':[{'label':'a','value':' ','new':'2'},{'label':' ','value':'x'}]}") << "none";
        // A label may be a list too. Null is written out inside a nested map, while a null value
        // of the row itself would drop the row.
        QTest::newRow("rows with list values")
            << QByteArray("{'display_data':[{'label':['x','y'],'value':{'n':null}}]}")
            << preview(nullptr, {"[x, y]: {n: null}"});
    }
    void previewShapes()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, expected);
        QCOMPARE(previewText(PendingActionRepository::fromJson(j(row))), expected);
    }

    // Values nested beyond reason are dropped, not followed until the stack runs out.
    void deepNestingNeverFails()
    {
        // Built by moves only: a copy of such a value would itself recurse.
        Json deep = Json::array();
        // Each pass wraps the value in one more list, so the result is 3000 levels deep.
        for (int i = 0; i < 3000; ++i) {
            Json outer = Json::array();
            outer.push_back(std::move(deep));
            deep = std::move(outer);
        }
        Json row = Json::object();
        row["display_data"]["title"] = "T";
        // The deep entry is put in before the flat one, so finding "flat" in the result also shows
        // that reading goes on after a dropped value.
        row["display_data"]["fields"]["deep"] = std::move(deep);
        row["display_data"]["fields"]["flat"] = "ok";
        QCOMPARE(previewText(PendingActionRepository::fromJson(row)), preview("T", {"flat: ok"}));

        // The same depth built from preview keys: here it is the search for the nested preview
        // that has to stop, not the printing of a value.
        Json chain = Json{{"title", "inner"}};
        for (int i = 0; i < 3000; ++i) {
            Json outer = Json::object();
            outer["preview"] = std::move(chain);
            chain = std::move(outer);
        }
        // Starts from an empty map again; otherwise the fields of the first case would still be
        // there and add the "flat" row.
        row["display_data"] = Json::object();
        row["display_data"]["title"] = "outer";
        row["display_data"]["preview"] = std::move(chain);
        // The inner title lies too deep to be reached, so the reader settles for the outermost map
        // instead of returning none.
        QCOMPARE(previewText(PendingActionRepository::fromJson(row)), preview("outer", {}));

        // The opposite check: three layers of JSON text, each holding the next as an escaped
        // string, must still be followed to the innermost title. The depth limit therefore has to
        // lie above this and below the 3000 used before.
        Json shallow = Json{{"title", "inner"}};
        for (int i = 0; i < 3; ++i)
            shallow = Json{{"preview", json::dumpText(shallow).toStdString()}};
        row["display_data"] = shallow;
        QCOMPARE(previewText(PendingActionRepository::fromJson(row)), preview("inner", {}));
    }

    void previewValue()
    {
        // Emptiness goes by content: a title of blanks counts as no title, so the value is as
        // empty as a default one.
        const ActionPreview blank{QStringLiteral("  "), {}};
        QVERIFY(blank.isEmpty());
        QVERIFY(ActionPreview{}.isEmpty());
        const ActionPreview one{std::nullopt, {{QStringLiteral("a"), QStringLiteral("b")}}};
        QVERIFY(one.isNotEmpty());
        const ActionPreview same{std::nullopt, {{QStringLiteral("a"), QStringLiteral("b")}}};
        QVERIFY(one == same);
        QCOMPARE(qHash(one), qHash(same));
        // Previews compare by content, title and field values included, unlike the actions that
        // hold them, which compare by name only.
        QVERIFY(!(one == ActionPreview{QStringLiteral("a"), one.fields}));
        QVERIFY(!(one == ActionPreview{std::nullopt, {{QStringLiteral("a"), QStringLiteral("c")}}}));
        // The literal text form that the preview() helper rebuilds; if this line has to change,
        // the helper and the table above change with it.
        QCOMPARE(one.toString(), QStringLiteral("ActionPreview(title: null, fields: [ActionPreviewField(a: b)])"));
    }

    void pageQuery_data()
    {
        QTest::addColumn<bool>("pendingOnly");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("signature");  // ' for "
        // The field list is itself JSON text inside the query, hence the escaped quotes. The
        // signature is compared as one text, so the order of the keys and of the fields counts as
        // much as their values.
        const QString fields = QStringLiteral(
            "{'fields':'[\\'name\\',\\'status\\',\\'agent_skill\\',\\'entity_type\\',\\'entity_name\\',"
            "\\'action_class\\',\\'expires_at\\',\\'resolved_by\\',\\'resolved_at\\',\\'display_data\\']'");
        QTest::newRow("pending") << true << 0
                                 << fields + QStringLiteral(",'filters':'[[\\'status\\',\\'=\\',\\'Pending\\']]',"
                                                            "'order_by':'creation asc','limit_start':0,'limit_page_length':20}");
        // Without a status the filters key is left out altogether, not sent as an empty list. The
        // offset goes out unchanged: 19 stays 19 and is not rounded to a multiple of the page
        // length of 20.
        QTest::newRow("every status at 19")
            << false << 19 << fields + QStringLiteral(",'order_by':'creation asc','limit_start':19,'limit_page_length':20}");
    }
    void pageQuery()
    {
        QFETCH(bool, pendingOnly);
        QFETCH(int, offset);
        QFETCH(QString, signature);
        // An unset status asks for rows of every status.
        const auto status = pendingOnly ? std::optional<PendingActionStatus>(PendingActionStatus::pending) : std::nullopt;
        QCOMPARE(PendingActionRepository::pageQuery(offset, status).signature(),
                 signature.replace(QLatin1Char('\''), QLatin1Char('"')));
    }

    // What a card shows: chip, entity line, expiry line, preview box and buttons, at a fixed now.
    void cardContent_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("chip");        // label/intent
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("expiry");      // the line, "" without one; "!" before it when expired
        QTest::addColumn<QString>("preview");     // title|label=value;...  or "none"
        QTest::addColumn<bool>("buttons");
        // One clock for the table, written without a zone like the expiry texts, so both are read
        // as local time.
        const QString now = QStringLiteral("2026-12-14T18:00:00");
        QTest::newRow("pending, future expiry")
            << QByteArray("{'name':'A','status':'Pending','agent_skill':'Pricing','entity_type':'Quotation',"
                          "'entity_name':'Q-1','expires_at':'2026-12-14 18:01:00'}")
            << now << "Pending/warning" << "Quotation Q-1" << "Expires: Dec 14, 18:01" << "none" << true;
        // The record still says Pending, but the clock decides what the user sees: neutral chip,
        // marked expiry line and no buttons.
        QTest::newRow("expired a minute ago")
            << QByteArray("{'name':'A','status':'Pending','expires_at':'2026-12-14 17:59:00'}") << now
            << "Expired/neutral" << "" << "!Expired: Dec 14, 17:59" << "none" << false;
        // Equality is still in time, as in isExpiredAt, so the buttons stay for this last moment.
        QTest::newRow("exactly at the expiry is not expired")
            << QByteArray("{'name':'A','status':'Pending','expires_at':'2026-12-14 18:00:00'}") << now
            << "Pending/warning" << "" << "Expires: Dec 14, 18:00" << "none" << true;
        QTest::newRow("a millisecond later is")
            << QByteArray("{'name':'A','status':'Pending','expires_at':'2026-12-14 18:00:00'}")
            << QStringLiteral("2026-12-14T18:00:00.001") << "Expired/neutral" << "" << "!Expired: Dec 14, 18:00" << "none"
            << false;
        // Only a pending action is relabelled when late. A decided one keeps its word and tone,
        // while its expiry line is marked as past all the same.
        QTest::newRow("approved keeps its own chip when late")
            << QByteArray("{'name':'A','status':'Approved','expires_at':'2026-12-14 17:00:00'}") << now
            << "Approved/success" << "" << "!Expired: Dec 14, 17:00" << "none" << false;
        // The entity line depends on the name: a type alone leaves the line out, a name alone is
        // shown without a type. The row has no status either, so it is read as pending and gets
        // buttons.
        QTest::newRow("type without name shows no line")
            << QByteArray("{'name':'A','entity_type':'Quotation'}") << now << "Pending/warning" << "" << "" << "none" << true;
        QTest::newRow("name without type")
            << QByteArray("{'name':'A','entity_name':'SO-7'}") << now << "Pending/warning" << "SO-7" << "" << "none" << true;
        // The single field has a blank value and falls away, so nothing follows the bar; the title
        // appears trimmed.
        QTest::newRow("blank rows are hidden, title alone")
            << QByteArray("{'name':'A','preview':{'title':' Raise price ','fields':[{'label':'x','value':' '}]}}") << now
            << "Pending/warning" << "" << "" << "Raise price|" << true;
        QTest::newRow("rows without title")
            << QByteArray("{'name':'A','display_data':'{\\'fields\\':{\\'Price\\':2.0,\\'Qty\\':3}}'}") << now
            << "Pending/warning" << "" << "" << "|Price=2.0;Qty=3" << true;
        // A preview that cannot be read takes only its box away; the action can still be decided
        // with the buttons.
        QTest::newRow("unreadable preview shows none")
            << QByteArray("{'name':'A','display_data':'not json'}") << now << "Pending/warning" << "" << "" << "none" << true;
    }
    void cardContent()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, now);
        // A fixed language, so that the labels and date texts do not follow the settings of the
        // machine.
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        const ApprovalCardContent c = ApprovalCardContent::of(PendingActionRepository::fromJson(j(row)),
                                                              QDateTime::fromString(now, Qt::ISODateWithMs), *l10n);
        QTEST(c.chipLabel + u'/' + c.chipIntent, "chip");
        QTEST(c.entityLine, "entity");
        // Folds the flag and the text into one value, so that a wrong flag shows up even when the
        // text is right.
        QTEST((c.expired ? QStringLiteral("!") : QString()) + c.expiryText, "expiry");
        QStringList fields;
        for (const ActionPreviewField& f : c.previewRows)
            fields << f.label + u'=' + f.value;
        // Goes by showsPreview and not by the rows, so a box that is wrongly shown empty reads "|"
        // and differs from "none".
        QTEST(c.showsPreview ? c.previewTitle + u'|' + fields.join(u';') : QStringLiteral("none"), "preview");
        QTEST(c.showsButtons, "buttons");
    }
};

// The suite only builds values and texts, so the main without a GUI is enough.
TAVRIN_TEST_GUILESS_MAIN(PendingActionsTest)

}  // namespace pending_actions_test

#include "pending_actions_test.moc"
