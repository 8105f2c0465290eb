// The team's reads and writes against the stand-in server: what each call sends, which input is
// refused before anything is sent, what the server's refusals become, and how the right to manage
// staff, the positions and the invite controller follow the session.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "features/team/application/team_controller.h"
#include "features/team/application/team_providers.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

// These tests run TeamRepository and the team providers against a DevServer, then compare what
// came back with the requests the server logged. An answer comes either from the server's own
// staff or from a script set just before the call. The first half calls the repository through
// signed-in clients. The second half builds containers and changes the session under providers
// that are being watched. The slots share one server, so staff changes and logged requests carry
// over until freshServer() runs, while scripts are dropped before each slot. The metatype lets a
// QTest data column hold a write as a function.
Q_DECLARE_METATYPE(std::function<QCoro::Task<void>(const TeamRepository&)>)

namespace team_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

// This must stay ahead of the paths below: globals of one file are initialised in the order they
// are written, and each path is built from this one.
const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.");
const QString kCanInvite = kApi + QStringLiteral("staff.can_invite");
const QString kPositions = kApi + QStringLiteral("invitations.positions");
const QString kInvite = kApi + QStringLiteral("invitations.invite");
const QString kChangePosition = kApi + QStringLiteral("staff.change_position");
const QString kDeactivate = kApi + QStringLiteral("staff.deactivate");
const QString kReactivate = kApi + QStringLiteral("staff.reactivate");
const QString kMembers = kApi + QStringLiteral("staff.members");

using testing::j;

using Call = std::function<QCoro::Task<void>(const TeamRepository&)>;

// A call whose result the test does not look at.
template <class F>
Call call(F f)
{
    // Awaiting here and dropping the result gives writes with different result types one
    // signature, so they fit a single data column. The lambda is a coroutine that reads f from its
    // closure and the repository by reference. Both must therefore live until the task ends, which
    // holds when the caller awaits it in the same expression.
    return [f](const TeamRepository& repository) -> QCoro::Task<void> { co_await f(repository); };
}

}  // namespace

