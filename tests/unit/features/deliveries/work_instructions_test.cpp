// The work instructions' rules (the answer time, the status colour, the meta line, the quoted answer
// and the answer-time line, in each language) and the instructions screen in the root view.
// TAVRIN_GRAB_DIR=<dir> saves the screens at 400 and 1280 wide, light and dark, in every language.
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/format/formatting.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/preferences.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/deliveries/domain/work_instruction_row.h"
#include "features/deliveries/presentation/work_instructions_content.h"
#include "l10n/app_localizations.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QColor>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Lets a whole row be stored in a QVariant, which the data table of tileMetaLine needs. The macro
// has to stand at global scope, outside the test's namespace.
Q_DECLARE_METATYPE(WorkInstructionRow)

namespace work_instructions_test {

namespace {

// The root view on a container of the test's own, signed in, with no server behind it.
using RootView = testing::RootView;

// Every combination when grabbing, else one per language.
void addLooks()
{
    // The three looks used without grabbing: each language once, with both brightnesses and both
    // widths among them.
    testing::addLooks({{"en_US", Brightness::Light, 1280}, {"ru_RU", Brightness::Dark, 400}, {"kk_KZ", Brightness::Light, 400}});
}

using testing::lookName;

// Builds a row from a status alone; the other arguments default to one fixed owner and to absent
// values. The name, the employee and the instruction text are the same for each call, so a test
// that needs several rows at once has to rename them.
WorkInstructionRow instruction(const QString& status, const QString& owner = QStringLiteral("owner@tavrin.kz"),
                               std::optional<QString> salesOrder = {}, std::optional<QString> channel = {},
                               std::optional<QString> due = {}, std::optional<QString> response = {},
                               std::optional<int> seconds = {})
{
    WorkInstructionRow r;
    r.name = QStringLiteral("WI-1");
    r.owner = owner;
    r.employeeUser = QStringLiteral("installer@tavrin.kz");
    r.instruction = QStringLiteral("Confirm the kitchen installation for tomorrow.");
    r.status = status;
    r.salesOrder = std::move(salesOrder);
    r.channel = std::move(channel);
    r.dueDate = std::move(due);
    r.response = std::move(response);
    r.responseSeconds = seconds;
    return r;
}

using Opt = std::optional<QString>;

}  // namespace

class WorkInstructionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all the tests, the ones without a window included. The style must be set
    // before any controls are loaded.
    void initTestCase()
    {
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    // --- the rules ------------------------------------------------------------------------------

    void elapsed_data()
    {
        // The column type must match the one in QFETCH exactly, which is why the numbers below are
        // wrapped in qint64.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << qint64(0) << "0s";
        // The rows stand on both sides of each limit: 59 is still seconds and 60 is a minute, 3599
        // is still minutes and 3600 is an hour.
        QTest::newRow("a second short of a minute") << qint64(59) << "59s";
        QTest::newRow("a minute") << qint64(60) << "1m";
        // One unit is shown and the rest is dropped, not rounded: 119 / 60 gives 1, so the result
        // is "1m" and not "2m".
        QTest::newRow("minutes cut toward zero") << qint64(119) << "1m";
        QTest::newRow("a second short of an hour") << qint64(3599) << "59m";
        QTest::newRow("an hour") << qint64(3600) << "1h";
        QTest::newRow("two hours") << qint64(7200) << "2h";
        QTest::newRow("hours cut toward zero") << qint64(7199) << "1h";
        // Hours are the largest unit: 86400 / 3600 gives "24h", with no step to days.
        QTest::newRow("a day stays in hours") << qint64(86400) << "24h";
        // A negative number is below the one-minute limit whatever its size, so it is not divided:
        // -3600 stays "-3600s" and does not become "-1h".
        QTest::newRow("negative: in seconds") << qint64(-5) << "-5s";
        QTest::newRow("negative hour: still seconds") << qint64(-3600) << "-3600s";
    }
    void elapsed()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        QCOMPARE(deliveries::_elapsed(seconds), shown);
    }

