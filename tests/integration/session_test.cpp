// Sign-in, restore, sign-out and the authenticated client against the stand-in server.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace session_test {

namespace {
const QString kPassword = QStringLiteral("tavrin-demo");
}

class SessionTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Held apart from the container, so stored credentials outlive makeContainer() and the next
    // container can restore from them. Only init() swaps in an empty store.
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    // Replaces the container but passes it the same secret store. Anything read from the previous
    // container earlier in a test belongs to the old session and has to be read again.
    void makeContainer()
    {
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
    }

    // Waits for the session provider's first value. Tests that sign in call it even when they drop
    // the result, so that a restore still under way cannot mix with the sign-in.
    Session restored()
    {
        return testing::await(container->future(sessionProvider));
    }

    // Asks the container again on each call, so after makeContainer() it gives the new container's
    // controller and not one kept from before.
    std::shared_ptr<SessionController> controller() { return container->notifier(sessionProvider); }

    // Turns the outcome of a task into text that QCOMPARE can show. Success gives "(no failure)",
    // which lets a data row expect success in the same column as an error message. Only
    // FrappeException is caught; another exception type leaves the helper and fails the test.
    QString failureOf(QCoro::Task<void> task)
    {
        try {
            testing::await(std::move(task));
        } catch (const FrappeException& e) {
            return e.message();
        }
        return QStringLiteral("(no failure)");
    }

    // Matches by prefix, so a query string after the path does not hide a request, but a longer
    // method name with the same beginning would be counted too. An entry without a path is treated
    // as an empty string.
    Json requestsTo(const QString& path)
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (QString::fromStdString(r.value("path", std::string())).startsWith(path))
                out.push_back(r);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase() { delete server; }
    // Runs before each test function and each data row. The server is reset first, so no scripted
    // rule or recorded request carries over; checks that count requests or look at the first few
    // of them rely on this.
    void init()
    {
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        makeContainer();
    }

    void keysAllowedGiveApiKeyCredentials()
    {
        // The store is empty here, so there is nothing to restore and the session starts signed
        // out.
        QVERIFY(!restored().signedIn());
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("owner@tavrin.kz")));
        const auto state = container->read(sessionProvider);
        QVERIFY(state.hasValue());
        const Session& s = *state.value();
        QVERIFY(s.credentials->isApiKey());
        QCOMPARE(s.serverUrl, server->url());
        QVERIFY(secrets->entries.contains(QStringLiteral("auth.server")));

        // Every later request carries exactly the token header and no cookie.
        testing::await(container->read(frappeClientProvider)->callMethod(QStringLiteral("frappe.auth.get_logged_user")));
        // Sign-in has already asked this same path once with the password session's cookie. Taking
        // the last request picks the client's own call, the one that must carry the token.
        const Json r = server->lastRequest(QStringLiteral("/api/method/frappe.auth.get_logged_user"));
        const auto* key = s.credentials->apiKey();
        // With key "abc" and secret "def" the header has to read "token abc:def", character for
        // character.
        QCOMPARE(QString::fromStdString(r["headers"]["authorization"].get<std::string>()),
                 QStringLiteral("token %1:%2").arg(key->apiKey, key->apiSecret));
        QVERIFY(!r["headers"].contains("cookie"));

        // The password session that made the key was ended right after, with its own cookie.
        QStringList paths;
        for (const auto& entry : server->requests())
            paths << QString::fromStdString(entry["path"].get<std::string>());
        // Only the first four requests belong to sign-in; the fifth is the client call made above.
        // The order matters: the keys are made while the cookie session is alive, and logout comes
        // last because generate_keys needs that session. The list starting with login also shows
        // that restoring from an empty store sent nothing.
        QCOMPARE(paths.mid(0, 4), (QStringList{"/api/method/login", "/api/method/frappe.auth.get_logged_user",
                                               "/api/method/frappe.core.doctype.user.user.generate_keys",
                                               "/api/method/logout"}));
        const Json logout = server->lastRequest(QStringLiteral("/api/method/logout"));
        const QByteArray cookie = QByteArray::fromStdString(logout["headers"]["cookie"].get<std::string>());
        // "sid=" is four characters long, so a size above 4 means that a session id follows it.
        QVERIFY(cookie.startsWith("sid=") && cookie.size() > 4);
        // A new client has no cookies of its own, so the old session id in the explicit header is
        // the only credential sent. The request must fail, which proves that the server really
        // ended the session and did not merely receive a logout call.
        auto plain = HttpClient::create();
        QVERIFY_THROWS_EXCEPTION(TransportError, testing::await(plain->get(
            server->url() + QStringLiteral("/api/method/frappe.auth.get_logged_user"), {}, {{"Cookie", cookie}})));
    }

    // The counterpart of the API key case: this account gets no keys, so sign-in keeps the
    // password session as the credential and later requests carry its cookie without an
    // authorization header.
    void keysRefusedGiveTheCookieSession()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        const auto state = container->read(sessionProvider);
        QVERIFY(state.hasValue());
        const Session& s = *state.value();
        QVERIFY(!s.credentials->isApiKey());
        const QString sid = s.credentials->session()->sid;
        // Frappe uses "Guest" as the session id of a visitor who is not signed in, so a non-empty
        // value alone does not prove that a session began.
        QVERIFY(!sid.isEmpty() && sid != QLatin1String("Guest"));
        testing::await(container->read(frappeClientProvider)->callMethod(QStringLiteral("frappe.auth.get_logged_user")));
        const Json r = server->lastRequest(QStringLiteral("/api/method/frappe.auth.get_logged_user"));
        QCOMPARE(QString::fromStdString(r["headers"]["cookie"].get<std::string>()), QStringLiteral("sid=") + sid);
        QVERIFY(!r["headers"].contains("authorization"));
    }

    void signInFailures()
    {
        restored();
        QCOMPARE(failureOf(controller()->signIn(QStringLiteral("wrong"), server->url(), QStringLiteral("owner@tavrin.kz"))),
                 QStringLiteral("Incorrect email or password."));
        // The failed sign-in reaches the caller as an exception, yet the provider still holds a
        // value: a signed-out session, not an error state. Dereferencing value() here depends on
        // that.
        QVERIFY(!container->read(sessionProvider).value()->signedIn());

        // In this mode the password is right but the login yields no real session. It has to be
        // told apart from a wrong password, hence the different message.
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"guestLogin", true}});
        QCOMPARE(failureOf(controller()->signIn(kPassword, server->url(), QStringLiteral("owner@tavrin.kz"))),
                 QStringLiteral("The server did not start a session."));
        // Checked after both failures, so neither of them may have written credentials.
        QVERIFY(!secrets->entries.contains(QStringLiteral("auth.credentials")));
    }

    // Two slashes are added to the address and both must go before the path is joined. If they
    // stayed, the recorded path would begin with three slashes, the prefix in requestsTo() would
    // not match, and the count would be 0 instead of 1. The stored address must be the trimmed one
    // as well.
    void trailingSlashesMakeNoDoubleSlash()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url() + QStringLiteral("//"), QStringLiteral("manager@tavrin.kz")));
        QCOMPARE(requestsTo(QStringLiteral("/api/method/login")).size(), size_t(1));
        QCOMPARE(container->read(sessionProvider).value()->serverUrl, server->url());
    }

    // Sign-in and registration both send a password, so both must apply the check. The hosts are
    // reserved for documentation and examples; getting the https message and not a connection
    // failure shows that the check comes before any attempt to connect.
    void plainHttpToAnotherMachineIsRefusedBeforeSending()
    {
        restored();
        QCOMPARE(failureOf(controller()->signIn(kPassword, QStringLiteral("http://192.0.2.1:8000"), QStringLiteral("a@b.kz"))),
                 QStringLiteral("This server does not use a secure connection (https)."));
        QCOMPARE(failureOf(container->read(authRepositoryProvider)
                               ->registerCompany(QStringLiteral("http://erp.example"), "C", "a@b.kz", "O", "secret1")),
                 QStringLiteral("This server does not use a secure connection (https)."));
    }

    // Three answers to the who-am-I request that each mean the stored session is over: a 401, a
    // 403 marked as expired, and a successful answer that names Guest.
    void restoreRefusedSignsOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("401") << "401";
        QTest::newRow("403 session expired") << "403";
        QTest::newRow("Guest") << "guest";
    }
    void restoreRefusedSignsOut()
    {
        QFETCH(QString, how);
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        Json rule{{"route", "/api/method/frappe.auth.get_logged_user"}};
        if (how == "401")
            rule.update(Json{{"status", 401}, {"body", Json{{"exc_type", "AuthenticationError"}}}});
        else if (how == "403")
            rule.update(Json{{"status", 403}, {"body", Json{{"exc_type", "PermissionError"}, {"session_expired", 1}}}});
        else
            rule.update(Json{{"status", 200}, {"body", Json{{"message", "Guest"}}}});
        // Scripted only after sign-in, because sign-in calls the same route and would otherwise
        // meet the refusal itself.
        server->script(rule);
        makeContainer();  // a restart of the app
        const Session s = restored();
        QVERIFY(!s.signedIn());
        // Only the credentials are erased. The server address stays both in the session and in the
        // store.
        QCOMPARE(s.serverUrl, server->url());
        QVERIFY(!secrets->entries.contains(QStringLiteral("auth.credentials")));
        QVERIFY(secrets->entries.contains(QStringLiteral("auth.server")));
    }

    // A dropped connection says nothing about the credentials, so the restore keeps them. Compare
    // restoreRefusedSignsOut(), where the server did answer and refused.
    void restoreWithoutConnectionStaysSignedIn()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        server->script(Json{{"route", "/api/method/frappe.auth.get_logged_user"}, {"drop", true}});
        makeContainer();
        QVERIFY(restored().signedIn());
    }

    void restoreWithTheServerStoppedStaysSignedIn()
    {
        // Writes straight to the store instead of signing in, since no server could accept a
        // sign-in at this address. Both entries must be in place before restored() reads them.
        SecureCredentialStore store(secrets);
        testing::await(store.writeServerUrl(QStringLiteral("http://127.0.0.1:9")));  // nothing listens there
        testing::await(store.write(SessionCredentials{QStringLiteral("u@x.kz"), QStringLiteral("s")}));
        const Session s = restored();
        QVERIFY(s.signedIn());
        QCOMPARE(s.serverUrl, QStringLiteral("http://127.0.0.1:9"));
    }

    // A network's login page answers in the server's place: that is no refusal of the credentials.
    void restoreThroughALoginPageStaysSignedIn_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("HTML 200") << 200 << QStringLiteral("<html><body>Sign in to the Wi-Fi</body></html>");
        QTest::newRow("empty 200") << 200 << QString();
        // Valid JSON, but a bare string and not the expected object, so parsing succeeds and the
        // shape has to be checked afterwards.
        QTest::newRow("text 200") << 200 << QStringLiteral("\"ok\"");
        QTest::newRow("deep 200") << 200 << QStringLiteral("{deep}");
        QTest::newRow("redirect") << 302 << QString();
    }
    void restoreThroughALoginPageStaysSignedIn()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        Json rule{{"route", "/api/method/frappe.auth.get_logged_user"}, {"status", status}, {"body", body.toStdString()}};
        if (status == 302)
            rule["headers"] = Json{{"Location", "http://login.example/portal"}};
        // "{deep}" is a marker between the data row and this line: it adds a nesting depth of
        // 100000 to the rule, to check that such an answer ends in an ordinary failure. The other
        // rows send their body text as it stands.
        if (body == QLatin1String("{deep}"))
            rule["deep"] = 100000;
        server->script(rule);
        makeContainer();
        const Session s = restored();
        QVERIFY(s.signedIn());
        QVERIFY(secrets->entries.contains(QStringLiteral("auth.credentials")));
        auto repo = container->read(authRepositoryProvider);
        // Scripted again so the direct call meets the same answer as the restore did. verify()
        // reports it as an exception, while the restore with the same answer keeps the user signed
        // in and the credentials stored.
        server->script(rule);
        QVERIFY_THROWS_EXCEPTION(FrappeException, testing::await(repo->verify(server->url(), *s.credentials)));
    }

    // Registration answered 200 with a body that is no JSON object did not register anything.
    void registerAnswerThatIsNoObjectFails_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("a list") << QStringLiteral("[1]");
        QTest::newRow("a text") << QStringLiteral("\"done\"");
        QTest::newRow("HTML") << QStringLiteral("<html>Wi-Fi</html>");
        QTest::newRow("empty") << QString();
    }
    // The list and the quoted text parse as JSON but are no objects; the HTML and the empty body
    // do not parse at all. Each must end in the same general message, although the status is 200.
    void registerAnswerThatIsNoObjectFails()
    {
        QFETCH(QString, body);
        server->script(Json{{"route", "/api/method/tavrin_manufacturing.api.registration.register"}, {"status", 200},
                            {"body", body.toStdString()}});
        auto repo = container->read(authRepositoryProvider);
        QCOMPARE(failureOf(repo->registerCompany(server->url(), "C", "a@b.kz", "O", "secret1")),
                 QStringLiteral("Something went wrong."));
    }

    // This account normally gets API keys, so a cookie session here can only come from the
    // incomplete key answer. A bad answer from generate_keys must not make the sign-in itself
    // fail.
    void keyAnswersThatAreNotKeysGiveTheSession()
    {
        restored();
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"generateKeys", "secretOnly"}});
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("owner@tavrin.kz")));
        QVERIFY(!container->read(sessionProvider).value()->credentials->isApiKey());
    }

    // The who-am-I request made during sign-in is allowed to fail. The user name then falls back
    // to what was typed, with its capitals unchanged.
    void whoAmIFailingKeepsTheTypedName()
    {
        restored();
        server->script(Json{{"route", "/api/method/frappe.auth.get_logged_user"}, {"status", 500}, {"body", "oops"}});
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("Manager@Tavrin.kz")));
        QCOMPARE(container->read(sessionProvider).value()->credentials->user(), QStringLiteral("Manager@Tavrin.kz"));
    }

    void registerRefusals_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with text") << QByteArray(R"({"status":"error","message":"Company exists"})") << "Company exists";
        QTest::newRow("without text") << QByteArray(R"({"status":"error"})") << "Registration failed.";
        QTest::newRow("ok") << QByteArray(R"({"status":"ok"})") << "(no failure)";
        QTest::newRow("not an object") << QByteArray(R"("done")") << "(no failure)";
    }
    // The row's value becomes the "message" member of the answer, so the body is always an object
    // here, unlike in registerAnswerThatIsNoObjectFails(). For example {"status":"error"} is sent
    // as {"message":{"status":"error"}} and gives the default text. A message that is plain text,
    // as in the last row, counts as success.
    void registerRefusals()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, expected);
        server->script(Json{{"route", "/api/method/tavrin_manufacturing.api.registration.register"}, {"status", 200},
                            {"body", Json{{"message", *json::parse(message)}}}});
        auto repo = container->read(authRepositoryProvider);
        QCOMPARE(failureOf(repo->registerCompany(server->url(), "C", "a@b.kz", "O", "secret1")), expected);
    }

    void restoreTakesTheServersUserName()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        // Taken before the restart, to compare the raw entry afterwards. The new name shows up in
        // the restored session only; the stored entry must stay exactly as sign-in wrote it.
        const QString stored = secrets->entries.value(QStringLiteral("auth.credentials"));
        server->script(Json{{"route", "/api/method/frappe.auth.get_logged_user"}, {"status", 200},
                            {"body", Json{{"message", "renamed@tavrin.kz"}}}});
        makeContainer();
        QCOMPARE(restored().credentials->user(), QStringLiteral("renamed@tavrin.kz"));
        QCOMPARE(secrets->entries.value(QStringLiteral("auth.credentials")), stored);
    }

    void registerSendsTheBodyInOrder()
    {
        auto repo = container->read(authRepositoryProvider);
        testing::await(repo->registerCompany(server->url(), QStringLiteral("  Ағаш Шебері  "), QStringLiteral(" new@firm.kz "),
                                             QStringLiteral(" Асқар "), QStringLiteral(" pass word ")));
        const Json r = server->lastRequest(QStringLiteral("/api/method/tavrin_manufacturing.api.registration.register"));
        // Compared as raw text and not as parsed JSON, so the member order counts and the Kazakh
        // letters must be sent unescaped. The company, owner and email lose their outer spaces,
        // the password keeps its own because they may be part of it, and the phone that was not
        // given goes out as an empty string.
        QCOMPARE(QString::fromStdString(r["body"].get<std::string>()),
                 QStringLiteral(R"({"company_name":"Ағаш Шебері","owner_name":"Асқар","email":"new@firm.kz","password":" pass word ","phone":""})"));
    }

    void unauthorisedAnswerSignsOut()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        server->script(Json{{"route", "/api/resource/*"}, {"status", 401}, {"body", Json{{"exc_type", "AuthenticationError"}}}});
        try {
            testing::await(container->read(frappeClientProvider)->getList(QStringLiteral("CRM Lead"), FrappeQuery{}));
            QFAIL("expected a failure");
        } catch (const FrappeException& e) {
            QCOMPARE(e.kind(), FrappeException::Kind::Auth);
        }
        // The exception can reach the caller before the sign-out has finished, so the state is
        // polled for up to ten seconds instead of being checked once.
        QTRY_VERIFY_WITH_TIMEOUT(!container->read(sessionProvider).value()->signedIn(), 10000);
        QVERIFY(!secrets->entries.contains(QStringLiteral("auth.credentials")));
    }

    // A real server answers a session it no longer knows with 403 and "session_expired": the
    // authenticated client signs out as for a 401. Any other 403 is only a missing permission.
    void refusedSessionOnTheClient_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("session ended on the server") << "ended" << true;
        QTest::newRow("403 without session_expired") << "forbidden" << false;
    }
    void refusedSessionOnTheClient()
    {
        QFETCH(QString, how);
        QFETCH(bool, signsOut);
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        const AuthCredentials credentials = *container->read(sessionProvider).value()->credentials;
        QVERIFY(!credentials.isApiKey());
        // The session is ended by a separate plain client that borrows the app's header. The
        // container's controller takes no part, so the app still believes it is signed in when it
        // sends the next request.
        if (how == "ended") {
            const auto [name, value] = credentials.header();
            testing::await(HttpClient::create()->get(server->url() + QStringLiteral("/api/method/logout"), {},
                                                     {{name, value}}));
        } else {
            server->script(Json{{"route", "/api/resource/*"}, {"status", 403},
                                {"body", Json{{"exc_type", "PermissionError"}}}});
        }
        try {
            testing::await(container->read(frappeClientProvider)->getList(QStringLiteral("CRM Lead"), FrappeQuery{}));
            QFAIL("expected a failure");
        } catch (const FrappeException& e) {
            // Both rows surface as the same Permission kind, so the caller cannot tell them apart
            // by it. The difference lies in whether the client signs out.
            QCOMPARE(e.kind(), FrappeException::Kind::Permission);
        }
        if (signsOut) {
            QTRY_VERIFY_WITH_TIMEOUT(!container->read(sessionProvider).value()->signedIn(), 10000);
            QVERIFY(!secrets->entries.contains(QStringLiteral("auth.credentials")));
        } else {
            // That something does not happen cannot be polled for, so the test gives a mistaken
            // sign-out 300 ms to show itself before checking.
            testing::spin(300);
            QVERIFY(container->read(sessionProvider).value()->signedIn());
            QVERIFY(secrets->entries.contains(QStringLiteral("auth.credentials")));
        }
        QVERIFY(secrets->entries.contains(QStringLiteral("auth.server")));
    }

    // A refusal that arrives late on a previous user's client must not sign out whoever signed in since.
    void lateRefusalOfThePreviousSessionKeepsTheNextOne()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        // Read before the sign-out and kept, because the container gives another client once the
        // session changes. The late answer has to arrive on this one.
        const auto previousClient = container->read(frappeClientProvider);
        // The delay must be longer than the sign-out and the second sign-in together, so that the
        // 401 arrives when the next user is already in.
        server->script(Json{{"route", "/api/resource/*"}, {"status", 401}, {"delayMs", 1500},
                            {"body", Json{{"exc_type", "AuthenticationError"}}}});
        // A QCoro task starts running when it is called, so the request is on its way under the
        // first user although nothing awaits it yet.
        QCoro::Task<QList<Json>> late = previousClient->getList(QStringLiteral("CRM Lead"), FrappeQuery{});
        testing::await(controller()->signOut());
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("sales@tavrin.kz")));
        try {
            testing::await(std::move(late));
            QFAIL("expected a failure");
        } catch (const FrappeException& e) {
            QCOMPARE(e.kind(), FrappeException::Kind::Auth);
        }
        // Leaves time for a sign-out wrongly set off by the old client. Checking the user name as
        // well rules out that the first user's session came back.
        testing::spin(500);
        const auto session = container->read(sessionProvider).value();
        QVERIFY(session->signedIn());
        QCOMPARE(session->credentials->user(), QStringLiteral("sales@tavrin.kz"));
        QVERIFY(secrets->entries.contains(QStringLiteral("auth.credentials")));
    }

    void signOutTwiceAtOnce()
    {
        restored();
        testing::await(controller()->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        auto c = controller();
        // Started but not awaited, so the second call comes while the first is still in progress.
        // Both tasks must finish, yet only one logout request may reach the server.
        auto first = c->signOut();
        testing::await(c->signOut());
        testing::await(std::move(first));
        QCOMPARE(requestsTo(QStringLiteral("/api/method/logout")).size(), size_t(1));
        QVERIFY(!container->read(sessionProvider).value()->signedIn());
    }
};

TAVRIN_TEST_GUILESS_MAIN(SessionTest)

}  // namespace session_test

#include "session_test.moc"
