// The delivery log and the work instructions as the client reads them (defaults, integers cut, every
// member of the wrong JSON type refused), and what the delivery centre shows: the chips with their
// counts, each tile's lines, colour and buttons by status, in each language.

#include "core/format/formatting.h"
#include "core/json/type_failure.h"
#include "features/deliveries/data/operations_repository.h"
#include "features/deliveries/domain/notification_delivery.h"
#include "features/deliveries/domain/work_instruction_row.h"
#include "features/deliveries/presentation/delivery_centre_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace deliveries_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

QString textOrNone(const std::optional<QString>& text) { return text ? "<" + *text + ">" : QStringLiteral("none"); }

// name|event|recipient|status|channel|attempts|key|body|error|next attempt
QString lineOf(const NotificationDelivery& d)
{
    // Only these ten members take part in the comparison. The first four and the attempt count are
    // printed bare, since they have a value even when the JSON leaves them out; the optional ones
    // go through textOrNone.
    return QStringList{d.name, d.event, d.recipientUser, d.status, textOrNone(d.channel),
                       QString::number(d.attemptCount), textOrNone(d.eventKey), textOrNone(d.body),
                       textOrNone(d.error), textOrNone(d.nextAttemptAt)}
        .join('|');
}

// name|owner|employee|instruction|status|channel|sales order|due|response|seconds
QString lineOf(const WorkInstructionRow& r)
{
    // The seconds are optional too, so a response time of 0 prints as 0 and a missing one as none.
    // Testing the value instead of the optional would merge the two.
    return QStringList{r.name, r.owner, r.employeeUser, r.instruction, r.status, textOrNone(r.channel),
                       textOrNone(r.salesOrder), textOrNone(r.dueDate), textOrNone(r.response),
                       r.responseSeconds ? QString::number(*r.responseSeconds) : QStringLiteral("none")}
        .join('|');
}

// The summary as "status=count" in key order, then the number of deliveries.
QString lineOf(const DeliveryBoard& b)
{
    // An empty summary leaves the part before the slash empty, so a board with nothing in it reads
    // " / 0", with the leading blank.
    QStringList parts;
    for (auto it = b.summary.cbegin(); it != b.summary.cend(); ++it)
        parts << it.key() + "=" + QString::number(it.value());
    return parts.join(',') + " / " + QString::number(b.deliveries.size());
}

// What a read gives: its line, or "TypeFailure" when it refused the answer.
template <class Read>
QString outcome(Read read)
{
    // Only TypeFailure becomes text. Any other exception leaves the helper and fails the test, so
    // a row expecting "TypeFailure" cannot pass because of a different error. The reading has to
    // happen inside the callable, or the throw would miss this try block.
    try {
        return read();
    } catch (const TypeFailure&) {
        return QStringLiteral("TypeFailure");
    }
}

// Callers dereference the returned pointer within a single expression, so this file holds the
// texts no longer than that call. Keep the pointer in a variable if a test needs them afterwards.
std::shared_ptr<const AppLocalizations> texts(const QString& language) { return lookupAppLocalizations(language); }

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its table. A renamed test needs its _data slot renamed with it. Q_OBJECT in a
// .cpp file is also why the generated .moc is included at the end.
class DeliveriesTest : public QObject {
    Q_OBJECT

private slots:
    void readsADelivery_data();
    void readsADelivery();
    void readsABoard_data();
    void readsABoard();
    void readsThePayload_data();
    void readsThePayload();
    void readsAnInstruction_data();
    void readsAnInstruction();
    void chipsCountEachStatus_data();
    void chipsCountEachStatus();
    void buttonsAndColourByStatus_data();
    void buttonsAndColourByStatus();
    void tileLines_data();
    void tileLines();
    void recipientsByName_data();
    void recipientsByName();
};

