// The sign-in, registration and claim forms against the stand-in server: what each sends, where the
// user lands and what the failure banner reads.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "features/auth/presentation/login_view_model.h"
#include "features/auth/presentation/register_view_model.h"
#include "features/auth/presentation/claim_view_model.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace signed_out_flows_test {

namespace {

// The password of the seeded accounts, used here for both the owner and the manager.
const QString kPassword = QStringLiteral("tavrin-demo");
const QString kLogin = QStringLiteral("/api/method/login");
const QString kStatus = QStringLiteral("/api/method/tavrin_manufacturing.api.provisioning.status");
const QString kClaim = QStringLiteral("/api/method/tavrin_manufacturing.api.provisioning.claim");
const QString kRegister = QStringLiteral("/api/method/tavrin_manufacturing.api.registration.register");

using testing::str;

}  // namespace

// Drives the three forms as a user would: fill in the fields, run submitNow() and look at the
// form's errors and failure text, the session, the router and the server's log. The server lives
// for the whole class and is reset before each test, while the config home, the container and the
// router are made anew. A test that needs another language or build address calls makeContainer()
// again before it makes a form.
class SignedOutFlowsTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Members are destroyed in reverse order, so the container with its opened preferences goes
    // before the config home.
    std::unique_ptr<testing::TempConfigHome> home;
    std::unique_ptr<di::Container> container;
    std::shared_ptr<Router> router;

    // The build's address is another machine unless a test says otherwise, so that a form that
    // works with the stand-in shows it used the typed address.
    void makeContainer(const QString& deviceLocale = QStringLiteral("en_US"), QString baseUrl = {})
    {
        // This destroys the previous container. A form keeps the raw pointer it was attached with,
        // so no form may be in use when a new container is made.
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, baseUrl.isEmpty() ? server->url() : baseUrl);
        container->overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        container->overrideWithValue(deviceLocaleProvider, deviceLocale);
        // The router is prepared before it is put in the container, so a form finds it already on
        // the login page.
        router = std::make_shared<Router>();
        router->setAuthState(AuthState{false, false});
        router->go(QStringLiteral("/login"));
        container->overrideWithValue(routerProvider, router);
        // session() dereferences the provider's value without a check, so the value has to be
        // there before a test goes on.
        testing::await(container->future(sessionProvider));
    }

    // Makes a form of the given type and attaches it at once. A form that needs something set
    // before attach() has to be built by hand, as in claimStartsWithTheHandedServer.
    template <class F>
    std::unique_ptr<F> form()
    {
        auto f = std::make_unique<F>();
        f->attach(container.get());
        return f;
    }

    // Gives a copy of the session at this moment, so a test calls it again after each step. It
    // needs a provider that holds a value.
    Session session() { return *container->read(sessionProvider).value(); }

    // Gives an empty string when no page is open, so it can be polled safely while the router is
    // changing.
    QString topScreen() const { return router->topPage() ? router->topPage()->match.screen : QString(); }

