// The team screen's dialogs: which position the invite form shows and sends, its checks, what
// "Employee invited" says, the words of a failure, and the invite dialog's view model against a
// repository held in memory (nothing sent by a failed check, busy, a failure kept in the dialog, an
// answer that comes after the dialog went). A member card's action, the notices of a move and a
// revocation, and the move, revoke and restore dialogs' view models the same way; each dialog stays
// busy after its success, while it closes. The kit's copy button writes the clipboard as given.

#include "core/api/frappe_exception.h"
#include "core/design/widgets/clipboard_writer.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/team/presentation/invite_content.h"
#include "features/team/presentation/change_position_view_model.h"
#include "features/team/presentation/invite_employee_view_model.h"
#include "features/team/presentation/member_access_view_model.h"
#include "features/team/presentation/member_actions_content.h"
#include "features/team/presentation/team_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <qcoro/qcorotimer.h>

// Runs the invite, move, revoke and restore flows of the team screen against a scripted repository
// that takes the real one's place in a dependency container, and calls the pure functions behind
// them directly with tables of cases. A view model test builds a Fixture, scripts the repository's
// answers, attaches the view model, presses submit, then compares the view model's state and
// signals with what the repository recorded. Calls are coroutines, so a result appears only once
// the event loop has run through waitFor, await or spin. The repository takes its failure and
// delay as a call starts, so they must be set before the press they are meant for.
Q_DECLARE_METATYPE(InviteSuccessContent)

namespace team_dialogs_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Keeps the order of the ids, because the tests address positions by row: "manager,cutter" gives
// manager at 0 and cutter at 1. An empty string gives an empty list, not one option with an empty
// id, since empty parts are skipped. The second field stays empty, so a description can't come
// from it.
QList<PositionOption> optionsOf(const QString& ids)
{
    QList<PositionOption> out;
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(PositionOption{id, {}});
    return out;
}

// Lets a table cell tell "nothing chosen" from an empty id: "-" becomes nullopt, while "" stays a
// real, empty string. The same notation serves for the pick put in and for the position expected
// out.
std::optional<QString> chosenOf(const QString& text)
{
    return text == QLatin1String("-") ? std::nullopt : std::optional<QString>(text);
}

// The arguments as they reached the repository, so after whatever trimming the view model did and
// before any change the real repository would make.
struct SentInvite {
    QString email;
    QString firstName;
    QString position;
};

// A repository held in memory: the positions as the test sets them (held until released while
// `holdPositions`), and invitations recorded and answered after `answerAfter`.
class ScriptedRepository : public TeamRepository {
public:
    // The base gets null because the overrides below answer from this class's own fields and don't
    // call the base versions. A repository method that isn't overridden here would run with that
    // null.
    ScriptedRepository() : TeamRepository(nullptr) {}

    // The order matters to tests that pick by row without setting a list of their own: manager is
    // 0, cutter 1 and quality_inspector 2.
    QList<PositionOption> positions = optionsOf(QStringLiteral("manager,cutter,quality_inspector"));
    std::exception_ptr positionsFailure;
    bool holdPositions = false;
    // Mutable because the repository's methods are const, yet have to record their calls.
    mutable QList<SentInvite> invites;
    // Counts reads of the staff list. Tests wait for 1 after subscribing and for 2 after a write,
    // which is how they see that the list was refreshed.
    mutable int memberReads = 0;
    std::exception_ptr inviteFailure;
    // Short by default. Tests that must act while a call is still running raise it to 100 or 150
    // ms before the press.
    std::chrono::milliseconds answerAfter{20};
    QString inviteAnswer = QStringLiteral("{'message':{'user':'new@t.kz','position':'cutter','password_set':0,'next_step':'Open the letter'}}");

    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const override
    {
        // Counted before anything else, and the answer comes without a wait, so one read adds
        // exactly one.
        ++memberReads;
        co_return QList<TeamMember>{};
    }
    QCoro::Task<QList<PositionOption>> fetchPositions() const override
    {
        // The list and the failure are copied as the read starts, so changing them while the read
        // is held affects the next read only.
        const QList<PositionOption> answer = positions;
        const std::exception_ptr failed = positionsFailure;
        // The flag is followed through a pointer and not copied, so a release during the wait is
        // noticed at the next 10 ms poll. The repository must therefore outlive a held read.
        const bool* hold = &holdPositions;
        while (*hold)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        // Thrown only after the hold ends, so a held read can still finish as a failed one.
        if (failed)
            std::rethrow_exception(failed);
        co_return answer;
    }
    QCoro::Task<TeamInviteResult> inviteEmployee(QString email, QString firstName, QString position) const override
    {
        // Recorded before the wait and before any failure, so the list counts attempts, not
        // successes: one refused and one accepted invitation give a size of 2.
        invites.append({email, firstName, position});
        const std::exception_ptr failed = inviteFailure;
        const QString answer = inviteAnswer;
        // After this wait only local copies are used. Changing the script during a call can't
        // alter its outcome, and resuming doesn't touch the repository's fields.
        co_await QCoro::sleepFor(answerAfter);
        if (failed)
            std::rethrow_exception(failed);
        // The answer goes through the same parsing as a server payload, so the scripted text has
        // to be a valid response with its message wrapper.
        co_return TeamInviteResult::fromJson(j(answer));
    }

