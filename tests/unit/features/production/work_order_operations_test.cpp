// The operations of a work order and their status, the shop floor's workstations and queues as read
// from answers, and the lookup of one work order by its name over pages of search results.
#include "core/api/frappe_exception.h"
#include "core/json/json.h"
#include "core/json/type_failure.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/data/workstation_repository.h"
#include "features/production/presentation/work_order_operation_status_label.h"
#include "l10n/app_localizations.h"
#include "../../core/api/raw_http_server.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

// Checks how JSON answers become operations, queue entries and workstations, how a status text is
// mapped and labelled, and how `fetchWorkOrder` finds one order by its exact name. Most cases are
// table-driven: a `_data` slot lists inputs with expected results, and the slot of the same name
// runs once for each row. The reading tests parse fixtures in memory. The lookup tests send
// requests through a repository and client to a local `RawHttpServer`, which must have its answers
// queued beforehand and records what was asked, so both the outcome and the exact requests can be
// compared.
Q_DECLARE_METATYPE(QList<QStringList>)

namespace work_order_operations_test {

using testing::RawAnswer;
using testing::RawHttpServer;

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// A typed empty optional, because QTest needs each streamed value to have the type of its column;
// a bare `std::nullopt` has another type.
const std::optional<QString> none;
// Decodes UTF-8, so Cyrillic literals survive. `some("")` is a present but empty text and so
// differs from `none`.
std::optional<QString> some(const char* text) { return QString::fromUtf8(text); }

// `count` names that begin with `id`: "<id>-<from>", "<id>-<from + 1>", ...
QStringList longerNames(const QString& id, int from, int count)
{
    // For "WO-1", 1 and 3 this gives "WO-1-1", "WO-1-2" and "WO-1-3": names that contain the id
    // searched for but never equal it.
    QStringList out;
    for (int i = from; i < from + count; ++i)
        out << QStringLiteral("%1-%2").arg(id).arg(i);
    return out;
}

QByteArray pageOf(const QStringList& names)
{
    // Starts as an array so that a page without names is sent as `[]` and not as null.
    Json orders = Json::array();
    for (const QString& name : names)
        orders.push_back({{"name", name.toStdString()}, {"status", "Not Started"}});
    // `total` counts this page alone. A full page therefore says 20 although a second page may be
    // queued, so the lookup has to go by the length of the page, not by `total`.
    return json::dump(Json{{"message", {{"orders", orders}, {"total", names.size()}}}});
}

// The query of a request as it arrived, after the path.
QString queryOf(const testing::RawRequest& request)
{
    // The target is left percent-encoded, so the tests see the escapes as sent. Without a '?'
    // `indexOf` gives -1 and the whole target is returned, which then matches no expected query.
    const QByteArray target = request.target;
    return QString::fromLatin1(target.mid(target.indexOf('?') + 1));
}

}  // namespace

