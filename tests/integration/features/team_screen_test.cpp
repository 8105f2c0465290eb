// The team screen's view model against the stand-in server: what opening, refreshing, leaving and
// reopening the screen and a change of user ask of the server, how the seeded staff split, the
// owner-only banner by user and by the right's answer, and a staff list of the wrong shape.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/team_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace team_screen_test {

using testing::waitFor;

namespace {

const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.");
const QString kMembers = kApi + QStringLiteral("staff.members");
const QString kCanInvite = kApi + QStringLiteral("staff.can_invite");

using testing::j;

QStringList emailsIn(RowListModel* rows) { return testing::column(rows, QStringLiteral("email")); }

}  // namespace

class TeamScreenIntegrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;

    // A container whose session signs in to the stand-in as `user`, in `language`.
    std::unique_ptr<di::Container> signedInContainer(const QString& user, const QString& language = QStringLiteral("en"))
    {
        return testing::signedInContainer(server->url(), user, language);
    }

    // A screen on `container` once its list and its right are in.
    static std::unique_ptr<TeamViewModel> openScreen(di::Container& container, const char* phase = "content")
    {
        auto view = std::make_unique<TeamViewModel>();
        view->attach(&container);
        [&] {
            QVERIFY(waitFor([&] { return view->phase() == QLatin1String(phase) && !view->refreshing(); }));
            QVERIFY(waitFor([&] { return !container.read(canInviteProvider).isLoading(); }));
        }();
        return view;
    }

    qsizetype sent(const QString& path) { return server->requestsTo(path).size(); }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        server->reset();
        server->clearScripts();
    }

    // The seeded staff: the owner sees no banner, anyone else the banner; the sections keep the
    // server's order; each opening reads the list and the right once.
    void theSeededStaffByUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("canInvite");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("the owner") << "owner@tavrin.kz" << true << false;
        QTest::newRow("a manager") << "manager@tavrin.kz" << false << true;
    }
    void theSeededStaffByUser()
    {
        QFETCH(QString, user);
        QFETCH(bool, canInvite);
        QFETCH(bool, ownerOnly);
        auto container = signedInContainer(user);
        const qsizetype members = sent(kMembers);
        const qsizetype rights = sent(kCanInvite);
        auto view = openScreen(*container);
        QVERIFY(waitFor([&] { return view->canInvite() == canInvite && view->ownerOnly() == ownerOnly; }));
        QCOMPARE(view->form(), QStringLiteral("lists"));
        const QStringList active = emailsIn(view->active());
        QVERIFY(active.contains(QStringLiteral("owner@tavrin.kz")));
        QVERIFY(active.indexOf(QStringLiteral("bekzat@tavrin.kz")) < active.indexOf(QStringLiteral("olga.d@tavrin.kz")));
        QVERIFY(!active.contains(QStringLiteral("ruslan@tavrin.kz")));
        QVERIFY(emailsIn(view->deactivated()).contains(QStringLiteral("ruslan@tavrin.kz")));
        QCOMPARE(sent(kMembers), members + 1);
        QCOMPARE(sent(kCanInvite), rights + 1);
    }

    // Each case of the staff as the server answers it.
    void formsFromTheServersAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("deactivated");
        QTest::newRow("the owner alone") << "{'message':[{'email':'owner@tavrin.kz','is_owner':1,'enabled':1}]}"
                                         << "empty" << 1 << 0;
        QTest::newRow("nobody") << "{'message':[]}" << "empty" << 0 << 0;
        QTest::newRow("two owners")
            << "{'message':[{'email':'owner@tavrin.kz','is_owner':1,'enabled':1},{'email':'b@t.kz','position':'owner','enabled':1}]}"
            << "lists" << 2 << 0;
        QTest::newRow("one member who is no owner") << "{'message':[{'email':'w@t.kz','position':'cnc','enabled':1}]}"
                                                    << "lists" << 1 << 0;
        QTest::newRow("only revoked members")
            << "{'message':[{'email':'a@t.kz','enabled':0},{'email':'b@t.kz','enabled':0}]}" << "lists" << 0 << 2;
    }
    void formsFromTheServersAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, form);
        QFETCH(int, active);
        QFETCH(int, deactivated);
        server->script(kMembers, Json{{"body", j(answer)}, {"times", 1}});
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto view = openScreen(*container);
        QCOMPARE(view->form(), form);
        QCOMPARE(view->active()->rows().size(), active);
        QCOMPARE(view->deactivated()->rows().size(), deactivated);
    }

    // A failing right check: no banner and no right, the list as usual.
    void aFailingRightCheckShowsNeitherBannerNorRight()
    {
        server->script(kCanInvite, j("{'status':500,'times':0,'body':{'exc_type':'Exception','exception':'Exception: boom'}}"));
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"));
        auto view = openScreen(*container);
        QVERIFY(waitFor([&] { return container->read(canInviteProvider).hasError(); }, 15000));
        QVERIFY(!view->canInvite());
        QVERIFY(!view->ownerOnly());
        QCOMPARE(view->form(), QStringLiteral("lists"));
        QVERIFY(view->active()->rows().size() > 3);
    }

    // A list of the wrong shape: the error view with the Russian text in every language; refreshing
    // reads the staff list again and never the right; the list comes back once the answer is right.
    void aListOfTheWrongShapeAndRefreshing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("kk") << "kk";
        QTest::newRow("ru") << "ru";
    }
    void aListOfTheWrongShapeAndRefreshing()
    {
        QFETCH(QString, language);
        auto container = signedInContainer(QStringLiteral("owner@tavrin.kz"), language);
        auto view = openScreen(*container);
        const qsizetype rights = sent(kCanInvite);
        const qsizetype members = sent(kMembers);

        // Answered with no list every time, the container's own retries included.
        server->script(kMembers, j("{'body':{'message':{'members':[]}},'times':0}"));
        view->refresh();
        QVERIFY(waitFor([&] { return view->phase() == QLatin1String("error"); }));
        QCOMPARE(view->error(), TeamRepository::membersNotAList);
        QCOMPARE(view->errorKind(), QStringLiteral("server"));
        QVERIFY(sent(kMembers) > members);
        server->clearScripts();

        // "Try again" (and Retry, a pull, F5, which call the same) keeps the error view until the answer.
        qsizetype before = sent(kMembers);
        server->script(kMembers, j("{'delayMs':300,'body':{'message':[{'email':'w@t.kz','enabled':1}]}}"));
        view->refresh();
        QVERIFY(view->refreshing());
        QCOMPARE(view->phase(), QStringLiteral("error"));
        QVERIFY(waitFor([&] { return view->phase() == QLatin1String("content"); }));
        QCOMPARE(emailsIn(view->active()), QStringList{"w@t.kz"});
        QCOMPARE(sent(kMembers), before + 1);

        // A re-read keeps the list on screen while it runs.
        before = sent(kMembers);
        server->script(kMembers, j("{'delayMs':300,'body':{'message':[{'email':'v@t.kz','enabled':1}]}}"));
        view->refresh();
        QVERIFY(view->refreshing());
        QCOMPARE(view->phase(), QStringLiteral("content"));
        QCOMPARE(emailsIn(view->active()), QStringList{"w@t.kz"});
        QVERIFY(waitFor([&] { return !view->refreshing(); }));
        QCOMPARE(emailsIn(view->active()), QStringList{"v@t.kz"});
        QCOMPARE(sent(kMembers), before + 1);

        testing::spin(50);
        QCOMPARE(sent(kCanInvite), rights);
    }

    // Leaving the screen lets both reads go; reopening it asks the server for both again.
    void reopeningReadsTheListAndTheRightAgain()
    {
        auto container = signedInContainer(QStringLiteral("manager@tavrin.kz"));
        auto view = openScreen(*container);
        const qsizetype members = sent(kMembers);
        const qsizetype rights = sent(kCanInvite);
        view.reset();
        QVERIFY(waitFor([&] { return !container->exists(teamMembersProvider) && !container->exists(canInviteProvider); }));
        view = openScreen(*container);
        QVERIFY(waitFor([&] { return view->ownerOnly(); }));
        QCOMPARE(sent(kMembers), members + 1);
        QCOMPARE(sent(kCanInvite), rights + 1);
    }

    // Another user signs in while the screen is open: the previous user's list goes, the skeleton
    // shows, and the list and the right are read with the new session.
    void anotherUserSeesTheSkeletonThenTheirOwnAnswer()
    {
        auto container = signedInContainer(QStringLiteral("manager@tavrin.kz"));
        auto view = openScreen(*container);
        QVERIFY(waitFor([&] { return view->ownerOnly(); }));
        server->script(kMembers, j("{'delayMs':300,'times':1,'body':{'message':[{'email':'owner@tavrin.kz','is_owner':1,'enabled':1}]}}"));
        QStringList phases;
        connect(view.get(), &TeamViewModel::changed, view.get(), [&] {
            if (phases.isEmpty() || phases.last() != view->phase())
                phases << view->phase();
        });
        testing::await(container->notifier(sessionProvider)
                           ->signIn(QStringLiteral("tavrin-demo"), server->url(), QStringLiteral("owner@tavrin.kz")));
        QVERIFY(waitFor([&] { return view->phase() == QLatin1String("content") && view->form() == QLatin1String("empty"); }));
        QVERIFY2(phases.contains(QStringLiteral("loading")), qPrintable(phases.join(',')));
        QVERIFY(waitFor([&] { return view->canInvite() && !view->ownerOnly(); }));
        const QString cookie = testing::str(server->requestsTo(kMembers).last()["headers"]["cookie"]);
        QCOMPARE(cookie, testing::str(server->requestsTo(kCanInvite).last()["headers"]["cookie"]));
    }
};

TAVRIN_TEST_GUILESS_MAIN(TeamScreenIntegrationTest)

}  // namespace team_screen_test

#include "team_screen_test.moc"
