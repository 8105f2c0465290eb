// The team's reads and writes as the client makes sense of them: the right to manage staff, the
// positions on offer and their labels, the four write results, and how the right and the invite
// controller behave in the container.

#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "features/team/application/team_controller.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "l10n/app_localizations.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace team_test {

namespace {

using testing::j;

// A repository that answers from memory and counts what it was asked.
class CountingRepository : public TeamRepository {
public:
    // The base gets a null pointer. The three overrides below answer without it, so a test that
    // uses another method of the repository through this object would run the base's own code with
    // that null.
    CountingRepository() : TeamRepository(nullptr) {}
    // The counters are mutable because the overrides are const. A test keeps its own shared
    // pointer to the repository it puts in the container, so it can read the counts while the
    // providers use the same object.
    mutable int memberReads = 0;
    mutable int rightReads = 0;
    mutable int invitations = 0;
    // No test changes this, so a signed-out "no" cannot come from the repository: it has to come
    // from the provider.
    bool right = true;
    // Null means the invitation succeeds. It is looked at after the sleep in inviteEmployee, so
    // what counts is its value when the wait ends, not when the call is made.
    std::exception_ptr inviteFailure;

    QCoro::Task<QList<TeamMember>> fetchTeamMembers() const override
    {
        ++memberReads;
        co_return QList<TeamMember>{TeamMember::fromJson(j("{'email':'a@t.kz'}"))};
    }
    QCoro::Task<bool> canInvite() const override
    {
        ++rightReads;
        co_return right;
    }
    // The arguments are taken by value because the coroutine is suspended partway: its frame then
    // owns the texts, and the caller's may go. The second one is ignored.
    QCoro::Task<TeamInviteResult> inviteEmployee(QString email, QString, QString position) const override
    {
        // Counted before the failure is considered, so a refused invitation counts as well as an
        // accepted one.
        ++invitations;
        // The pause makes the sending state visible. Without it the task could be finished by the
        // time invite() returns, and the isLoading() check in invitationController would find
        // nothing loading.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (inviteFailure)
            std::rethrow_exception(inviteFailure);
        // The fields not named here keep their defaults. The position passes through fromId, so
        // "cnc" comes back as the typed value the test compares.
        co_return TeamInviteResult{.user = email, .position = EmployeePosition::fromId(position)};
    }
};

// Written out again instead of taken from the repository, so a change to the repository's text
// shows up as a failed comparison.
const QString kPositionsText =
    QStringLiteral("Сервер не вернул список должностей. Приглашать вслепую нельзя: за должностью стоят права.");

Session sessionOf(const QString& user)
{
    return Session{QStringLiteral("http://127.0.0.1:8000"), AuthCredentials(SessionCredentials{user, QStringLiteral("sid-") + user})};
}

}  // namespace