// QTest runs the private slots as tests and calls a slot ending in `_data` first to fill the
// table. QFETCH finds a column by its name and type, so a renamed column must be renamed in both
// slots.
class WorkOrderOperationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the status of an operation ----------------------------------------------------------

    void operationStatusFromTheServersText_data()
    {
        // The optional column keeps a missing status apart from an empty one, even though both end
        // up as pending.
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("canComplete");
        using S = WorkOrderOperationStatus;
        // An operation without a status counts as pending and can therefore be completed.
        QTest::newRow("none") << none << int(S::pending) << true;
        QTest::newRow("Pending") << some("Pending") << int(S::pending) << true;
        QTest::newRow("Work in Progress") << some("Work in Progress") << int(S::inProgress) << true;
        // Outer blanks, the tab included, and letter case are ignored before the text is matched.
        QTest::newRow("blanks and capitals") << some("  WORK IN PROGRESS \t") << int(S::inProgress) << true;
        // "In Progress" and "In Process" are accepted besides the wire text "Work in Progress";
        // all three give the same status.
        QTest::newRow("In Progress") << some("In Progress") << int(S::inProgress) << true;
        QTest::newRow("in process") << some("in process") << int(S::inProgress) << true;
        QTest::newRow("In Process") << some("In Process") << int(S::inProgress) << true;
        QTest::newRow("Completed") << some("Completed") << int(S::completed) << false;
        QTest::newRow("completed, blanks") << some(" completed ") << int(S::completed) << false;
        QTest::newRow("CLOSED") << some("CLOSED") << int(S::closed) << false;
        QTest::newRow("Cancelled") << some("Cancelled") << int(S::cancelled) << false;
        QTest::newRow("Canceled with one l") << some("Canceled") << int(S::cancelled) << false;
        // An unknown word falls back to pending instead of failing the read, which also leaves the
        // operation open for completion.
        QTest::newRow("unknown word") << some("On Hold") << int(S::pending) << true;
        QTest::newRow("a word run together") << some("WorkInProgress") << int(S::pending) << true;
        // Only the ends are trimmed. Blanks inside the text are not collapsed, so two of them make
        // it an unknown word.
        QTest::newRow("two blanks inside") << some("Work in  Progress") << int(S::pending) << true;
        QTest::newRow("empty text") << some("") << int(S::pending) << true;
    }
    void operationStatusFromTheServersText()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(int, status);
        QFETCH(bool, canComplete);
        QCOMPARE(int(WorkOrderOperationStatus::Value(WorkOrderOperationStatus::fromWire(text))), status);
        WorkOrderOperation operation;
        // Only the raw text is set. `statusEnum()` and `canComplete()` have to derive their
        // answers from it, in agreement with `fromWire` above.
        operation.status = text;
        QCOMPARE(int(WorkOrderOperationStatus::Value(operation.statusEnum())), status);
        QCOMPARE(operation.canComplete(), canComplete);
    }

    void operationStatusesAndLabels_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<StatusIntent>("intent");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("kk");
        // The wire text doubles as the name of the row, so it must stay distinct for each status.
        const auto row = [](WorkOrderOperationStatus::Value v, const char* wire, StatusIntent intent, const char* en,
                            const char* ru, const char* kk) {
            QTest::newRow(wire) << int(v) << QString::fromUtf8(wire) << intent << QString::fromUtf8(en)
                                << QString::fromUtf8(ru) << QString::fromUtf8(kk);
        };
        using S = WorkOrderOperationStatus;
        using I = StatusIntent;
        row(S::pending, "Pending", I::neutral, "Pending", "Ожидает", "Күтілуде");
        // The wire text and the English label differ here, so one can't stand in for the other:
        // the first belongs to the server's data, the second to the screen.
        row(S::inProgress, "Work in Progress", I::info, "In Progress", "В работе", "Орындалуда");
        row(S::completed, "Completed", I::success, "Completed", "Выполнено", "Аяқталды");
        row(S::closed, "Closed", I::neutral, "Closed", "Закрыто", "Жабылды");
        row(S::cancelled, "Cancelled", I::neutral, "Cancelled", "Отменено", "Бас тартылды");
    }
    void operationStatusesAndLabels()
    {
        QFETCH(int, status);
        QFETCH(QString, wire);
        QFETCH(StatusIntent, intent);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QFETCH(QString, kk);
        const WorkOrderOperationStatus s = WorkOrderOperationStatus::Value(status);
        QCOMPARE(s.wire(), wire);
        QCOMPARE(s.intent(), intent);
        // `all` is indexed by the numeric value of the status, so its order must follow that of
        // the enum. Moving an entry in only one of them breaks this check.
        QCOMPARE(int(WorkOrderOperationStatus::all[status]), status);
        // Each language is looked up by its code, so the result doesn't depend on the locale of
        // the machine that runs the test.
        QCOMPARE(workOrderOperationStatusLabel(s, *lookupAppLocalizations(QStringLiteral("en"))), en);
        QCOMPARE(workOrderOperationStatusLabel(s, *lookupAppLocalizations(QStringLiteral("ru"))), ru);
        QCOMPARE(workOrderOperationStatusLabel(s, *lookupAppLocalizations(QStringLiteral("kk"))), kk);
    }

    // --- reading operations --------------------------------------------------------------------

    void operationRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("operation");
        QTest::addColumn<std::optional<QString>>("workstation");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<double>("completed");
        QTest::addColumn<double>("scrap");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<std::optional<int>>("sequence");
        QTest::newRow("everything")
            << "{'name':'WO-1-OP-1','operation':'Раскрой','workstation':'Раскроечный центр','status':'Completed',"
               "'completed_qty':2,'scrap_qty':1,'planned_minutes':36.5,'sequence':1}"
            << "WO-1-OP-1" << some("Раскрой") << some("Раскроечный центр") << some("Completed") << 2.0 << 1.0 << 36.5
            << std::optional<int>(1);
        // Absent quantities become 0 and absent texts become none. `sequence` stays empty rather
        // than 0, so a missing position can be told from a real one.
        QTest::newRow("nothing but a name") << "{'name':'OP-2'}" << "OP-2" << none << none << none << 0.0 << 0.0 << 0.0
                                            << std::optional<int>();
        QTest::newRow("texts trimmed, blanks are none")
            << "{'name':'OP-3','operation':'  Сборка ','workstation':'   ','status':' Pending '}" << "OP-3"
            << some("Сборка") << none << some("Pending") << 0.0 << 0.0 << 0.0 << std::optional<int>();
        // Optional texts of a wrong type are dropped without an error, unlike `name`, where a
        // wrong type fails the read.
        QTest::newRow("texts that are no strings are none")
            << "{'name':'OP-4','operation':5,'workstation':true,'status':['Completed']}" << "OP-4" << none << none << none
            << 0.0 << 0.0 << 0.0 << std::optional<int>();
        // Numbers sent as text are accepted, with blanks around them: ' 12.5 ' reads as 12.5 and
        // '7' as the whole number 7.
        QTest::newRow("numeric texts")
            << "{'name':'OP-5','completed_qty':' 12.5 ','scrap_qty':'0.5','planned_minutes':'90','sequence':'7'}"
            << "OP-5" << none << none << none << 12.5 << 0.5 << 90.0 << std::optional<int>(7);
        // Text that is no number, null and an object all give the default, so one bad quantity
        // doesn't lose the row.
        QTest::newRow("no numbers give 0")
            << "{'name':'OP-6','completed_qty':'many','scrap_qty':null,'planned_minutes':{},'sequence':'first'}"
            << "OP-6" << none << none << none << 0.0 << 0.0 << 0.0 << std::optional<int>();
        QTest::newRow("missing name is empty") << "{'operation':'Упаковка'}" << "" << some("Упаковка") << none << none
                                               << 0.0 << 0.0 << 0.0 << std::optional<int>();
        QTest::newRow("null name is empty") << "{'name':null}" << "" << none << none << none << 0.0 << 0.0 << 0.0
                                            << std::optional<int>();
        // The name is the identity of the operation, so it is not trimmed as the other texts are;
        // a trimmed name would no longer equal the one the server sent.
        QTest::newRow("name kept as sent") << "{'name':' OP 7/A '}" << " OP 7/A " << none << none << none << 0.0 << 0.0
                                           << 0.0 << std::optional<int>();
    }
    void operationRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, operation);
        QFETCH(std::optional<QString>, workstation);
        QFETCH(std::optional<QString>, status);
        QFETCH(double, completed);
        QFETCH(double, scrap);
        QFETCH(double, minutes);
        QFETCH(std::optional<int>, sequence);
        const WorkOrderOperation read = WorkOrderOperation::fromJson(j(row));
        QCOMPARE(read.name, name);
        QCOMPARE(read.operation, operation);
        QCOMPARE(read.workstation, workstation);
        QCOMPARE(read.status, status);
        QCOMPARE(read.completedQty, completed);
        QCOMPARE(read.scrapQty, scrap);
        QCOMPARE(read.plannedMinutes, minutes);
        QCOMPARE(read.sequence, sequence);
        // The title is the operation's text, or the name when there is none: "OP-2" for the row
        // with nothing but a name, "Упаковка" for the row without a name.
        QCOMPARE(read.title(), operation.value_or(name));
    }

    // The whole-number rule of `sequence` and `waiting`, with the default each has when absent.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<int>>("sequence");
        QTest::addColumn<int>("waiting");
        // Derives both expectations from one reading: "3.9" gives 3 for both fields, while 'first'
        // gives an empty `sequence` and a `waiting` of 0.
        const auto row = [](const char* label, const char* value, std::optional<int> read) {
            QTest::newRow(label) << QString::fromUtf8(value) << read << read.value_or(0);
        };
        row("integer", "3", 3);
        row("fraction cut toward zero", "3.9", 3);
        row("whole real", "4.0", 4);
        // Cutting toward zero gives -2, where rounding down would give -3.
        row("negative fraction toward zero", "-2.7", -2);
        row("integer text", "'7'", 7);
        row("integer text with blanks", "' 12 '", 12);
        // A fraction is cut only when it arrives as a number. As text, '7.5' is not a whole number
        // and is refused, not read as 7.
        row("fraction text", "'7.5'", std::nullopt);
        row("word", "'first'", std::nullopt);
        row("empty text", "''", std::nullopt);
        // A flag is not taken as 1 or 0.
        row("flag", "true", std::nullopt);
        row("null", "null", std::nullopt);
        row("list", "[3]", std::nullopt);
        // The value is above the largest 32-bit int, 2147483647. It has to read as absent, since a
        // wrapped or clamped number would look like a real position.
        row("beyond an int", "1e12", std::nullopt);
        // The same limit holds for a number written as an integer, not only for one written as a
        // real.
        row("integer beyond an int", "9007199254740993", std::nullopt);
    }
    void wholeNumbers()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<int>, sequence);
        QFETCH(int, waiting);
        // The value is put into the JSON text unquoted, so each row sets its own JSON type: 7
        // would be a number and '7' a text.
        QCOMPARE(WorkOrderOperation::fromJson(j(QStringLiteral("{'name':'OP','sequence':%1}").arg(value))).sequence,
                 sequence);
        QCOMPARE(StationOperation::fromJson(j(QStringLiteral("{'name':'OP','sequence':%1}").arg(value))).sequence,
                 sequence);
        QCOMPARE(WorkstationItem::fromJson(j(QStringLiteral("{'name':'WS','waiting':%1}").arg(value))).waiting, waiting);
    }

    void operationsAreTheSameByName()
    {
        // `a` and `b` share only the name and must be equal; `c` differs from `a` only in its name
        // and must not be.
        WorkOrderOperation a = WorkOrderOperation::fromJson(j("{'name':'OP-1','status':'Pending','completed_qty':1}"));
        const WorkOrderOperation b = WorkOrderOperation::fromJson(j("{'name':'OP-1','status':'Completed'}"));
        const WorkOrderOperation c = WorkOrderOperation::fromJson(j("{'name':'OP-2','status':'Pending','completed_qty':1}"));
        QCOMPARE(a, b);
        QVERIFY(!(a == c));
        // Equal operations must hash alike, or a QSet or QHash could hold the same one twice or
        // fail to find it.
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(WorkstationItem::fromJson(j("{'name':'WS','waiting':1}")), WorkstationItem::fromJson(j("{'name':'WS'}")));
        // The work order takes no part in the comparison of queued operations either.
        QCOMPARE(StationOperation::fromJson(j("{'name':'OP-1','work_order':'A'}")),
                 StationOperation::fromJson(j("{'name':'OP-1','work_order':'B'}")));
    }

    // --- answers of the three lists ------------------------------------------------------------

    void listAnswers_data()
    {
        QTest::addColumn<QString>("answer");  // a list under "<rows>", the reader's member
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("failure");  // the TypeFailure's text, or empty
        QTest::newRow("in message") << "{'message':{'<rows>':[{'name':'A'},{'name':'B'}]}}" << QStringList{"A", "B"} << "";
        // The rows are looked for in `message`, and in the answer itself when `message` is missing
        // or null.
        QTest::newRow("without message the whole answer") << "{'<rows>':[{'name':'A'}]}" << QStringList{"A"} << "";
        QTest::newRow("message null, the whole answer") << "{'message':null,'<rows>':[{'name':'A'}]}" << QStringList{"A"}
                                                        << "";
        // An answer of the wrong shape reads as an empty list, not as a failure.
        QTest::newRow("rows a text") << "{'message':{'<rows>':'A'}}" << QStringList{} << "";
        QTest::newRow("rows an object") << "{'message':{'<rows>':{'name':'A'}}}" << QStringList{} << "";
        QTest::newRow("message a list") << "{'message':[{'name':'A'}]}" << QStringList{} << "";
        QTest::newRow("answer a list") << "[{'name':'A'}]" << QStringList{} << "";
        // The number, text, null and inner list are skipped. The empty object is still a row and
        // stays in the result with an empty name.
        QTest::newRow("elements that are no objects are skipped")
            << "{'message':{'<rows>':[1,'A',null,[],{'name':'B'},{}]}}" << QStringList{"B", ""} << "";
        // One bad name fails the whole list; "A", which could be read, is not returned as a
        // partial result.
        QTest::newRow("a name that is a number fails the read")
            << "{'message':{'<rows>':[{'name':'A'},{'name':12}]}}" << QStringList{} << "\"name\" is not a text";
        QTest::newRow("a name that is an object fails the read")
            << "{'message':{'<rows>':[{'name':{'value':'A'}}]}}" << QStringList{} << "\"name\" is not a text";
    }
    void listAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, names);
        QFETCH(QString, failure);
        // Runs the current row against one reader, so a single table covers three functions that
        // differ in the member they read and the type they return.
        const auto check = [&](const char* member, auto read) {
            // `replace` changes the string in place, so it works on a copy; the placeholder is
            // needed again for the next reader.
            const Json body = j(QString(answer).replace(QStringLiteral("<rows>"), QLatin1String(member)));
            try {
                QStringList got;
                for (const auto& row : read(body))
                    got << row.name;
                // Reached only when nothing was thrown, so a row that expects a failure must stop
                // here.
                QVERIFY2(failure.isEmpty(), member);
                QCOMPARE(got, names);
            } catch (const TypeFailure& e) {
                // Also catches an unexpected failure: its message then differs from the empty text
                // of the row.
                QCOMPARE(e.message(), failure);
            }
        };
        check("operations", [](const Json& a) { return WorkOrderRepository::operationsOf(a); });
        check("workstations", [](const Json& a) { return WorkstationRepository::workstationsOf(a); });
        check("operations", [](const Json& a) { return WorkstationRepository::queueOf(a); });
    }

    // --- the queue of a workstation --------------------------------------------------------------

    void queuedOperations()
    {
        // The fixture mixes forms on purpose: a quantity as text, a fractional `sequence` (4.6
        // reads as 4), blanks around texts, and a workstation and scrap quantity that the
        // conversion below must not carry over.
        const StationOperation full = StationOperation::fromJson(
            j("{'name':'WO-1-OP-4','work_order':'WO-1','operation':' Сборка ','status':'Work In Progress',"
              "'completed_qty':'2','planned_minutes':105,'sequence':4.6,'item':'DESK-OFFICE','item_name':'Стол',"
              "'order_qty':6,'due_on':' 23.12.2026 ','workstation':'Сборочный участок','scrap_qty':3}"));
        QCOMPARE(full.name, QStringLiteral("WO-1-OP-4"));
        QCOMPARE(full.workOrder, QStringLiteral("WO-1"));
        QCOMPARE(full.operation, some("Сборка"));
        QCOMPARE(full.completedQty, 2.0);
        QCOMPARE(full.plannedMinutes, 105.0);
        QCOMPARE(full.sequence, std::optional<int>(4));
        QCOMPARE(full.item, some("DESK-OFFICE"));
        QCOMPARE(full.itemName, some("Стол"));
        QCOMPARE(full.orderQty, 6.0);
        QCOMPARE(full.dueOn, some("23.12.2026"));  // no date is read from it, whatever its form

        // Converted for completion: the same step, without a workstation or scrap, its status
        // text kept so that it maps as the work order's own operations do.
        const WorkOrderOperation converted = full.toWorkOrderOperation();
        QCOMPARE(converted.name, full.name);
        QCOMPARE(converted.operation, full.operation);
        // The capital "In" is not the wire spelling, which shows that the text is passed on
        // unnormalised and still maps to in progress.
        QCOMPARE(converted.status, some("Work In Progress"));
        QCOMPARE(int(WorkOrderOperationStatus::Value(converted.statusEnum())), int(WorkOrderOperationStatus::inProgress));
        QVERIFY(converted.canComplete());
        QCOMPARE(converted.completedQty, 2.0);
        QCOMPARE(converted.plannedMinutes, 105.0);
        QCOMPARE(converted.sequence, std::optional<int>(4));
        QCOMPARE(converted.workstation, none);
        QCOMPARE(converted.scrapQty, 0.0);

        // Neither name nor work order is given, so both read as empty texts, and an `order_qty`
        // that is a word gives 0.
        const StationOperation bare = StationOperation::fromJson(j("{'due_on':'2026-12-23','order_qty':'none'}"));
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.workOrder, QString());
        QCOMPARE(bare.orderQty, 0.0);
        QCOMPARE(bare.dueOn, some("2026-12-23"));
        QCOMPARE(bare.status, none);
        QVERIFY(bare.toWorkOrderOperation().canComplete());

        // `work_order` follows the rule of `name`: missing or null is empty, while a number or a
        // list fails the read.
        QVERIFY_THROWS_EXCEPTION(TypeFailure, StationOperation::fromJson(j("{'name':'OP','work_order':17}")));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, StationOperation::fromJson(j("{'name':'OP','work_order':['WO-1']}")));
        QCOMPARE(StationOperation::fromJson(j("{'name':'OP','work_order':null}")).workOrder, QString());
    }

    // --- the lookup of one work order ------------------------------------------------------------

    void lookupOfOneWorkOrder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<QStringList>>("pages");  // the answers, in order
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("queries");  // what was asked, in order
        const QString id = QStringLiteral("MFG-WO-2026-00012");
        const QString search = QStringLiteral("search=MFG-WO-2026-00012");
        // Queries are compared as whole strings, so the order of the parameters counts too.
        // `ask(20)` gives "limit=20&offset=20&search=MFG-WO-2026-00012".
        const auto ask = [&](int offset) { return QStringLiteral("limit=20&offset=%1&").arg(offset) + search; };
        // Exactly as many names as the limit of 20, so the lookup can't take this for the last
        // page.
        const QStringList full = longerNames(id, 1, 20);

        // The search also brings up longer names, so the lookup must compare for equality, and it
        // asks no further once the name is found.
        QTest::newRow("exact name first") << id << QList<QStringList>{QStringList{id} + longerNames(id, 1, 3)} << true
                                          << QStringList{ask(0)};
        QTest::newRow("later on page one") << id << QList<QStringList>{longerNames(id, 1, 6) + QStringList{id}} << true
                                           << QStringList{ask(0)};
        QTest::newRow("on page two") << id << QList<QStringList>{full, longerNames(id, 21, 5) + QStringList{id}} << true
                                     << QStringList{ask(0), ask(20)};
        QTest::newRow("first on page five")
            << id << QList<QStringList>{full, full, full, full, QStringList{id}} << true
            << QStringList{ask(0), ask(20), ask(40), ask(60), ask(80)};
        // The sixth answer does hold the name, but the lookup gives up after five pages, that is
        // 100 names, and reports it as not found.
        QTest::newRow("not within five pages")
            << id << QList<QStringList>{full, full, full, full, full, QStringList{id}} << false
            << QStringList{ask(0), ask(20), ask(40), ask(60), ask(80)};
        // Six names are fewer than the limit of 20, so there can be no next page and a second
        // request would be wasted.
        QTest::newRow("only longer names on a short page")
            << id << QList<QStringList>{longerNames(id, 1, 6)} << false << QStringList{ask(0)};
        QTest::newRow("nothing found") << id << QList<QStringList>{QStringList{}} << false << QStringList{ask(0)};
        // A full page doesn't tell whether more follow, so a second request is needed to learn
        // that the list has ended.
        QTest::newRow("a full page, then nothing") << id << QList<QStringList>{full, QStringList{}} << false
                                                   << QStringList{ask(0), ask(20)};
        QTest::newRow("another case is another name")
            << id << QList<QStringList>{QStringList{id.toLower()}} << false << QStringList{ask(0)};
        // The blank must arrive as %20 and the slash as %2F, and the result is still compared with
        // the unescaped name.
        QTest::newRow("a slash and blanks are searched unchanged")
            << QStringLiteral("WO 7/A") << QList<QStringList>{QStringList{QStringLiteral("WO 7/A-2"), QStringLiteral("WO 7/A")}}
            << true << QStringList{QStringLiteral("limit=20&offset=0&search=WO%207%2FA")};
        // No answer is queued and no request may arrive, yet the lookup still ends with the
        // not-found failure.
        QTest::newRow("a blank name asks nothing") << QStringLiteral("  ") << QList<QStringList>{} << false << QStringList{};
    }
    void lookupOfOneWorkOrder()
    {
        QFETCH(QString, id);
        QFETCH(QList<QStringList>, pages);
        QFETCH(bool, found);
        QFETCH(QStringList, queries);
        RawHttpServer server;
        // All answers are queued before the lookup starts, one for each page in the order of the
        // requests.
        for (const QStringList& page : pages)
            server.enqueue(RawAnswer::json(200, pageOf(page)));
        const auto repository =
            std::make_shared<WorkOrderRepository>(std::make_shared<FrappeClient>(HttpClient::create({server.url()})));
        try {
            const WorkOrder order = testing::await(fetchWorkOrder(repository, id));
            // Reached only when an order came back, so a row that expects a failure must stop
            // here.
            QVERIFY2(found, "the lookup should have failed");
            QCOMPARE(order.name, id);
        } catch (const NotFoundFailure& e) {
            QVERIFY2(!found, "the lookup should have found the work order");
            QCOMPARE(e.message(), QStringLiteral("Work Order %1 not found").arg(id));
        }
        // Both outcomes above lead here, so the requests are checked for a failed lookup as well
        // as for a successful one.
        QStringList asked;
        for (const testing::RawRequest& request : server.requests()) {
            // Each request has to go to the search endpoint; the lookup doesn't fetch the order by
            // name through another path.
            QCOMPARE(request.target.left(request.target.indexOf('?')),
                     QByteArray("/api/method/tavrin_manufacturing.api.queries.work_orders"));
            asked << queryOf(request);
        }
        // Compares number, order and text of the queries at once, so a superfluous page fails as
        // surely as a missing one.
        QCOMPARE(asked, queries);
    }

    // A failing page ends the lookup with that failure, unchanged.
    void lookupPassesFailuresOn()
    {
        RawHttpServer server;
        // Twenty longer names without a match force the lookup on to the second page, which is the
        // one that fails.
        server.enqueue(RawAnswer::json(200, pageOf(longerNames(QStringLiteral("WO-1"), 1, 20))));
        server.enqueue(RawAnswer::json(403, json::dump(j("{'exc_type':'PermissionError'}"))));
        // Holds the wanted name, so a lookup that skipped or repeated the failed page would
        // succeed and be noticed.
        server.enqueue(RawAnswer::json(200, pageOf({QStringLiteral("WO-1")})));
        const auto repository =
            std::make_shared<WorkOrderRepository>(std::make_shared<FrappeClient>(HttpClient::create({server.url()})));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(fetchWorkOrder(repository, QStringLiteral("WO-1"))));
        // Two requests mean that the refused page was neither asked for again nor passed over.
        QCOMPARE(server.requests().size(), 2);

        // The third answer above was never asked for. If it stayed queued, the next lookup would
        // find WO-1 in it and nothing would be thrown.
        server.clear();
        // The name matches, but a numeric status makes the order unreadable. That must surface as
        // a TypeFailure and not be reported as not found.
        server.enqueue(RawAnswer::json(200, json::dump(j("{'message':{'orders':[{'name':'WO-1','status':4}]}}"))));
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(fetchWorkOrder(repository, QStringLiteral("WO-1"))));
    }
};

// The test class is defined in a .cpp file, so moc's output is included below, after the class;
// without it the definitions that Q_OBJECT declares would be missing at link time.
TAVRIN_TEST_GUILESS_MAIN(WorkOrderOperationsTest)

}  // namespace work_order_operations_test

#include "work_order_operations_test.moc"
