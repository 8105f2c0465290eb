// An order's design: the task status and due date as the card reads them, lateness on a fixed
// clock, the chip, the rows, the files, the two reads the design costs, the drawing's record as
// sent and as answered, who an assignment is for, and the days the due-date picker offers.
#include "core/time/date_picker_bounds.h"
#include "features/orders/data/order_design_repository.h"
#include "features/orders/presentation/order_design_content.h"
#include "features/orders/presentation/order_installation_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace order_design_test {

using testing::j;

namespace {

// The date and time are taken in the machine's own time zone, and so are the due dates compared
// with them, so the expected results hold in whatever zone the tests run. Months count from 1.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}
// Ten in the morning, so a date alone, read as midnight, is ten hours past for 5 March and
// fourteen hours ahead for 6 March.
const QDateTime kNow = local(2026, 3, 5, 10, 0);

// Callers dereference the returned pointer as a temporary, which holds the texts only to the end
// of that full expression. To keep a reference for longer, keep the pointer too.
std::shared_ptr<const AppLocalizations> texts(const char* language)
{
    return lookupAppLocalizations(QString::fromLatin1(language));
}

// Makes an absent text visible in a plain QString column. An empty text stays empty, so the rows
// can tell "absent" from "there but empty".
QString opt(const std::optional<QString>& text) { return text ? *text : QStringLiteral("none"); }

}  // namespace

