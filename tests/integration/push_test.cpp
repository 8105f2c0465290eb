// The device's push token against the stand-in server: registered on the signed-in edge, withdrawn
// before logout, re-registered when the service refreshes it; failures are single debug lines.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/push/push_registration.h"
#include "core/push/push_service.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace push_test {

namespace {
const QString kPassword = QStringLiteral("tavrin-demo");
const QString kUser = QStringLiteral("manager@tavrin.kz");

// The lines this program's push code wrote to the debug log.
QStringList pushLines;
// Whatever qInstallMessageHandler returned, kept so that messages can be passed on and the handler
// put back in cleanupTestCase. It may be null, which the capture checks for.
QtMessageHandler previousHandler = nullptr;

// Copies the lines that start with "Push" into pushLines and hands every message on, so the normal
// test output stays complete. The tests can therefore count push failures without being disturbed
// by other logging.
void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Push")))
        pushLines.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Builds a line in the form calls() gives: registered("T") is `register {"token":"T"}`. The
// comparison is on the raw body text, so a space or a second field in the request would fail it.
QString registered(const QString& token)
{
    return QStringLiteral("register {\"token\":\"%1\"}").arg(token);
}
QString forgotten(const QString& token)
{
    return QStringLiteral("forget {\"token\":\"%1\"}").arg(token);
}
}  // namespace

class PushTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Lives outside the container, so a session saved by one container can be restored by the
    // next. init() replaces it, which keeps a session from leaking into the following test.
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    // Stands for one start of the app. Assigning the new container destroys the previous one,
    // while the secrets and the server stay. The overrides are in place before a caller reads a
    // provider.
    void makeContainer(std::shared_ptr<PushService> push)
    {
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
        container->overrideWithValue(pushServiceProvider, std::move(push));
    }

    // Asked for anew on each call, since startSignedIn swaps the container and a kept controller
    // would belong to the earlier one.
    std::shared_ptr<SessionController> controller() { return container->notifier(sessionProvider); }

    // A run that ends signed in, followed by a start of the app with `push` (the registration made
    // as the root view makes it), waiting for the restore.
    void startSignedIn(std::shared_ptr<PushService> push)
    {
        // The first run exists just to leave a stored session behind. It does not read
        // pushRegistrationProvider, so it adds neither a register call nor a "Push unavailable"
        // line to what the tests count.
        makeContainer(std::make_shared<DesktopPushService>());
        testing::await(container->future(sessionProvider));
        testing::await(controller()->signIn(kPassword, server->url(), kUser));
        makeContainer(std::move(push));
        // Read before the restore is awaited, so the registration is present when the restored
        // session becomes signed in.
        container->read(pushRegistrationProvider);
        QVERIFY(testing::await(container->future(sessionProvider)).signedIn());
    }

    void signIn() { testing::await(controller()->signIn(kPassword, server->url(), kUser)); }
    void signOut() { testing::await(controller()->signOut()); }

    // The push and logout calls the server received, in order.
    QStringList calls()
    {
        // Other requests, such as the login, are left out. Signing in and out with token T gives
        // three entries: the register line, the forget line and a bare "logout", whose body is not
        // compared.
        QStringList out;
        for (const auto& r : server->requests()) {
            const QString path = QString::fromStdString(r.value("path", std::string()));
            const QString body = QString::fromStdString(r.value("body", std::string()));
            if (path == QLatin1String("/api/method/tavrin_ai.tavrin_ai.push_api.register"))
                out.append(QStringLiteral("register ") + body);
            else if (path == QLatin1String("/api/method/tavrin_ai.tavrin_ai.push_api.forget"))
                out.append(QStringLiteral("forget ") + body);
            else if (path == QLatin1String("/api/method/logout"))
                out.append(QStringLiteral("logout"));
        }
        return out;
    }

    // Waits until the server has seen `expected`, then a little longer so that an extra call shows.
    void expectCalls(const QStringList& expected)
    {
        // The first comparison polls for up to ten seconds, the second is a single look after the
        // pause. Without the second, a duplicate request arriving just after the match would go
        // unnoticed.
        QTRY_COMPARE_WITH_TIMEOUT(calls(), expected, 10000);
        testing::spin(300);
        QCOMPARE(calls(), expected);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server = new testing::DevServer();
        previousHandler = qInstallMessageHandler(captureHandler);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        delete server;
    }
    void init()
    {
        // Expected lists in the tests start from nothing, so requests, stored secrets and captured
        // lines are all renewed before each one.
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        pushLines.clear();
    }
    // Ends the app before the next test resets the server, so a late request from this test is not
    // counted in that one.
    void cleanup() { container.reset(); }

    void restoredSessionRegistersTheTokenAndSignOutWithdrawsIt()
    {
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        expectCalls({registered("T")});
        // The count belongs to this service object, which only the second container received, so
        // the run that prepared the session does not add to it.
        QCOMPARE(push->permissionRequests(), 1);

        // The token goes before the credentials stop working.
        signOut();
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout")});

        // The sign-out has already withdrawn the token; a second withdrawal has nothing left to
        // send and must not log a failure either.
        testing::await(container->read(pushRegistrationProvider)->withdrawNow());
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout")});
        QCOMPARE(pushLines, QStringList());
    }

    void signingInAgainAnnouncesAgainWithOneTokenSubscription()
    {
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        expectCalls({registered("T")});
        signOut();
        signIn();
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout"), registered("T")});
        // Permission is asked on each sign-in, here the restore and the explicit one, while the
        // service itself is initialised once for the life of the container.
        QCOMPARE(push->permissionRequests(), 2);
        QCOMPARE(push->initialisations(), 1);

        // One subscription: the new token is sent once, and it is the one withdrawn.
        push->changeToken(QStringLiteral("T2"));
        // Signing out follows the token change without a wait. The expected order still has T2
        // registered before it is forgotten, so the withdrawal must use the refreshed token and
        // not the T announced at sign-in.
        signOut();
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout"), registered("T"), registered("T2"),
                     forgotten("T2"), QStringLiteral("logout")});
        QCOMPARE(pushLines, QStringList());
    }

    void aRefreshedTokenIsRegistered()
    {
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        expectCalls({registered("T")});
        push->changeToken(QStringLiteral("T2"));
        expectCalls({registered("T"), registered("T2")});
        const Json r = server->lastRequest(QStringLiteral("/api/method/tavrin_ai.tavrin_ai.push_api.register"));
        // Either form of credentials will do; what matters is that the refresh goes out as the
        // signed-in user.
        QVERIFY(r["headers"].contains("authorization") || r["headers"].contains("cookie"));

        // A refresh that fails is one line, and the next one is sent again.
        server->script(Json{{"route", "POST /api/method/tavrin_ai.tavrin_ai.push_api.register"}, {"status", 500},
                            {"body", "oops"}, {"times", 1}});
        push->changeToken(QStringLiteral("T3"));
        QTRY_COMPARE_WITH_TIMEOUT(pushLines.size(), 1, 10000);
        QVERIFY2(pushLines[0].startsWith(QLatin1String("Push re-registration failed: ")), qPrintable(pushLines[0]));
        push->changeToken(QStringLiteral("T4"));
        // T3 is in the list although its registration failed, because the server records a request
        // before the outcome matters here. It is not repeated: T4 is the next call, and its
        // success adds no line.
        expectCalls({registered("T"), registered("T2"), registered("T3"), registered("T4")});
        QCOMPARE(pushLines.size(), 1);
    }

    void aTokenRefreshedWhileSignedOutIsRefusedAndLogged()
    {
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        expectCalls({registered("T")});
        signOut();
        // The subscription outlives the sign-out, so the refresh is still attempted, and it fails
        // for want of credentials.
        push->changeToken(QStringLiteral("T2"));
        QTRY_COMPARE_WITH_TIMEOUT(pushLines.size(), 1, 10000);
        QVERIFY2(pushLines[0].startsWith(QLatin1String("Push re-registration failed: ")), qPrintable(pushLines[0]));
        // The next sign-in announces the current token, with the new credentials although the
        // signed-out client was in use until then.
        signIn();
        // Only the last call is compared, as the refused attempt may or may not have left an entry
        // of its own. The list cannot be empty here, since T was registered at the start.
        QTRY_COMPARE_WITH_TIMEOUT(calls().last(), registered("T2"), 10000);
        testing::spin(300);
        QCOMPARE(pushLines.size(), 1);
        const Json r = server->lastRequest(QStringLiteral("/api/method/tavrin_ai.tavrin_ai.push_api.register"));
        QVERIFY(r["headers"].contains("authorization") || r["headers"].contains("cookie"));
    }

    void nothingIsSentWithoutAToken_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hasToken");
        // In the first two rows a token exists but permission does not; in the third it is the
        // other way round. Both are needed before something is sent.
        QTest::newRow("permission refused") << int(PushService::Authorization::Denied) << true;
        QTest::newRow("not asked yet") << int(PushService::Authorization::NotDetermined) << true;
        QTest::newRow("granted, no token") << int(PushService::Authorization::Authorized) << false;
    }
    void nothingIsSentWithoutAToken()
    {
        QFETCH(int, answer);
        QFETCH(bool, hasToken);
        auto push = std::make_shared<ScriptedPushService>(hasToken ? std::optional<QString>(QStringLiteral("T")) : std::nullopt,
                                                          PushService::Authorization(answer));
        startSignedIn(push);
        // Waiting for the permission request makes sure the registration has begun; otherwise the
        // sign-out could come first and the test would pass without trying anything.
        QTRY_COMPARE_WITH_TIMEOUT(push->permissionRequests(), 1, 10000);
        signOut();
        // No "forget" either: a token that was never fetched is not withdrawn.
        expectCalls({QStringLiteral("logout")});
        QCOMPARE(pushLines, QStringList());
    }

    void provisionalPermissionRegisters()
    {
        // Provisional permission counts as granted, unlike Denied and NotDetermined.
        startSignedIn(std::make_shared<ScriptedPushService>(QStringLiteral("T"), PushService::Authorization::Provisional));
        expectCalls({registered("T")});
    }

    void aFailedRegistrationIsLoggedAndFollowsNoRefresh()
    {
        // The scripted answer applies once, so the forget and logout calls later in the test get
        // their normal replies.
        server->script(Json{{"route", "POST /api/method/tavrin_ai.tavrin_ai.push_api.register"}, {"status", 500},
                            {"body", "oops"}, {"times", 1}});
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        QTRY_COMPARE_WITH_TIMEOUT(pushLines.size(), 1, 10000);
        QVERIFY2(pushLines[0].startsWith(QLatin1String("Push registration failed: ")), qPrintable(pushLines[0]));

        // No subscription was made, so a refresh sends nothing; the token fetched is still withdrawn.
        push->changeToken(QStringLiteral("T2"));
        testing::spin(300);
        signOut();
        // T2 appears nowhere. The withdrawal names T, the token that was fetched before the
        // registration failed, since the server may have stored it despite the error.
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout")});
    }

    void aFailedWithdrawalIsLoggedAndSignOutGoesOn()
    {
        startSignedIn(std::make_shared<ScriptedPushService>(QStringLiteral("T")));
        expectCalls({registered("T")});
        server->script(Json{{"route", "POST /api/method/tavrin_ai.tavrin_ai.push_api.forget"}, {"status", 500},
                            {"body", "oops"}, {"times", 1}});
        signOut();
        expectCalls({registered("T"), forgotten("T"), QStringLiteral("logout")});
        // The session must end even when the token could not be withdrawn; a push failure may not
        // keep the user signed in.
        QVERIFY(!container->read(sessionProvider).value()->signedIn());
        QCOMPARE(pushLines.size(), 1);
        QVERIFY2(pushLines[0].startsWith(QLatin1String("Push withdrawal failed: ")), qPrintable(pushLines[0]));
    }

    void theDesktopHasNoPushServiceAndSaysSoOncePerSignIn()
    {
        startSignedIn(std::make_shared<DesktopPushService>());
        QTRY_COMPARE_WITH_TIMEOUT(pushLines.size(), 1, 10000);
        signOut();
        signIn();
        QTRY_COMPARE_WITH_TIMEOUT(pushLines.size(), 2, 10000);
        testing::spin(300);
        const QString line = QStringLiteral("Push unavailable: push messaging is not available on this platform");
        // One line for the restored session and one for the later sign-in. The sign-out between
        // them adds none, as there is no token to withdraw.
        QCOMPARE(pushLines, QStringList({line, line}));
        QCOMPARE(calls(), QStringList({QStringLiteral("logout")}));
    }

    void theAppClosingDuringARegistrationIsHarmless()
    {
        // The delay keeps the registration unanswered while the container is destroyed: the reset
        // comes about 100 ms after the permission request, the answer after 800 ms.
        server->script(Json{{"route", "POST /api/method/tavrin_ai.tavrin_ai.push_api.register"}, {"delayMs", 800},
                            {"times", 1}});
        auto push = std::make_shared<ScriptedPushService>(QStringLiteral("T"));
        startSignedIn(push);
        QTRY_COMPARE_WITH_TIMEOUT(push->permissionRequests(), 1, 10000);
        testing::spin(100);
        container.reset();
        // Longer than the 800 ms delay, so the late answer arrives while the event loop is running
        // and no container is left to receive it.
        testing::spin(1500);
        // The test's own pointer keeps the service alive after the container is gone, which lets
        // it announce a token with no listener.
        push->changeToken(QStringLiteral("T2"));  // nobody follows it any more
        testing::spin(300);
        QCOMPARE(calls(), QStringList({registered("T")}));
    }
};

TAVRIN_TEST_GUILESS_MAIN(PushTest)

}  // namespace push_test

#include "push_test.moc"