    // The three staff writes: each recorded, answered after `answerAfter` or failed with `writeFailure`.
    mutable int writes = 0;
    mutable QStringList moves;
    std::exception_ptr writeFailure;
    // Common body of the move, the revocation and the restoration. It counts the write at once,
    // then waits, then fails or returns, so a failed write is counted as well: one failure
    // followed by one success leaves `writes` at 2.
    QCoro::Task<void> written() const
    {
        ++writes;
        const std::exception_ptr failed = writeFailure;
        co_await QCoro::sleepFor(answerAfter);
        if (failed)
            std::rethrow_exception(failed);
    }
    QCoro::Task<ChangePositionResult> changePosition(QString email, QString position) const override
    {
        moves.append(email + QLatin1Char(' ') + position);
        // QCoro tasks start running when called, so the write is already counted here; the
        // co_await below only waits for its end and passes a failure on.
        auto wait = written();
        co_await std::move(wait);
        co_return ChangePositionResult{email, position, {}, true};
    }
    QCoro::Task<DeactivateResult> deactivate(QString email) const override
    {
        auto wait = written();
        co_await std::move(wait);
        co_return DeactivateResult{email, false, 2, QStringLiteral("disabled")};
    }
    QCoro::Task<ReactivateResult> reactivate(QString email) const override
    {
        auto wait = written();
        co_await std::move(wait);
        co_return ReactivateResult{email, true, QStringLiteral("active")};
    }
};

// One container with its repository, made anew by each test or row that needs it, so counts and
// failures don't carry over. View models keep working with the container's address after attach,
// so the fixture is declared before them and destroyed after them.
struct Fixture {
    di::Container container;
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();

    // The tests here keep the default, so the texts they expect from view models are English.
    // Russian and Kazakh are covered by the tables that call the text functions directly.
    explicit Fixture(const QString& language = QStringLiteral("en"))
    {
        // The container gets the repository under its base type, while the fixture keeps the
        // derived pointer to the same object. That is how a test scripts and counts the very calls
        // the view models make.
        container.overrideWithValue(teamRepositoryProvider, std::shared_ptr<TeamRepository>(repository));
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
    }
};