void DeliveriesTest::readsADelivery_data()
{
    // The column names must match the QFETCH variables in the test below, and each row must stream
    // its values in this order and with these types. Plain string literals are stored as QString.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    // The row also carries sent_at, failed_at and reference_name, which lineOf does not print; the
    // 'x' in failed_at shows that a text which is no time does not make the read fail. The next
    // attempt keeps its microseconds because it is compared as text.
    QTest::newRow("every member")
        << "{'name':'D-1','event':'Shipped','recipient_user':'a@b.kz','status':'Failed','channel':'telegram',"
           "'attempt_count':3,'event_key':'so:1','body':'Text','error':'chat not found',"
           "'next_attempt_at':'2026-12-17 10:00:00.123456','sent_at':null,'failed_at':'x','reference_name':'SO-1'}"
        << "D-1|Shipped|a@b.kz|Failed|<telegram>|3|<so:1>|<Text>|<chat not found>|<2026-12-17 10:00:00.123456>";
    // Two members have a default that shows here: the status becomes Pending and the attempts 0.
    // The other plain texts are empty and the optional ones stay absent.
    QTest::newRow("nothing: not sent yet") << "{}" << "|||Pending|none|0|none|none|none|none";
    QTest::newRow("null members count as absent")
        << "{'status':null,'channel':null,'attempt_count':null,'body':null}" << "|||Pending|none|0|none|none|none|none";
    QTest::newRow("attempts cut toward zero") << "{'attempt_count':2.9}" << "|||Pending|none|2|none|none|none|none";
    // Reading neither trims nor changes case: the status stays in lower case, the body keeps its
    // outer blanks and markup, and the empty channel is present as <>. Blank values are dropped
    // later, when the tile is built.
    QTest::newRow("texts kept as sent")
        << "{'status':'pending','channel':'','body':' <b>x</b> '}" << "|||pending|<>|0|none|< <b>x</b> >|none|none";
    // From here on each row gives one member a wrong JSON type. Nothing is converted, not even '2'
    // to 2 or true to 1; the whole delivery is refused.
    QTest::newRow("attempts as a numeric text") << "{'attempt_count':'2'}" << "TypeFailure";
    QTest::newRow("attempts as a flag") << "{'attempt_count':true}" << "TypeFailure";
    QTest::newRow("name as a number") << "{'name':5}" << "TypeFailure";
    QTest::newRow("status as a flag") << "{'status':true}" << "TypeFailure";
    QTest::newRow("channel as a number") << "{'channel':1}" << "TypeFailure";
    QTest::newRow("body as a list") << "{'body':['a']}" << "TypeFailure";
    QTest::newRow("key as a number") << "{'event_key':42}" << "TypeFailure";
    QTest::newRow("next attempt as a number") << "{'next_attempt_at':1700000000}" << "TypeFailure";
}

void DeliveriesTest::readsADelivery()
{
    QFETCH(QString, row);
    QFETCH(QString, expected);
    // The JSON is parsed and read inside the lambda, so a refusal reaches the catch in outcome and
    // is compared like any other result.
    QCOMPARE(outcome([&] { return lineOf(NotificationDelivery::fromJson(j(row))); }), expected);
}

void DeliveriesTest::readsABoard_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty payload") << "{}" << " / 0";
    // An entry with no members still counts as a delivery, hence 2 here, and the missing summary
    // is read as an empty one.
    QTest::newRow("deliveries without summary") << "{'deliveries':[{},{'status':'Sent'}]}" << " / 2";
    // The expected order is by key, not the order of the payload. 3.9 is cut to 3, and a count of
    // 0 stays in the summary instead of being dropped.
    QTest::newRow("counts cut toward zero")
        << "{'summary':{'Failed':3.9,'Sent':12,'Dead Letter':0}}" << "Dead Letter=0,Failed=3,Sent=12 / 0";
    QTest::newRow("null members") << "{'deliveries':null,'summary':null}" << " / 0";
    QTest::newRow("deliveries as a map") << "{'deliveries':{'a':{}}}" << "TypeFailure";
    // One bad entry refuses the whole board, although the entry before it is readable; entries are
    // not skipped one by one.
    QTest::newRow("an entry that is no map") << "{'deliveries':[{},'D-2']}" << "TypeFailure";
    QTest::newRow("a wrongly typed entry") << "{'deliveries':[{'attempt_count':'1'}]}" << "TypeFailure";
    QTest::newRow("summary as a list") << "{'summary':[1,2]}" << "TypeFailure";
    QTest::newRow("a count as a numeric text") << "{'summary':{'Sent':'3'}}" << "TypeFailure";
    QTest::newRow("a count as a flag") << "{'summary':{'Sent':true}}" << "TypeFailure";
}