private Q_SLOTS:
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase() { delete server; }
    void init()
    {
        // The home comes before the container because makeContainer() opens the preferences at the
        // default path.
        server->reset();
        home = std::make_unique<testing::TempConfigHome>();
        makeContainer();
    }

    // --- sign-in ------------------------------------------------------------------------------
    void signInStartsAtTheBuildServer()
    {
        auto login = form<LoginViewModel>();
        QCOMPARE(login->server(), server->url());
        QVERIFY(!login->serverShown() && login->passwordHidden() && !login->busy());
        QVERIFY(login->failureText().isEmpty() && login->errors().isEmpty());
    }

    // The server field gets no error because it starts out filled with the build's address. Only
    // login requests are counted: the server's status is asked before these fields are checked, as
    // unclaimedServerOpensTheClaimScreen shows.
    void emptyFieldsAreRequired()
    {
        auto login = form<LoginViewModel>();
        testing::await(login->submitNow());
        QCOMPARE(login->errors().value(QStringLiteral("email")).toString(), QStringLiteral("Required"));
        QCOMPARE(login->errors().value(QStringLiteral("password")).toString(), QStringLiteral("Required"));
        QVERIFY(!login->errors().contains(QStringLiteral("server")));
        QVERIFY(!login->busy());
        QCOMPARE(size_t(server->requestsTo(kLogin).size()), size_t(0));
    }

    // An empty mode leaves the server as it was reset, and "stopped" points the form at an address
    // where nothing listens instead of stopping the shared server.
    void signInFailures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password") << "" << "wrong" << false << "Incorrect email or password.";
        // The password is right and the server answers, but as a guest. That must count as a
        // failure and leave the user signed out.
        QTest::newRow("guest only") << "guestLogin" << kPassword << false << "The server did not start a session.";
        QTest::newRow("no server") << "" << kPassword << true << "No connection to the server.";
    }
    void signInFailures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, password);
        QFETCH(bool, stopped);
        QFETCH(QString, expected);
        if (!mode.isEmpty())
            server->control("POST", QStringLiteral("/__test/mode"), Json{{mode.toStdString(), true}});
        auto login = form<LoginViewModel>();
        if (stopped)
            login->setServer(testing::closedAddress());
        login->setEmail(QStringLiteral("owner@tavrin.kz"));
        login->setPassword(password);
        // One submit may signal exactly twice, once when it becomes busy and once when it ends.
        // The second signal has to come on the failure paths too, or the form would stay locked.
        QSignalSpy busy(login.get(), &SignedOutFormViewModel::busyChanged);
        testing::await(login->submitNow());
        QCOMPARE(login->failureText(), expected);
        QCOMPARE(busy.count(), 2);
        QVERIFY(!login->busy());
        QVERIFY(!session().signedIn());
    }

    void unusableServerTextSendsNothing()
    {
        // No host can be taken from "@", so the submit stops before even the status request and
        // the log stays empty.
        auto login = form<LoginViewModel>();
        login->setServer(QStringLiteral("@"));
        login->setEmail(QStringLiteral("owner@tavrin.kz"));
        login->setPassword(kPassword);
        testing::await(login->submitNow());
        QCOMPARE(login->errors().value(QStringLiteral("server")).toString(), QStringLiteral("That is not a valid address."));
        // The server field is hidden at the start. It has to be uncovered here, or the user would
        // not see where the error belongs.
        QVERIFY(login->serverShown());
        QCOMPARE(server->requests().size(), size_t(0));
    }

    void emptiedServerFieldUsesTheBuildServer()
    {
        auto login = form<LoginViewModel>();
        // Blank text counts as no address: the form goes back to the build's server and shows it
        // in the field. The spaces around the email are trimmed as well.
        login->setServer(QStringLiteral("   "));
        login->setEmail(QStringLiteral(" manager@tavrin.kz "));
        login->setPassword(kPassword);
        testing::await(login->submitNow());
        QCOMPARE(login->server(), server->url());
        QVERIFY(session().signedIn());
        QCOMPARE(session().credentials->user(), QStringLiteral("manager@tavrin.kz"));
        QVERIFY(login->failureText().isEmpty());
        // The status is asked before the sign-in.
        const Json log = server->requests();
        QCOMPARE(str(log[0]["path"]), kStatus);
        QCOMPARE(str(log[1]["path"]), kLogin);
    }

    void unclaimedServerOpensTheClaimScreen()
    {
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"unclaimed", true}});
        makeContainer(QStringLiteral("en_US"), QStringLiteral("https://erp.example.kz"));
        auto login = form<LoginViewModel>();
        login->setServer(QStringLiteral("  ") + server->url() + QStringLiteral("  "));
        bool finished = false;
        // The submit does not end while the claim screen is open, so awaiting it here would block
        // the test. The wrapper sets a flag at the end instead. The lambda keeps its name because
        // the coroutine uses its captures after each suspension; a temporary would be gone by
        // then.
        auto run = [&]() -> QCoro::Task<void> {
            co_await login->submitNow();
            finished = true;
        };
        auto task = run();
        QTRY_COMPARE_WITH_TIMEOUT(topScreen(), QStringLiteral("ClaimScreen"), 10000);
        QCOMPARE(router->topPage()->match.args.value(QStringLiteral("server")).toString(), server->url());
        // The form stays busy under the claim screen, so a second submit cannot begin.
        QVERIFY(login->busy());
        QVERIFY(login->errors().isEmpty());  // the empty e-mail and password were not checked
        // Closing the claim screen is what lets the submit end. It ends without a failure text and
        // without trying to sign in.
        router->pop();
        QTRY_VERIFY(finished);
        QVERIFY(!login->busy());
        QVERIFY(login->failureText().isEmpty());
        QCOMPARE(size_t(server->requestsTo(kLogin).size()), size_t(0));
    }

    void serverOfTheEndedSessionStays()
    {
        makeContainer(QStringLiteral("en_US"), QStringLiteral("https://erp.example.kz"));
        // Before anyone has signed in, the build's address is offered.
        QCOMPARE(form<LoginViewModel>()->server(), QStringLiteral("https://erp.example.kz"));
        // The session is started and ended through the notifier, without a form, so the address
        // can only reach the new forms from the session itself. All three forms must offer it in
        // place of the build's.
        testing::await(container->notifier(sessionProvider)->signIn(kPassword, server->url(), QStringLiteral("manager@tavrin.kz")));
        testing::await(container->notifier(sessionProvider)->signOut());
        QVERIFY(!session().signedIn());
        QCOMPARE(form<LoginViewModel>()->server(), server->url());
        QCOMPARE(form<RegisterViewModel>()->server(), server->url());
        QCOMPARE(form<ClaimViewModel>()->server(), server->url());
    }

    // The same refusal in three languages; the device locale given to the container picks the
    // text, so kk_KZ gives the Kazakh one.
    void plainHttpElsewhereIsRefusedInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en_US" << "This server does not use a secure connection (https).";
        QTest::newRow("kk") << "kk_KZ" << "Бұл сервер қорғалған байланысты (https) пайдаланбайды.";
        QTest::newRow("ru") << "ru_RU" << "Этот сервер не использует защищённое соединение (https).";
    }
    void plainHttpElsewhereIsRefusedInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        makeContainer(locale);
        auto login = form<LoginViewModel>();
        login->setServer(QStringLiteral("http://erp.example.kz"));
        login->setEmail(QStringLiteral("owner@tavrin.kz"));
        login->setPassword(kPassword);
        testing::await(login->submitNow());
        QCOMPARE(login->failureText(), expected);
        QCOMPARE(server->requests().size(), size_t(0));
    }

    void formGoneWhileSigningInIsLeftAlone()
    {
        // The delay holds back the answer to the login so that the form can be destroyed while the
        // request is under way.
        server->script(Json{{"route", ("POST " + kLogin).toStdString()}, {"delayMs", 300}});
        auto login = form<LoginViewModel>();
        login->setEmail(QStringLiteral("manager@tavrin.kz"));
        login->setPassword(kPassword);
        auto task = login->submitNow();
        // The form may go only once the login has reached the server. Destroyed earlier, it would
        // be gone during the status request and the test would check another moment.
        QTRY_COMPARE_WITH_TIMEOUT(size_t(server->requestsTo(kLogin).size()), size_t(1), 10000);
        login.reset();
        // The submit has to run to its end without touching the destroyed form. The sign-in still
        // takes effect, because the session is held by the container and not by the form.
        testing::await(std::move(task));
        QVERIFY(session().signedIn());
    }

    // --- registration -------------------------------------------------------------------------
    void registrationSendsTheFormAndSignsIn()
    {
        auto reg = form<RegisterViewModel>();
        reg->setCompany(QStringLiteral("  Алатау Мебель "));
        reg->setOwnerName(QStringLiteral(" Асель Омарова "));
        reg->setEmail(QStringLiteral(" asel@alatau.kz "));
        // Unlike the other fields, the password keeps its outer spaces, since they may be part of
        // it: " pass1 " is sent as typed.
        reg->setPassword(QStringLiteral(" pass1 "));
        reg->setConfirmation(QStringLiteral(" pass1 "));
        testing::await(reg->submitNow());
        QVERIFY2(reg->failureText().isEmpty(), qPrintable(reg->failureText()));
        QVERIFY(!reg->busy());
        // The whole body is compared as text, so the order of the keys counts as well. The
        // confirmation is not sent, and a phone left empty goes out as an empty string instead of
        // being dropped.
        QCOMPARE(str(server->lastRequest(kRegister)["body"]),
                 QStringLiteral("{\"company_name\":\"Алатау Мебель\",\"owner_name\":\"Асель Омарова\","
                                "\"email\":\"asel@alatau.kz\",\"password\":\" pass1 \",\"phone\":\"\"}"));
        QVERIFY(session().signedIn());
        QCOMPARE(session().credentials->user(), QStringLiteral("asel@alatau.kz"));
    }

    void refusedRegistrationShowsTheServersText()
    {
        auto reg = form<RegisterViewModel>();
        reg->setCompany(QStringLiteral("Другая"));
        reg->setOwnerName(QStringLiteral("Дмитрий"));
        // This email belongs to a seeded user, so the server refuses it. The form shows the reason
        // and must not go on to sign in with the same details.
        reg->setEmail(QStringLiteral("manager@tavrin.kz"));
        reg->setPassword(QStringLiteral("secret1"));
        reg->setConfirmation(QStringLiteral("secret1"));
        testing::await(reg->submitNow());
        QCOMPARE(reg->failureText(), QStringLiteral("A user with this email already exists."));
        QCOMPARE(size_t(server->requestsTo(kLogin).size()), size_t(0));
        QVERIFY(!reg->busy());
    }

    void backToSignIn()
    {
        // Pushed on top of the login page, the register page is popped and the page below appears.
        // With go() there is no page below, so the form has to open the login page itself.
        router->push(QStringLiteral("/register"));
        QCOMPARE(topScreen(), QStringLiteral("RegisterScreen"));
        form<RegisterViewModel>()->backToSignIn();
        QCOMPARE(topScreen(), QStringLiteral("LoginScreen"));
        // Reached directly, there is nothing to pop.
        router->go(QStringLiteral("/register"));
        QVERIFY(!router->canPop());
        form<RegisterViewModel>()->backToSignIn();
        QCOMPARE(topScreen(), QStringLiteral("LoginScreen"));
    }

    // --- claim --------------------------------------------------------------------------------
    void claimStartsWithTheHandedServer()
    {
        // form() cannot be used here because it attaches at once. The handed server is set before
        // attach(), which otherwise fills in the default address, as the last check shows.
        auto claim = std::make_unique<ClaimViewModel>();
        claim->setInitialServer(QStringLiteral("erp.new.kz"));
        claim->attach(container.get());
        QCOMPARE(claim->server(), QStringLiteral("erp.new.kz"));
        QCOMPARE(form<ClaimViewModel>()->server(), server->url());
    }

    void claimAndSignIn()
    {
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"unclaimed", true}});
        // The code is read after the switch to unclaimed mode, from the same server that will
        // check it.
        const QString code = str(server->control("GET", QStringLiteral("/__test/mode"))["claimCode"]);
        auto claim = form<ClaimViewModel>();
        claim->setServer(server->url() + QStringLiteral(" "));
        // The code is typed with a space in front and a tab after the fourth character. The form
        // must drop all the blanks, inner ones too: a code "ABCD EFGH" typed this way would go out
        // as "ABCDEFGH".
        claim->setCode(QStringLiteral(" ") + code.left(4) + QStringLiteral("\t") + code.mid(4));
        claim->setCompany(QStringLiteral(" Алатау "));
        claim->setOwnerName(QStringLiteral("Асель Омарова"));
        claim->setOwnerEmail(QStringLiteral(" asel@alatau.kz"));
        claim->setPassword(QStringLiteral("secret1"));
        claim->setConfirmation(QStringLiteral("secret1"));
        claim->setLanguage(QStringLiteral("kk"));
        testing::await(claim->submitNow());
        QVERIFY2(claim->failureText().isEmpty(), qPrintable(claim->failureText()));
        const Json body = *json::parse(QByteArray::fromStdString(server->lastRequest(kClaim)["body"].get<std::string>()));
        // The keys are gathered in the order in which they were sent, which the comparison below
        // also checks. Country, currency and timezone are among them although this test sets none
        // of them.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"code", "company", "owner_email", "owner_name", "owner_password", "country",
                                    "currency", "timezone", "language"}));
        QCOMPARE(str(body["code"]), QString(code).remove(QLatin1Char(' ')));
        QCOMPARE(str(body["language"]), QStringLiteral("kk"));
        // A successful claim goes straight on to sign in, with the trimmed email and the password
        // just chosen.
        QVERIFY(session().signedIn());
        QCOMPARE(session().credentials->user(), QStringLiteral("asel@alatau.kz"));
        QCOMPARE(str(server->lastRequest(kLogin)["body"]),
                 QStringLiteral("{\"usr\":\"asel@alatau.kz\",\"pwd\":\"secret1\"}"));
    }

    // The code is wrong in every row, but a server that is already claimed says so instead of
    // complaining about the code. Both texts follow the device locale, as the Russian row shows.
    void claimRefusals_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("unclaimed");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong code") << "en_US" << true << "" << "Invalid code. It is shown in the node log at startup";
        QTest::newRow("claimed") << "en_US" << false << ""
                                 << "This node is already claimed. Ask the owner for an invitation";
        QTest::newRow("claimed, ru") << "ru_RU" << false << "" << "Этот узел уже занят. Попросите владельца пригласить вас";
        QTest::newRow("empty answer") << "en_US" << true << "empty" << "Invalid response from server";
    }
    void claimRefusals()
    {
        QFETCH(QString, locale);
        QFETCH(bool, unclaimed);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        makeContainer(locale);
        // The mode is written in both directions, so each row states the server's condition
        // itself.
        server->control("POST", QStringLiteral("/__test/mode"), Json{{"unclaimed", unclaimed}});
        // An answer with status 200 but no body must not pass for a successful claim, or the form
        // would go on to sign in to an account that may not exist.
        if (script == QLatin1String("empty"))
            server->script(Json{{"route", ("POST " + kClaim).toStdString()}, {"status", 200}, {"body", ""}});
        auto claim = form<ClaimViewModel>();
        claim->setCode(QStringLiteral("WRONG CODE"));
        claim->setCompany(QStringLiteral("Алатау"));
        claim->setOwnerName(QStringLiteral("Асель"));
        claim->setOwnerEmail(QStringLiteral("asel@alatau.kz"));
        claim->setPassword(QStringLiteral("secret1"));
        claim->setConfirmation(QStringLiteral("secret1"));
        testing::await(claim->submitNow());
        QCOMPARE(claim->failureText(), expected);
        QVERIFY(!claim->busy());
        QVERIFY(!session().signedIn());
        QCOMPARE(claim->code(), QStringLiteral("WRONG CODE"));  // the form keeps what was typed
    }
};

TAVRIN_TEST_GUILESS_MAIN(SignedOutFlowsTest)

}  // namespace signed_out_flows_test

#include "signed_out_flows_test.moc"
