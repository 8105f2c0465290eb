// The team screen's dialogs: which position the invite form shows and sends, its checks, what
// "Employee invited" says, the words of a failure, and the invite dialog's view model against a
// repository held in memory (nothing sent by a failed check, busy, a failure kept in the dialog, an
// answer that comes after the dialog went). The kit's copy button writes the clipboard as given.

#include "core/api/frappe_exception.h"
#include "core/design/widgets/clipboard_writer.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/team/presentation/invite_content.h"
#include "features/team/presentation/invite_employee_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

QList<PositionOption> optionsOf(const QString& ids)
{
    QList<PositionOption> out;
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(PositionOption{id, {}});
    return out;
}

std::optional<QString> chosenOf(const QString& text)
{
    return text == QLatin1String("-") ? std::nullopt : std::optional<QString>(text);
}

struct SentInvite {
    QString email;
    QString firstName;
    QString position;
};

// A repository held in memory: the positions as the test sets them (held until released while
// `holdPositions`), and invitations recorded and answered after `answerAfter`.
class ScriptedRepository : public TeamRepository {
public:
    ScriptedRepository() : TeamRepository(nullptr) {}

    QList<PositionOption> positions = optionsOf(QStringLiteral("manager,cutter,quality_inspector"));
    std::exception_ptr positionsFailure;
    bool holdPositions = false;
    mutable QList<SentInvite> invites;
    mutable int memberReads = 0;
    std::exception_ptr inviteFailure;
    std::chrono::milliseconds answerAfter{20};
    QString inviteAnswer = QStringLiteral("{'message':{'user':'new@t.kz','position':'cutter','password_set':0,'next_step':'Open the letter'}}");

    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const override
    {
        ++memberReads;
        co_return QList<TeamMember>{};
    }
    QCoro::Task<QList<PositionOption>> fetchPositions() const override
    {
        const QList<PositionOption> answer = positions;
        const std::exception_ptr failed = positionsFailure;
        const bool* hold = &holdPositions;
        while (*hold)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        if (failed)
            std::rethrow_exception(failed);
        co_return answer;
    }
    QCoro::Task<TeamInviteResult> inviteEmployee(QString email, QString firstName, QString position) const override
    {
        invites.append({email, firstName, position});
        const std::exception_ptr failed = inviteFailure;
        const QString answer = inviteAnswer;
        co_await QCoro::sleepFor(answerAfter);
        if (failed)
            std::rethrow_exception(failed);
        co_return TeamInviteResult::fromJson(j(answer));
    }
};

struct Fixture {
    di::Container container;
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();

    explicit Fixture(const QString& language = QStringLiteral("en"))
    {
        container.overrideWithValue(teamRepositoryProvider, std::shared_ptr<TeamRepository>(repository));
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
    }
};

// A dialog whose positions read has ended (or, with `settled` false, still runs).
std::unique_ptr<InviteEmployeeViewModel> openDialog(Fixture& f, bool settled = true)
{
    auto dialog = std::make_unique<InviteEmployeeViewModel>();
    dialog->attach(&f.container);
    if (settled)
        [&] { QVERIFY(testing::waitFor([&] { return dialog->positionsPhase() != QLatin1String("loading"); })); }();
    return dialog;
}

}  // namespace