    // Each row gives the server's status, the interface language, and the label and tone expected
    // from them. The tone is a word; the screen test below checks the colours that are drawn.
    void tileStatusColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        // Two different statuses share the "success" tone, so the tone alone does not tell them
        // apart; the label does.
        QTest::newRow("acknowledged") << "Acknowledged" << "en" << "Acknowledged" << "success";
        QTest::newRow("completed, in Russian") << "Completed" << "ru" << "Выполнено" << "success";
        QTest::newRow("rejected, in Kazakh") << "Rejected" << "kk" << "Қабылданбады" << "danger";
        QTest::newRow("clarification requested, in Russian") << "Clarification Requested" << "ru" << "Нужно уточнение"
                                                              << "warning";
        // Any other word is the server's, as written.
        QTest::newRow("sent") << "Sent" << "kk" << "Sent" << "muted";
        QTest::newRow("unknown") << "Escalated" << "ru" << "Escalated" << "muted";
        // An empty status gives an empty label and still has a tone, "muted".
        QTest::newRow("empty") << "" << "en" << "" << "muted";
        // The server's words are compared exactly.
        QTest::newRow("other case") << "acknowledged" << "ru" << "acknowledged" << "muted";
        // The leading space is neither trimmed for the comparison nor removed from the label, so
        // the status counts as an unknown one.
        QTest::newRow("padded") << " Rejected" << "kk" << " Rejected" << "muted";
    }
    void tileStatusColour()
    {
        QFETCH(QString, status);
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        const auto c = InstructionTileContent::of(instruction(status), *lookupAppLocalizations(language));
        QCOMPARE(c.status, label);
        QCOMPARE(c.statusTone, tone);
    }

    // The line joins up to four parts with " · " in a fixed order: owner, sales order, channel,
    // due date. The rows leave out different parts to show that the separators follow what
    // remains.
    void tileMetaLine_data()
    {
        QTest::addColumn<WorkInstructionRow>("row");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("meta");
        const QString owner = QStringLiteral("owner@tavrin.kz");
        // With one part left there is no separator at all.
        QTest::newRow("the owner alone, by name") << instruction("Sent") << "en" << "Айгерим Нурланова";
        QTest::newRow("all four") << instruction("Sent", owner, Opt("SO-2026-00022"), Opt("telegram"), Opt("2026-03-06"))
                                  << "en" << "Айгерим Нурланова · SO-2026-00022 · Telegram · Mar 6";
        // The expected month is taken from the formatter, not written out, so the test does not
        // depend on how the locale data abbreviates it in Russian. The other parts are the same as
        // in English.
        QTest::newRow("all four, in Russian")
            << instruction("Sent", owner, Opt("SO-2026-00022"), Opt("telegram"), Opt("2026-03-06")) << "ru"
            << "Айгерим Нурланова · SO-2026-00022 · Telegram · "
                   + formatting::date(QDate(2026, 3, 6).startOfDay(), "MMMd", "ru");
        // The channel is given in its display spelling here and must come through unchanged, while
        // "telegram" in the rows above gets a capital letter.
        QTest::newRow("the channel only") << instruction("Sent", owner, {}, Opt("WhatsApp")) << "en"
                                          << "Айгерим Нурланова · WhatsApp";
        // The staff names in this test hold one person, so this address finds no name and is shown
        // itself. The absent channel leaves no gap between the order and the date.
        QTest::newRow("an owner nobody has: the e-mail") << instruction("Sent", QStringLiteral("boss@elsewhere.kz"),
                                                                        Opt("SO-1"), {}, Opt("2026-03-06"))
                                                         << "en" << "boss@elsewhere.kz · SO-1 · Mar 6";
        // Two fallbacks in one row: a channel without a display spelling of its own stays "viber",
        // and a due date that cannot be read as a date is shown as text instead of being dropped.
        QTest::newRow("a due date that is no date, as written")
            << instruction("Sent", owner, {}, Opt("viber"), Opt("next week")) << "en"
            << "Айгерим Нурланова · viber · next week";
        // A blank part leaves no dangling " · ".
        QTest::newRow("blank parts") << instruction("Sent", owner, Opt(""), Opt("  "), Opt("2026-03-06")) << "en"
                                     << "Айгерим Нурланова · Mar 6";
        // The owner is normally the first part. When it is empty the line starts with the next
        // one, with no separator in front.
        QTest::newRow("no owner") << instruction("Sent", QString(), {}, Opt("telegram")) << "en" << "Telegram";
    }
    void tileMetaLine()
    {
        QFETCH(WorkInstructionRow, row);
        QFETCH(QString, language);
        QFETCH(QString, meta);
        // The one known person. An owner outside this list falls back to the e-mail address.
        const StaffNames names = StaffNames::of({{"owner@tavrin.kz", "Айгерим Нурланова"}});
        QCOMPARE(InstructionTileContent::of(row, *lookupAppLocalizations(language), names).meta, meta);
    }

    void tileEmployeeByName()
    {
        const StaffNames names = StaffNames::of({{"cnc@tavrin.kz", "Тимур Ахметов"}});
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        WorkInstructionRow row = instruction("Completed");
        row.employeeUser = QStringLiteral("CNC@tavrin.kz");
        QCOMPARE(InstructionTileContent::of(row, *en, names).employee, QStringLiteral("Тимур Ахметов"));
        row.employeeUser = QStringLiteral("finisher@tavrin.kz");
        QCOMPARE(InstructionTileContent::of(row, *en, names).employee, QStringLiteral("finisher@tavrin.kz"));
    }

    // The quoted answer and the answer time are independent lines: each is empty when its own
    // value is missing, whatever the other holds.
    void tileAnswerLines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Opt>("response");
        QTest::addColumn<std::optional<int>>("seconds");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("answerTime");
        using S = std::optional<int>;
        QTest::newRow("answer and time") << "en" << Opt("Буду в 10:00") << S(42) << "«Буду в 10:00»" << "Answered in 42s";
        // The time follows the same rule as in elapsed: 5400 seconds are an hour and a half, cut
        // to "1h". The words around it are translated, the unit letter is not.
        QTest::newRow("ru") << "ru" << Opt("Готово") << S(5400) << "«Готово»" << "Ответ через 1h";
        QTest::newRow("kk") << "kk" << Opt("Иә") << S(600) << "«Иә»" << "Жауап берді 10m";
        QTest::newRow("an answer without seconds") << "en" << Opt("Matte or gloss?") << S() << "«Matte or gloss?»" << "";
        // Zero seconds is a value and gives "0s"; an absent number, as in the row below, gives no
        // line. A check for zero instead of for presence would lose this case.
        QTest::newRow("zero seconds, no answer") << "ru" << Opt() << S(0) << "" << "Ответ через 0s";
        QTest::newRow("neither") << "en" << Opt() << S() << "" << "";
        // An answer of spaces counts as no answer and gets no empty quotes, but its time is still
        // shown.
        QTest::newRow("a blank answer") << "en" << Opt(" ") << S(3) << "" << "Answered in 3s";
        // Shown as written: the view sets it as plain text.
        QTest::newRow("markup as written") << "en" << Opt("<b>Да</b> <img src='http://example.invalid/x.png'>") << S()
                                           << "«<b>Да</b> <img src='http://example.invalid/x.png'>»" << "";
    }
    void tileAnswerLines()
    {
        QFETCH(QString, language);
        QFETCH(Opt, response);
        QFETCH(std::optional<int>, seconds);
        QFETCH(QString, quoted);
        QFETCH(QString, answerTime);
        // The three empty braces leave out the sales order, the channel and the due date, so that
        // the answer and its time are what varies.
        const auto c = InstructionTileContent::of(instruction("Acknowledged", QStringLiteral("owner@tavrin.kz"), {}, {}, {},
                                                              response, seconds),
                                                  *lookupAppLocalizations(language));
        QCOMPARE(c.response, quoted);
        QCOMPARE(c.answerTime, answerTime);
    }

    // --- the screens -----------------------------------------------------------------------------

    // The list as it stands: each tile's lines and its status colour, in every language and look.
    void instructionsScreen_data() { addLooks(); }
    void instructionsScreen()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        RootView view(locale, brightness);
        // Three tiles with different content: one with each optional value filled in, one with
        // markup in its answer and no answer time, and one with a status alone. Between them they
        // show three tones.
        QList<WorkInstructionRow> rows{
            instruction("Acknowledged", QStringLiteral("owner@tavrin.kz"), Opt("SO-2026-00022"), Opt("telegram"),
                        Opt("2026-03-06"), Opt("Буду в 10:00"), 42),
            instruction("Clarification Requested", QStringLiteral("manager@tavrin.kz"), {}, Opt("telegram"), {},
                        Opt("<b>Матовый</b> или глянец?"), {}),
            instruction("Sent")};
        // instruction() names each row WI-1. The tiles are looked up by that name, so the second
        // and third rows need names of their own.
        rows[1].name = QStringLiteral("WI-2");
        rows[2].name = QStringLiteral("WI-3");
        // Both overrides are set before open(), so the screen's first read already gets these rows
        // and no server is asked. The row list is captured by value and returned from a coroutine,
        // so it reaches the screen as a task's result.
        view.container.overrideWith(workInstructionsProvider,
                                    [rows](di::Ref) -> QCoro::Task<QList<WorkInstructionRow>> { co_return rows; });
        // People are named as the staff list names them.
        QList<TeamMember> staff{TeamMember::fromJson(testing::j("{'email':'installer@tavrin.kz','full_name':'Марат Жаксыбеков'}")),
                                TeamMember::fromJson(testing::j("{'email':'owner@tavrin.kz','full_name':'Айгерим Нурланова'}"))};
        view.container.overrideWith(deliveryStaffProvider,
                                    [staff](di::Ref) -> QCoro::Task<QList<TeamMember>> { co_return staff; });
        QVERIFY(view.open(QStringLiteral("/settings/instructions"), QSize(width, 800)));
        // The rows come from a task, so the list may appear some time after the page has opened.
        QTRY_VERIFY(view.find(QStringLiteral("instructionList")));
        QQuickItem* screen = view.find(QStringLiteral("WorkInstructionsScreen"));
        const bool en = locale.startsWith(u"en"), ru = locale.startsWith(u"ru");
        QCOMPARE(view.find(QStringLiteral("appScreenTitle"))->property("text").toString(),
                 en ? QStringLiteral("Work instructions") : ru ? QStringLiteral("Поручения") : QStringLiteral("Тапсырмалар"));
        QCOMPARE(view.find(QStringLiteral("appScreenSubtitle"))->property("text").toString(),
                 en   ? QStringLiteral("Who was asked, and what they answered.")
                 : ru ? QStringLiteral("Кого попросили и что он ответил.")
                      : QStringLiteral("Кімнен сұралды және не жауап берді."));
        QTRY_VERIFY(view.find(QStringLiteral("instruction:WI-1")));
        QQuickItem* first = view.find(QStringLiteral("instruction:WI-1"));
        const QString answered = en ? QStringLiteral("Answered in") : ru ? QStringLiteral("Ответ через") : QStringLiteral("Жауап берді");
        const QString language = locale.left(2);
        const QString acknowledged = en ? QStringLiteral("Acknowledged") : ru ? QStringLiteral("Принято") : QStringLiteral("Қабылданды");
        // The staff names come from a provider of their own and may arrive after the rows. This
        // waits for the name to appear, so that the full comparison below can be made once,
        // without waiting.
        QTRY_COMPARE(testing::shownTexts(first).value(0), QStringLiteral("Марат Жаксыбеков"));
        // The texts are compared in order: employee, status, instruction, meta line, quoted
        // answer, answer time. An additional text in the tile would fail this as well.
        QCOMPARE(testing::shownTexts(first),
                 (QStringList{"Марат Жаксыбеков", acknowledged, "Confirm the kitchen installation for tomorrow.",
                              "Айгерим Нурланова · SO-2026-00022 · Telegram · "
                                  + formatting::date(QDate(2026, 3, 6).startOfDay(), "MMMd", language),
                              "«Буду в 10:00»", answered + " 42s"}));
        // Neither the tile nor its part is checked for null, so it must be called only after the
        // tiles have been waited for.
        auto colourOf = [&](const QString& tile, const char* part) {
            return testing::itemNamed(view.find(tile), QLatin1String(part))->property("color").value<QColor>();
        };
        auto* list = view.find(QStringLiteral("instructionList"));
        // The count tells that the list has its three rows; the last tile is waited for
        // separately, because a view can create its delegates later than the count changes.
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QTRY_VERIFY(view.find(QStringLiteral("instruction:WI-3")));
        // Success, warning and muted: three colours, the muted one the meta line's.
        const QColor success = colourOf("instruction:WI-1", "instructionStatus");
        const QColor warning = colourOf("instruction:WI-2", "instructionStatus");
        const QColor muted = colourOf("instruction:WI-3", "instructionStatus");
        // All three pairs are compared, since two inequalities alone would let the remaining pair
        // be equal. No colour value is fixed, so the test holds for the light and the dark look.
        QVERIFY(success != warning && success != muted && warning != muted);
        QCOMPARE(muted, colourOf("instruction:WI-3", "instructionMeta"));
        // The last tile: no answer, no answer time; a status the list does not tell apart as written.
        QCOMPARE(testing::shownTexts(view.find(QStringLiteral("instruction:WI-3"))),
                 (QStringList{"Марат Жаксыбеков", "Sent", "Confirm the kitchen installation for tomorrow.",
                              "Айгерим Нурланова"}));
        // Markup from a messenger shows as written and loads nothing.
        QStringList texts = testing::shownTexts(screen);
        // The text contains the tags themselves, which shows that they were not removed on the way
        // to the screen.
        QVERIFY(texts.contains(QStringLiteral("«<b>Матовый</b> или глянец?»")));
        // The format is checked too, because a Text item left to detect it could take the tags for
        // styling. Plain text turns that off.
        QCOMPARE(testing::itemNamed(view.find(QStringLiteral("instruction:WI-2")), QStringLiteral("instructionResponse"))
                     ->property("textFormat")
                     .toInt(),
                 int(Qt::PlainText));
        // Once the rows are shown, the item named for the skeleton must no longer be found.
        QVERIFY(!view.find(QStringLiteral("instructionsSkeleton")));
        view.grab(lookName(QStringLiteral("instructions"), locale, brightness, width));
    }
};

TAVRIN_TEST_MAIN(WorkInstructionsTest)

}  // namespace work_instructions_test

#include "work_instructions_test.moc"