void DeliveriesTest::readsABoard()
{
    QFETCH(QString, payload);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return lineOf(DeliveryBoard::fromJson(j(payload))); }), expected);
}

void DeliveriesTest::readsThePayload_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    // The expected text is the compact dump of the inner map, so the surrounding message member
    // must be gone.
    QTest::newRow("a map") << "{'message':{'ok':true}}" << "{\"ok\":true}";
    QTest::newRow("no message: an empty map") << "{}" << "{}";
    QTest::newRow("null message: an empty map") << "{'message':null}" << "{}";
    // Only a missing or null message counts as an empty map. An empty list is a wrong type, not
    // another way of saying nothing.
    QTest::newRow("a list") << "{'message':[]}" << "TypeFailure";
    QTest::newRow("a text") << "{'message':'ok'}" << "TypeFailure";
    QTest::newRow("an answer that is no map") << "[1]" << "TypeFailure";
}

void DeliveriesTest::readsThePayload()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return QString::fromUtf8(json::dump(OperationsRepository::payloadOf(j(answer)))); }),
             expected);
}

void DeliveriesTest::readsAnInstruction_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every member")
        << "{'name':'WI-1','owner':'o@t.kz','employee_user':'e@t.kz','instruction':'Cut','status':'Completed',"
           "'channel':'telegram','sales_order':'SO-1','due_date':'2026-12-18','response':'Done',"
           "'response_seconds':59.9,'work_order':'WO-1','company':'T'}"
        << "WI-1|o@t.kz|e@t.kz|Cut|Completed|<telegram>|<SO-1>|<2026-12-18>|<Done>|59";
    // Unlike a delivery, an instruction has no default status: it stays empty when the server
    // sends none.
    QTest::newRow("nothing") << "{}" << "|||||none|none|none|none|none";
    // The response and its seconds are read independently, so an answer without a time keeps its
    // text.
    QTest::newRow("no seconds, a response") << "{'response':'Yes','response_seconds':null}"
                                            << "|||||none|none|none|<Yes>|none";
    QTest::newRow("zero seconds") << "{'response_seconds':0}" << "|||||none|none|none|none|0";
    QTest::newRow("seconds as a numeric text") << "{'response_seconds':'60'}" << "TypeFailure";
    QTest::newRow("employee as a number") << "{'employee_user':7}" << "TypeFailure";
    QTest::newRow("due date as a list") << "{'due_date':[]}" << "TypeFailure";
}

void DeliveriesTest::readsAnInstruction()
{
    QFETCH(QString, row);
    QFETCH(QString, expected);
    QCOMPARE(outcome([&] { return lineOf(WorkInstructionRow::fromJson(j(row))); }), expected);
}

void DeliveriesTest::chipsCountEachStatus_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expected");  // each chip's label, "*" after the selected one
    QTest::newRow("no summary: every count 0")
        << "en" << "{}" << "All"
        << QStringList{"All*", "Pending 0", "Sent 0", "Retrying 0", "Failed 0", "Dead Letter 0"};
    // Keys are matched exactly: 'pending':4 is not added to the 2 of Pending, and Queued gets no
    // chip. 7.8 is cut to 7 while the board is read, before the chips are made.
    QTest::newRow("the server's counts, others ignored")
        << "en" << "{'Pending':2,'Sent':7.8,'Dead Letter':1,'pending':4,'Queued':9}" << "Dead Letter"
        << QStringList{"All", "Pending 2", "Sent 7", "Retrying 0", "Failed 0", "Dead Letter 1*"};
    // Only the chip for all deliveries is translated. The tiles do translate these same statuses,
    // as the rows of tileLines_data show.
    QTest::newRow("Russian: the statuses stay English")
        << "ru" << "{'Failed':3}" << "Failed"
        << QStringList{"Все", "Pending 0", "Sent 0", "Retrying 0", "Failed 3*", "Dead Letter 0"};
    QTest::newRow("Kazakh") << "kk" << "{}" << "All"
                            << QStringList{"Барлығы*", "Pending 0", "Sent 0", "Retrying 0", "Failed 0", "Dead Letter 0"};
}