// Slots that need the original staff or an exact request count start with freshServer(). The
// others compare with a count taken beforehand or look only at the last request, because the log
// may hold requests of earlier slots.
class TeamDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> owner;
    std::shared_ptr<FrappeClient> manager;

    // A fresh server state with both demo users signed in anew (a reset ends every session).
    void freshServer()
    {
        server->reset();
        owner = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }

    // A container whose session signs in to the stand-in as `user`; `before` runs ahead of the restore.
    std::unique_ptr<di::Container> signedInContainer(const QString& user,
                                                     const std::function<void(di::Container&)>& before = {})
    {
        auto container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url());
        // The hook comes after the container is set up but before anyone signs in, so a listener
        // added here sees the provider through the whole change from no session to a signed-in
        // one.
        if (before)
            before(*container);
        testing::signInAs(*container, server->url(), user);
        return container;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to exist first, as freshServer() resets it and takes its address for both
        // sign-ins.
        server = std::make_unique<testing::DevServer>();
        freshServer();
    }
    // QTest runs this before every slot and every data row, so a scripted answer that was not used
    // up cannot reach the next one. The staff and the request log are left alone.
    void init() { server->clearScripts(); }

    void theRightAndThePositions()
    {
        QVERIFY(testing::await(TeamRepository(owner).canInvite()));
        QVERIFY(!testing::await(TeamRepository(manager).canInvite()));
        // The last request is the manager's. It has no query, so the differing answers for owner
        // and manager come from the session alone.
        const Json asked = server->requestsTo(kCanInvite).last();
        QCOMPARE(str(asked["method"]), QStringLiteral("GET"));
        QCOMPARE(str(asked["rawQuery"]), QString());

        // The manager may read the positions although the same user has no right to invite.
        const QList<PositionOption> offered = testing::await(TeamRepository(manager).fetchPositions());
        QCOMPARE(str(server->requestsTo(kPositions).last()["method"]), QStringLiteral("GET"));
        // This also guards first() and last() below, which must not be called on an empty list.
        QVERIFY(offered.size() > 2);
        QCOMPARE(offered.first().id, QStringLiteral("manager"));  // the server's order
        QCOMPARE(offered.last().id, QStringLiteral("quality_inspector"));
        const auto ru = lookupAppLocalizations(QStringLiteral("ru"));
        // The name shown for this position is its bare id, even in Russian, and the description is
        // its roles joined with a comma: "Quality Manager" and "Manufacturing User" become
        // "Quality Manager, Manufacturing User".
        QCOMPARE(offered.last().localizedName(*ru), QStringLiteral("quality_inspector"));
        QCOMPARE(offered.last().localizedDescription(*ru), QStringLiteral("Quality Manager, Manufacturing User"));

        // The text '1' does not count as a yes, even for the owner, who has the right. The number
        // 1 below does count, even for the manager, so the answer's type decides and not the user.
        server->script(kCanInvite, j("{'body':{'message':'1'}}"));
        QVERIFY(!testing::await(TeamRepository(owner).canInvite()));
        server->script(kCanInvite, j("{'body':{'message':1}}"));
        QVERIFY(testing::await(TeamRepository(manager).canInvite()));
        // The list sits one level too deep here: message is an object holding positions, where the
        // repository expects message itself to be the list. It must fail rather than pass for "no
        // positions".
        server->script(kPositions, j("{'body':{'message':{'positions':[]}}}"));
        try {
            testing::await(TeamRepository(owner).fetchPositions());
            QFAIL("positions that are no list must fail");
        } catch (const ServerFailure& e) {
            QCOMPARE(e.message(), TeamRepository::positionsNotAList);
        }
    }

    // What each write sends; the answers are scripted, so the staff stay as they are.
    void bodiesOfTheWrites_data()
    {
        // Each row fills the columns in this order. The expected body is written with single
        // quotes for legibility, and the test turns them into double quotes.
        QTest::addColumn<Call>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("invitation trimmed, address lower-cased")
            << call([](const TeamRepository& r) {
                   return r.inviteEmployee(QStringLiteral("  New.Person@Tavrin.KZ "), QStringLiteral(" Нурлан  "),
                                           QStringLiteral(" cnc "));
               })
            << kInvite << "{'email':'new.person@tavrin.kz','first_name':'Нурлан','position':'cnc'}";
        // A name of blanks only is trimmed to nothing and still sent as an empty first_name, not
        // left out.
        QTest::newRow("invitation with an empty name")
            << call([](const TeamRepository& r) {
                   return r.inviteEmployee(QStringLiteral("n@t.kz"), QStringLiteral("   "), QStringLiteral("cutter"));
               })
            << kInvite << "{'email':'n@t.kz','first_name':'','position':'cutter'}";
        // Only the address is lower-cased. The position is trimmed but keeps its case, so "
        // Quality_Inspector " goes out as "Quality_Inspector".
        QTest::newRow("position change")
            << call([](const TeamRepository& r) {
                   return r.changePosition(QStringLiteral(" Worker@Tavrin.kz"), QStringLiteral(" Quality_Inspector "));
               })
            << kChangePosition << "{'email':'worker@tavrin.kz','position':'Quality_Inspector'}";
        // Trimming covers tabs as well as spaces.
        QTest::newRow("revocation")
            << call([](const TeamRepository& r) { return r.deactivate(QStringLiteral("\tMARAT@tavrin.kz ")); })
            << kDeactivate << "{'email':'marat@tavrin.kz'}";
        QTest::newRow("restoration")
            << call([](const TeamRepository& r) { return r.reactivate(QStringLiteral("Ruslan@Tavrin.kz")); })
            << kReactivate << "{'email':'ruslan@tavrin.kz'}";
    }
    void bodiesOfTheWrites()
    {
        QFETCH(Call, write);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // One answer serves all four writes, because a message with a user in it is enough for
        // each of them to succeed. An empty message would make the revocation throw, as
        // theStaffWrites() shows.
        server->script(path, j("{'body':{'message':{'user':'someone@t.kz'}}}"));
        // The temporary repository lives until the end of this statement, so the reference held by
        // the running call stays valid while await() waits.
        testing::await(write(TeamRepository(owner)));
        const Json sent = server->requestsTo(path).last();
        QCOMPARE(str(sent["method"]), QStringLiteral("POST"));
        // The bodies are compared as text, so member order, spacing and unescaped Cyrillic all
        // count. The replacement changes the fetched copy in place, which is why body is not
        // const.
        QCOMPARE(str(sent["body"]), body.replace(QLatin1Char('\''), QLatin1Char('"')));
        QCOMPARE(str(sent["headers"]["content-type"]), QStringLiteral("application/json"));
    }

    void blankInputIsRefusedBeforeSending_data()
    {
        QTest::addColumn<Call>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("move without an address")
            << call([](const TeamRepository& r) { return r.changePosition(QStringLiteral("   "), QStringLiteral("cnc")); })
            << kChangePosition << "Email is required.";
        QTest::newRow("move without a position")
            << call([](const TeamRepository& r) { return r.changePosition(QStringLiteral("a@t.kz"), QStringLiteral(" ")); })
            << kChangePosition << "Position is required.";
        // Both values are blank here, so the message shows which check comes first.
        QTest::newRow("the address is checked first")
            << call([](const TeamRepository& r) { return r.changePosition(QString(), QString()); }) << kChangePosition
            << "Email is required.";
        QTest::newRow("revocation without an address")
            << call([](const TeamRepository& r) { return r.deactivate(QStringLiteral(" \t")); }) << kDeactivate
            << "Email is required.";
        QTest::newRow("restoration without an address")
            << call([](const TeamRepository& r) { return r.reactivate(QString()); }) << kReactivate << "Email is required.";
    }
    void blankInputIsRefusedBeforeSending()
    {
        QFETCH(Call, write);
        QFETCH(QString, path);
        QFETCH(QString, text);
        // The log may already hold requests to this path from earlier slots, so only the
        // difference tells whether something was sent.
        const qsizetype before = server->requestsTo(path).size();
        try {
            testing::await(write(TeamRepository(owner)));
            QFAIL("blank input must fail");
        } catch (const ValidationFailure& e) {
            QCOMPARE(e.message(), text);
        }
        // An unchanged count shows that the failure came from the repository's own check and not
        // from the server.
        QCOMPARE(server->requestsTo(path).size(), before);
    }

    // The invitation leaves every check to the server, which refuses a bad address with 417.
    void invitationChecksNothingItself()
    {
        const qsizetype before = server->requestsTo(kInvite).size();
        // The exception type is the same as for input refused locally. The count below tells them
        // apart: one more request means the server did the refusing.
        QVERIFY_THROWS_EXCEPTION(ValidationFailure,
                                 testing::await(TeamRepository(owner).inviteEmployee(QString(), QString(), QString())));
        QCOMPARE(server->requestsTo(kInvite).size(), before + 1);
        // All three members are sent even when blank, so the server sees the whole form.
        QCOMPARE(str(server->requestsTo(kInvite).last()["body"]), QStringLiteral("{\"email\":\"\",\"first_name\":\"\",\"position\":\"\"}"));
    }

    void refusals()
    {
        // The invitation's refusal carries the server's text, else the default one.
        try {
            testing::await(TeamRepository(manager).inviteEmployee(QStringLiteral("x@t.kz"), QString(), QStringLiteral("cnc")));
            QFAIL("a manager may not invite");
        } catch (const TeamForbiddenException& e) {
            QCOMPARE(e.message(), QStringLiteral("Управлять сотрудниками может только владелец компании."));
        }
        // This refusal has an exception type but no server message, which leads to the default
        // text checked below.
        server->script(kInvite, j("{'status':403,'body':{'exc_type':'PermissionError'}}"));
        try {
            testing::await(TeamRepository(owner).inviteEmployee(QStringLiteral("x@t.kz"), QString(), QStringLiteral("cnc")));
            QFAIL("a scripted refusal must fail");
        } catch (const TeamForbiddenException& e) {
            QCOMPARE(e.message(), QStringLiteral("You don't have access to this."));
        }
        // Every other failure of the invitation passes unchanged.
        server->script(kInvite, j("{'status':500,'body':{'exc_type':'Exception'}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(TeamRepository(owner).inviteEmployee(
                                                    QStringLiteral("x@t.kz"), QString(), QStringLiteral("cnc"))));

        // The other writes keep the permission failure.
        const TeamRepository refused(manager);
        // The same 403 from the server arrives here as PermissionFailure. Only the invitation
        // turns it into TeamForbiddenException, so callers of these three writes must catch the
        // other type.
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(refused.changePosition(QStringLiteral("worker@tavrin.kz"),
                                                                                          QStringLiteral("cnc"))));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(refused.deactivate(QStringLiteral("worker@tavrin.kz"))));
        QVERIFY_THROWS_EXCEPTION(PermissionFailure, testing::await(refused.reactivate(QStringLiteral("ruslan@tavrin.kz"))));

        // Nobody revokes or moves themselves.
        const TeamRepository self(owner);
        QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(self.deactivate(QStringLiteral("owner@tavrin.kz"))));
        QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(self.changePosition(QStringLiteral("OWNER@tavrin.kz"),
                                                                                       QStringLiteral("manager"))));
    }

    // Invite, move, revoke and restore on the stand-in's staff.
    void theStaffWrites()
    {
        // The writes below change the staff, and the session count further down is exact, so both
        // have to start from a reset server.
        freshServer();
        // Built only after the reset, because freshServer() replaces the owner's client.
        const TeamRepository repository(owner);
        const TeamInviteResult invited = testing::await(
            repository.inviteEmployee(QStringLiteral("Dana@Tavrin.kz"), QStringLiteral("Дана"), QStringLiteral("painter")));
        QCOMPARE(invited.user, QStringLiteral("dana@tavrin.kz"));
        QCOMPARE(int(EmployeePosition::Value(invited.position)), int(EmployeePosition::painter));
        QVERIFY(!invited.passwordSet);
        QVERIFY(invited.nextStep.has_value() && !invited.nextStep->isEmpty());
        // The invitation never mentions a password, which fits the answer's passwordSet being
        // false: the invited person still has a next step to take.
        QVERIFY(!str(server->requestsTo(kInvite).last()["body"]).contains(QStringLiteral("password")));

        // Each call reads the staff list anew, so a check sees what the server holds after the
        // write before it. Both returns give a TeamMember by value, so the result outlives the
        // list it was found in.
        const auto memberNamed = [&](const QString& email) {
            for (const TeamMember& m : testing::await(repository.fetchTeamMembers()))
                if (m.email == email)
                    return m;
            return TeamMember();
        };
        QVERIFY(memberNamed(QStringLiteral("dana@tavrin.kz")).enabled);
        QCOMPARE(memberNamed(QStringLiteral("dana@tavrin.kz")).displayName, QStringLiteral("Дана"));

        const ChangePositionResult moved =
            testing::await(repository.changePosition(QStringLiteral("dana@tavrin.kz"), QStringLiteral("quality_inspector")));
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE(moved, (ChangePositionResult{"dana@tavrin.kz", "quality_inspector", {"Quality Manager", "Manufacturing User"}, true}));

        // The worker is signed in twice; revoking access ends both sessions.
        const auto worker = testing::signedInClient(server->url(), QStringLiteral("worker@tavrin.kz"));
        // The returned client is dropped, but its session stays open on the server. Together with
        // the one kept in worker that makes two, the number the revocation reports as closed.
        testing::signedInClient(server->url(), QStringLiteral("worker@tavrin.kz"));
        const DeactivateResult revoked = testing::await(repository.deactivate(QStringLiteral("worker@tavrin.kz")));
        QCOMPARE(revoked.user, QStringLiteral("worker@tavrin.kz"));
        QVERIFY(!revoked.enabled);
        QCOMPARE(revoked.sessionsClosed, qint64(2));
        QVERIFY(!memberNamed(QStringLiteral("worker@tavrin.kz")).enabled);
        try {
            // This uses the client signed in before the revocation, so it shows that the old
            // session is really dead and not merely that the member is marked as disabled.
            testing::await(TeamRepository(worker).fetchTeamMembers());
            QFAIL("a revoked session must be refused");
        } catch (const FrappeException& e) {
            // Either kind will do: the server may treat the caller as not signed in or as not
            // allowed.
            QVERIFY(e.kind() == FrappeException::Kind::Auth || e.kind() == FrappeException::Kind::Permission);
        }

        const ReactivateResult restored = testing::await(repository.reactivate(QStringLiteral("worker@tavrin.kz")));
        QCOMPARE(restored.user, QStringLiteral("worker@tavrin.kz"));
        QVERIFY(restored.enabled);
        QVERIFY(memberNamed(QStringLiteral("worker@tavrin.kz")).enabled);

        // An answer of the wrong shape fails, although the server has made the change.
        server->script(kDeactivate, j("{'body':{'message':{}}}"));
        try {
            testing::await(repository.deactivate(QStringLiteral("marat@tavrin.kz")));
            QFAIL("an empty answer must fail");
        } catch (const ServerFailure& e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to deactivate employee: unexpected response from server."));
        }
        // Three wrong shapes are tried, one for each write: an empty object above, plain text
        // here, and below an answer with no message at all.
        server->script(kChangePosition, j("{'body':{'message':'ok'}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(repository.changePosition(QStringLiteral("marat@tavrin.kz"),
                                                                                         QStringLiteral("cnc"))));
        server->script(kReactivate, j("{'body':{'data':[]}}"));
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(repository.reactivate(QStringLiteral("marat@tavrin.kz"))));
    }

    // The right is asked with the credentials of the session at hand: another user, a sign-out or
    // another server never go through the previous session's repository.
    void theRightFollowsTheSession()
    {
        // The reset also gives a clean request log, which the exact count of one below depends on.
        freshServer();
        // Watched before anything else is built, as a screen shown during the restore would: the
        // session then tells the right of its change before it tells the client.
        std::optional<di::Subscription> watching;
        auto container = signedInContainer(QStringLiteral("manager@tavrin.kz"), [&](di::Container& c) {
            watching = c.listen(canInviteProvider, [](auto, auto) {});
            // With no session yet, a missing answer is read as "no", so the right is not granted
            // while it is still unknown.
            QCOMPARE(c.read(canInviteProvider).value().value_or(false), false);
        });
        // Comparing with an optional means that a missing value does not pass for "no", and a
        // value seen while a read is under way is not accepted either.
        const auto settled = [&](bool may) {
            return waitFor([&] {
                const auto value = container->read(canInviteProvider);
                return !value.isLoading() && value.value() == std::optional<bool>(may);
            });
        };
        QVERIFY(settled(false));
        // Although the provider was watched before the sign-in, the session's arrival led to a
        // single question.
        QCOMPARE(server->requestsTo(kCanInvite).size(), 1);
        // Kept for the rounds below, where no request may carry this first session's cookie again.
        const QString managerCookie = str(server->requestsTo(kCanInvite).last()["headers"]["cookie"]);

        // Another user on the same server: asked once more, with the new user's session only.
        for (int round = 0; round < 3; ++round) {
            const qsizetype before = server->requestsTo(kCanInvite).size();
            // The rounds go to owner, manager and owner again. The container starts as the
            // manager, so every round is a real change of user, and both directions are covered.
            const bool toOwner = round % 2 == 0;
            testing::await(container->notifier(sessionProvider)
                               ->signIn(QStringLiteral("tavrin-demo"), server->url(),
                                        toOwner ? QStringLiteral("owner@tavrin.kz") : QStringLiteral("manager@tavrin.kz")));
            QVERIFY(settled(toOwner));
            // A surplus second question might arrive just after the right has settled. This wait
            // gives it time to show up in the count.
            testing::spin(50);
            const QList<Json> asked = server->requestsTo(kCanInvite).mid(before);
            QCOMPARE(asked.size(), 1);
            // The owner signs in with an API key, the manager with a session cookie.
            const auto [name, value] = container->read(sessionProvider).value()->credentials->header();
            // The header's name is put in lower case because the server's log keeps header names
            // that way.
            QCOMPARE(str(asked.first()["headers"][name.toLower().toStdString()]), QString::fromLatin1(value));
            // The owner's key sends no cookie at all (read with value(): a const [] of a missing member is undefined).
            QVERIFY(str(asked.first()["headers"].value("cookie", Json())) != managerCookie);
        }
        // Taken once after the rounds and used twice: neither the sign-out nor the move to another
        // server may add a question here.
        const qsizetype before = server->requestsTo(kCanInvite).size();

        // Signed out: no, and nothing asked.
        testing::await(container->notifier(sessionProvider)->signOut());
        QVERIFY(settled(false));
        testing::spin(50);
        QCOMPARE(server->requestsTo(kCanInvite).size(), before);

        // Another server: asked there.
        testing::DevServer other;
        testing::await(container->notifier(sessionProvider)
                           ->signIn(QStringLiteral("tavrin-demo"), other.url(), QStringLiteral("owner@tavrin.kz")));
        QVERIFY(settled(true));
        // Each server keeps its own log, so one request here and none on the first server show
        // that the question followed the session's address.
        QCOMPARE(other.requestsTo(kCanInvite).size(), 1);
        QCOMPARE(server->requestsTo(kCanInvite).size(), before);

        // Nobody watches: let go; the next watcher asks again.
        watching.reset();
        // The provider goes away some time after its last watcher, not at once, so the test waits
        // for it.
        QVERIFY(waitFor([&] { return !container->exists(canInviteProvider); }));
        // Asking for the future builds the provider again, and the second request shows that the
        // earlier answer was not kept.
        QVERIFY(testing::await(container->future(canInviteProvider)));
        QCOMPARE(other.requestsTo(kCanInvite).size(), 2);
    }

    void thePositionsAreReadWhileWatched()
    {
        auto container = signedInContainer(QStringLiteral("manager@tavrin.kz"));
        // There is no reset in this slot, so all counts are relative to this one: the first watch
        // makes it start + 1, the session change start + 2 and the new watcher start + 3.
        const qsizetype start = server->requestsTo(kPositions).size();
        std::optional<di::Subscription> watching = container->listen(teamPositionsProvider, [](auto, auto) {});
        QVERIFY(waitFor([&] { return container->read(teamPositionsProvider).hasValue(); }));
        QCOMPARE(server->requestsTo(kPositions).size(), start + 1);

        // A session change reads them again, with the new session.
        testing::await(container->notifier(sessionProvider)
                           ->signIn(QStringLiteral("tavrin-demo"), server->url(), QStringLiteral("owner@tavrin.kz")));
        // The server's count is awaited first, because the provider may still show the value read
        // with the previous session. Only after the new request does a settled value mean the new
        // answer.
        QVERIFY(waitFor([&] { return server->requestsTo(kPositions).size() == start + 2; }));
        QVERIFY(waitFor([&] {
            const auto value = container->read(teamPositionsProvider);
            return !value.isLoading() && value.hasValue();
        }));

        watching.reset();
        QVERIFY(waitFor([&] { return !container->exists(teamPositionsProvider); }));
        QVERIFY(!testing::await(container->future(teamPositionsProvider)).isEmpty());
        QCOMPARE(server->requestsTo(kPositions).size(), start + 3);
    }

    // The staff list is read again after an invitation the server took, and only then.
    void theInviteControllerRereadsTheStaff()
    {
        freshServer();
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        std::optional<di::Subscription> members = container->listen(teamMembersProvider, [](auto, auto) {});
        // Keeps the controller watched while the test works through the notifier taken below.
        std::optional<di::Subscription> invite = container->listen(teamInviteControllerProvider, [](auto, auto) {});
        QVERIFY(waitFor([&] { return container->read(teamMembersProvider).hasValue(); }));
        // Counted only after the first read has finished, so that read cannot be mistaken for one
        // caused by an invitation.
        const qsizetype reads = server->requestsTo(kMembers).size();
        const auto controller = container->notifier(teamInviteControllerProvider);

        QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(controller->invite(QStringLiteral("not an address"),
                                                                                      QString(), QStringLiteral("cnc"))));
        // The failure reaches the caller as an exception and also stays in the controller's state,
        // where a watching screen can show it.
        QVERIFY(container->read(teamInviteControllerProvider).hasError());
        // Leaves time for an unwanted read of the staff to arrive before the count is compared.
        testing::spin(50);
        QCOMPARE(server->requestsTo(kMembers).size(), reads);

        const TeamInviteResult sent =
            testing::await(controller->invite(QStringLiteral(" Erzhan@Tavrin.kz"), QStringLiteral("Ержан"), QStringLiteral("cnc")));
        QCOMPARE(sent.user, QStringLiteral("erzhan@tavrin.kz"));
        // Waits for the new member in the list itself, since the request is logged before its
        // answer has reached the provider.
        QVERIFY(waitFor([&] {
            const auto value = container->read(teamMembersProvider);
            if (value.isLoading() || !value.value())
                return false;
            for (const TeamMember& m : *value.value())
                if (m.email == QLatin1String("erzhan@tavrin.kz"))
                    return true;
            return false;
        }));
        // A successful invitation costs exactly one more read of the staff, and the refused one
        // before it added none.
        QCOMPARE(server->requestsTo(kMembers).size(), reads + 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(TeamDevServerTest)

}  // namespace team_devserver_test

#include "team_devserver_test.moc"
