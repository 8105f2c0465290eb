// The team screen's rules: which form a staff list takes and how it splits, what the screen makes of
// the right to manage staff, what a member card shows in each language, the avatar's letter, and how
// the screen's state follows the staff list while it is read again.

#include "core/api/frappe_exception.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_view_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <chrono>
#include <qcoro/qcorotimer.h>

// Feeds short JSON rows through TeamMember::fromJson and checks what TeamContent::of,
// TeamRight::of, TeamMemberCardContent::of and teamAvatarInitial make of them. Each slot ending in
// _data fills a table, and Qt Test runs the slot of the same name without that ending once per
// row. The last test has no table: it attaches a TeamViewModel to a container whose repository
// answers from memory, then changes that repository between refreshes and watches the view's state
// move. Its steps build on each other and must stay in order. The metatype declaration lets a
// whole expected card travel as one table column.
Q_DECLARE_METATYPE(TeamMemberCardContent)

namespace team_screen_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// Builds members through the same fromJson that reads a server row, so a fixture's missing or
// oddly typed keys are tested along with the rule. Row order is kept, and "[]" gives an empty
// list.
QList<TeamMember> membersOf(const QString& rows)
{
    QList<TeamMember> members;
    for (const Json& row : j(rows))
        members.append(TeamMember::fromJson(row));
    return members;
}

// Reduces members to their addresses in list order, so one comparison checks both who is in a
// section and how it is sorted.
QStringList emailsOf(const QList<TeamMember>& members)
{
    QStringList out;
    for (const TeamMember& m : members)
        out << m.email;
    return out;
}

// Reads the "name" entry of each row in the model. A row without that key yields an empty string,
// not a shorter list, so a renamed key shows up as a mismatch.
QStringList namesIn(RowListModel* rows)
{
    QStringList out;
    for (const QVariantMap& row : rows->rows())
        out << row.value(QStringLiteral("name")).toString();
    return out;
}

// A repository that answers the staff list from memory, as the test sets it, and counts its reads.
class ScriptedRepository : public TeamRepository {
public:
    // The base gets a null pointer because both overrides below answer from this object's own
    // fields.
    ScriptedRepository() : TeamRepository(nullptr) {}
    // Mutable because the overridden reads are const yet have to count themselves.
    mutable int memberReads = 0;
    mutable int rightReads = 0;
    QList<TeamMember> members;
    // Null means the next read succeeds; anything else is thrown from the read once its wait is
    // over.
    std::exception_ptr failure;

    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const override
    {
        ++memberReads;
        // The answer and the failure are copied before the wait, so a read reports what was set
        // when it began even if the test changes the fields while it is under way.
        const QList<TeamMember> answer = members;
        const std::exception_ptr failed = failure;
        // The pause keeps the read unfinished for a while. Without it the answer could be there at
        // once, and the test could not observe the loading and refreshing states.
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        if (failed)
            std::rethrow_exception(failed);
        co_return answer;
    }
    QCoro::Task<bool> canInvite() const override
    {
        // Answers without waiting, and always with false, which is why the view ends up with
        // ownerOnly set.
        ++rightReads;
        co_return false;
    }
};

}  // namespace

class TeamScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form and the sections, as staff lists: an owner alone has nobody to list yet.
    void formOfTheStaff_data()
    {
        QTest::addColumn<QString>("rows");
        // True stands for Form::lists, false for any other form.
        QTest::addColumn<bool>("lists");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("deactivated");
        QTest::newRow("nobody") << "[]" << false << QStringList{} << QStringList{};
        // The is_owner flag is enough even though the position says manager. The owner still lands
        // in the active section: the form and the split are decided separately.
        QTest::newRow("an owner by is_owner, alone")
            << "[{'email':'o@t.kz','is_owner':1,'position':'manager','enabled':1}]" << false << QStringList{"o@t.kz"}
            << QStringList{};
        QTest::newRow("an owner by position, alone")
            << "[{'email':'o@t.kz','position':'owner','enabled':1}]" << false << QStringList{"o@t.kz"} << QStringList{};
        QTest::newRow("one member who is no owner")
            << "[{'email':'w@t.kz','position':'cutter','enabled':1}]" << true << QStringList{"w@t.kz"} << QStringList{};
        // Being alone is what matters, not being an owner: with two owners there is already
        // somebody to list.
        QTest::newRow("two owners and nobody else")
            << "[{'email':'a@t.kz','is_owner':1,'enabled':1},{'email':'b@t.kz','position':'owner','enabled':1}]" << true
            << QStringList{"a@t.kz", "b@t.kz"} << QStringList{};
        // A single owner with enabled 0 still gives the lists form, since the revoked entry has to
        // be shown.
        QTest::newRow("an owner whose access was revoked")
            << "[{'email':'o@t.kz','position':'owner','enabled':0}]" << true << QStringList{} << QStringList{"o@t.kz"};
        QTest::newRow("only revoked members: no employees section")
            << "[{'email':'a@t.kz','position':'cutter','enabled':0},{'email':'b@t.kz','enabled':false}]" << true
            << QStringList{} << QStringList{"a@t.kz", "b@t.kz"};
        // The input order is d, c, b, a, e. Splitting it gives d, b, e and c, a, so neither
        // section is sorted and the owner e is not moved to the top. The row for a has no enabled
        // key and counts as deactivated.
        QTest::newRow("a mix, each section in the server's order")
            << "[{'email':'d@t.kz','enabled':1},{'email':'c@t.kz','enabled':0},{'email':'b@t.kz','enabled':true},"
               "{'email':'a@t.kz'},{'email':'e@t.kz','enabled':1,'is_owner':1}]"
            << true << QStringList{"d@t.kz", "b@t.kz", "e@t.kz"} << QStringList{"c@t.kz", "a@t.kz"};
    }
    void formOfTheStaff()
    {
        QFETCH(QString, rows);
        QFETCH(bool, lists);
        QFETCH(QStringList, active);
        QFETCH(QStringList, deactivated);
        const TeamContent content = TeamContent::of(membersOf(rows));
        QCOMPARE(content.form == TeamContent::Form::lists, lists);
        QCOMPARE(emailsOf(content.active), active);
        QCOMPARE(emailsOf(content.deactivated), deactivated);
    }

    // The server's answer to the right check, as far as the screen goes: only true or 1 lets the
    // user manage staff; any other answer shows the banner; a check still running or failed shows neither.
    void rightAsTheScreenTakesIt_data()
    {
        QTest::addColumn<QString>("answer");  // "" while the check runs, "failed" for a failed check
        QTest::addColumn<bool>("canInvite");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("true") << "{'message':true}" << true << false;
        QTest::newRow("1") << "{'message':1}" << true << false;
        QTest::newRow("false") << "{'message':false}" << false << true;
        // The number 1 grants the right but the text '1' does not: the check looks at the JSON
        // type, not at whether the value could be read as true.
        QTest::newRow("the text 1") << "{'message':'1'}" << false << true;
        QTest::newRow("the text true") << "{'message':'true'}" << false << true;
        QTest::newRow("null") << "{'message':null}" << false << true;
        // A map is refused even when it holds a true value inside.
        QTest::newRow("a map") << "{'message':{'can_invite':true}}" << false << true;
        QTest::newRow("nothing") << "{}" << false << true;
        QTest::newRow("still running") << "" << false << false;
        QTest::newRow("failed") << "failed" << false << false;
    }
    void rightAsTheScreenTakesIt()
    {
        QFETCH(QString, answer);
        QFETCH(bool, canInvite);
        QFETCH(bool, ownerOnly);
        // The two marker texts are handled first because they are not JSON; the rest is parsed.
        // For "{'message':1}" canInviteOf gives true, the check becomes data(true), and the
        // expected right is {true, false}.
        const di::AsyncValue<bool> check =
            answer.isEmpty()       ? di::AsyncValue<bool>::loading()
            : answer == "failed"   ? di::AsyncValue<bool>::error(std::make_exception_ptr(ServerFailure(QStringLiteral("Boom"))))
                                   : di::AsyncValue<bool>::data(TeamRepository::canInviteOf(j(answer)));
        // The extra parentheses keep the comma inside the braces from being taken as a separator
        // between macro arguments.
        QCOMPARE(TeamRight::of(check), (TeamRight{canInvite, ownerOnly}));
    }

    // What a card shows, in the three languages.
    void cardLines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        // The expected values follow the card's field order: initial, name, email, positionLine,
        // chipLabel, chipIntent, revoked.
        QTest::addColumn<TeamMemberCardContent>("card");
        QTest::newRow("active, the position's tone")
            << "en" << "{'email':'worker@tavrin.kz','full_name':'Aigerim Sarsenova','first_name':'aigerim','position':'cutter','enabled':1}"
            << TeamMemberCardContent{"A", "Aigerim Sarsenova", "worker@tavrin.kz", "", "Panel saw operator", "neutral", false};
        QTest::newRow("active owner in Russian")
            << "ru" << "{'email':'o@t.kz','full_name':'Ерлан','first_name':'Ерлан','position':'owner','enabled':1}"
            << TeamMemberCardContent{"Е", "Ерлан", "o@t.kz", "", "Владелец", "danger", false};
        // Without a full name the card shows the first name as typed, in lower case; only the
        // initial is raised, from ә to Ә.
        QTest::newRow("active accountant in Kazakh")
            << "kk" << "{'email':'b@t.kz','first_name':'әсел','position':'accountant','enabled':true}"
            << TeamMemberCardContent{"Ә", "әсел", "b@t.kz", "", "Есепші", "success", false};
        QTest::newRow("active installer")
            << "en" << "{'email':'i@t.kz','first_name':'Marat','position':'installer','enabled':1}"
            << TeamMemberCardContent{"M", "Marat", "i@t.kz", "", "Installer", "warning", false};
        QTest::newRow("active manager")
            << "ru" << "{'email':'m@t.kz','first_name':'Olga','position':'manager','enabled':1}"
            << TeamMemberCardContent{"O", "Olga", "m@t.kz", "", "Менеджер", "info", false};
        // Revoking moves the position from the chip to the line below. The chip then carries the
        // revoked label in neutral, not the warning tone an active installer has.
        QTest::newRow("revoked: the position below, the neutral chip")
            << "en" << "{'email':'r@t.kz','full_name':'Ruslan G','first_name':'Ruslan','position':'installer','enabled':0}"
            << TeamMemberCardContent{"R", "Ruslan G", "r@t.kz", "Installer", "Access Revoked", "neutral", true};
        QTest::newRow("revoked owner in Russian")
            << "ru" << "{'email':'o@t.kz','first_name':'Ерлан','position':'owner','enabled':0}"
            << TeamMemberCardContent{"Е", "Ерлан", "o@t.kz", "Владелец", "Доступ закрыт", "neutral", true};
        QTest::newRow("revoked in Kazakh")
            << "kk" << "{'email':'r@t.kz','first_name':'Руслан','position':'cnc','enabled':0}"
            << TeamMemberCardContent{"Р", "Руслан", "r@t.kz", "ЧПУ операторы", "Кіру жабылған", "neutral", true};
        // With neither name given, the whole address serves as the name and its first letter as
        // the initial. The missing position is labelled as a shop floor worker.
        QTest::newRow("no first name: the address before @")
            << "en" << "{'email':'nurlan.k@tavrin.kz','enabled':1}"
            << TeamMemberCardContent{"N", "nurlan.k@tavrin.kz", "nurlan.k@tavrin.kz", "", "Shop floor worker", "neutral", false};
        QTest::newRow("no first name and nothing before @")
            << "en" << "{'email':'@tavrin.kz','enabled':1}"
            << TeamMemberCardContent{"?", "@tavrin.kz", "@tavrin.kz", "", "Shop floor worker", "neutral", false};
    }
    void cardLines()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(TeamMemberCardContent, card);
        // Held in a local so the translations outlive the call that takes them by reference.
        const auto l10n = lookupAppLocalizations(language);
        const TeamMemberCardContent got = TeamMemberCardContent::of(TeamMember::fromJson(j(row)), *l10n);
        // Fields are compared one by one, so a failing row names the field that differs.
        QCOMPARE(got.initial, card.initial);
        QCOMPARE(got.name, card.name);
        QCOMPARE(got.email, card.email);
        QCOMPARE(got.positionLine, card.positionLine);
        QCOMPARE(got.chipLabel, card.chipLabel);
        QCOMPARE(got.chipIntent, card.chipIntent);
        QCOMPARE(got.revoked, card.revoked);
    }

    // The avatar's letter stays whole: a letter with its combining marks, an emoji of several code points.
    void avatarInitial_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("initial");
        QTest::newRow("latin") << "bolat" << "B";
        QTest::newRow("kazakh letter") << "ұлжан" << "Ұ";
        // The input starts with и followed by a separate breve. Taking one code unit would give a
        // bare И and lose the mark.
        QTest::newRow("a letter and its combining mark") << QString::fromUtf8("и\u0306горь") << QString::fromUtf8("И\u0306");
        QTest::newRow("two combining marks") << QString::fromUtf8("e\u0301\u0302x") << QString::fromUtf8("E\u0301\u0302");
        // Three emoji joined by two zero-width joiners make one visible character: five code
        // points, but eight UTF-16 units, since each emoji is a surrogate pair.
        QTest::newRow("a family emoji of five code points")
            << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467 team")
            << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("a flag of two code points") << QString::fromUtf8("\U0001F1F0\U0001F1FFkz")
                                                   << QString::fromUtf8("\U0001F1F0\U0001F1FF");
        QTest::newRow("an emoji with a skin tone") << QString::fromUtf8("\U0001F44B\U0001F3FD hi")
                                                   << QString::fromUtf8("\U0001F44B\U0001F3FD");
        // Leading blanks are skipped before the first character is taken; if nothing is left, as
        // in the last two rows, the letter is "?".
        QTest::newRow("blanks before the name") << "  dana" << "D";
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("only blanks") << "   " << "?";
    }
    void avatarInitial()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, initial);
        QCOMPARE(teamAvatarInitial(firstName), initial);
    }

    // The screen's state while the list is read and read again: the skeleton only before the first
    // list, the list kept while it is read again, a failed re-read replaced by the error view, which
    // in turn stays until "Try again" gets its answer. Refreshing never asks the right again.
    void screenStateFollowsTheReads()
    {
        // Declared before the view, so it is destroyed after it and the pointer the view was
        // attached with stays valid for the view's whole life.
        di::Container container;
        // The test keeps its own pointer to the concrete type so it can change answers and read
        // counters on the very object the container hands out.
        const auto repository = std::make_shared<ScriptedRepository>();
        repository->members = membersOf("[{'email':'o@t.kz','is_owner':1,'enabled':1,'full_name':'Owner'},"
                                        "{'email':'w@t.kz','position':'cutter','enabled':0,'full_name':'Worker'}]");
        container.overrideWithValue(teamRepositoryProvider, std::shared_ptr<TeamRepository>(repository));
        testing::restoreSession(container, Session{QStringLiteral("http://127.0.0.1:8000"),
                                                   AuthCredentials(SessionCredentials{"w@t.kz", "sid"})});
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));

        // The session is settled before the view attaches, so the phases checked below come from
        // the staff reads and not from a session still being restored.
        testing::await(container.future(sessionProvider));
        TeamViewModel view;
        view.attach(&container);
        // Checked before the event loop runs again, while the first read is still in its pause.
        QCOMPARE(view.phase(), QStringLiteral("loading"));
        QVERIFY(!view.ownerOnly());
        QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
        // Waited for separately, because the right and the list come from two different reads and
        // need not arrive together.
        QVERIFY(testing::waitFor([&] { return view.ownerOnly(); }));
        QCOMPARE(view.form(), QStringLiteral("lists"));
        QCOMPARE(namesIn(view.active()), QStringList{"Owner"});
        QCOMPARE(namesIn(view.deactivated()), QStringList{"Worker"});

        // Read again: the list stays until the new one arrives.
        repository->members = membersOf("[{'email':'o@t.kz','is_owner':1,'enabled':1,'full_name':'Owner'}]");
        view.refresh();
        // Polled rather than checked at once, so the test does not depend on the flag being raised
        // inside refresh() itself.
        QVERIFY(testing::waitFor([&] { return view.refreshing(); }));
        QCOMPARE(view.phase(), QStringLiteral("content"));
        // Worker is already gone from the repository, so seeing the name here proves the old list
        // is still on screen.
        QCOMPARE(namesIn(view.deactivated()), QStringList{"Worker"});
        QVERIFY(testing::waitFor([&] { return !view.refreshing(); }));
        // A lone active owner is left, so the form changes from lists to empty.
        QCOMPARE(view.form(), QStringLiteral("empty"));
        QCOMPARE(namesIn(view.deactivated()), QStringList{});

        // A failed re-read replaces the list with the error view.
        repository->failure = std::make_exception_ptr(ServerFailure(TeamRepository::membersNotAList));
        view.refresh();
        QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("error"); }));
        // The text given to the ServerFailure reaches the view unchanged, and the exception's type
        // decides the kind checked next.
        QCOMPARE(view.error(), TeamRepository::membersNotAList);
        QCOMPARE(view.errorKind(), QStringLiteral("server"));

        // "Try again": the error view stays while the list is read, then the list shows.
        repository->failure = nullptr;
        view.refresh();
        QVERIFY(testing::waitFor([&] { return view.refreshing(); }));
        QCOMPARE(view.phase(), QStringLiteral("error"));
        QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
        // Members were not changed since the first refresh, so the retry brings back the owner
        // alone. The active model still holds that row even though the form for it is empty.
        QCOMPARE(namesIn(view.active()), QStringList{"Owner"});

        // Four reads: the first load, the refresh that dropped Worker, the failed one and the
        // retry.
        QCOMPARE(repository->memberReads, 4);
        QCOMPARE(repository->rightReads, 1);
        // The right learnt at the start outlives the failed list read.
        QVERIFY(view.ownerOnly());
    }
};

TAVRIN_TEST_GUILESS_MAIN(TeamScreenTest)

}  // namespace team_screen_test

#include "team_screen_test.moc"