void DeliveriesTest::chipsCountEachStatus()
{
    QFETCH(QString, language);
    QFETCH(QString, summary);
    QFETCH(QString, current);
    QFETCH(QStringList, expected);
    // The summary goes through the real board reader, so its cutting and type rules apply to these
    // rows as well.
    DeliveryBoard board = DeliveryBoard::fromJson(j("{'summary':" + summary + "}"));
    QStringList shown;
    QStringList filters;
    for (const DeliveryChipContent& chip : deliveryChips(board, current, *texts(language))) {
        shown << chip.label + (chip.selected ? "*" : "");
        filters << chip.status;
    }
    QCOMPARE(shown, expected);
    // The filter values and their order are the same in every language, even where the first label
    // is translated. The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(filters, (QStringList{"All", "Pending", "Sent", "Retrying", "Failed", "Dead Letter"}));
}

void DeliveriesTest::buttonsAndColourByStatus_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QString>("tone");
    QTest::newRow("Pending") << "{'status':'Pending'}" << true << false << "muted";
    QTest::newRow("no status") << "{}" << true << false << "muted";
    QTest::newRow("pending in lower case") << "{'status':'pending'}" << true << false << "muted";
    // Cancelling is ruled out only for Sent and Cancelled in this table, so an unknown or blank
    // status can still be cancelled. Retrying works the other way round: only Failed, Retrying and
    // Dead Letter allow it.
    QTest::newRow("unknown") << "{'status':'Queued'}" << true << false << "muted";
    QTest::newRow("blank") << "{'status':''}" << true << false << "muted";
    QTest::newRow("Failed") << "{'status':'Failed'}" << true << true << "danger";
    QTest::newRow("Retrying") << "{'status':'Retrying'}" << true << true << "warning";
    QTest::newRow("Dead Letter") << "{'status':'Dead Letter'}" << true << true << "danger";
    // The spelling decides: in lower case the status loses both the retry button and the danger
    // colour, and is treated like an unknown one.
    QTest::newRow("dead letter in lower case") << "{'status':'dead letter'}" << true << false << "muted";
    QTest::newRow("Sent") << "{'status':'Sent'}" << false << false << "success";
    QTest::newRow("Cancelled") << "{'status':'Cancelled'}" << false << false << "muted";
}

void DeliveriesTest::buttonsAndColourByStatus()
{
    QFETCH(QString, row);
    QFETCH(bool, cancel);
    QFETCH(bool, retry);
    QFETCH(QString, tone);
    const DeliveryTileContent tile = DeliveryTileContent::of(NotificationDelivery::fromJson(j(row)), *texts("en"));
    QCOMPARE(tile.canCancel, cancel);
    QCOMPARE(tile.canRetry, retry);
    QCOMPARE(tile.statusTone, tone);
}