Q_DECLARE_METATYPE(InviteSuccessContent)
Q_DECLARE_METATYPE(std::exception_ptr)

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
        QTest::newRow("a pick no longer offered: the first shown, the pick sent") << "manager,cutter" << "owner" << 0
                                                                                  << "owner";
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
        QTest::newRow("everything; the step kept as sent")
            << "en" << "{'message':{'user':'new@t.kz','position':'cutter','password_set':false,'next_step':' Open the letter.\\n '}}"
            << InviteSuccessContent{"new@t.kz", "Employee new@t.kz added with position 'Panel saw operator'",
                                    " Open the letter.\n ", true, true};
        QTest::newRow("no position: the shop floor")
            << "en" << "{'message':{'user':'a@t.kz','password_set':0}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'Shop floor worker'", "", false, true};
        QTest::newRow("a password set and no step: neither line")
            << "en" << "{'message':{'user':'a@t.kz','position':'owner','password_set':1}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'Owner'", "", false, false};
        QTest::newRow("a step of blanks: no box")
            << "en" << "{'message':{'user':'a@t.kz','position':'cnc','password_set':true,'next_step':'   '}}"
            << InviteSuccessContent{"a@t.kz", "Employee a@t.kz added with position 'CNC operator'", "   ", false, false};
        QTest::newRow("Russian") << "ru" << "{'message':{'user':'a@t.kz','position':'warehouse','next_step':'Письмо'}}"
                                 << InviteSuccessContent{"a@t.kz", "Сотрудник a@t.kz добавлен с должностью «Кладовщик»",
                                                         "Письмо", true, true};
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
        QTest::newRow("a refusal with a text")
            << "en" << std::make_exception_ptr(TeamForbiddenException(QStringLiteral("Only the <b>owner</b> manages staff.")))
            << "Only the owner manages staff.";
        QTest::newRow("a refusal without words of its own, in Russian")
            << "ru" << std::make_exception_ptr(TeamForbiddenException(QStringLiteral("You don't have access to this.")))
            << lookupAppLocalizations(QStringLiteral("ru"))->text(QStringLiteral("errorViewPermission"));
        QTest::newRow("the server's check")
            << "en" << std::make_exception_ptr(ValidationFailure(QStringLiteral("x@y is not a valid email address.")))
            << "x@y is not a valid email address.";
        QTest::newRow("no connection, in Kazakh") << "kk" << std::make_exception_ptr(NetworkFailure(QStringLiteral("No connection to the server.")))
                                                  << lookupAppLocalizations(QStringLiteral("kk"))->text(QStringLiteral("errorViewNetwork"));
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
        QTest::newRow("a blank address") << "manager" << "   " << "loaded" << invalid << "";
        QTest::newRow("an address without @") << "manager" << "aigerim.kz" << "loaded" << invalid << "";
        QTest::newRow("no position offered") << "" << "a@t.kz" << "loaded" << "" << "Position";
        QTest::newRow("both") << "" << "" << "loaded" << invalid << "Position";
        QTest::newRow("an offered position with a blank id") << " " << "a@t.kz" << "loaded" << "" << "Position";
        QTest::newRow("the positions read failed") << "failed" << "a@t.kz" << "failed" << "" << "";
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
        if (positions == QLatin1String("failed"))
            f.repository->positionsFailure = std::make_exception_ptr(ValidationFailure(TeamRepository::positionsNotAList));
        else if (positions == QLatin1String("loading"))
            f.repository->holdPositions = true;
        else
            f.repository->positions = positions == QLatin1String(" ") ? QList<PositionOption>{PositionOption{}} : optionsOf(positions);
        auto dialog = openDialog(f, positions != QLatin1String("loading"));
        QCOMPARE(dialog->positionsPhase(), phase);
        testing::await(dialog->submitNow(email, QStringLiteral("Aigerim")));
        QCOMPARE(dialog->emailError(), emailError);
        QCOMPARE(dialog->positionError(), positionError);
        QVERIFY(!dialog->busy());
        testing::spin(50);
        QCOMPARE(f.repository->invites.size(), 0);
        // The held read ends before the repository goes.
        f.repository->holdPositions = false;
        testing::spin(50);
    }

    // Sending without touching the list sends the first offered position; the texts go trimmed (the
    // repository lower-cases the address); a pick is sent; the list's rows and description follow the
    // offered-position rules.
    void sendsWhatTheListShows()
    {
        Fixture f;
        f.repository->positions = {PositionOption{QStringLiteral("manager"), {}},
                                   PositionOption{QStringLiteral("quality_inspector"), {"Quality Manager", "Manufacturing User"}}};
        auto dialog = openDialog(f);
        QCOMPARE(dialog->positions()->rows().size(), 2);
        QCOMPARE(dialog->positions()->rows()[0].value("label").toString(), QStringLiteral("Manager"));
        QCOMPARE(dialog->positions()->rows()[1].value("label").toString(), QStringLiteral("quality_inspector"));
        QCOMPARE(dialog->positionIndex(), 0);
        QCOMPARE(dialog->positionDescription(), QStringLiteral("Sales department, customers, deals"));

        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);
        testing::await(dialog->submitNow(QStringLiteral("  New@T.kz "), QStringLiteral("  aigerim nur ")));
        QCOMPARE(f.repository->invites.size(), 1);
        QCOMPARE(f.repository->invites[0].email, QStringLiteral("New@T.kz"));
        QCOMPARE(f.repository->invites[0].firstName, QStringLiteral("aigerim nur"));
        QCOMPARE(f.repository->invites[0].position, QStringLiteral("manager"));
        QCOMPARE(invited.size(), 1);

        auto again = openDialog(f);
        again->choosePosition(1);
        QCOMPARE(again->positionIndex(), 1);
        QCOMPARE(again->positionDescription(), QStringLiteral("Quality Manager, Manufacturing User"));
        again->choosePosition(5);  // not a row: the pick stays
        QCOMPARE(again->positionIndex(), 1);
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
        f.repository->answerAfter = std::chrono::milliseconds(150);
        f.repository->inviteFailure = std::make_exception_ptr(TeamForbiddenException(QStringLiteral("Only the owner manages staff.")));
        auto dialog = openDialog(f);
        dialog->choosePosition(1);
        QSignalSpy invited(dialog.get(), &InviteEmployeeViewModel::invited);

        dialog->submit(QStringLiteral("a@t.kz"), QStringLiteral("A"));
        QVERIFY(testing::waitFor([&] { return dialog->busy(); }));
        dialog->submit(QStringLiteral("a@t.kz"), QStringLiteral("A"));
        dialog->choosePosition(0);
        QVERIFY(testing::waitFor([&] { return !dialog->busy(); }));
        QCOMPARE(f.repository->invites.size(), 1);
        QCOMPARE(dialog->errorText(), QStringLiteral("Only the owner manages staff."));
        QCOMPARE(dialog->positionIndex(), 1);
        QCOMPARE(invited.size(), 0);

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
        const di::Subscription staff = f.container.listen(teamMembersProvider, [](const auto&, const auto&) {}, true);
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 1; }));
        auto dialog = openDialog(f);
        dialog->submit(QStringLiteral("a@t.kz"), QString());
        QVERIFY(testing::waitFor([&] { return dialog->busy(); }));
        dialog.reset();
        QVERIFY(testing::waitFor([&] { return f.repository->memberReads == 2; }));
        QCOMPARE(f.repository->invites.size(), 1);
    }

    // The copy button's helper puts the text on the clipboard exactly as given.
    void copiesTheExactText()
    {
        const QString step = QStringLiteral("  Откройте письмо\nand set a password. ");
        QVERIFY(ClipboardWriter().copy(step));
        QCOMPARE(QGuiApplication::clipboard()->text(), step);
    }
};

QTEST_MAIN(TeamDialogsTest)
#include "team_dialogs_test.moc"
