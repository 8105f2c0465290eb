// An order's installation: the task status and the installation day as the card reads them, the
// crew's notes in each form the comment is written in, lateness on a fixed clock, the card's body
// by what has shipped, its chip and rows, and the two reads the installation costs.
#include "features/orders/data/order_installation_repository.h"
#include "features/orders/presentation/order_installation_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace order_installation_test {

using testing::j;

namespace {

// Checks how two optional rows, a task and a comment, become an OrderInstallation, and how that
// value, the shipped percentage and a clock become the card's content. Each table writes its rows
// as short JSON text, passes them through fromRows and, for the card, on through
// OrderInstallationContent::of, then compares plain strings, numbers and flags. Times are passed
// in as arguments, so results don't depend on the day the tests run. The last check compares the
// two queries by signature and sends no request.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}
// The due dates in the tables are chosen around this moment: 2026-03-05 is today and already late
// at 10:00, while 2026-03-06 is still ahead. Moving it changes the expected chips, tones and late
// flags.
const QDateTime kNow = local(2026, 3, 5, 10, 0);

// Callers dereference the result inside the call that uses it. The temporary pointer lives until
// that full expression ends, so the texts stay valid throughout the call.
std::shared_ptr<const AppLocalizations> texts(const QString& language) { return lookupAppLocalizations(language); }

// Keeps an absent text apart from a present but empty one, which would come out as "". A row
// expecting "none" therefore also proves that blank input became no value at all.
QString opt(const std::optional<QString>& text) { return text ? *text : QStringLiteral("none"); }

// An empty cell means the row itself is missing, which differs from a row that lacks a field, such
// as {'name':7}.
std::optional<Json> row(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<Json>(j(text)); }

}  // namespace