void DeliveriesTest::tileLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("expected");  // title, subtitle, status, body, attempts, next attempt, error, key
    // The channel telegram is shown as Telegram, while the markup in the body comes through as
    // plain characters.
    QTest::newRow("every line")
        << "en"
        << "{'event':'Shipped','recipient_user':'a@b.kz','status':'Retrying','channel':'telegram','attempt_count':2,"
           "'event_key':'so:1','body':'<b>Text</b>','error':'Too Many Requests','next_attempt_at':'2026-12-17 10:00:00'}"
        << QStringList{"Shipped", "a@b.kz · Telegram", "Retrying", "<b>Text</b>", "Attempts: 2",
                       "Next attempt: Dec 17, 10:00", "Too Many Requests", "so:1"};
    // With no channel the separator goes too. The attempts line is there even at 0, whereas the
    // lines for absent members are empty strings.
    QTest::newRow("no channel: the recipient alone")
        << "en" << "{'event':'E','recipient_user':'a@b.kz'}"
        << QStringList{"E", "a@b.kz", "Pending", "", "Attempts: 0", "", "", ""};
    QTest::newRow("blank channel and lines: nothing of them")
        << "en" << "{'recipient_user':'a@b.kz','channel':' ','body':'','error':' ','event_key':'','next_attempt_at':''}"
        << QStringList{"", "a@b.kz", "Pending", "", "Attempts: 0", "", "", ""};
    // A next attempt that cannot be read as a time is shown as sent behind its label, so the
    // information is not lost. The missing status takes the Pending default and is then
    // translated.
    QTest::newRow("Russian labels, a next attempt that is no time as written")
        << "ru" << "{'attempt_count':5,'next_attempt_at':'завтра'}"
        << QStringList{"", "", "Ожидает отправки", "", "Попыток: 5", "Следующая попытка: завтра", "", ""};
    // With a channel but no recipient, the subtitle keeps its separator and starts with a blank.
    QTest::newRow("Kazakh labels")
        << "kk" << "{'attempt_count':1,'next_attempt_at':'t','status':'Dead Letter','channel':'WhatsApp'}"
        << QStringList{"", " · WhatsApp", "Жіберу тоқтатылды", "", "Әрекеттер: 1", "Келесі әрекет: t", "", ""};
    // The expected time is built with the app's own formatter, so this row checks that the stamp
    // with microseconds is understood, not how Russian dates are spelled. 02:09:40.975 shows as
    // 02:09, with the seconds left out.
    QTest::newRow("a stamp with microseconds, in Russian")
        << "ru" << "{'next_attempt_at':'2026-12-18 02:09:40.975000','status':'Retrying'}"
        << QStringList{"", "", "Повторная отправка", "", "Попыток: 0",
                       "Следующая попытка: " + formatting::date(QDateTime(QDate(2026, 12, 18), QTime(2, 9)), "MMMdHm", "ru"),
                       "", ""};
    // The log's words the screen does not tell apart stay as the server wrote them.
    QTest::newRow("a status in lower case") << "ru" << "{'status':'pending'}"
                                            << QStringList{"", "", "pending", "", "Попыток: 0", "", "", ""};
    QTest::newRow("a status the log does not know") << "kk" << "{'status':'Queued','channel':'sms'}"
                                                    << QStringList{"", " · sms", "Queued", "", "Әрекеттер: 0", "", "", ""};
}

void DeliveriesTest::tileLines()
{
    QFETCH(QString, language);
    QFETCH(QString, row);
    QFETCH(QStringList, expected);
    const DeliveryTileContent t = DeliveryTileContent::of(NotificationDelivery::fromJson(j(row)), *texts(language));
    QCOMPARE((QStringList{t.title, t.subtitle, t.status, t.body, t.attemptsLine, t.nextAttemptLine, t.error, t.eventKey}),
             expected);
    // Guards against an absent channel or recipient being written into the subtitle as the word
    // null.
    QVERIFY(!t.subtitle.contains(QLatin1String("null")));
}

void DeliveriesTest::recipientsByName_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("a member, by name") << "manager@tavrin.kz" << "Дмитрий Ковалёв · Telegram";
    // The lookup ignores case and outer blanks, so this spelling finds the same member as the row
    // above.
    QTest::newRow("the e-mail in other letters and blanks") << " Manager@Tavrin.KZ" << "Дмитрий Ковалёв · Telegram";
    QTest::newRow("nobody on the staff list: the e-mail") << "surveyor@tavrin.kz" << "surveyor@tavrin.kz · Telegram";
    QTest::newRow("a member without a name: the e-mail") << "nurlan.k@tavrin.kz" << "nurlan.k@tavrin.kz · Telegram";
}

void DeliveriesTest::recipientsByName()
{
    QFETCH(QString, recipient);
    QFETCH(QString, subtitle);
    // The second member has only a blank for a name, which must count as no name, so the tile
    // falls back to the e-mail.
    const StaffNames names = StaffNames::of({{"manager@tavrin.kz", "Дмитрий Ковалёв"}, {"nurlan.k@tavrin.kz", " "}});
    // Built directly instead of from JSON, since only the recipient and the channel matter to the
    // subtitle.
    NotificationDelivery delivery;
    delivery.recipientUser = recipient;
    delivery.channel = QStringLiteral("telegram");
    QCOMPARE(DeliveryTileContent::of(delivery, *texts("en"), names).subtitle, subtitle);
}

TAVRIN_TEST_GUILESS_MAIN(DeliveriesTest)

}  // namespace deliveries_test

#include "deliveries_test.moc"