// Qt Test runs the private slots as tests and feeds each from the slot of the same name ending in
// _data, so the two names must change together. The tests share only the constant clock and the
// helpers above; each builds its own rows, so their order doesn't matter.
class OrderDesignTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rule behind the rows: no task, or a status that is missing, null or empty, means not
    // assigned. Done, completed and delivered, trimmed and in whatever letter case, mean
    // delivered. Other text means assigned.
    void statusOfTheTask_data()
    {
        QTest::addColumn<QString>("task");  // the task row; "" for no task
        // The enum travels as an int, so a failed comparison prints the two numbers.
        QTest::addColumn<int>("status");
        QTest::newRow("no task") << "" << int(OrderDesignStatus::notAssigned);
        QTest::newRow("no status") << "{'name':7}" << int(OrderDesignStatus::notAssigned);
        QTest::newRow("empty status") << "{'status':''}" << int(OrderDesignStatus::notAssigned);
        QTest::newRow("null status") << "{'status':null}" << int(OrderDesignStatus::notAssigned);
        QTest::newRow("done") << "{'status':'done'}" << int(OrderDesignStatus::delivered);
        QTest::newRow("Done, padded") << "{'status':'  Done '}" << int(OrderDesignStatus::delivered);
        QTest::newRow("COMPLETED") << "{'status':'COMPLETED'}" << int(OrderDesignStatus::delivered);
        QTest::newRow("Delivered") << "{'status':'Delivered'}" << int(OrderDesignStatus::delivered);
        // Blanks are not the same as empty: emptiness is judged on the raw text, so three spaces
        // still count as a status and the task as assigned.
        QTest::newRow("blanks only") << "{'status':'   '}" << int(OrderDesignStatus::assigned);
        QTest::newRow("Open") << "{'status':'Open'}" << int(OrderDesignStatus::assigned);
        QTest::newRow("Todo") << "{'status':'Todo'}" << int(OrderDesignStatus::assigned);
        // The whole text is compared, not a part of it; a search for "done" inside the status
        // would call this task delivered.
        QTest::newRow("Done as part of a word") << "{'status':'Not done'}" << int(OrderDesignStatus::assigned);
    }
    void statusOfTheTask()
    {
        QFETCH(QString, task);
        QFETCH(int, status);
        // An empty cell becomes nullopt and is not parsed. A missing task is an input of its own,
        // apart from a task row without a status, even though both end as not assigned.
        const std::optional<Json> row = task.isEmpty() ? std::nullopt : std::optional<Json>(j(task));
        QCOMPARE(int(OrderDesign::fromRows(row, {}).status), status);
    }

    // Lateness compares moments, not days. A date alone stands for the midnight that begins it, so
    // a task is already late during its due day.
    void dueDateAndLateness_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("due");  // ISO, "" for none
        QTest::addColumn<bool>("late");
        // The placeholder takes a raw JSON value with its own quotes, which lets a row pass a bare
        // number as well as a text.
        const QString open = QStringLiteral("{'status':'Open','due_date':%1}");
        QTest::newRow("a date alone is its midnight") << open.arg("'2026-03-07'") << kNow << "2026-03-07T00:00:00" << false;
        // The six fraction digits must not stop the parsing. The expected text has none, because
        // Qt::ISODate prints whole seconds.
        QTest::newRow("date and time, microseconds")
            << open.arg("'2026-03-07 18:30:00.000000'") << kNow << "2026-03-07T18:30:00" << false;
        QTest::newRow("due yesterday") << open.arg("'2026-03-04'") << kNow << "2026-03-04T00:00:00" << true;
        // One millisecond after midnight is enough: due 00:00:00.000, now 00:00:00.001, hence
        // late.
        QTest::newRow("due today, from its first instant")
            << open.arg("'2026-03-05'") << local(2026, 3, 5, 0, 0, 0, 1) << "2026-03-05T00:00:00" << true;
        // The other side of the same edge: one second before the due midnight the task is still on
        // time.
        QTest::newRow("due tomorrow, the evening before")
            << open.arg("'2026-03-06'") << local(2026, 3, 5, 23, 59, 59) << "2026-03-06T00:00:00" << false;
        // A delivered task is not late however old its date is, here 63 days, but the date itself
        // is kept for display.
        QTest::newRow("accepted is never late")
            << "{'status':'Done','due_date':'2026-01-01'}" << kNow << "2026-01-01T00:00:00" << false;
        // The digits would read as 1 March 2026, which is past, yet only text is taken as a date.
        // Without a due date there is nothing to be late for.
        QTest::newRow("a number is no date") << open.arg("20260301") << kNow << "" << false;
        QTest::newRow("text that is no date") << open.arg("'next week'") << kNow << "" << false;
        QTest::newRow("blank") << open.arg("'  '") << kNow << "" << false;
        QTest::newRow("none") << "{'status':'Open'}" << kNow << "" << false;
    }
    void dueDateAndLateness()
    {
        QFETCH(QString, task);
        QFETCH(QDateTime, now);
        QFETCH(QString, due);
        QFETCH(bool, late);
        const OrderDesign design = OrderDesign::fromRows(j(task), {});
        // An absent date turns into a null QString, which compares equal to the empty cell.
        QCOMPARE(design.dueDate ? design.dueDate->toString(Qt::ISODate) : QString(), due);
        QCOMPARE(design.isLateAt(now), late);
    }

    void designerAndFiles()
    {
        const OrderDesign design = OrderDesign::fromRows(
            j("{'status':'Open','assigned_to':'Olga.D@tavrin.kz '}"),
            {j("{'name':'f1','file_name':'kitchen.dxf'}"), j("{'name':'f2'}"), j("{'name':3}"), j("{}")});
        // Letter case and the trailing blank stay in the model. They are tolerated later, when the
        // card looks the person up among the staff; see peopleByName.
        QCOMPARE(opt(design.assignedTo), QStringLiteral("Olga.D@tavrin.kz "));  // as the server stores it
        // Each row gives one attachment in the order read, even an empty one. A missing file_name
        // falls back to the name, and a numeric name becomes text, so {'name':3} yields "3" twice.
        QCOMPARE(design.attachments,
                 (QList<OrderDesignAttachment>{{"f1", "kitchen.dxf"}, {"f2", "f2"}, {"3", "3"}, {"", ""}}));
        // For the designer a blank text does count as nobody, unlike a blank status, which still
        // means assigned.
        QCOMPARE(opt(OrderDesign::fromRows(j("{'assigned_to':'  '}"), {}).assignedTo), QStringLiteral("none"));
        QCOMPARE(opt(OrderDesign::fromRows(std::nullopt, {}).assignedTo), QStringLiteral("none"));
    }

    // Status and lateness together pick the chip: not assigned is info, assigned is warning or,
    // once late, danger, and delivered is success. The status word itself doesn't change when the
    // task is overdue.
    void theCard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("due");
        QTest::newRow("not assigned") << "en" << "" << "notAssigned" << "Not assigned" << "info" << "none" << "none";
        QTest::newRow("in progress")
            << "en" << "{'status':'Todo','assigned_to':'olga.d@tavrin.kz','due_date':'2026-03-08'}" << "assigned"
            << "In progress" << "warning" << "Designer: olga.d@tavrin.kz" << "Drawing due date: Mar 8, 2026";
        // Due at midnight on 5 March with the clock at 10:00 the same day, so the chip says
        // overdue while the status remains assigned.
        QTest::newRow("overdue, due today")
            << "en" << "{'status':'Todo','due_date':'2026-03-05'}" << "assigned" << "Overdue" << "danger" << "none"
            << "Drawing due date: Mar 5, 2026";
        // Delivery wins over the past date for the chip, yet the due date row is still shown.
        QTest::newRow("accepted, past its date")
            << "en" << "{'status':'Done','assigned_to':'olga.d@tavrin.kz','due_date':'2026-02-01'}" << "delivered"
            << "Accepted" << "success" << "Designer: olga.d@tavrin.kz" << "Drawing due date: Feb 1, 2026";
        // The date comes with a narrow no-break space before the year's abbreviation. It is
        // written as an escape because in the source it would look like a plain space, which would
        // not match.
        QTest::newRow("Russian overdue") << "ru" << "{'status':'Open','due_date':'2026-03-01'}" << "assigned"
                                         << "Просрочен" << "danger" << "none" << "Срок сдачи чертежа: 1 мар. 2026\u202fг.";
        QTest::newRow("Russian not assigned") << "ru" << "" << "notAssigned" << "Не поручен" << "info" << "none" << "none";
        QTest::newRow("Kazakh accepted") << "kk" << "{'status':'completed','assigned_to':'a@b.kz'}" << "delivered"
                                         << "Қабылданды" << "success" << "Дизайнер: a@b.kz" << "none";
        // An unknown status such as 'x' counts as assigned, so it can be overdue. The Kazakh date
        // puts the year first and also holds a narrow no-break space.
        QTest::newRow("Kazakh overdue") << "kk" << "{'status':'x','due_date':'2026-03-04'}" << "assigned"
                                        << "Мерзімі өтті" << "danger" << "none"
                                        << "Сызбаны өткізу мерзімі: 2026\u202fж. 4 нау.";
    }
    void theCard()
    {
        QFETCH(QString, language);
        QFETCH(QString, task);
        QFETCH(QString, status);
        QFETCH(QString, chip);
        QFETCH(QString, intent);
        QFETCH(QString, designer);
        QFETCH(QString, due);
        const std::optional<Json> row = task.isEmpty() ? std::nullopt : std::optional<Json>(j(task));
        // The clock and the texts are handed in, so the card depends on neither the system time
        // nor the system language.
        const OrderDesignContent card = OrderDesignContent::of(OrderDesign::fromRows(row, {}), kNow, *texts(qPrintable(language)));
        QCOMPARE(card.status, status);
        QCOMPARE(card.chipLabel, chip);
        QCOMPARE(card.chipIntent, intent);
        QCOMPARE(opt(card.designerRow), designer);
        QCOMPARE(opt(card.dueDateRow), due);
        // Lateness has no column of its own: the danger tone is used for overdue alone, so the two
        // must agree in each row.
        QCOMPARE(card.late, intent == QLatin1String("danger"));
    }

    // People by name: the server keeps the designer's user id, the card names the member of staff.
    void peopleByName_data()
    {
        // A member is found by e-mail, and the row falls back to the id as stored when there is no
        // match, no name or no list.
        QTest::addColumn<QString>("assignedTo");
        QTest::addColumn<bool>("staffAtHand");
        QTest::addColumn<QString>("row");
        QTest::newRow("a member") << "olga.d@tavrin.kz" << true << "Designer: Ольга Дементьева";
        // The look-up ignores letter case and outer blanks, which the stored id may carry.
        QTest::newRow("as the server stores it") << "Olga.D@tavrin.kz " << true << "Designer: Ольга Дементьева";
        // A disabled account still gives its name here, while staffPickerRows leaves such a member
        // out of new choices; see staffEntries.
        QTest::newRow("a disabled member") << "old@tavrin.kz" << true << "Designer: Пётр Иванов";
        QTest::newRow("nobody of that e-mail") << "x@tavrin.kz" << true << "Designer: x@tavrin.kz";
        // The full name in this record is a single blank. It counts as no name, otherwise the row
        // would end after the colon.
        QTest::newRow("a member without a name") << "blank@tavrin.kz" << true << "Designer: blank@tavrin.kz";
        QTest::newRow("the list not at hand") << "olga.d@tavrin.kz" << false << "Designer: olga.d@tavrin.kz";
    }
    void peopleByName()
    {
        QFETCH(QString, assignedTo);
        QFETCH(bool, staffAtHand);
        QFETCH(QString, row);
        QList<TeamMember> staff;
        if (staffAtHand) {
            staff = {TeamMember::fromJson(j("{'email':'olga.d@tavrin.kz','full_name':'Ольга Дементьева','enabled':1}")),
                     TeamMember::fromJson(j("{'email':'old@tavrin.kz','full_name':'Пётр Иванов','enabled':0}")),
                     TeamMember::fromJson(j("{'email':'blank@tavrin.kz','full_name':' ','enabled':1}"))};
        }
        // The id is set as a value and not pasted into the JSON text, so its characters need no
        // quoting.
        Json task = j("{'status':'Todo'}");
        task["assigned_to"] = assignedTo.toStdString();
        const OrderDesignContent card = OrderDesignContent::of(OrderDesign::fromRows(task, {}), kNow, *texts("en"), staff);
        QCOMPARE(opt(card.designerRow), row);
        // The installation card must name people by the same rule, so the same inputs run through
        // it too.
        OrderInstallation installation;
        installation.status = OrderInstallationStatus::scheduled;
        installation.assignedTo = assignedTo;
        // The expected row is the design's with its label exchanged. replace() changes the string
        // in place, hence the copy of row.
        QCOMPARE(opt(OrderInstallationContent::of(installation, 100, kNow, *texts("en"), staff).installerRow),
                 QString(row).replace(QStringLiteral("Designer"), QStringLiteral("Installer / Crew")));
    }

    void theTwoReads()
    {
        // Cyrillic, blanks, a slash, #, & and + in one name: the query must carry them as they
        // are, with no escaping at this stage.
        const QString order = QStringLiteral("ЗК 7/26 #2 & +1");
        // The signatures are compared as text, so the fields, filters, sorting and limits are all
        // pinned. Only the newest task is read. The title filter leaves out tasks that begin with
        // the Russian words for "installation for the order", since these refer to the same order
        // and could otherwise be taken for its design.
        QCOMPARE(OrderDesignRepository::designTaskQuery(order).signature(),
                 QString::fromUtf8(json::dump(j("{'fields':'[\\'name\\',\\'title\\',\\'assigned_to\\',\\'due_date\\',\\'status\\',\\'creation\\']',"
                                                "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],"
                                                "[\\'reference_docname\\',\\'=\\',\\'ЗК 7/26 #2 & +1\\'],"
                                                "[\\'title\\',\\'not like\\',\\'Монтаж по заказу%\\']]',"
                                                "'order_by':'creation desc','limit_start':0,'limit_page_length':1}"))));
        // Fields and filters are JSON texts inside the JSON, hence the doubled escapes. The newest
        // 20 files are asked for, so the caption's count can't exceed 20.
        QCOMPARE(OrderDesignRepository::filesQuery(order).signature(),
                 QString::fromUtf8(json::dump(j("{'fields':'[\\'name\\',\\'file_name\\',\\'file_url\\',\\'file_size\\',\\'creation\\']',"
                                                "'filters':'[[\\'attached_to_doctype\\',\\'=\\',\\'Sales Order\\'],"
                                                "[\\'attached_to_name\\',\\'=\\',\\'ЗК 7/26 #2 & +1\\']]',"
                                                "'order_by':'creation desc','limit_start':0,'limit_page_length':20}"))));
    }

    // The caption counts the files that were read, zero included, and ends with a colon only for a
    // delivered design.
    void theFiles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QStringList>("files");  // the rows' names, as the read gives them
        QTest::addColumn<QString>("caption");
        QTest::newRow("in progress, none") << "en" << "{'status':'Open'}" << QStringList{} << "Attached files (0)";
        QTest::newRow("in progress, newest first")
            << "en" << "{'status':'Open'}" << QStringList{"kitchen_v2.dxf", "kitchen.dxf"} << "Attached files (2)";
        QTest::newRow("accepted, none: the count and a colon") << "en" << "{'status':'Done'}" << QStringList{}
                                                                << "Attached files (0):";
        QTest::newRow("accepted, Russian") << "ru" << "{'status':'Done'}" << QStringList{"a.dxf"} << "Приложенные файлы (1):";
        QTest::newRow("in progress, Kazakh") << "kk" << "{'status':'Todo'}" << QStringList{"a.dxf"}
                                             << "Қоса берілген файлдар (1)";
    }
    void theFiles()
    {
        QFETCH(QString, language);
        QFETCH(QString, task);
        QFETCH(QStringList, files);
        QFETCH(QString, caption);
        QList<Json> rows;
        // The record's name gets the prefix "f-" so that it differs from file_name. If the card
        // listed record names, the comparison below would fail.
        for (const QString& file : files)
            rows.append(Json{{"name", "f-" + file.toStdString()}, {"file_name", file.toStdString()}});
        const OrderDesignContent card = OrderDesignContent::of(OrderDesign::fromRows(j(task), rows), kNow,
                                                               *texts(qPrintable(language)));
        QCOMPARE(card.filesCaption, caption);
        // The order of the read is kept: the card does no sorting of its own, and newest first
        // comes from the query.
        QCOMPARE(card.files, files);
    }

    // The order's name goes into the suggestion unchanged, with its blank and slash.
    void theDrawingsNameOnOffer_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("offered");
        QTest::newRow("plain") << "SO-2026-00031" << "чертёж_SO-2026-00031.dxf";
        QTest::newRow("as the order is named") << "ЗК 7/26" << "чертёж_ЗК 7/26.dxf";
    }
    void theDrawingsNameOnOffer()
    {
        QFETCH(QString, order);
        QFETCH(QString, offered);
        QCOMPARE(defaultDrawingFileName(order), offered);
    }

    // A blank address leaves the file_url key out altogether instead of sending an empty one. The
    // file's name is trimmed at the ends, tabs included, while blanks inside it stay.
    void theDrawingsRecordAsSent_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileUrl");
        QTest::addColumn<QString>("body");
        QTest::newRow("a name alone")
            << "kitchen.dxf" << ""
            << "{'file_name':'kitchen.dxf','attached_to_doctype':'Sales Order','attached_to_name':'SO-1 & +2','is_private':1}";
        QTest::newRow("the name trimmed, blanks for an address")
            << "  kitchen v2.dxf \t" << "   "
            << "{'file_name':'kitchen v2.dxf','attached_to_doctype':'Sales Order','attached_to_name':'SO-1 & +2','is_private':1}";
        QTest::newRow("an address, trimmed, last")
            << "чертёж.dxf" << " https://cad.example/f?id=7&v=2 "
            << "{'file_name':'чертёж.dxf','attached_to_doctype':'Sales Order','attached_to_name':'SO-1 & +2','is_private':1,"
               "'file_url':'https://cad.example/f?id=7&v=2'}";
        QTest::newRow("an address as typed, whatever it is")
            << "a.dxf" << "../../etc/passwd"
            << "{'file_name':'a.dxf','attached_to_doctype':'Sales Order','attached_to_name':'SO-1 & +2','is_private':1,"
               "'file_url':'../../etc/passwd'}";
    }
    void theDrawingsRecordAsSent()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, fileUrl);
        QFETCH(QString, body);
        // The order's name holds & and + in each row: in a JSON body they stand for themselves and
        // must not be percent-encoded.
        const Json sent = OrderDesignRepository::attachmentBody(fileName, fileUrl, QStringLiteral("SO-1 & +2"));
        // Texts are compared, so the order of the keys counts too and file_url has to come last.
        // Each single quote turns into a double one, so a row's values can't contain an
        // apostrophe.
        QCOMPARE(QString::fromUtf8(json::dump(sent)), QString(body).replace(QLatin1Char('\''), QLatin1Char('"')));
    }

    // The record is looked for under data, or in the answer itself when data is missing or null. A
    // shape that holds no record gives empty texts and does not throw.
    void theDrawingsRecordAsAnswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("in data") << "{'data':{'name':'a1b2','file_name':'kitchen.dxf'}}" << "a1b2" << "kitchen.dxf";
        QTest::newRow("without data: the answer itself") << "{'name':'a1b2','file_name':'kitchen.dxf'}" << "a1b2"
                                                         << "kitchen.dxf";
        // Traced: data is null, so the outer object is read; its name is x9, and with no file_name
        // the file's name becomes x9 as well.
        QTest::newRow("data null: the answer itself") << "{'data':null,'name':'x9'}" << "x9" << "x9";
        QTest::newRow("no file_name: the name") << "{'data':{'name':'a1b2'}}" << "a1b2" << "a1b2";
        QTest::newRow("a number for a name") << "{'data':{'name':42}}" << "42" << "42";
        // A list is not unwrapped, even with a single record in it, and since data is there the
        // outer object isn't tried either.
        QTest::newRow("data a list") << "{'data':[{'name':'a1b2'}]}" << "" << "";
        QTest::newRow("data a text") << "{'data':'ok'}" << "" << "";
        QTest::newRow("a list") << "[{'name':'a1b2'}]" << "" << "";
        QTest::newRow("a text") << "'ok'" << "" << "";
        QTest::newRow("nothing") << "null" << "" << "";
    }
    void theDrawingsRecordAsAnswered()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const OrderDesignAttachment attachment = OrderDesignRepository::attachmentOf(j(answer));
        QCOMPARE(attachment.name, name);
        QCOMPARE(attachment.fileName, fileName);
    }

    // With the staff list at hand, the chosen e-mail counts only if it is on offer; otherwise the
    // first one is taken, or nobody if the list is empty. Without the list, the typed text is sent
    // as it is unless it is blank.
    void whoIsAssigned_data()
    {
        QTest::addColumn<QString>("chosen");   // "<none>" for none
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("listAtHand");  // false: the staff list loads or failed
        QTest::addColumn<QString>("sent");     // "<none>" for nobody
        const QStringList staff{"olga.d@tavrin.kz", "marat@tavrin.kz"};
        QTest::newRow("nothing chosen: the first") << "<none>" << staff << true << "olga.d@tavrin.kz";
        QTest::newRow("the chosen one") << "marat@tavrin.kz" << staff << true << "marat@tavrin.kz";
        // The typed text is not on the list that has since arrived, so it gives way to the first
        // entry, not to nobody.
        QTest::newRow("typed while the list failed, then it loaded: the first")
            << "someone@tavrin.kz" << staff << true << "olga.d@tavrin.kz";
        QTest::newRow("blank, list at hand: the first") << "   " << staff << true << "olga.d@tavrin.kz";
        QTest::newRow("nobody enabled") << "<none>" << QStringList{} << true << "<none>";
        // No trimming here: the outer blanks are sent along. Blankness only decides whether
        // anything is sent.
        QTest::newRow("typed, list failed: as typed") << " olga.d@tavrin.kz " << QStringList{} << false << " olga.d@tavrin.kz ";
        QTest::newRow("blank, list failed") << "  " << QStringList{} << false << "<none>";
        QTest::newRow("nothing, list loading") << "<none>" << QStringList{} << false << "<none>";
        // Two members may have one e-mail; the choice is by e-mail, so a duplicate neither fails
        // nor changes the result.
        QTest::newRow("shared e-mails: that e-mail")
            << "olga.d@tavrin.kz" << QStringList{"olga.d@tavrin.kz", "olga.d@tavrin.kz"} << true << "olga.d@tavrin.kz";
    }
    void whoIsAssigned()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, offered);
        QFETCH(bool, listAtHand);
        QFETCH(QString, sent);
        // A marker apart from the blank text, because a blank choice is an input of its own in
        // these rows.
        const auto none = QStringLiteral("<none>");
        // An empty list and no list must stay different: the first means nobody can be offered,
        // the second that the typed text has to serve.
        const std::optional<QString> member = assignedMember(chosen == none ? std::nullopt : std::optional(chosen),
                                                             listAtHand ? std::optional(offered) : std::nullopt);
        QCOMPARE(member.value_or(none), sent);
    }

    // The disabled member is left out and the others keep their order. The third record has
    // neither email nor full_name, so its name serves as the value and its first_name as the
    // label; enabled may be 1 or true.
    void staffEntries()
    {
        const QList<TeamMember> members{
            TeamMember::fromJson(j("{'email':'olga.d@tavrin.kz','full_name':'Ольга Дементьева','position':'designer','enabled':1}")),
            TeamMember::fromJson(j("{'email':'ruslan@tavrin.kz','full_name':'Руслан','position':'installer','enabled':0}")),
            TeamMember::fromJson(j("{'name':'marat@tavrin.kz','first_name':'Марат','position':'installer','enabled':true}")),
        };
        const QList<QVariantMap> rows = staffPickerRows(members, *texts("ru"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("value").toString(), QStringLiteral("olga.d@tavrin.kz"));
        // This label takes the position's wording from the member itself; the next check spells
        // the wording out, so a wrong translation can't pass in both.
        QCOMPARE(rows[0].value("label").toString(),
                 QStringLiteral("Ольга Дементьева (") + members[0].position.localizedName(*texts("ru")) + QStringLiteral(")"));
        QCOMPARE(rows[1].value("label").toString(), QStringLiteral("Марат (Монтажник)"));
    }

    // The last day offered is 365 days after today, not the same date a year on. From 1 December
    // 2027 that is 30 November 2028, because 29 February 2028 lies between.
    void dueDatePicker_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("ahead");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::newRow("design: 3 days ahead") << QDate(2026, 3, 5) << 3 << "2026-03-08" << "2027-03-05";
        QTest::newRow("design across the year") << QDate(2026, 12, 30) << 3 << "2027-01-02" << "2027-12-30";
        QTest::newRow("design across 29 February") << QDate(2027, 12, 1) << 3 << "2027-12-04" << "2028-11-30";
        // 2026 is no leap year, so the day after 28 February is 1 March.
        QTest::newRow("installation: tomorrow") << QDate(2026, 2, 28) << 1 << "2026-03-01" << "2027-02-28";
    }
    void dueDatePicker()
    {
        QFETCH(QDate, today);
        QFETCH(int, ahead);
        QFETCH(QString, initial);
        QFETCH(QString, last);
        // The map holds the dates as ISO texts, so the bounds are compared as text.
        const QVariantMap bounds = DatePickerBounds::from(today, ahead).toVariantMap();
        QCOMPARE(bounds.value("initial").toString(), initial);
        QCOMPARE(bounds.value("first").toString(), isoDateText(today));  // today, not yesterday
        QCOMPARE(bounds.value("last").toString(), last);
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so the .moc include at the end must stay, or
// its meta-object code is not compiled in.
TAVRIN_TEST_MAIN(OrderDesignTest)

}  // namespace order_design_test

#include "order_design_test.moc"
