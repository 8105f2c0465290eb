// Reading the enquiry flow's records, the bodies it sends, the picker's refusals, and what a capture's
// pipeline shows for each state of its read.
#include "core/api/frappe_exception.h"
#include "core/format/formatting.h"
#include "core/json/json.h"
#include "l10n/app_localizations.h"
#include "core/json/type_failure.h"
#include "features/enquiry_zuri/application/enquiry_pipeline.h"
#include "features/enquiry_zuri/application/image_picker_service.h"
#include "features/enquiry_zuri/data/enquiry_zuri_repository.h"
#include "features/enquiry_zuri/data/measurement_photo_repository.h"
#include "features/enquiry_zuri/domain/capture_summary.h"
#include "features/enquiry_zuri/domain/convert_result.h"
#include "features/enquiry_zuri/domain/customer_candidate.h"
#include "features/enquiry_zuri/domain/measurement_result.h"
#include "features/enquiry_zuri/domain/order_accept_result.h"
#include "features/enquiry_zuri/domain/proposal.h"
#include "features/enquiry_zuri/presentation/enquiry_pipeline_view_model.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"
#include "features/enquiry_zuri/presentation/proposal_order_view_models.h"
#include "support/fake_image_picker.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDate>
#include <QTest>
#include <qcoro/qcorotimer.h>

namespace enquiry_records_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

QString wire(const Json& value) { return QString::fromUtf8(json::dump(value)).replace(QLatin1Char('"'), QLatin1Char('\'')); }