// Qt Test calls each _data slot before the slot of the same name, then runs that slot once per
// table row. QFETCH finds a column by its name and type, so both must match the addColumn call.
class OrderInstallationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Three outcomes are pinned. A missing, null, empty or non-text status means not scheduled; a
    // finishing word, whatever its letter case or outer blanks, means completed; other text means
    // scheduled.
    void statusOfTheTask_data()
    {
        QTest::addColumn<QString>("task");  // the task row; "" for no task
        QTest::addColumn<int>("status");
        QTest::newRow("no task") << "" << int(OrderInstallationStatus::notScheduled);
        QTest::newRow("no status") << "{'name':7}" << int(OrderInstallationStatus::notScheduled);
        QTest::newRow("empty status") << "{'status':''}" << int(OrderInstallationStatus::notScheduled);
        QTest::newRow("null status") << "{'status':null}" << int(OrderInstallationStatus::notScheduled);
        QTest::newRow("a number is no status") << "{'status':1}" << int(OrderInstallationStatus::notScheduled);
        QTest::newRow("DONE in capitals") << "{'status':'DONE'}" << int(OrderInstallationStatus::completed);
        QTest::newRow("Completed, padded") << "{'status':' Completed  '}" << int(OrderInstallationStatus::completed);
        QTest::newRow("delivered") << "{'status':'delivered'}" << int(OrderInstallationStatus::completed);
        // Blanks count as a status although an empty text does not: '' gives notScheduled, '   '
        // gives scheduled. Trimming before the emptiness test would break this row.
        QTest::newRow("blanks only") << "{'status':'   '}" << int(OrderInstallationStatus::scheduled);
        QTest::newRow("Todo") << "{'status':'Todo'}" << int(OrderInstallationStatus::scheduled);
        // Only finishing words are singled out, so a cancelled task still reads as scheduled.
        QTest::newRow("Canceled") << "{'status':'Canceled'}" << int(OrderInstallationStatus::scheduled);
        // The word is compared whole; a search for "done" inside the text would wrongly complete
        // this task.
        QTest::newRow("done within a word") << "{'status':'Undone'}" << int(OrderInstallationStatus::scheduled);
    }
    void statusOfTheTask()
    {
        QFETCH(QString, task);
        QFETCH(int, status);
        // The comment is left out, so the status can come from the task row alone.
        QCOMPARE(int(OrderInstallation::fromRows(row(task), std::nullopt).status), status);
    }

    // The notes are what follows the prefix and one dash, with outer blanks trimmed. Content that
    // doesn't fit this form is kept whole, also trimmed, so nothing the crew wrote is lost; blank
    // content and a bare prefix give no notes.
    void theCrewsNotes_data()
    {
        QTest::addColumn<QString>("comment");  // the comment row; "" for none
        QTest::addColumn<QString>("notes");
        QTest::newRow("em dash with blanks")
            << "{'content':'TAVRIN: монтаж — Стена кривая, ставили с доборной планкой'}"
            << "Стена кривая, ставили с доборной планкой";
        // Blanks are optional both after the colon and around the dash, and a plain hyphen
        // separates as well as a long dash.
        QTest::newRow("hyphen without blanks") << "{'content':'TAVRIN:монтаж-Стена кривая'}" << "Стена кривая";
        QTest::newRow("en dash") << "{'content':'TAVRIN: монтаж – Стена кривая '}" << "Стена кривая";
        // Only the first dash separates. The second opens a list item and belongs to the notes, so
        // "— - две" leaves "- две".
        QTest::newRow("one dash only is taken")
            << "{'content':'TAVRIN: монтаж — - две двери переставили'}" << "- две двери переставили";
        // The doubled backslash reaches the JSON parser as an escape and becomes a real line break
        // there. The break right after the dash is trimmed away, the one between the two lines
        // stays.
        QTest::newRow("lines after the dash stay")
            << "{'content':'TAVRIN: монтаж —\\nпервая строка\\nвторая'}" << "первая строка\nвторая";
        QTest::newRow("no dash: the whole content")
            << "{'content':'TAVRIN: монтаж выполнен полностью'}" << "TAVRIN: монтаж выполнен полностью";
        // The prefix must end where its word ends. Matching only its letters would cut this
        // content in the middle of "монтажник".
        QTest::newRow("a longer word: the whole content")
            << "{'content':'TAVRIN: монтажник — Марат'}" << "TAVRIN: монтажник — Марат";
        QTest::newRow("a dash and only blanks") << "{'content':'TAVRIN: монтаж —   '}" << "none";
        QTest::newRow("the prefix alone, the server's mark of no notes") << "{'content':'TAVRIN: монтаж'}" << "none";
        // Extra blanks after the colon and a trailing line break still leave a bare prefix, so
        // there are no notes.
        QTest::newRow("the prefix alone, padded") << "{'content':'TAVRIN:  монтаж \\n'}" << "none";
        QTest::newRow("the prefix in other letter case")
            << "{'content':'tavrin: МОНТАЖ — стена кривая'}" << "tavrin: МОНТАЖ — стена кривая";
        // The prefix is matched with its letter case. Here it isn't recognised, so the same words
        // that gave "none" above are shown as notes.
        QTest::newRow("the prefix alone in other letter case") << "{'content':'Tavrin: Монтаж'}" << "Tavrin: Монтаж";
        // The prefix is looked for before the content is trimmed. The leading blank prevents the
        // match, and trimming afterwards gives "TAVRIN: монтаж — x" rather than "x".
        QTest::newRow("not at the start") << "{'content':' TAVRIN: монтаж — x'}" << "TAVRIN: монтаж — x";
        QTest::newRow("no content") << "{'name':'c1'}" << "none";
        QTest::newRow("null content") << "{'content':null}" << "none";
        QTest::newRow("blank content") << "{'content':'  '}" << "none";
        QTest::newRow("no comment") << "" << "none";
    }
    void theCrewsNotes()
    {
        QFETCH(QString, comment);
        QFETCH(QString, notes);
        // Read in every state: here with no task at all.
        QCOMPARE(opt(OrderInstallation::fromRows(std::nullopt, row(comment)).notes), notes);
    }

    // An open task is late once its due day has begun, not after it has ended. A completed task is
    // never late, and neither is one without a readable date.
    void installerDateAndLateness_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QString>("date");  // ISO, "none"
        QTest::addColumn<bool>("late");
        // One second before the due day's midnight the task is still on time.
        QTest::newRow("tomorrow, the evening before")
            << "{'status':'Todo','assigned_to':'marat@tavrin.kz','due_date':'2026-03-06'}" << local(2026, 3, 5, 23, 59, 59)
            << "marat@tavrin.kz" << "2026-03-06T00:00:00" << false;
        // One millisecond past midnight of the due day is enough to be late.
        QTest::newRow("today, from its first instant") << "{'status':'Todo','due_date':'2026-03-05'}"
                                                       << local(2026, 3, 5, 0, 0, 0, 1) << "none" << "2026-03-05T00:00:00" << true;
        // A time of day in the stored date is kept, not cut to midnight.
        QTest::newRow("yesterday") << "{'status':'Todo','due_date':'2026-03-04 09:00:00'}" << kNow << "none"
                                   << "2026-03-04T09:00:00" << true;
        QTest::newRow("completed is never late") << "{'status':'Done','due_date':'2026-01-10'}" << kNow << "none"
                                                 << "2026-01-10T00:00:00" << false;
        // The digits would read as 1 March 2026, which is past at kNow. Were the number accepted
        // as a date, this row would turn late.
        QTest::newRow("a number is no date") << "{'status':'Todo','due_date':20260301}" << kNow << "none" << "none" << false;
        QTest::newRow("text that is no date") << "{'status':'Todo','due_date':'soon'}" << kNow << "none" << "none" << false;
        // The installer keeps its leading blank and capitals, unlike the notes, which are trimmed.
        // Only a wholly blank value, as in the next row, becomes none.
        QTest::newRow("installer as stored") << "{'status':'Todo','assigned_to':' Marat@Tavrin.kz'}" << kNow
                                             << " Marat@Tavrin.kz" << "none" << false;
        QTest::newRow("a blank installer is none") << "{'status':'Todo','assigned_to':'  '}" << kNow << "none" << "none"
                                                   << false;
    }
    void installerDateAndLateness()
    {
        QFETCH(QString, task);
        QFETCH(QDateTime, now);
        QFETCH(QString, installer);
        QFETCH(QString, date);
        QFETCH(bool, late);
        const OrderInstallation installation = OrderInstallation::fromRows(j(task), std::nullopt);
        QCOMPARE(opt(installation.assignedTo), installer);
        // ISO text of a local time carries no zone suffix, so a date read as UTC would end in "Z"
        // and fail here.
        QCOMPARE(installation.dueDate ? installation.dueDate->toString(Qt::ISODate) : QStringLiteral("none"), date);
        QCOMPARE(installation.isLateAt(now), late);
    }

    // The task decides first: a completed or open one sets the body whatever has shipped. Only
    // without a task does the percentage count, with zero giving shipFirst and more than zero
    // giving schedule.
    void theBodyByWhatHasShipped_data()
    {
        QTest::addColumn<double>("perDelivered");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notes");  // as the card shows them
        const QString withNotes = QStringLiteral("{'content':'TAVRIN: монтаж — Без замечаний'}");
        QTest::newRow("nothing shipped, no task: the notice alone") << 0.0 << "" << "" << "shipFirst" << "none";
        // Any positive share is enough. Cutting 0.5 to a whole number would give 0 and the
        // shipFirst notice instead.
        QTest::newRow("half a percent shipped: the offer") << 0.5 << "" << "" << "schedule" << "none";
        QTest::newRow("all shipped, no task") << 100.0 << "" << withNotes << "schedule" << "none";
        QTest::newRow("nothing shipped, an open task: scheduled") << 0.0 << "{'status':'Todo'}" << "" << "scheduled" << "none";
        // fromRows reads the notes whatever the status, and the card holds them back until the
        // task is completed.
        QTest::newRow("scheduled: notes read, not shown") << 50.0 << "{'status':'Todo'}" << withNotes << "scheduled"
                                                          << "none";
        QTest::newRow("completed with notes") << 100.0 << "{'status':'Done'}" << withNotes << "completed" << "Без замечаний";
        QTest::newRow("completed without notes")
            << 100.0 << "{'status':'Done'}" << "{'content':'TAVRIN: монтаж'}" << "completed" << "none";
        QTest::newRow("completed, no comment") << 100.0 << "{'status':'Done'}" << "" << "completed" << "none";
    }
    void theBodyByWhatHasShipped()
    {
        QFETCH(double, perDelivered);
        QFETCH(QString, task);
        QFETCH(QString, comment);
        QFETCH(QString, body);
        QFETCH(QString, notes);
        const OrderInstallationContent card =
            OrderInstallationContent::of(OrderInstallation::fromRows(row(task), row(comment)), perDelivered, kNow, *texts("en"));
        // The body is a fixed key, not a translated text, so one language is enough for this
        // table.
        QCOMPARE(card.body, body);
        QCOMPARE(opt(card.notes), notes);
    }

    // Lateness replaces the scheduled chip with the overdue one and its tone. The installer and
    // date rows are absent, not empty, when the task lacks the value.
    void chipAndRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QString>("date");
        QTest::newRow("not scheduled") << "en" << "" << "Not scheduled" << "info" << "none" << "none";
        QTest::newRow("scheduled") << "en" << "{'status':'Todo','assigned_to':'marat@tavrin.kz','due_date':'2026-03-06'}"
                                   << "Scheduled" << "warning" << "Installer / Crew: marat@tavrin.kz"
                                   << "Installation date: Mar 6, 2026";
        QTest::newRow("dated today: overdue") << "en" << "{'status':'Todo','due_date':'2026-03-05'}" << "Overdue"
                                              << "danger" << "none" << "Installation date: Mar 5, 2026";
        // The date lies a month before kNow, yet completion wins and the chip stays green in tone:
        // "success", not "danger".
        QTest::newRow("completed, past its date")
            << "en" << "{'status':'Done','assigned_to':'marat@tavrin.kz','due_date':'2026-02-01'}" << "Completed"
            << "success" << "Installer / Crew: marat@tavrin.kz" << "Installation date: Feb 1, 2026";
        // The year and "г." are joined by a narrow no-break space, U+202F. An ordinary blank looks
        // alike but fails the comparison.
        QTest::newRow("Russian scheduled") << "ru" << "{'status':'Todo','due_date':'2026-03-09'}" << "Назначен" << "warning"
                                           << "none" << "Дата монтажа: 9 мар. 2026\u202fг.";
        QTest::newRow("Russian overdue") << "ru" << "{'status':'Todo','due_date':'2026-03-01'}" << "Просрочен" << "danger"
                                         << "none" << "Дата монтажа: 1 мар. 2026\u202fг.";
        QTest::newRow("Russian not scheduled") << "ru" << "" << "Не назначен" << "info" << "none" << "none";
        QTest::newRow("Kazakh completed") << "kk" << "{'status':'done','assigned_to':'a@b.kz'}" << "Орындалды" << "success"
                                          << "Орнатушы / Бригада: a@b.kz" << "none";
        QTest::newRow("Kazakh not scheduled") << "kk" << "" << "Тағайындалмаған" << "info" << "none" << "none";
        // An unknown status such as 'x' still makes an open task, so yesterday's date turns it
        // overdue. The Kazakh date puts the year first.
        QTest::newRow("Kazakh overdue") << "kk" << "{'status':'x','due_date':'2026-03-04'}" << "Мерзімі өтті" << "danger"
                                        << "none" << "Орнату күні: 2026\u202fж. 4 нау.";
    }
    void chipAndRows()
    {
        QFETCH(QString, language);
        QFETCH(QString, task);
        QFETCH(QString, chip);
        QFETCH(QString, intent);
        QFETCH(QString, installer);
        QFETCH(QString, date);
        // The shipped share is fixed at 100 because this table only varies the task and the
        // language.
        const OrderInstallationContent card =
            OrderInstallationContent::of(OrderInstallation::fromRows(row(task), std::nullopt), 100, kNow, *texts(language));
        QCOMPARE(card.chipLabel, chip);
        QCOMPARE(card.chipIntent, intent);
        QCOMPARE(opt(card.installerRow), installer);
        QCOMPARE(opt(card.dateRow), date);
        // No row names the late flag itself; it must be true exactly where the expected tone is
        // "danger".
        QCOMPARE(card.late, intent == QLatin1String("danger"));
    }

    // What the user typed is trimmed at both ends, and if nothing remains there is no value
    // instead of an empty text. Line breaks between words are kept.
    void theCompletionsNotes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << "" << "none";
        QTest::newRow("blanks and a line break") << "  \n\t " << "none";
        QTest::newRow("padded") << "  Стена кривая \n" << "Стена кривая";
        QTest::newRow("lines inside stay") << "первая\nвторая" << "первая\nвторая";
    }
    void theCompletionsNotes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(opt(completionNotes(typed)), sent);
    }

    void theTwoReads()
    {
        // The name mixes Cyrillic, blanks, a slash, "#", "&" and "+", and must stand unchanged in
        // the filters. Escaping it for a URL at this stage would fail both comparisons.
        const QString order = QStringLiteral("ЗК 7/26 #2 & +1");
        // The fields and filters are JSON texts held inside JSON, hence the escaped quotes. Newest
        // first with a page of one means that, of several matching tasks, the latest created is
        // read. The signature is compared whole, so changing the fields, filters, order or limit
        // fails here.
        QCOMPARE(OrderInstallationRepository::taskQuery(order).signature(),
                 QString::fromUtf8(json::dump(j("{'fields':'[\\'name\\',\\'title\\',\\'assigned_to\\',\\'due_date\\',\\'status\\',\\'creation\\']',"
                                                "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],"
                                                "[\\'reference_docname\\',\\'=\\',\\'ЗК 7/26 #2 & +1\\'],"
                                                "[\\'title\\',\\'like\\',\\'Монтаж по заказу%\\']]',"
                                                "'order_by':'creation desc','limit_start':0,'limit_page_length':1}"))));
        // Comments point to the order through reference_name, while tasks use reference_docname;
        // the two are easily swapped. The "%" matches any ending, so a comment about "монтажник"
        // can also come back, which is why the notes table covers that word.
        QCOMPARE(OrderInstallationRepository::commentQuery(order).signature(),
                 QString::fromUtf8(json::dump(j("{'fields':'[\\'name\\',\\'content\\',\\'creation\\']',"
                                                "'filters':'[[\\'reference_doctype\\',\\'=\\',\\'Sales Order\\'],"
                                                "[\\'reference_name\\',\\'=\\',\\'ЗК 7/26 #2 & +1\\'],"
                                                "[\\'content\\',\\'like\\',\\'TAVRIN: монтаж%\\']]',"
                                                "'order_by':'creation desc','limit_start':0,'limit_page_length':1}"))));
    }
};

TAVRIN_TEST_MAIN(OrderInstallationTest)

}  // namespace order_installation_test

#include "order_installation_test.moc"