// A slot with a _data partner runs once for each row of it, on the same object. The class is
// declared in a .cpp file, so the .moc include at the end is needed to bring in the code generated
// for Q_OBJECT.
class TeamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The right is granted by true or by a number equal to 1, and by nothing else tried here: 1.0
    // passes, while 2, the text '1' and the text 'true' do not. Anything unclear counts as no, so
    // an odd answer never opens staff management.
    void rightToManageStaff_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("may");
        QTest::newRow("true") << "{'message':true}" << true;
        QTest::newRow("the number 1") << "{'message':1}" << true;
        QTest::newRow("the real 1.0") << "{'message':1.0}" << true;
        // A null message does not end the search: the value is then taken from "data".
        QTest::newRow("message null, data true") << "{'message':null,'data':true}" << true;
        QTest::newRow("false") << "{'message':false}" << false;
        QTest::newRow("the text 1") << "{'message':'1'}" << false;
        QTest::newRow("the text true") << "{'message':'true'}" << false;
        QTest::newRow("the number 2") << "{'message':2}" << false;
        // The map is not searched for a flag, so a true inside it grants nothing.
        QTest::newRow("a map") << "{'message':{'can_invite':true}}" << false;
        QTest::newRow("null") << "{'message':null}" << false;
        QTest::newRow("nothing") << "{}" << false;
        // The bare value true would pass as a message, but here there is no object to take a
        // message from, so the answer is no.
        QTest::newRow("not an object") << "true" << false;
    }
    void rightToManageStaff()
    {
        QFETCH(QString, answer);
        QFETCH(bool, may);
        QCOMPARE(TeamRepository::canInviteOf(j(answer)), may);
    }

    void offeredPositions_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("fails");
        // Of six entries four remain. The text 'owner' and the null are dropped, ' Painter ' loses
        // its blanks, the map without a position stays with an empty id, and the number 7 becomes
        // "7".
        QTest::newRow("server order, non-objects skipped")
            << "{'message':[{'position':'cnc'},'owner',{'position':' Painter ','roles':['Manufacturing User']},null,"
               "{'roles':['X']},{'position':7}]}"
            << QStringList{"cnc", "Painter", "", "7"} << false;
        QTest::newRow("message null, data list") << "{'message':null,'data':[{'position':'owner'}]}"
                                                 << QStringList{"owner"} << false;
        // An empty list is a valid answer meaning that no position is on offer. It must stay
        // distinct from the shapes below, which throw.
        QTest::newRow("empty list") << "{'message':[]}" << QStringList{} << false;
        // The list has to be the payload itself; one nested inside a map is not looked for.
        QTest::newRow("a map") << "{'message':{'positions':[]}}" << QStringList{} << true;
        QTest::newRow("a text") << "{'message':'cutter'}" << QStringList{} << true;
        QTest::newRow("nothing") << "{}" << QStringList{} << true;
    }
    void offeredPositions()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, ids);
        QFETCH(bool, fails);
        // Both outcomes are checked from both sides: a row that should fail but does not is caught
        // by the QVERIFY after the loop, and one that fails unexpectedly by the QVERIFY in the
        // handler. Another type of exception is not handled here.
        try {
            QStringList got;
            for (const PositionOption& option : TeamRepository::positionsOf(j(answer)))
                got << option.id;
            QVERIFY(!fails);
            QCOMPARE(got, ids);
        } catch (const ServerFailure& e) {
            QVERIFY(fails);
            QCOMPARE(e.message(), kPositionsText);
        }
    }

    // The failure text is Russian whatever the language shown.
    void positionsFailureIsRussianInEveryLanguage()
    {
        QCOMPARE(TeamRepository::positionsNotAList, kPositionsText);
        // Only the type is checked, since the rows of offeredPositions already compare the text of
        // the thrown failure.
        QVERIFY_THROWS_EXCEPTION(ServerFailure, TeamRepository::positionsOf(j("{'message':'x'}")));
    }

    void positionOptionReadsAndCompares()
    {
        // The id loses its outer blanks. Roles that are not text are kept and turned into text: 3
        // gives "3", null gives "null", and the inner list gives "[a]".
        const PositionOption option =
            PositionOption::fromJson(j("{'position':' quality_inspector ','roles':['Quality Manager',3,null,['a']]}"));
        QCOMPARE(option.id, QStringLiteral("quality_inspector"));
        QCOMPARE(option.roles, (QStringList{"Quality Manager", "3", "null", "[a]"}));
        // A single text in place of the list gives no roles; it is not taken as a list of one.
        QCOMPARE(PositionOption::fromJson(j("{'roles':'Stock User'}")).roles, QStringList());
        // A null position gives an empty id, not the word "null" that a null role becomes.
        QCOMPARE(PositionOption::fromJson(j("{'position':null}")).id, QString());
        // Equal by id alone.
        QCOMPARE(option, PositionOption::fromJson(j("{'position':'quality_inspector'}")));
        // Letter case counts when options are compared, although the label lookup below ignores it
        // for ids such as CUTTER.
        QVERIFY(!(option == PositionOption::fromJson(j("{'position':'Quality_Inspector'}"))));
    }

    // A known id gets its name and description from the translations; an unknown one shows the raw
    // id as its name and its roles, joined by ", ", as the description. Known ids match in any
    // letter case, except the two shop-floor spellings, which match only in small letters.
    void positionLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The language codes are plain ASCII, while the names and descriptions hold Cyrillic and
        // Kazakh letters and so have to be read as UTF-8.
        const auto row = [](const char* tag, const char* language, const char* json, const char* name, const char* description) {
            QTest::newRow(tag) << QString::fromLatin1(language) << QString::fromUtf8(json) << QString::fromUtf8(name)
                               << QString::fromUtf8(description);
        };
        row("known id en", "en", "{'position':'cutter'}", "Panel saw operator", "Cuts board material");
        row("known id in capitals ru", "ru", "{'position':'CUTTER'}", "Раскройщик", "Распил ЛДСП и плитных материалов");
        row("further id kk", "kk", "{'position':'EdgeBanding'}", "Жиектеуші", "Жиек жабыстыру станогы");
        row("owner in capitals en", "en", "{'position':'OWNER'}", "Owner", "Full company management and administration");
        row("owner ru", "ru", "{'position':'owner'}", "Владелец", "Полный доступ к управлению предприятием");
        row("shop_floor kk", "kk", "{'position':'shop_floor'}", "Цех жұмысшысы",
            "Станоктар, ауысымдық тапсырмалар, жұмыс есептері");
        // The blanks are gone once fromJson has read the id, so this spelling without the
        // underscore finds the same entry as shop_floor.
        row("shopfloor en", "en", "{'position':' shopfloor '}", "Shop floor worker",
            "Machines, work instructions, progress reporting");
        // With no match, the raw id and the joined roles are shown even in Russian, so the texts
        // stay as the server sent them.
        row("shop_floor in capitals is raw", "ru", "{'position':'SHOP_FLOOR','roles':['Manufacturing User','Stock User']}",
            "SHOP_FLOOR", "Manufacturing User, Stock User");
        row("ShopFloor is raw", "en", "{'position':'ShopFloor'}", "ShopFloor", "");
        row("unknown id ru", "ru", "{'position':'quality_inspector','roles':['Quality Manager','Manufacturing User']}",
            "quality_inspector", "Quality Manager, Manufacturing User");
        // The id "none" has no special meaning: it is shown like any other unknown id, and without
        // roles the description is empty.
        row("unknown id without roles kk", "kk", "{'position':'none'}", "none", "");
        // An empty id gives an empty name, yet the roles still fill the description.
        row("empty id", "en", "{'roles':['X']}", "", "X");
    }
    void positionLabels()
    {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // Held in a variable so the texts live through both label calls, which take them by
        // reference.
        const auto l10n = lookupAppLocalizations(language);
        const PositionOption option = PositionOption::fromJson(j(row));
        QCOMPARE(option.localizedName(*l10n), name);
        QCOMPARE(option.localizedDescription(*l10n), description);
    }

    // The map is taken from "message", then from "data", then from the answer itself, whichever is
    // a map first. Reading does not throw in any of these rows: what is missing falls back to an
    // empty user, the shop floor, no password set and no next step.
    void invitationAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("user");
        // The position travels as an int because a test column takes that without registering the
        // enum as a metatype.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("passwordSet");
        QTest::addColumn<QString>("nextStep");  // "-": none
        using P = EmployeePosition;
        QTest::newRow("message map")
            << "{'message':{'user':'n@t.kz','position':'cnc','password_set':false,'next_step':'Check mail'}}" << "n@t.kz"
            << int(P::cnc) << false << "Check mail";
        QTest::newRow("no position: the shop floor") << "{'message':{'user':'n@t.kz'}}" << "n@t.kz" << int(P::shopFloor)
                                                     << false << "-";
        // The text 'ok' is passed over because it is not a map, although it is not null. From
        // "data", 'OWNER' is recognised despite its capitals, and the number 1 counts as a
        // password set.
        QTest::newRow("data map when message is not one")
            << "{'message':'ok','data':{'user':'d@t.kz','position':'OWNER','password_set':1}}" << "d@t.kz" << int(P::owner)
            << true << "-";
        QTest::newRow("the answer itself") << "{'user':'x@t.kz','position':'shop_manager','password_set':true,'next_step':null}"
                                           << "x@t.kz" << int(P::shopManager) << true << "-";
        // The number 5 is read as the user "5", but the text '1' does not count as true: texts are
        // lenient, flags are not.
        QTest::newRow("password set as text is not") << "{'message':{'user':5,'password_set':'1'}}" << "5"
                                                     << int(P::shopFloor) << false << "-";
        QTest::newRow("empty map") << "{'message':{}}" << "" << int(P::shopFloor) << false << "-";
        // A list gives the same defaults as an empty map.
        QTest::newRow("not an object") << "[1]" << "" << int(P::shopFloor) << false << "-";
    }
    void invitationAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, user);
        QFETCH(int, position);
        QFETCH(bool, passwordSet);
        QFETCH(QString, nextStep);
        const TeamInviteResult result = TeamInviteResult::fromJson(j(answer));
        QCOMPARE(result.user, user);
        // The position is a class around an enum, so it is first converted to its Value and then
        // to the int held in the row.
        QCOMPARE(int(EmployeePosition::Value(result.position)), position);
        QCOMPARE(result.passwordSet, passwordSet);
        // A missing next step is turned into "-" to match the row. A real next step of "-" could
        // not be told apart from it, so no row uses one.
        QCOMPARE(result.nextStep.value_or(QStringLiteral("-")), nextStep);
    }

    void changePositionAnswers()
    {
        // The position keeps the letter case it was sent in and is not matched against known ids.
        // A role that is not text becomes text, so 1 gives "1", and enabled accepts the number 1
        // as true.
        QCOMPARE(TeamRepository::changedOf(j("{'message':{'user':'a@t.kz','position':'Quality_Inspector',"
                                             "'roles':['Quality Manager',1],'enabled':1}}")),
                 (ChangePositionResult{"a@t.kz", "Quality_Inspector", {"Quality Manager", "1"}, true}));
        // Inside the payload too: its own "data" map.
        QCOMPARE(TeamRepository::changedOf(j("{'message':{'data':{'user':'a@t.kz','roles':'x','enabled':'1'}}}")),
                 (ChangePositionResult{"a@t.kz", "", {}, false}));
    }

    // The count of closed sessions is lenient: a number loses its fraction, a text counts if it is
    // a whole number, and anything else gives 0. A bad count therefore never hides that the
    // employee was deactivated.
    void accessAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qint64>("sessionsClosed");
        QTest::addColumn<QString>("status");
        QTest::newRow("whole number") << "{'message':{'user':'a@t.kz','enabled':0,'sessions_closed':3,'status':'disabled'}}"
                                      << "a@t.kz" << false << qint64(3) << "disabled";
        QTest::newRow("real cut to its whole part") << "{'message':{'user':'a@t.kz','sessions_closed':2.9}}" << "a@t.kz"
                                                    << false << qint64(2) << "";
        QTest::newRow("whole text") << "{'message':{'user':'a@t.kz','sessions_closed':'3'}}" << "a@t.kz" << false << qint64(3)
                                    << "";
        // Unlike the real 2.9, which gives 2, the text '2.5' is not cut down: it is not a whole
        // number, so the result is 0.
        QTest::newRow("decimal text") << "{'message':{'user':'a@t.kz','sessions_closed':'2.5'}}" << "a@t.kz" << false
                                      << qint64(0) << "";
        QTest::newRow("list") << "{'message':{'user':'a@t.kz','sessions_closed':[2]}}" << "a@t.kz" << false << qint64(0) << "";
        QTest::newRow("absent, enabled true") << "{'message':{'user':'a@t.kz','enabled':true}}" << "a@t.kz" << true
                                              << qint64(0) << "";
        // This value does not fit in a qint64, and converting it directly would be undefined in
        // C++, so 0 is expected.
        QTest::newRow("a real too large") << "{'message':{'user':'a@t.kz','sessions_closed':1e300}}" << "a@t.kz" << false
                                          << qint64(0) << "";
        // The outer message is a map, so it becomes the payload. The "data" map inside it is then
        // preferred, which is where the user and status come from.
        QTest::newRow("data map inside the payload")
            << "{'message':{'message':'done','data':{'user':'b@t.kz','enabled':1,'status':'active'}}}" << "b@t.kz" << true
            << qint64(0) << "active";
        QTest::newRow("payload from data") << "{'message':null,'data':{'user':'c@t.kz','status':7}}" << "c@t.kz" << false
                                           << qint64(0) << "7";
    }
    // Both readers get the same answer and have to agree on user, enabled and status. The
    // reactivation result has no session count, so that column is checked for deactivation alone.
    void accessAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, user);
        QFETCH(bool, enabled);
        QFETCH(qint64, sessionsClosed);
        QFETCH(QString, status);
        QCOMPARE(TeamRepository::deactivatedOf(j(answer)), (DeactivateResult{user, enabled, sessionsClosed, status}));
        QCOMPARE(TeamRepository::reactivatedOf(j(answer)), (ReactivateResult{user, enabled, status}));
    }

    // These three writes need a map that is not empty, and they throw otherwise. This is stricter
    // than TeamInviteResult, which reads {'message':{}} and even a list as defaults.
    void writesOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty map") << "{'message':{}}";
        QTest::newRow("a text") << "{'message':'ok'}";
        QTest::newRow("a list") << "{'message':[{'user':'a@t.kz'}]}";
        QTest::newRow("a number") << "{'message':1}";
        QTest::newRow("nothing") << "{}";
        QTest::newRow("message and data null") << "{'message':null,'data':null}";
        QTest::newRow("not an object") << "'done'";
    }
    void writesOfTheWrongShapeFail()
    {
        QFETCH(QString, answer);
        const Json body = j(answer);
        // Turns the outcome into a text, so one comparison covers both whether the reader threw
        // and what it said. A reader that returns normally gives "no failure", which then shows up
        // in the test's output.
        const auto failureOf = [](auto read) -> QString {
            try {
                read();
            } catch (const ServerFailure& e) {
                return e.message();
            }
            return QStringLiteral("no failure");
        };
        QCOMPARE(failureOf([&] { TeamRepository::changedOf(body); }),
                 QStringLiteral("Failed to change position: unexpected response from server."));
        QCOMPARE(failureOf([&] { TeamRepository::deactivatedOf(body); }),
                 QStringLiteral("Failed to deactivate employee: unexpected response from server."));
        QCOMPARE(failureOf([&] { TeamRepository::reactivatedOf(body); }),
                 QStringLiteral("Failed to reactivate employee: unexpected response from server."));
    }

    // The right follows the session: nothing is asked while it restores or nobody is signed in.
    void rightFollowsTheSession_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("may");
        QTest::addColumn<int>("asked");
        QTest::newRow("signed in") << true << true << 1;
        QTest::newRow("signed out") << false << false << 0;
    }
    void rightFollowsTheSession()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, may);
        QFETCH(int, asked);
        // Declared before the subscription so that it is destroyed after it.
        di::Container container;
        const auto repository = std::make_shared<CountingRepository>();
        // The cast gives the container the base type, while the local pointer keeps the counting
        // type for reading rightReads.
        container.overrideWithValue(teamRepositoryProvider, std::shared_ptr<TeamRepository>(repository));
        // A signed-out session is still a session: it has a server address but no credentials.
        // Restoring it therefore ends with a value in both rows, and the wait below works for
        // either.
        testing::restoreSession(container, signedIn ? sessionOf(QStringLiteral("owner@t.kz"))
                                                    : Session{QStringLiteral("http://127.0.0.1:8000"), std::nullopt});
        // The callback is empty; the subscription is held so that the right stays watched while
        // the session changes under it.
        di::Subscription watching = container.listen(canInviteProvider, [](auto, auto) {});
        // While the session restores: no, and nothing asked.
        QVERIFY(!container.read(sessionProvider).hasValue());
        testing::spin(0);
        QVERIFY(!container.read(sessionProvider).hasValue());
        // No value yet and an explicit false both count as "no" here, since a screen must offer
        // nothing in either case.
        QVERIFY(!container.read(canInviteProvider).value().value_or(false));
        QCOMPARE(repository->rightReads, 0);
        QVERIFY(testing::waitFor([&] { return container.read(sessionProvider).hasValue(); }));
        // Stricter than the check above: the right must have settled, and a missing value is not
        // equal to false, so the signed-out row needs a real false.
        QVERIFY(testing::waitFor([&] {
            const auto value = container.read(canInviteProvider);
            return !value.isLoading() && value.value() == std::optional<bool>(may);
        }));
        // Extra time for a surplus read to show itself. Without it, a second request arriving just
        // after the value settled would go unnoticed.
        testing::spin(20);
        QCOMPARE(repository->rightReads, asked);
    }

    void invitationController()
    {
        di::Container container;
        const auto repository = std::make_shared<CountingRepository>();
        container.overrideWithValue(teamRepositoryProvider, std::shared_ptr<TeamRepository>(repository));
        // The staff list has to be watched from the start: the test counts its reads, and the read
        // after a successful invitation is expected because someone is watching.
        di::Subscription members = container.listen(teamMembersProvider, [](auto, auto) {});
        di::Subscription invite = container.listen(teamInviteControllerProvider, [](auto, auto) {});
        QVERIFY(testing::waitFor([&] { return container.read(teamMembersProvider).hasValue(); }));
        QVERIFY(testing::waitFor([&] { return !container.read(teamInviteControllerProvider).isLoading(); }));
        // Nothing sent yet: data, none.
        QVERIFY(container.read(teamInviteControllerProvider).hasValue());
        // There are two layers of optional: the outer one says the state holds data, the inner one
        // that no invitation has given a result yet.
        QVERIFY(!container.read(teamInviteControllerProvider).value()->has_value());
        QCOMPARE(repository->memberReads, 1);

        // A failure: the state holds it, the caller gets it, the list is not read again.
        repository->inviteFailure = std::make_exception_ptr(TeamForbiddenException(QStringLiteral("Нет права")));
        auto controller = container.notifier(teamInviteControllerProvider);
        // The task is kept instead of awaited at once, so the loading state can be seen while the
        // repository is still in its 5 ms sleep.
        auto failing = controller->invite(QStringLiteral("n@t.kz"), QString(), QStringLiteral("cnc"));
        QVERIFY(container.read(teamInviteControllerProvider).isLoading());
        try {
            testing::await(std::move(failing));
            // QFAIL records the failure and returns from the test; it does not throw here, so the
            // handler below cannot swallow it.
            QFAIL("a refused invitation must throw");
        } catch (const TeamForbiddenException& e) {
            QCOMPARE(e.message(), QStringLiteral("Нет права"));
        }
        QVERIFY(container.read(teamInviteControllerProvider).hasError());
        QCOMPARE(errorText(container.read(teamInviteControllerProvider).error()), QStringLiteral("Нет права"));
        // A mistaken reread could come later than the exception, so it gets 20 ms to appear before
        // the count is compared.
        testing::spin(20);
        QCOMPARE(repository->memberReads, 1);

        // A success: the result is the state, and the staff list is read again.
        repository->inviteFailure = nullptr;
        // The same controller is used again after its failure, so this also shows that an earlier
        // error does not block the next invitation and is gone from the state afterwards.
        const TeamInviteResult sent =
            testing::await(controller->invite(QStringLiteral("n@t.kz"), QStringLiteral("Nurlan"), QStringLiteral("cnc")));
        QCOMPARE(sent.user, QStringLiteral("n@t.kz"));
        const auto state = container.read(teamInviteControllerProvider);
        QVERIFY(!state.isLoading() && !state.hasError());
        QCOMPARE(state.value()->value().user, QStringLiteral("n@t.kz"));
        QCOMPARE(int(EmployeePosition::Value(state.value()->value().position)), int(EmployeePosition::cnc));
        // The reread may run after invite() has returned, so the count is waited for instead of
        // compared at once.
        QVERIFY(testing::waitFor([&] { return repository->memberReads == 2; }));
        // One refused and one accepted invitation: each call reached the repository exactly once,
        // with no retry after the failure.
        QCOMPARE(repository->invitations, 2);
    }
};

TAVRIN_TEST_GUILESS_MAIN(TeamTest)

}  // namespace team_test

#include "team_test.moc"