// The guillemets keep a present but empty text, «», apart from an absent one, none. They also make
// blanks at either end visible in a failed comparison.
QString shown(const std::optional<QString>& text) { return text ? QStringLiteral("«%1»").arg(*text) : QStringLiteral("none"); }
QString shown(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString shown(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
// This overload shares its name with the text and flag ones, so the declared type of a record's
// field picks the form. A field that changed from text to optional text would switch overloads
// without any edit in readField.
QString shown(const std::optional<double>& number)
{
    // Whole numbers keep a decimal part: 1800 comes out as 1800.0. There are no guillemets, which
    // tells a number read as a number from one kept as text.
    return number ? json::realText(*number) : QStringLiteral("none");
}

// One field of one record read from `body`, in a form a table can hold; "TypeFailure" when the
// read fails with it.
QString readField(const QString& record, const Json& body, const QString& field)
{
    // The whole record is read before the field is looked up, so a TypeFailure from one key hides
    // the others. Rows that expect TypeFailure therefore put a wrong type in a single key; with
    // two, the table could not tell which one failed.
    try {
        if (record == QLatin1String("capture")) {
            const auto c = CaptureSummary::fromJson(body);
            // The keys are the records' C++ member names, not the JSON keys of the body: the row
            // for customer_hint asks for customerHint.
            const std::map<QString, QString> fields{
                {"name", shown(c.name)}, {"spokenText", shown(c.spokenText)}, {"customerHint", shown(c.customerHint)},
                {"productHint", shown(c.productHint)}, {"dueHint", shown(c.dueHint)}, {"status", shown(c.status)},
                {"enquiry", shown(c.enquiry)}, {"task", shown(c.task)},
                {"createdAt", c.createdAt ? c.createdAt->toString(Qt::ISODateWithMs) : QStringLiteral("none")}};
            // at() throws std::out_of_range for a field name that is not in the map. That is not a
            // TypeFailure, so a misspelt name in a row ends in an error and not in a plausible
            // value.
            return fields.at(field);
        }
        if (record == QLatin1String("candidate")) {
            const auto c = CustomerCandidate::fromJson(body);
            const std::map<QString, QString> fields{
                {"name", shown(c.name)}, {"customerName", shown(c.customerName)}, {"mobileNo", shown(c.mobileNo)}};
            return fields.at(field);
        }
        if (record == QLatin1String("convert")) {
            // Answers of calls are read with fromAnswer, which also looks inside a message object;
            // captures and candidates are rows read with fromJson.
            const auto c = ConvertResult::fromAnswer(body);
            const std::map<QString, QString> fields{
                {"capture", shown(c.capture)}, {"customer", shown(c.customer)},
                {"customerCreated", shown(c.customerCreated)}, {"enquiry", shown(c.enquiry)}, {"task", shown(c.task)}};
            return fields.at(field);
        }
        if (record == QLatin1String("measurement")) {
            // The dimensions and photos are handed in beside the body. The fixed values here are
            // what the two "from caller" rows expect back.
            const auto m = MeasurementResult::fromAnswer(body, QStringLiteral("3200x600"), {QStringLiteral("a.jpg")});
            const std::map<QString, QString> fields{
                {"enquiry", shown(m.enquiry)}, {"address", shown(m.address)}, {"taskClosed", shown(m.taskClosed)},
                {"measuredOn", shown(m.measuredOn)}, {"dimensions", shown(m.dimensions)},
                {"photos", m.photos.join(QLatin1Char(','))}};
            // The photo names are joined with commas to fit a text column; with the single a.jpg
            // passed above, the result is just that name.
            return fields.at(field);
        }
        if (record == QLatin1String("proposal")) {
            const auto p = ProposalResult::fromAnswer(body);
            const std::map<QString, QString> fields{{"quotation", shown(p.quotation)}, {"status", shown(p.status)},
                                                    {"customer", shown(p.customer)}, {"validTill", shown(p.validTill)}};
            return fields.at(field);
        }
        if (record == QLatin1String("order")) {
            const auto o = OrderAcceptResult::fromAnswer(body);
            const std::map<QString, QString> fields{
                {"salesOrder", shown(o.salesOrder)}, {"quotation", shown(o.quotation)}, {"status", shown(o.status)},
                {"total", shown(o.total)}, {"deliverOn", shown(o.deliverOn)}};
            return fields.at(field);
        }
    } catch (const TypeFailure&) {
        // Turning the failure into a word lets a table row expect it like any other value. Other
        // exceptions are not caught, so they still break the test.
        return QStringLiteral("TypeFailure");
    }
    // Reached when no branch matched the record name, which means a mistake in the table. qFatal
    // ends the whole run and does not return, so no value is needed after it.
    qFatal("unknown record %s", qPrintable(record));
}

}  // namespace

// Qt Test runs the private slots. A slot named with the suffix _data fills a table first, and the
// slot of the same name without the suffix then runs once for each row. Renaming one of a pair
// without the other breaks that link.
class EnquiryRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers the readers of five records through one table: the record picks the reader, the body
    // is its input, and the field picks what is compared.
    void readsFields_data()
    {
        // Values in a row are matched to columns by position, so the order of these calls must
        // agree with each newRow below. QFETCH later finds a column by its name and needs the same
        // type.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        // Any-value texts: as written (not trimmed), numbers and flags as their text, a default when
        // missing or null.
        QTest::newRow("capture name kept untrimmed") << "capture" << "{'name':' CAP-1 '}" << "name" << "« CAP-1 »";
        // A document name that arrives as the number 12 becomes the text 12 and does not fail,
        // unlike the hints below.
        QTest::newRow("capture name number") << "capture" << "{'name':12}" << "name" << "«12»";
        QTest::newRow("capture name missing") << "capture" << "{}" << "name" << "«»";
        QTest::newRow("capture spoken flag") << "capture" << "{'spoken_text':true}" << "spokenText" << "«true»";
        QTest::newRow("capture status missing") << "capture" << "{}" << "status" << "«Recorded»";
        // The default covers an explicit null as well as an absent key.
        QTest::newRow("capture status null") << "capture" << "{'status':null}" << "status" << "«Recorded»";
        QTest::newRow("capture status real") << "capture" << "{'status':2.5}" << "status" << "«2.5»";
        // Strict texts: a text as it stands (empty stays empty), null is none, another type fails.
        QTest::newRow("capture hint") << "capture" << "{'customer_hint':'Айгуль'}" << "customerHint" << "«Айгуль»";
        // An empty hint stays an empty text in the record. Treating it as no hint is left to
        // captureLabel, whose table has its own row for that.
        QTest::newRow("capture hint empty") << "capture" << "{'customer_hint':''}" << "customerHint" << "«»";
        QTest::newRow("capture hint null") << "capture" << "{'customer_hint':null}" << "customerHint" << "none";
        QTest::newRow("capture hint number") << "capture" << "{'customer_hint':7}" << "customerHint" << "TypeFailure";
        QTest::newRow("capture product list") << "capture" << "{'product_hint':['a']}" << "productHint" << "TypeFailure";
        QTest::newRow("capture due flag") << "capture" << "{'due_hint':false}" << "dueHint" << "TypeFailure";
        QTest::newRow("capture enquiry empty") << "capture" << "{'enquiry':''}" << "enquiry" << "«»";
        QTest::newRow("capture enquiry number") << "capture" << "{'enquiry':15}" << "enquiry" << "TypeFailure";
        QTest::newRow("capture task object") << "capture" << "{'task':{}}" << "task" << "TypeFailure";
        // The date and time are separated by a blank and carry six fraction digits. The record
        // keeps milliseconds, so .123456 shows as .123, and no zone suffix is expected.
        QTest::newRow("capture creation with blank") << "capture" << "{'creation':'2026-03-05 14:30:15.123456'}"
                                                     << "createdAt" << "2026-03-05T14:30:15.123";
        // A creation time that cannot be read gives none, so one bad date does not lose the whole
        // capture.
        QTest::newRow("capture creation garbled") << "capture" << "{'creation':'yesterday'}" << "createdAt" << "none";
        // Another type is also none here, not TypeFailure: the date is lenient where the hints are
        // strict. The number is not taken for a time either.
        QTest::newRow("capture creation number") << "capture" << "{'creation':1700000000}" << "createdAt" << "none";

        QTest::newRow("candidate shown name") << "candidate" << "{'name':'C-1','customer_name':'Айдар'}"
                                              << "customerName" << "«Айдар»";
        // The name shown for a customer is never absent: without customer_name it is the record's
        // name, and without both it is an empty text. The ambiguous payload test below relies on
        // the same fallback.
        QTest::newRow("candidate falls back to name") << "candidate" << "{'name':'C-1'}" << "customerName" << "«C-1»";
        QTest::newRow("candidate null name falls back") << "candidate" << "{'name':'C-1','customer_name':null}"
                                                        << "customerName" << "«C-1»";
        QTest::newRow("candidate neither") << "candidate" << "{}" << "customerName" << "«»";
        // Strict, although a mobile number might seem natural as a JSON number: 7701 without
        // quotes fails the read.
        QTest::newRow("candidate mobile number") << "candidate" << "{'mobile_no':7701}" << "mobileNo" << "TypeFailure";

        // The flag counts as set for true and for a number equal to one, whether written 1 or 1.0.
        // The text '1' and the number 2 are both false, so this is neither a test for non-zero nor
        // a conversion from text.
        QTest::newRow("created true") << "convert" << "{'customer_created':true}" << "customerCreated" << "true";
        QTest::newRow("created 1") << "convert" << "{'customer_created':1}" << "customerCreated" << "true";
        QTest::newRow("created 1.0") << "convert" << "{'customer_created':1.0}" << "customerCreated" << "true";
        QTest::newRow("created text 1") << "convert" << "{'customer_created':'1'}" << "customerCreated" << "false";
        QTest::newRow("created 2") << "convert" << "{'customer_created':2}" << "customerCreated" << "false";
        QTest::newRow("created missing") << "convert" << "{}" << "customerCreated" << "false";
        // The fields may sit inside a message object, which is then unwrapped before reading.
        QTest::newRow("convert in message") << "convert" << "{'message':{'enquiry':'OPP-1'}}" << "enquiry" << "«OPP-1»";
        // A message that is a text is no wrapper, so the enquiry beside it is read from the body
        // itself. Unwrapping on the mere presence of message would lose OPP-2.
        QTest::newRow("convert message text") << "convert" << "{'message':'ok','enquiry':'OPP-2'}" << "enquiry" << "«OPP-2»";
        QTest::newRow("convert task number") << "convert" << "{'task':3}" << "task" << "TypeFailure";

        // The answer carries its own dimensions, 'x', and the result still shows 3200x600: what
        // the caller passed wins over what came back.
        QTest::newRow("measurement dimensions from caller") << "measurement" << "{'message':{'dimensions':'x'}}"
                                                            << "dimensions" << "«3200x600»";
        QTest::newRow("measurement photos from caller") << "measurement" << "{}" << "photos" << "a.jpg";
        QTest::newRow("measurement measured on") << "measurement" << "{'message':{'measured_on':'2026-03-05'}}"
                                                 << "measuredOn" << "«2026-03-05»";
        QTest::newRow("measurement address number") << "measurement" << "{'message':{'address':12}}" << "address"
                                                    << "TypeFailure";
        // Without a message, the closed task is read from the top of the body.
        QTest::newRow("measurement task closed") << "measurement" << "{'task_closed':'T-1'}" << "taskClosed" << "«T-1»";

        // The payload rule: a `message` object, else the body itself.
        QTest::newRow("draft in message") << "proposal" << "{'message':{'quotation':'QTN-0001','valid_till':'2025-06-30'}}"
                                          << "quotation" << "«QTN-0001»";
        QTest::newRow("draft in message, valid till") << "proposal"
                                                      << "{'message':{'quotation':'QTN-0001','valid_till':'2025-06-30'}}"
                                                      << "validTill" << "«2025-06-30»";
        // The same fields as in the rows above without the wrapper give the same date, so both
        // shapes of answer are accepted.
        QTest::newRow("draft at top") << "proposal" << "{'quotation':'QTN-0001','valid_till':'2025-06-30'}"
                                      << "validTill" << "«2025-06-30»";
        QTest::newRow("draft status default") << "proposal" << "{'message':{'quotation':'QTN-0001'}}" << "status"
                                              << "«drafted»";
        // A null message does not hide the fields next to it: since it is not an object, the body
        // itself is read and Q-2 is found.
        QTest::newRow("draft message null") << "proposal" << "{'message':null,'quotation':'Q-2'}" << "quotation" << "«Q-2»";
        // The date is a strict text, so 20250630 without quotes fails. The order's deliver_on, at
        // the end of this table, takes a number.
        QTest::newRow("draft valid till number") << "proposal" << "{'valid_till':20250630}" << "validTill" << "TypeFailure";
        QTest::newRow("draft customer flag") << "proposal" << "{'message':{'customer':true}}" << "customer"
                                             << "TypeFailure";

        // The total is held as a real number, so the whole number 1800 shows as 1800.0.
        QTest::newRow("accept total number") << "order" << "{'message':{'total':1800}}" << "total" << "1800.0";
        QTest::newRow("accept total text") << "order" << "{'message':{'total':'123.5'}}" << "total" << "123.5";
        // Blanks around a number sent as text do not matter: ' 99 ' is read as 99.
        QTest::newRow("accept total padded text") << "order" << "{'total':' 99 '}" << "total" << "99.0";
        // A total that is no number gives none and leaves the rest of the accepted order readable.
        QTest::newRow("accept total garbage") << "order" << "{'message':{'total':'abc'}}" << "total" << "none";
        QTest::newRow("accept total null") << "order" << "{'total':null}" << "total" << "none";
        QTest::newRow("accept status default") << "order" << "{'message':{}}" << "status" << "«accepted»";
        QTest::newRow("accept sales order") << "order" << "{'message':{'sales_order':'SO-1','deliver_on':'2026-03-05'}}"
                                            << "salesOrder" << "«SO-1»";
        // The delivery day takes any value as text, so the number turns into its digits. It is not
        // checked to be a date at this point.
        QTest::newRow("accept deliver on number") << "order" << "{'deliver_on':20260305}" << "deliverOn" << "«20260305»";
    }
    void readsFields()
    {
        QFETCH(QString, record);
        QFETCH(QString, body);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // j turns the apostrophe-quoted fixture into Json. A read that fails has already become
        // the word TypeFailure by the time it is compared.
        QCOMPARE(readField(record, j(body), field), expected);
    }

    // Pins the exact text of one proposal line: a trimmed item code, quantity and rate with a
    // decimal part even when whole, and a description that appears only when something is left
    // after trimming.
    void proposalItemWritesReals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        // A row stores a value under its own type, so the numbers are written 2.0 and 900.0: a
        // bare 2 would be an int and not fit the double column. The description of three blanks
        // trims to nothing, so its key is left out.
        QTest::newRow("whole numbers, blank description")
            << "  Kitchen set " << 2.0 << 900.0 << "   " << "{'item_code':'Kitchen set','qty':2.0,'rate':900.0}";
        // A rate of zero is still sent as 0.0; leaving out what is empty applies to the
        // description, not to the numbers.
        QTest::newRow("fractions, description trimmed")
            << "Шкаф-купе" << 2.5 << 0.0 << " МДФ белый " << "{'item_code':'Шкаф-купе','qty':2.5,'rate':0.0,'description':'МДФ белый'}";
        // Writing the item neither refuses nor clamps a negative quantity, so any limit has to be
        // applied before this step.
        QTest::newRow("negative passes") << "X" << -1.0 << 12.75 << "" << "{'item_code':'X','qty':-1.0,'rate':12.75}";
    }
    void proposalItemWritesReals()
    {
        QFETCH(QString, code);
        QFETCH(double, qty);
        QFETCH(double, rate);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        // Quantity and rate are both doubles, so swapping them in the initializer would compile.
        // The rows give them different values so that a swap shows in the text.
        QCOMPARE(wire(ProposalItem{code, qty, rate, description}.toJson()), expected);
    }

    // Either of two signs marks the payload as ambiguous: the exact status ambiguous_customer, or
    // a list under candidates. For rows that are not ambiguous, the last two columns are not
    // compared.
    void ambiguousPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("ambiguous");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("candidates");
        // The status is enough without any candidates. The list is then empty and the message
        // falls back to a fixed text.
        QTest::newRow("status alone") << "{'status':'ambiguous_customer'}" << true << "Ambiguous customer" << QStringList();
        // Entries of the list that are not objects, here 5 and 'x', are skipped without failing
        // the read. C-2 has no customer_name, so its name serves for both halves of C-2:C-2.
        QTest::newRow("candidates without status")
            << "{'message':'Pick one','candidates':[{'name':'C-1','customer_name':'Айдар'},5,'x',{'name':'C-2'}]}"
            << true << "Pick one" << QStringList{"C-1:Айдар", "C-2:C-2"};
        // An object under candidates does not count as a list, and the status is a different one,
        // so neither sign is present.
        QTest::newRow("candidates not a list, status other") << "{'status':'conflict','candidates':{}}" << false << ""
                                                             << QStringList();
        // The status is compared with its case: capital letters make it another status.
        QTest::newRow("status in other case") << "{'status':'Ambiguous_Customer'}" << false << "" << QStringList();
        // A message of another type is turned into text and does not fail.
        QTest::newRow("message number") << "{'status':'ambiguous_customer','message':409}" << true << "409"
                                        << QStringList();
        QTest::newRow("neither") << "{'message':'Duplicate entry'}" << false << "" << QStringList();
    }
    void ambiguousPayloads()
    {
        QFETCH(QString, payload);
        QFETCH(bool, ambiguous);
        QFETCH(QString, message);
        QFETCH(QStringList, candidates);
        const auto found = AmbiguousCustomerException::fromPayload(j(payload));
        QCOMPARE(found.has_value(), ambiguous);
        // The payload was rightly not taken as ambiguous, and the comparison above has checked
        // that. There is nothing to look at further, and dereferencing the empty optional must be
        // avoided.
        if (!found)
            return;
        QCOMPARE(found->message(), message);
        QStringList names;
        // Joining name and shown name into one text checks both, and the order of the candidates,
        // in a single comparison.
        for (const auto& c : found->candidates())
            names << c.name + QLatin1Char(':') + c.customerName;
        QCOMPARE(names, candidates);
    }

    void conversionBodyLeavesOutWhatIsEmpty_data()
    {
        // The two optional columns need values of exactly std::optional<QString>, which is why the
        // rows spell the type out or use the typed constant below. A bare literal would be stored
        // as a QString.
        QTest::addColumn<std::optional<QString>>("customer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("measurer");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        QTest::newRow("capture only") << none << "" << none << "{'capture':'CAP-1'}";
        // An optional that holds an empty text is treated like one that holds nothing. Sending the
        // key with an empty value would be a different request.
        QTest::newRow("empty texts count as none") << std::optional<QString>("") << "" << std::optional<QString>("")
                                                   << "{'capture':'CAP-1'}";
        QTest::newRow("everything, in order") << std::optional<QString>("Айдар Касенов - 1") << "Айдар Касенов"
                                              << std::optional<QString>("manager@tavrin.kz")
                                              << "{'capture':'CAP-1','customer':'Айдар Касенов - 1','customer_name':"
                                                 "'Айдар Касенов','assign_measurer':'manager@tavrin.kz'}";
        // Unlike the measurement's parameters below, the customer name goes out with its
        // surrounding blanks. Any trimming has to happen before convertBody is called.
        QTest::newRow("name sent untrimmed") << none << " Айгуль " << none << "{'capture':'CAP-1','customer_name':' Айгуль '}";
    }
    void conversionBodyLeavesOutWhatIsEmpty()
    {
        QFETCH(std::optional<QString>, customer);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, measurer);
        QFETCH(QString, expected);
        QCOMPARE(wire(EnquiryZuriRepository::convertBody(QStringLiteral("CAP-1"), customer, name, measurer)), expected);
    }

    // Here the test for leaving a key out is made on the trimmed text, so blanks count as empty.
    // convertBody is tested for empty texts and sends blanks along.
    void recordParamsTrimAndLeaveOutBlanks_data()
    {
        QTest::addColumn<std::optional<QString>>("dimensions");
        QTest::addColumn<std::optional<QString>>("notes");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        QTest::newRow("enquiry only") << none << none << "" << "" << "{'enquiry':'OPP-1'}";
        // A tab counts as blank too, and the plain texts for address and city follow the same rule
        // as the optional ones. The enquiry alone remains.
        QTest::newRow("blanks") << std::optional<QString>("  ") << std::optional<QString>("\t") << " " << "  "
                                << "{'enquiry':'OPP-1'}";
        // The address parameter is sent under the key address_line. Blanks inside a value stay:
        // only the ends are trimmed.
        QTest::newRow("all, trimmed, in order")
            << std::optional<QString>(" 3200×600 ") << std::optional<QString>("МДФ ") << " ул. Абая 45 " << " Алматы"
            << "{'enquiry':'OPP-1','dimensions':'3200×600','notes':'МДФ','address_line':'ул. Абая 45','city':'Алматы'}";
    }
    void recordParamsTrimAndLeaveOutBlanks()
    {
        QFETCH(std::optional<QString>, dimensions);
        QFETCH(std::optional<QString>, notes);
        QFETCH(QString, address);
        QFETCH(QString, city);
        QFETCH(QString, expected);
        QCOMPARE(wire(EnquiryZuriRepository::recordParams(QStringLiteral("OPP-1"), dimensions, notes, address, city)),
                 expected);
    }

    // The items travel as one text that itself holds a JSON list, not as a nested list. They are
    // thus encoded twice, and the quotes of the inner list come out escaped.
    void draftParamsCarryItemsAsText()
    {
        const Json params = EnquiryZuriRepository::draftParams(
            QStringLiteral("OPP-1"), {ProposalItem{QStringLiteral("Kitchen set"), 1, 900, QString()}});
        // In the dump an inner quote is a backslash and a double quote; wire leaves the backslash
        // and changes the quote, which the C++ literal writes as \\'. The quantity 1 is sent as
        // 1.0, and the empty description is left out.
        QCOMPARE(wire(params), QStringLiteral("{'enquiry':'OPP-1','items':'[{\\'item_code\\':\\'Kitchen set\\',"
                                              "\\'qty\\':1.0,\\'rate\\':900.0}]','valid_days':14}"));
        // Checks the stored type and not just its text: the number of days must stay an integer,
        // while the quantities and rates are written as reals.
        QVERIFY(params["valid_days"].is_number_integer());
    }

    // The upload is named after the last part of the path. When nothing follows the last slash, or
    // the path is empty, a fixed name stands in so that the file is never sent without one.
    void uploadNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("file in a folder") << "/tmp/pictures/IMG_0042.jpg" << "IMG_0042.jpg";
        QTest::newRow("folder") << "/tmp/pictures/" << "замер.jpg";
        QTest::newRow("empty") << "" << "замер.jpg";
        QTest::newRow("bare name") << "kitchen.png" << "kitchen.png";
        // Cyrillic letters and blanks are kept as they are, with no encoding or replacement at
        // this step.
        QTest::newRow("cyrillic and blanks") << "/home/a/Фото замера кухни.jpg" << "Фото замера кухни.jpg";
    }
    void uploadNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(MeasurementPhotoRepository::uploadName(path), name);
    }

    // The permission column says which exception is expected: true for
    // ImagePickerPermissionException, false for the platform's own failure passed on. The text
    // column is the message that either one must carry.
    void pickerRefusals_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<QString>("text");
        // A refusal without a message gets a general text, so that there is something to show.
        QTest::newRow("gallery refused, no message")
            << false << "photo_access_denied" << "" << true << "Permission denied to access camera or gallery.";
        QTest::newRow("camera refused with message")
            << true << "camera_access_denied" << "The user did not allow camera access." << true
            << "The user did not allow camera access.";
        // This code is not tied to the camera or the gallery by its name, and the gallery pick
        // takes it as a refusal.
        QTest::newRow("either, generic code") << false << "permission_denied" << "" << true
                                              << "Permission denied to access camera or gallery.";
        // The code says nothing about permission, but the message does, and the search ignores
        // case. The original message is kept, not replaced by the general text.
        QTest::newRow("word permission in the message")
            << true << "io_error" << "Missing PERMISSION for /dev/video0" << true << "Missing PERMISSION for /dev/video0";
        // Each code belongs to its own pick.
        QTest::newRow("camera code on a gallery pick") << false << "camera_access_denied" << "Blocked" << false << "Blocked";
        // A missing camera is not a refusal, so the platform's failure arrives with its code and
        // message unchanged.
        QTest::newRow("other failure passes") << true << "no_available_camera" << "No camera is available." << false
                                              << "No camera is available.";
    }
    void pickerRefusals()
    {
        QFETCH(bool, camera);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, permission);
        QFETCH(QString, text);
        auto platform = std::make_shared<testing::FakePlatformImagePicker>();
        // The failure is scripted before the pick, because the fake hands out its next answer when
        // it is asked.
        platform->next(PlatformPickerFailure(code, message));
        ImagePickerServiceImpl picker(platform);
        try {
            if (camera)
                testing::await(picker.pickImageFromCamera());
            else
                testing::await(picker.pickMultiImage());
            // Reached when the pick returned normally. Without this line such a row would pass,
            // since the checks sit in the handlers.
            QFAIL("the pick did not fail");
        } catch (const ImagePickerPermissionException& e) {
            // The handler that runs already tells which type was thrown; this compares it with
            // what the row expects.
            QVERIFY(permission);
            QCOMPARE(e.text(), text);
            // what() must hold the same words in UTF-8, for callers that know the failure only as
            // a std::exception.
            QCOMPARE(QString::fromUtf8(e.what()), text);
        } catch (const PlatformPickerFailure& e) {
            QVERIFY(!permission);
            // The code must come through as well as the message, so the failure has not been
            // wrapped or rebuilt with less.
            QCOMPARE(e.code(), code);
            QCOMPARE(e.message(), text);
        }
    }

    // Makes four picks in a fixed order: gallery, camera, gallery, camera. The first two are
    // answered and the last two cancelled, and the recorded calls are checked at the end by their
    // position.
    void pickerAsksForQualityAndRearCamera()
    {
        auto platform = std::make_shared<testing::FakePlatformImagePicker>();
        ImagePickerServiceImpl picker(platform);
        const PickedImage a(QStringLiteral("/tmp/a.jpg"), "A");
        const PickedImage b(QStringLiteral("/tmp/b.jpg"), "B");
        platform->next(QList<PickedImage>{a, b});
        QCOMPARE(testing::await(picker.pickMultiImage()), (QList<PickedImage>{a, b}));
        platform->next(QList<PickedImage>{a});
        // The fake always scripts a list; the camera pick turns a list of one photo into an
        // optional holding that photo.
        QCOMPARE(testing::await(picker.pickImageFromCamera()), std::optional<PickedImage>(a));
        // Nothing scripted: the user cancelled.
        QCOMPARE(testing::await(picker.pickMultiImage()), QList<PickedImage>());
        // A cancelled camera pick is an empty optional, and a cancelled gallery pick is an empty
        // list. Neither is a failure, so callers need no handler for it.
        QVERIFY(!testing::await(picker.pickImageFromCamera()).has_value());
        // Four picks and four calls: each pick asks the platform once, and a cancelled one is not
        // asked again. The size is checked before the list is indexed below.
        QCOMPARE(platform->calls().size(), 4);
        for (const auto& call : platform->calls())
            QCOMPARE(call.imageQuality, 85);
        // Index 1 is the second pick, the first one made with the camera. Moving the picks above
        // would make this look at the wrong call.
        QCOMPARE(platform->calls()[1].camera, true);
        QVERIFY(platform->calls()[1].preferred == PlatformImagePicker::Camera::rear);
    }

    void unreadablePhotoSaysWhich()
    {
        // Built from a path alone with no file behind it, so reading the bytes has to fail.
        // Creating the object does not fail yet.
        const PickedImage gone(QStringLiteral("/nonexistent/фото 1.jpg"));
        QVERIFY_THROWS_EXCEPTION(PickedImageReadFailure, gone.readBytes());
        // The macro above checks the type of the failure but gives no access to it, so the read is
        // repeated to look at its message.
        try {
            gone.readBytes();
        } catch (const PickedImageReadFailure& e) {
            // The message names the file without its folder, including the blank and the Cyrillic
            // letters of the name.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Could not read the photo фото 1.jpg."));
        }
    }

    // The stepper: steps below the current one are done, the current one is marked, the rest are not.
    void stepBadges_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("badges");
        QTest::newRow("enquiry") << 1 << QStringList{"current", "other", "other", "other"};
        QTest::newRow("measurement") << 2 << QStringList{"done", "current", "other", "other"};
        QTest::newRow("proposal") << 3 << QStringList{"done", "done", "current", "other"};
        QTest::newRow("order") << 4 << QStringList{"done", "done", "done", "current"};
    }
    void stepBadges()
    {
        QFETCH(int, current);
        QFETCH(QStringList, badges);
        // The number is cast straight to the step, so the table depends on the steps being
        // numbered from 1 to 4 in the order of its rows.
        const QList<QVariantMap> rows = stepBadgeRows(EnquiryZuriStep(current));
        QStringList got;
        for (int i = 0; i < rows.size(); ++i) {
            got << rows[i].value("badge").toString();
            // Shown numbers start at 1 while the list starts at 0, so row 0 must carry the number
            // 1.
            QCOMPARE(rows[i].value("number").toInt(), i + 1);
        }
        QCOMPARE(got, badges);
        // Row 2 is the third step. The row holds a translation key, not a finished label. The
        // comparison above has already confirmed four rows, so the index exists.
        QCOMPARE(rows[2].value("labelKey").toString(), QStringLiteral("enquiryZuriStepProposal"));
    }

    // The pipeline's states: the skeleton until a pipeline is there (again after another capture is
    // chosen, and while a failure is tried again), the error view whenever the last read failed, also
    // over steps read before; a reload keeps the steps.
    void pipelinePhases_data()
    {
        QTest::addColumn<QString>("before");  // the answer on screen: "" for none yet
        QTest::addColumn<QString>("read");    // "retry" or "another capture"
        QTest::addColumn<QString>("answer");  // "pipeline" or "failure"
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("after");

        QTest::newRow("the first read") << "" << "" << "pipeline" << "loading" << "content";
        QTest::newRow("the first read fails") << "" << "" << "failure" << "loading" << "error";
        QTest::newRow("a reload keeps the steps") << "pipeline" << "retry" << "pipeline" << "content" << "content";
        QTest::newRow("a failed reload hides the steps") << "pipeline" << "retry" << "failure" << "content" << "error";
        QTest::newRow("tried again") << "failure" << "retry" << "pipeline" << "loading" << "content";
        QTest::newRow("another capture") << "pipeline" << "another capture" << "pipeline" << "loading" << "content";
    }
    void pipelinePhases()
    {
        QFETCH(QString, before);
        QFETCH(QString, read);
        QFETCH(QString, answer);
        di::Container container;
        // The queue of answers for one row, shared with the providers. The row "a failed reload
        // hides the steps" gives {pipeline, failure}: the first read takes pipeline and the retry
        // takes failure.
        const auto answers = std::make_shared<QStringList>(before.isEmpty() ? QStringList{answer} : QStringList{before, answer});
        // Both captures draw from the same queue, so after the switch to CAP-2 its read takes the
        // second answer just as a retry would.
        for (const QString& capture : {QStringLiteral("CAP-1"), QStringLiteral("CAP-2")})
            container.overrideWith(enquiryPipelineProvider(capture), [answers](di::Ref) -> QCoro::Task<EnquiryZuriPipelineData> {
                // Taken before the first suspension, so the queue gets shorter as soon as a read
                // starts, and the waits below count on that. It also means the lambda's capture is
                // not used after the sleep; next lives in the coroutine itself.
                const QString next = answers->isEmpty() ? QString() : answers->takeFirst();
                // The short sleep keeps the read pending, so that there is a moment in which the
                // "during" phase can be seen.
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                if (next == QLatin1String("failure"))
                    throw ServerFailure(QStringLiteral("Boom"));
                co_return EnquiryZuriPipelineData{};
            });
        // Declared after the container it attaches to, so it is destroyed before it.
        EnquiryPipelineViewModel pipeline;
        pipeline.setCapture(QStringLiteral("CAP-1"));
        pipeline.attach(&container);
        if (!before.isEmpty()) {
            // Both conditions are needed. One answer left shows that the first read has started,
            // but it may still be asleep; not loading shows that it has ended. Only then does the
            // second read begin from the state named in "before".
            QVERIFY(testing::waitFor([&] { return answers->size() == 1 && !pipeline.state()->loading(); }));
            if (read == QLatin1String("retry"))
                pipeline.retry();
            else
                pipeline.setCapture(QStringLiteral("CAP-2"));
        }
        // Read straight after the trigger, with no wait in between: once the event loop runs, the
        // read could finish and the phase would already be the later one. QTEST compares with the
        // row's column of that name.
        QTEST(pipeline.phase(), "during");
        // The empty queue shows that the last read has begun, so an idle state left from the read
        // before cannot end this wait early.
        QVERIFY(testing::waitFor([&] { return answers->isEmpty() && !pipeline.state()->loading(); }));
        QTEST(pipeline.phase(), "after");
        // loaded must agree with the phase in every row. After a failed reload it is false, even
        // though steps had been read earlier.
        QCOMPARE(pipeline.loaded(), pipeline.phase() == QLatin1String("content"));
    }

    // A label is the customer hint, or else the spoken text, followed by the status in brackets.
    void captureLabels_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("label");
        // With both a hint and a spoken text present, the hint wins and the spoken text is not
        // shown.
        QTest::newRow("hint") << "{'customer_hint':'Айгуль','spoken_text':'Шкаф','status':'Converted'}" << "Айгуль (Converted)";
        QTest::newRow("no hint: the spoken text, a new capture Recorded") << "{'spoken_text':'Шкаф-купе'}" << "Шкаф-купе (Recorded)";
        // The record keeps the empty hint as «», so testing just for its presence would give the
        // label " (Recorded)". The label looks at whether it is empty.
        QTest::newRow("an empty hint counts as none") << "{'customer_hint':'','spoken_text':'Кухня'}" << "Кухня (Recorded)";
        // The tags are neither removed nor escaped; the label carries the characters as they were
        // sent.
        QTest::newRow("markup stays text") << "{'customer_hint':'<b>Ким</b>'}" << "<b>Ким</b> (Recorded)";
    }
    void captureLabels()
    {
        QFETCH(QString, row);
        QFETCH(QString, label);
        QCOMPARE(captureLabel(CaptureSummary::fromJson(j(row))), label);
    }

    // The measurement's done view shows the comment's words, not the marker that finds it.
    void measurementSummaries_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("shown");
        // The line break after the marker goes with it, so the summary does not start with an
        // empty line. The break between the two remaining lines stays.
        QTest::newRow("the marker's own line") << "TAVRIN: замер\nРазмеры: 2400×650, h=2600\nПримечания: подсветка"
                                               << "Размеры: 2400×650, h=2600\nПримечания: подсветка";
        // The dash and the blanks around it belong to the marker and go with it, leaving just the
        // size.
        QTest::newRow("a dash after it") << "TAVRIN: замер — 3200×600" << "3200×600";
        // The marker is found in the middle of the text too. What stands before it is kept, and a
        // single blank joins the two parts.
        QTest::newRow("after other words") << "Клиент на месте. TAVRIN: замер 3200×600" << "Клиент на месте. 3200×600";
        // Nothing is left after the marker, so the result is an empty text and not the marker
        // itself.
        QTest::newRow("the marker alone") << "TAVRIN: замер" << "";
        QTest::newRow("no marker") << "3200×600" << "3200×600";
    }
    void measurementSummaries()
    {
        QFETCH(QString, content);
        QFETCH(QString, shown);
        QCOMPARE(measurementSummary(content), shown);
    }

    // The pipeline's days in the app's own format, in each language; what is no date stays as sent.
    void pipelineDays_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << "en" << "2026-12-24" << "Dec 24, 2026";
        // The expected text comes from the same formatting helper, so this row and the next check
        // that the day follows the language, not the exact words. The English rows pin the words
        // themselves.
        QTest::newRow("ru") << "ru" << "2026-12-24" << formatting::date(QDate(2026, 12, 24).startOfDay(), "yMMMd", "ru");
        QTest::newRow("kk") << "kk" << "2026-12-24" << formatting::date(QDate(2026, 12, 24).startOfDay(), "yMMMd", "kk");
        // The time part is accepted and dropped; the day shows exactly as it does without one.
        QTest::newRow("a date and time") << "en" << "2026-12-24 00:00:00" << "Dec 24, 2026";
        QTest::newRow("no date") << "en" << "к Новому году" << "к Новому году";
        QTest::newRow("empty") << "en" << "" << "";
    }
    void pipelineDays()
    {
        QFETCH(QString, language);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(pipelineDayText(sent, *lookupAppLocalizations(language)), shown);
        // The Russian and Kazakh expectations are computed, so equality alone would also hold if
        // the helper returned the date as it was sent. This rules that out.
        QVERIFY(!shown.contains(QLatin1String("2026-12")));
    }

    // The order card: its delivery day and the proposal's in the active language, and "View order"
    // opens that order's own page.
    void orderStepShowsItsOrder()
    {
        di::Container container;
        // The language is fixed before the view model is attached, so the expected days below can
        // be written in English.
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        EnquiryPipelineViewModel pipeline;
        pipeline.attach(&container);
        EnquiryZuriPipelineData data;
        data.step = EnquiryZuriStep::order;
        data.enquiry = QStringLiteral("CRM-OPP-2026-00011");
        // An empty record is put in first, because -> on an optional without a value has nothing
        // to write to. The proposal and the order are filled in the same way.
        data.measurement = MeasurementResult{};
        data.measurement->dimensions = QStringLiteral("TAVRIN: замер\nРазмеры: 2400×650");
        data.proposal = ProposalResult{};
        data.proposal->quotation = QStringLiteral("SAL-QTN-2026-00019");
        data.proposal->validTill = QStringLiteral("2026-12-24");
        data.order = OrderAcceptResult{};
        data.order->salesOrder = QStringLiteral("SO-2026-00028");
        data.order->deliverOn = QStringLiteral("2027-01-08");
        // Hands over a finished pipeline directly. No capture is chosen, so no provider is
        // overridden for this test.
        pipeline.setPipeline(data);
        // The line with the marker is gone here as well, so the view model passes the stored
        // dimensions through the same clean-up as measurementSummary.
        QCOMPARE(pipeline.measurementDimensions(), QStringLiteral("Размеры: 2400×650"));
        QCOMPARE(pipeline.validTill(), QStringLiteral("Dec 24, 2026"));
        QCOMPARE(pipeline.deliverOn(), QStringLiteral("Jan 8, 2027"));
        // The path is built from the sales order's name, not from the enquiry or the quotation,
        // which have other names in this data.
        QCOMPARE(pipeline.orderPath(), QStringLiteral("/orders/SO-2026-00028"));
    }

    // The proposal form's numbers: "." decimals only; anything else, and non-finite numbers, fall back.
    void proposalNumbers_data()
    {
        // The typed text is read as a number, or the fallback is returned. Most rows use a
        // fallback that differs from what a wrong reading would give, so a mistake shows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("fallback");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5") << "2.5" << 1.0 << 2.5;
        QTest::newRow("blanks around") << " 3 " << 1.0 << 3.0;
        // Neither 1.5 nor 15: the comma makes the whole text unreadable, and the result is the
        // fallback 1.0.
        QTest::newRow("comma decimal") << "1,5" << 1.0 << 1.0;
        QTest::newRow("empty price") << "" << 0.0 << 0.0;
        QTest::newRow("negative passes") << "-3" << 1.0 << -3.0;
        // Zero is a valid number and is kept, although the fallback is 1.0. Testing the parsed
        // value for zero to detect bad input would break this row.
        QTest::newRow("zero passes") << "0" << 1.0 << 0.0;
        QTest::newRow("letters") << "два" << 1.0 << 1.0;
        QTest::newRow("inf") << "inf" << 1.0 << 1.0;
        QTest::newRow("nan") << "nan" << 0.0 << 0.0;
        // The text has the form of a number but exceeds the range of a double, so it is treated
        // like the infinities and gives the fallback.
        QTest::newRow("too large") << "1e999" << 1.0 << 1.0;
        // The whole text is rejected: reading up to the comma would give 1, and dropping the comma
        // would give 1000.5, but 0.0 is expected.
        QTest::newRow("thousands separator") << "1,000.5" << 0.0 << 0.0;
    }
    void proposalNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(double, fallback);
        QFETCH(double, expected);
        // QCOMPARE allows a tiny relative difference between doubles, but an expected 0.0 is
        // matched by zero alone.
        QCOMPARE(proposalNumber(typed, fallback), expected);
    }

    // In these rows the day offered first lies 14 days after today, and the last one 365 days
    // after. From 19 February 2026, nine days reach the 28th and five more give 5 March.
    void deliveryDates_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::newRow("ordinary") << QDate(2026, 2, 19) << "2026-03-05" << "2027-02-19";
        // 365 days, not one calendar year: across 29 February the last day is one earlier.
        QTest::newRow("leap year") << QDate(2027, 12, 1) << "2027-12-15" << "2028-11-30";
        // Both results cross into the next year: 20 December plus 14 days is 3 January.
        QTest::newRow("year end") << QDate(2026, 12, 20) << "2027-01-03" << "2027-12-20";
    }
    void deliveryDates()
    {
        QFETCH(QDate, today);
        QFETCH(QString, initial);
        QFETCH(QString, last);
        // Today is passed in and not taken from the clock, so the table gives the same results on
        // whatever day it runs.
        const DatePickerBounds bounds = DatePickerBounds::from(today, kDeliveryDateDaysAhead);
        QCOMPARE(deliveryDateText(bounds.initial), initial);
        QCOMPARE(bounds.first, today);   // today can be chosen, yesterday cannot
        QCOMPARE(deliveryDateText(bounds.last), last);
        // Month and day are padded to two digits: 3 and 5 become 03 and 05.
        QCOMPARE(deliveryDateText(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc file included at the end must stay: it
// brings in the meta-object code through which Qt Test finds the slots.
TAVRIN_TEST_MAIN(EnquiryRecordsTest)

}  // namespace enquiry_records_test

#include "enquiry_records_test.moc"