// A dialog whose positions read has ended (or, with `settled` false, still runs).
std::unique_ptr<InviteEmployeeViewModel> openDialog(Fixture& f, bool settled = true)
{
    // Built without a container and unable to read anything until attach, which is why the wait
    // for the phase comes after it.
    auto dialog = std::make_unique<InviteEmployeeViewModel>();
    dialog->attach(&f.container);
    // QVERIFY leaves its function with a bare return, which wouldn't compile in a function that
    // returns a value, hence the lambda. If the wait fails, the test is marked as failed, but only
    // the lambda is left and the dialog is still returned.
    if (settled)
        [&] { QVERIFY(testing::waitFor([&] { return dialog->phase() != QLatin1String("loading"); })); }();
    return dialog;
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. The name and type in each QFETCH must match an addColumn there. Because
// the class with Q_OBJECT lives in a .cpp, the .moc include at the end of the file is required.
class TeamDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which position the list shows and which one a submission sends.
    void positionShownAndSent_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("chosen");  // "-" for none
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<QString>("sent");  // "-" for nothing sent
        QTest::newRow("untouched: the first offered") << "manager,cutter" << "-" << 0 << "manager";
        QTest::newRow("a picked position") << "manager,cutter" << "cutter" << 1 << "cutter";
        // The shown row and the sent id part ways here: "owner" isn't among the two offered, so
        // the list falls back to row 0, manager, while the submission still carries owner. The
        // fallback is for display only and must not replace the pick.
        QTest::newRow("a pick no longer offered: the first shown, the pick sent") << "manager,cutter" << "owner" << 0
                                                                                  << "owner";
        // With no options there is no row to show, so the index is -1, and nullopt means there is
        // nothing to send.
        QTest::newRow("nothing offered") << "" << "-" << -1 << "-";
    }
    void positionShownAndSent()
    {
        QFETCH(QString, offered);
        QFETCH(QString, chosen);
        QFETCH(int, shownIndex);
        QFETCH(QString, sent);
        const QList<PositionOption> options = optionsOf(offered);
        QCOMPARE(shownPositionIndex(options, chosenOf(chosen)), shownIndex);
        QCOMPARE(positionToSend(options, chosenOf(chosen)), chosenOf(sent));
    }

    // The dialog only looks for "@"; the server judges the rest.
    void addressCheck_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("no @") << "aigerim.company.kz" << false;
        QTest::newRow("an address") << "aigerim@company.kz" << true;
        // Blanks around the address and capitals don't fail the check; trimming belongs to the
        // sending step and is tested with the view model.
        QTest::newRow("blanks around, capitals") << "  Aigerim@Company.KZ " << true;
        QTest::newRow("@ alone: for the server to refuse") << "@" << true;
    }
    void addressCheck()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(isInviteEmailValid(email), valid);
    }

    // "Employee invited" as the answer has it, in the three languages.
    void successContent_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<InviteSuccessContent>("content");
        // The doubled backslash leaves \n in the JSON text, which the parser turns into a real
        // line break. The expected step keeps that break and the blanks at both ends. The last two
        // values of the expected content say whether the step is shown and whether the password is
        // still unset.
        QTest::newRow("everything; the step kept as sent")
            << "en" << "{'message':{'user':'new@t.kz','position':'cutter','password_set':false,'next_step':' Open the letter.\\n '}}"
            << InviteSuccessContent{"new@t.kz", "Employee new@t.kz added with position 'Panel saw operator'",
                                    " Open the letter.\n ", true, true};
        // A missing position gets the shop floor's name and not an empty pair of quotes, and
        // password_set given as the number 0 reads the same as false.
        QTest::newRow("no position: the shop floor")
            << "en" << "{'message':{'user':'a@t.kz','password_set':0}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'Shop floor worker'", "", false, true};
        QTest::newRow("a password set and no step: neither line")
            << "en" << "{'message':{'user':'a@t.kz','position':'owner','password_set':1}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'Owner'", "", false, false};
        // The blanks stay in nextStep, but showsNextStep is false: whether to show the box is
        // decided on the trimmed text, while the text itself isn't changed.
        QTest::newRow("a step of blanks: no box")
            << "en" << "{'message':{'user':'a@t.kz','position':'cnc','password_set':true,'next_step':'   '}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'CNC operator'", "   ", false, false};
        // password_set is missing here and counts as not set, so the last flag is true, the same
        // as for 0 or false.
        QTest::newRow("Russian") << "ru" << "{'message':{'user':'a@t.kz','position':'warehouse','next_step':'Письмо'}}"
                                 << InviteSuccessContent{"a@t.kz", "Сотрудник a@t.kz добавлен с должностью «Кладовщик»",
                                                         "Письмо", true, true};
        // An id the client doesn't know gets the same shop floor label as a missing one, here in
        // Kazakh.
        QTest::newRow("Kazakh, an unknown position") << "kk" << "{'message':{'user':'a@t.kz','position':'quality'}}"
                                                     << InviteSuccessContent{"a@t.kz",
                                                                             "a@t.kz қызметкері «Цех жұмысшысы» лауазымымен қосылды",
                                                                             "", false, true};
    }
    void successContent()
    {
        QFETCH(QString, language);
        QFETCH(QString, answer);
        QFETCH(InviteSuccessContent, content);
        const InviteSuccessContent got =
            InviteSuccessContent::of(TeamInviteResult::fromJson(j(answer)), *lookupAppLocalizations(language));
        // Compared field by field, so a mismatch names the field that differs.
        QCOMPARE(got.user, content.user);
        QCOMPARE(got.message, content.message);
        QCOMPARE(got.nextStep, content.nextStep);
        QCOMPARE(got.showsNextStep, content.showsNextStep);
        QCOMPARE(got.passwordNotSet, content.passwordNotSet);
    }

    // The box above the form: a refusal's own words without markup, another failure's message.
    void failureText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("text");
        // The tags are dropped and the words between them stay: "<b>owner</b>" comes out as
        // "owner".
        QTest::newRow("a refusal with a text")
            << "en" << std::make_exception_ptr(TeamForbiddenException(QStringLiteral("Only the <b>owner</b> manages staff.")))
            << "Only the owner manages staff.";
        // This English sentence counts as having no words of the server's own, so the translated
        // permission text takes its place. The expected value is looked up and not written out, so
        // rewording the translation doesn't break the row.
        QTest::newRow("a refusal without words of its own, in Russian")
            << "ru" << std::make_exception_ptr(TeamForbiddenException(QStringLiteral("You don't have access to this.")))
            << lookupAppLocalizations(QStringLiteral("ru"))->text(QStringLiteral("errorViewPermission"));
        QTest::newRow("the server's check")
            << "en" << std::make_exception_ptr(ValidationFailure(QStringLiteral("x@y is not a valid email address.")))
            << "x@y is not a valid email address.";
        // The English text inside the failure isn't shown; a connection failure is worded by the
        // client in the user's language, unlike the validation text above, which passes through
        // unchanged.
        QTest::newRow("no connection, in Kazakh") << "kk" << std::make_exception_ptr(NetworkFailure(QStringLiteral("No connection to the server.")))
                                                  << lookupAppLocalizations(QStringLiteral("kk"))->text(QStringLiteral("errorViewNetwork"));
        // The text of an unexpected exception is internal, so "bad_alloc" must not reach the user
        // and the general sentence stands in for it.
        QTest::newRow("anything else") << "en" << std::make_exception_ptr(std::runtime_error("bad_alloc"))
                                       << "Something went wrong.";
    }
    void failureText()
    {
        QFETCH(QString, language);
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, text);
        QCOMPARE(inviteFailureText(failure, *lookupAppLocalizations(language)), text);
    }

    // Each failed check shows its message and sends nothing; without positions nothing is sent either.
    void checksSendNothing_data()
    {
        QTest::addColumn<QString>("positions");  // "failed", "loading" or the offered ids
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("positionError");
        const QString invalid = QStringLiteral("Enter a valid email address");
        QTest::newRow("a blank address") << "manager" << "   " << "content" << invalid << "";
        QTest::newRow("an address without @") << "manager" << "aigerim.kz" << "content" << invalid << "";
        QTest::newRow("no position offered") << "" << "a@t.kz" << "content" << "" << "Position";
        // Both messages appear after one press, so a bad address must not end the checks before
        // the position is looked at.
        QTest::newRow("both") << "" << "" << "content" << invalid << "Position";
        // The list isn't empty, yet its only option has nothing to send, so it is treated like
        // having no position at all.
        QTest::newRow("an offered position with a blank id") << " " << "a@t.kz" << "content" << "" << "Position";
        // The address is fine and no field is marked: when the positions failed to load or are
        // still loading, the phase tells the user what is wrong, and the press just does nothing.
        QTest::newRow("the positions read failed") << "failed" << "a@t.kz" << "error" << "" << "";
        QTest::newRow("the positions still loading") << "loading" << "a@t.kz" << "loading" << "" << "";
    }
    void checksSendNothing()
    {
        QFETCH(QString, positions);
        QFETCH(QString, email);
        QFETCH(QString, phase);
        QFETCH(QString, emailError);
        QFETCH(QString, positionError);
        Fixture f;
        // The cell is a keyword or a list of ids. The single blank needs its own branch, because
        // optionsOf would turn it into an id made of one blank and not into an empty one.
        if (positions == QLatin1String("failed"))
            f.repository->positionsFailure = std::make_exception_ptr(ValidationFailure(TeamRepository::positionsNotAList));
        else if (positions == QLatin1String("loading"))
            f.repository->holdPositions = true;
        else
            f.repository->positions = positions == QLatin1String(" ") ? QList<PositionOption>{PositionOption{}} : optionsOf(positions);
        // A held read never leaves the loading phase by itself, so that row must not wait for it
        // or the wait would run out and fail the test.
        auto dialog = openDialog(f, positions != QLatin1String("loading"));
        QCOMPARE(dialog->phase(), phase);
        testing::await(dialog->submitNow(email, QStringLiteral("Aigerim")));
        QCOMPARE(dialog->emailError(), emailError);
        QCOMPARE(dialog->positionError(), positionError);
        QVERIFY(!dialog->busy());
        // Gives a call that was wrongly started a moment to show up before the count is checked.
        testing::spin(50);
        QCOMPARE(f.repository->invites.size(), 0);
        // The held read ends before the repository goes.
        f.repository->holdPositions = false;
        // The held read polls every 10 ms, so 50 ms is enough for it to see the release and finish
        // while the fixture is still alive.
        testing::spin(50);
    }

    // Sending without touching the list sends the first offered position; the texts go trimmed (the
    // repository lower-cases the address); a pick is sent; the list's rows and description follow the
    // offered-position rules.
    void sendsWhatTheListShows()
    {
        Fixture f;
        // One id the client knows and one it doesn't. The known one gets its own label and
        // description although its second field is empty; the unknown one shows its bare id as the
        // label and its two entries joined with a comma as the description.
        f.repository->positions = {PositionOption{QStringLiteral("manager"), {}},
                                   PositionOption{QStringLiteral("quality_inspector"), {"Quality Manager", "Manufacturing User"}}};
        auto dialog = openDialog(f);
        QCOMPARE(dialog->positions()->rows().size(), 2);
        QCOMPARE(dialog->positions()->rows()[0].value("label").toString(), QStringLiteral("Manager"));
        QCOMPARE(dialog->positions()->rows()[1].value("label").toString(), QStringLiteral("quality_inspector"));
        QCOMPARE(dialog->positionIndex(), 0);
        QCOMPARE(dialog->positionDescription(), QStringLiteral("Sales department, customers, deals"));

        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);
        // Only the ends are trimmed: the capitals in the address and the blank inside "aigerim
        // nur" arrive as typed.
        testing::await(dialog->submitNow(QStringLiteral("  New@T.kz "), QStringLiteral("  aigerim nur ")));
        QCOMPARE(f.repository->invites.size(), 1);
        QCOMPARE(f.repository->invites[0].email, QStringLiteral("New@T.kz"));
        QCOMPARE(f.repository->invites[0].firstName, QStringLiteral("aigerim nur"));
        QCOMPARE(f.repository->invites[0].position, QStringLiteral("manager"));
        QCOMPARE(invited.size(), 1);

        // A new dialog is needed, because the first stays busy after its success and would ignore
        // another press. Both share the repository, so the second invitation lands at index 1.
        auto again = openDialog(f);
        again->choosePosition(1);
        QCOMPARE(again->positionIndex(), 1);
        QCOMPARE(again->positionDescription(), QStringLiteral("Quality Manager, Manufacturing User"));
        again->choosePosition(5);  // not a row: the pick stays
        QCOMPARE(again->positionIndex(), 1);
        // The first name is optional: an empty one passes the checks and is sent empty.
        testing::await(again->submitNow(QStringLiteral("b@t.kz"), QString()));
        QCOMPARE(f.repository->invites.size(), 2);
        QCOMPARE(f.repository->invites[1].position, QStringLiteral("quality_inspector"));
        QCOMPARE(f.repository->invites[1].firstName, QString());
    }

    // While sending: busy, a second press and a pick do nothing. A failure shows its text, keeps the
    // pick and lets the user send again; the success then hands its outcome on once.
    void busyThenFailureThenSuccess()
    {
        Fixture f;
        // Long enough for the second press and the pick below to fall inside the running call.
        f.repository->answerAfter = std::chrono::milliseconds(150);
        f.repository->inviteFailure = std::make_exception_ptr(TeamForbiddenException(QStringLiteral("Only the owner manages staff.")));
        auto dialog = openDialog(f);
        dialog->choosePosition(1);
        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);

        dialog->submit(QStringLiteral("a@t.kz"), QStringLiteral("A"));
        QVERIFY(testing::waitFor([&] { return dialog->busy(); }));
        // Neither this press nor the pick after it reports anything back. Their having no effect
        // shows later: one invitation recorded, and the position still at row 1.
        dialog->submit(QStringLiteral("a@t.kz"), QStringLiteral("A"));
        dialog->choosePosition(0);
        QVERIFY(testing::waitFor([&] { return !dialog->busy(); }));
        QCOMPARE(f.repository->invites.size(), 1);
        QCOMPARE(dialog->errorText(), QStringLiteral("Only the owner manages staff."));
        QCOMPARE(dialog->positionIndex(), 1);
        QCOMPARE(invited.size(), 0);

        // The same dialog is used again without a new pick, so the second invitation carrying
        // cutter, row 1 of the default list, shows that the failure kept the choice.
        f.repository->inviteFailure = nullptr;
        testing::await(dialog->submitNow(QStringLiteral("a@t.kz"), QStringLiteral("A")));
        QCOMPARE(f.repository->invites.size(), 2);
        QCOMPARE(f.repository->invites[1].position, QStringLiteral("cutter"));
        QCOMPARE(dialog->errorText(), QString());
        QCOMPARE(invited.size(), 1);
        const QVariantMap content = invited[0][0].toMap();
        QCOMPARE(content.value("message").toString(), QStringLiteral("Employee new@t.kz added with position 'Panel saw operator'"));
        QCOMPARE(content.value("nextStep").toString(), QStringLiteral("Open the letter"));
        QCOMPARE(content.value("showsNextStep").toBool(), true);
        QCOMPARE(content.value("passwordNotSet").toBool(), true);
    }

    // The dialog went while the invitation ran: nothing is told, the staff list is read again, and
    // nothing crashes.
    void anAnswerAfterTheDialogWent()
    {
        Fixture f;
        f.repository->answerAfter = std::chrono::milliseconds(100);
        // The subscription keeps the staff list in use, so it is read once now and again after a
        // refresh. It has to stay in scope until the end of the test, although the variable isn't
        // used again.
        const di::Subscription staff = f.container.listen(teamMembersProvider, [](const auto&, const auto&) {}, true);
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 1; }));
        auto dialog = openDialog(f);
        dialog->submit(QStringLiteral("a@t.kz"), QString());
        QVERIFY(testing::waitFor([&] { return dialog->busy(); }));
        // Destroyed while the repository is still in its 100 ms wait, so the rest of the call runs
        // without the dialog. The second read awaited below therefore can't depend on the view
        // model being alive.
        dialog.reset();
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 2; }));
        QCOMPARE(f.repository->invites.size(), 1);
    }

    // The one action a member card offers: none on the user's own card (the server may write the
    // address otherwise) or without the right, the menu for an active member, the restore button for
    // a revoked one.
    void cardAction_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("user");   // the signed-in user; "-" while the session restores
        QTest::addColumn<QString>("right");  // "yes", "no", "loading" or "failed"
        QTest::addColumn<QString>("action");
        QTest::newRow("the own card") << "{'email':'owner@t.kz','enabled':1}" << "owner@t.kz" << "yes" << "none";
        // Together with the next row this shows that both sides are trimmed and compared without
        // regard to case: here the member's address differs in form, there the session's.
        QTest::newRow("the own card in other capitals, with blanks")
            << "{'email':'  Owner@T.KZ ','enabled':1}" << "owner@t.kz" << "yes" << "none";
        QTest::newRow("the own card, the session's name in capitals")
            << "{'email':'owner@t.kz','enabled':1}" << " OWNER@t.kz" << "yes" << "none";
        // Being the user's own card outweighs the revoked state, otherwise this row would give
        // "restore".
        QTest::newRow("the own revoked card") << "{'email':'owner@t.kz','enabled':0}" << "owner@t.kz" << "yes" << "none";
        QTest::newRow("another active member") << "{'email':'w@t.kz','enabled':1}" << "owner@t.kz" << "yes" << "menu";
        QTest::newRow("a revoked member") << "{'email':'w@t.kz','enabled':0}" << "owner@t.kz" << "yes" << "restore";
        QTest::newRow("no session yet: nobody is the user") << "{'email':'owner@t.kz','enabled':1}" << "-" << "yes"
                                                            << "menu";
        QTest::newRow("the right refused") << "{'email':'w@t.kz','enabled':1}" << "owner@t.kz" << "no" << "none";
        // Only a finished check that says yes gives the right. A failed or running one counts as
        // no, so a card offers nothing until the answer is known.
        QTest::newRow("the right check failed") << "{'email':'w@t.kz','enabled':0}" << "owner@t.kz" << "failed" << "none";
        QTest::newRow("the right check running") << "{'email':'w@t.kz','enabled':1}" << "owner@t.kz" << "loading"
                                                 << "none";
    }
    void cardAction()
    {
        QFETCH(QString, member);
        QFETCH(QString, user);
        QFETCH(QString, right);
        QFETCH(QString, action);
        const di::AsyncValue<Session> session =
            user == QLatin1String("-")
                ? di::AsyncValue<Session>::loading()
                : di::AsyncValue<Session>::data(Session{QStringLiteral("http://127.0.0.1:8000"),
                                                        AuthCredentials(SessionCredentials{user, "sid"})});
        const di::AsyncValue<bool> check =
            right == QLatin1String("loading")  ? di::AsyncValue<bool>::loading()
            : right == QLatin1String("failed") ? di::AsyncValue<bool>::error(std::make_exception_ptr(ServerFailure(QString())))
                                               : di::AsyncValue<bool>::data(right == QLatin1String("yes"));
        // Three separate inputs meet here: the member's address and state, the user's address from
        // the session, and the right taken from the check. The loading and error states are
        // already resolved into an address and a bool before the action is chosen.
        const MemberCardAction got =
            memberCardActionOf(TeamMember::fromJson(j(member)), currentUserEmailOf(session), TeamRight::of(check).canInvite);
        QCOMPARE(memberCardActionName(got), action);
    }

    // The notices after a move and a revocation, and the member's name in them.
    void notices_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("answer");  // a move's or a revocation's payload
        // Holds the offered ids for a move, or the word "revoke", which makes the test treat the
        // answer as a revocation's. The member isn't used in those rows.
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("notice");
        const QString aigerim = QStringLiteral("{'email':'a@t.kz','full_name':'Aigerim S','first_name':'Aigerim'}");
        QTest::newRow("an offered position: its label")
            << "en" << aigerim << "{'user':'a@t.kz','position':'cutter'}" << "manager,cutter"
            << "Position for Aigerim S updated to «Panel saw operator»";
        // Compare with the unknown "x" below, which isn't offered: an id the server offers is
        // shown as it is, because the user saw it in the list, while an unknown id from outside
        // the list becomes the shop floor.
        QTest::newRow("an offered position unknown to the client: its id")
            << "en" << aigerim << "{'position':'quality_inspector'}" << "manager,quality_inspector"
            << "Position for Aigerim S updated to «quality_inspector»";
        QTest::newRow("not offered, known: its own name") << "en" << aigerim << "{'position':'owner'}" << "manager"
                                                          << "Position for Aigerim S updated to «Owner»";
        QTest::newRow("not offered, unknown: the shop floor") << "en" << aigerim << "{'position':'x'}" << ""
                                                              << "Position for Aigerim S updated to «Shop floor worker»";
        // A full name made of blanks counts as missing, so the first name is used.
        QTest::newRow("no display name: the first name, in Russian")
            << "ru" << "{'full_name':' ','first_name':'Дана'}" << "{'position':'cnc'}" << "cnc"
            << "Должность сотрудника Дана изменена на «Оператор ЧПУ»";
        QTest::newRow("in Kazakh") << "kk" << aigerim << "{'position':'painter'}" << "painter"
                                   << "Aigerim S қызметкерінің лауазымы «Бояушы» болып өзгертілді";
        QTest::newRow("a revocation: the count") << "en" << aigerim << "{'sessions_closed':3}" << "revoke"
                                                 << "Access revoked, sessions closed: 3";
        QTest::newRow("a revocation without a count: 0") << "en" << aigerim << "{'status':'disabled'}" << "revoke"
                                                         << "Access revoked, sessions closed: 0";
        // No grouping separator may appear: 12345 stays 12345 in Russian as well, where number
        // formatting would normally add a space.
        QTest::newRow("a large count in plain digits, in Russian") << "ru" << aigerim << "{'sessions_closed':12345}"
                                                                  << "revoke" << "Доступ закрыт, завершено сеансов: 12345";
    }
    void notices()
    {
        QFETCH(QString, language);
        QFETCH(QString, member);
        QFETCH(QString, answer);
        QFETCH(QString, offered);
        QFETCH(QString, notice);
        const auto l10n = lookupAppLocalizations(language);
        if (offered == QLatin1String("revoke")) {
            QCOMPARE(deactivateNotice(DeactivateResult::fromJson(j(answer)), *l10n), notice);
            return;
        }
        QCOMPARE(changePositionNotice(ChangePositionResult::fromJson(j(answer)), optionsOf(offered),
                                      memberDialogName(TeamMember::fromJson(j(member))), *l10n),
                 notice);
    }

    // The move's dialog: the member's own position shown when offered, sent without a pick, also
    // when not offered (then the list shows its first entry); a pick is sent; the notice in the
    // language of the press.
    void changePositionSends_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("pick");  // -1: no pick
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<QString>("sent");
        QTest::newRow("offered, no pick") << "cutter" << -1 << 1 << "cutter";
        // The list shows row 0, manager, only because accountant isn't among its rows. A press
        // without a pick must send accountant, or opening the dialog and confirming would move the
        // member unnoticed.
        QTest::newRow("not offered, no pick: the member's own") << "accountant" << -1 << 0 << "accountant";
        QTest::newRow("not offered, a pick") << "accountant" << 2 << 2 << "quality_inspector";
        QTest::newRow("offered, another picked") << "cutter" << 0 << 0 << "manager";
    }
    void changePositionSends()
    {
        QFETCH(QString, current);
        QFETCH(int, pick);
        QFETCH(int, shownIndex);
        QFETCH(QString, sent);
        Fixture f;
        ChangePositionViewModel move;
        // The address, name and current position are set before attach, so they are in place when
        // the positions arrive and the shown row is worked out.
        move.setEmail(QStringLiteral("a@t.kz"));
        move.setMemberName(QStringLiteral("Aigerim"));
        move.setPositionId(current);
        move.attach(&f.container);
        QVERIFY(testing::waitFor([&] { return move.phase() == QLatin1String("content"); }));
        if (pick >= 0)
            move.choosePosition(pick);
        QCOMPARE(move.positionIndex(), shownIndex);
        QSignalSpy done(&move, &ChangePositionViewModel::done);
        testing::await(move.submitNow());
        // Comparing the whole list checks the address, the position and that exactly one move was
        // sent.
        QCOMPARE(f.repository->moves, (QStringList{QStringLiteral("a@t.kz ") + sent}));
        QCOMPARE(done.size(), 1);
    }

    // Failures stay in the dialog: the message in its box, the list not read again, the button free
    // again; then a success closes it with its notice, and the list is read again.
    void actionFailuresStayInTheDialog_data()
    {
        QTest::addColumn<QString>("dialog");  // "move", "revoke" or "restore"
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("a move refused") << "move" << std::make_exception_ptr(PermissionFailure(QStringLiteral("Only the owner.")))
                                        << "Only the owner.";
        QTest::newRow("a revocation of the last owner")
            << "revoke" << std::make_exception_ptr(ValidationFailure(QStringLiteral("The company must keep at least one owner.")))
            << "The company must keep at least one owner.";
        QTest::newRow("a restoration of the wrong shape")
            << "restore"
            << std::make_exception_ptr(ServerFailure(QStringLiteral("Failed to reactivate employee: unexpected response from server.")))
            << "Failed to reactivate employee: unexpected response from server.";
    }
    void actionFailuresStayInTheDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(std::exception_ptr, failure);
        QFETCH(QString, error);
        Fixture f;
        const di::Subscription staff = f.container.listen(teamMembersProvider, [](const auto&, const auto&) {}, true);
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 1; }));
        // Set before the press, because the write copies its failure as it starts.
        f.repository->writeFailure = failure;
        f.repository->answerAfter = std::chrono::milliseconds(100);
        // The two view model classes share a base that only covers attaching here, so the parts
        // the test needs are reached through functions. These capture a raw pointer, which stays
        // valid because `view` owns the object until the test ends.
        std::unique_ptr<ViewModel> view;
        std::function<void()> submit;
        std::function<bool()> busy;
        std::function<QString()> errorText;
        QSignalSpy* done = nullptr;
        if (dialog == QLatin1String("move")) {
            auto move = new ChangePositionViewModel;
            move->setEmail(QStringLiteral("a@t.kz"));
            move->setPositionId(QStringLiteral("cutter"));
            submit = [move] { move->submit(); };
            busy = [move] { return move->busy(); };
            errorText = [move] { return move->errorText(); };
            done = new QSignalSpy(move, &ChangePositionViewModel::done);
            view.reset(move);
        } else {
            auto access = new MemberAccessViewModel;
            access->setEmail(QStringLiteral("a@t.kz"));
            // Revoking and restoring are one view model; this flag selects the write, so it must
            // be set before submit.
            access->setRestore(dialog == QLatin1String("restore"));
            submit = [access] { access->submit(); };
            busy = [access] { return access->busy(); };
            errorText = [access] { return access->errorText(); };
            done = new QSignalSpy(access, &MemberAccessViewModel::done);
            view.reset(access);
        }
        // Takes ownership of the spy made in either branch. Declared after `view`, it is destroyed
        // first, while the object it listens to still exists.
        const std::unique_ptr<QSignalSpy> doneSpy(done);
        view->attach(&f.container);
        // The move's dialog reads the positions after attach; this lets that read end before the
        // press.
        testing::spin(50);

        submit();
        // Checked without running the event loop: submit must mark the dialog busy before it
        // returns, or a second press right after it could still send.
        QVERIFY(busy());
        submit();  // a second press sends nothing
        QVERIFY(testing::waitFor([&] { return !busy(); }));
        QCOMPARE(errorText(), error);
        QCOMPARE(f.repository->writes, 1);
        QCOMPARE(doneSpy->size(), 0);
        // A refresh after a failure would arrive a little later, so the loop runs for a while
        // before the count is checked to be still 1.
        testing::spin(50);
        QCOMPARE(f.repository->memberReads, 1);

        f.repository->writeFailure = nullptr;
        // The same dialog sends again, which is possible only because the failure cleared busy;
        // the write count of 2 confirms it.
        submit();
        QVERIFY(testing::waitFor([&] { return doneSpy->size() == 1; }));
        QCOMPARE(f.repository->writes, 2);
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 2; }));
    }

    // A success hands its outcome on once and leaves the dialog busy while it closes: a press in
    // that moment sends nothing more.
    void aSuccessKeepsTheDialogBusy_data()
    {
        QTest::addColumn<QString>("dialog");  // "invite", "move", "revoke" or "restore"
        QTest::newRow("an invitation") << "invite";
        QTest::newRow("a move") << "move";
        QTest::newRow("a revocation") << "revoke";
        QTest::newRow("a restoration") << "restore";
    }
    void aSuccessKeepsTheDialogBusy()
    {
        QFETCH(QString, dialog);
        Fixture f;
        std::unique_ptr<ViewModel> view;
        // Returns the task and not void, so the test can await the end of each press and needs no
        // polling.
        std::function<QCoro::Task<void>()> submitNow;
        std::function<bool()> busy;
        std::function<QString()> errorText;
        std::unique_ptr<QSignalSpy> told;
        if (dialog == QLatin1String("invite")) {
            auto invite = new InviteEmployeeViewModel;
            submitNow = [invite] { return invite->submitNow(QStringLiteral("a@t.kz"), QStringLiteral("A")); };
            busy = [invite] { return invite->busy(); };
            errorText = [invite] { return invite->errorText(); };
            told = std::make_unique<QSignalSpy>(invite, &InviteEmployeeViewModel::invited);
            view.reset(invite);
        } else if (dialog == QLatin1String("move")) {
            auto move = new ChangePositionViewModel;
            move->setEmail(QStringLiteral("a@t.kz"));
            move->setPositionId(QStringLiteral("cutter"));
            submitNow = [move] { return move->submitNow(); };
            busy = [move] { return move->busy(); };
            errorText = [move] { return move->errorText(); };
            told = std::make_unique<QSignalSpy>(move, &ChangePositionViewModel::done);
            view.reset(move);
        } else {
            auto access = new MemberAccessViewModel;
            access->setEmail(QStringLiteral("a@t.kz"));
            access->setRestore(dialog == QLatin1String("restore"));
            submitNow = [access] { return access->submitNow(); };
            busy = [access] { return access->busy(); };
            errorText = [access] { return access->errorText(); };
            told = std::make_unique<QSignalSpy>(access, &MemberAccessViewModel::done);
            view.reset(access);
        }
        view->attach(&f.container);
        testing::spin(50);  // the positions' read ends

        testing::await(submitNow());
        QCOMPARE(told->size(), 1);
        // Awaiting the press has already run it to its end, so busy here isn't a leftover of a
        // running call but the state a success leaves behind.
        QVERIFY(busy());
        QCOMPARE(errorText(), QString());
        // Ends at once without reaching the repository; awaiting it makes sure that nothing is
        // still on its way when the counts are compared.
        testing::await(submitNow());
        // A dialog raises only one of the two counters, invites for the invitation and writes for
        // the others, so their sum fits all four rows.
        QCOMPARE(f.repository->invites.size() + f.repository->writes, 1);
        QCOMPARE(told->size(), 1);
    }

    // A dialog closed while its write runs: the list is still read again, no notice, no crash.
    void aWriteAfterTheDialogWent()
    {
        Fixture f;
        const di::Subscription staff = f.container.listen(teamMembersProvider, [](const auto&, const auto&) {}, true);
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 1; }));
        // Raised so that the view model can be destroyed well before the answer comes.
        f.repository->answerAfter = std::chrono::milliseconds(100);
        auto access = std::make_unique<MemberAccessViewModel>();
        access->setEmail(QStringLiteral("a@t.kz"));
        access->attach(&f.container);
        access->submit();
        // Confirms that the write has started before the dialog goes; otherwise the refresh
        // awaited below would have nothing to cause it.
        QVERIFY(access->busy());
        access.reset();
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 2; }));
        QCOMPARE(f.repository->writes, 1);
    }

    // The copy button's helper puts the text on the clipboard exactly as given.
    void copiesTheExactText()
    {
        // Blanks at both ends, a line break and Cyrillic letters: trimming, joining lines or a
        // wrong encoding would each make the comparison fail.
        const QString step = QStringLiteral("  Откройте письмо\nand set a password. ");
        QVERIFY(ClipboardWriter().copy(step));
        // Reads the text back through Qt's clipboard, so the test needs a running QGuiApplication
        // and replaces whatever the clipboard held.
        QCOMPARE(QGuiApplication::clipboard()->text(), step);
    }
};

TAVRIN_TEST_MAIN(TeamDialogsTest)

}  // namespace team_dialogs_test

#include "team_dialogs_test.moc"
