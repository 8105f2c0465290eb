// No secret reaches the app's own log: with every tavrin category at debug level, a typed AI key
// (saved, tested, refused by the server), a typed integration key or webhook secret (saved, refused,
// deleted after), a typed bot token or other channel secret (saved, switched, refused) and a password (signing in, refused, without a server, registering) never appear in
// any line the app writes, whatever level or category; nor does an integration secret reach a file
// or a keyring entry.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/logging/log_categories.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/platform/desktop_platform.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "features/ai_settings/presentation/ai_settings_view_model.h"
#include "features/channel_settings/application/channel_settings_providers.h"
#include "features/channel_settings/presentation/channel_settings_view_model.h"
#include "features/auth/presentation/login_view_model.h"
#include "features/auth/presentation/register_view_model.h"
#include "features/integration_settings/application/integration_settings_providers.h"
#include "features/integration_settings/presentation/integration_settings_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDirIterator>
#include <QLoggingCategory>
#include <QTest>

namespace secrets_not_logged_test {

namespace {

// Every line written while a test runs, as "<category>: <text>".
QStringList captured;
// The handler that initTestCase replaces and cleanupTestCase puts back. It may be null, so capture
// checks it before passing a line on.
QtMessageHandler previousHandler = nullptr;

// Stands in for Qt's message handler during the whole run. Every line that gets past the category
// filter is recorded here first, whatever its level, and the tests later search that list.
void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category goes into the stored text, so a search covers it as well as the message. A
    // context without a category is filed under "default".
    captured << QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ") + message;
    // Debug lines end here, while info, warning and more severe lines also go to the earlier
    // handler and still show in the test output.
    if (type != QtDebugMsg && previousHandler)
        previousHandler(type, context, message);
}

// Joined with a repository's method name both to script a reply ("POST " + kMethod + name) and to
// count the requests that reached the server, so both use the same path.
const QString kMethod = QStringLiteral("/api/method/");

}  // namespace

// Each test drives a real view model against a local server with a distinctive secret, waits for
// the work to finish, then searches the captured lines for that secret. Functions ending in _data
// supply the rows for the test of the same name, and init runs again before each row.
class SecretsNotLoggedTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Replaced in init for each row. The integration and channel tests read every file below its
    // path once the view model is gone.
    std::unique_ptr<testing::TempConfigHome> home;

    // The lines that hold `secret`; empty when none does.
    static QStringList linesWith(const QString& secret)
    {
        // A case-sensitive substring search. Returning the matching lines instead of a bool lets
        // callers compare against an empty list.
        QStringList out;
        for (const QString& line : captured)
            if (line.contains(secret))
                out << line;
        return out;
    }

    // Builds the container for the login and registration tests. The overrides have to be in place
    // before the session is first read, because that read resolves against them. Callers hand view
    // models a raw pointer to the result, so they declare the container first and it is destroyed
    // last.
    std::unique_ptr<di::Container> signedOutContainer()
    {
        auto container = std::make_unique<di::Container>();
        testing::sessionAt(*container, server->url());
        container->overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        container->overrideWithValue(deviceLocaleProvider, QStringLiteral("en_US"));
        auto router = std::make_shared<Router>();
        router->setAuthState(AuthState{false, false});
        router->go(QStringLiteral("/login"));
        container->overrideWithValue(routerProvider, router);
        // The session has settled before the container is handed out, so a test starts from a
        // finished state and not in the middle of loading.
        testing::await(container->future(sessionProvider));
        return container;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Lines of a disabled category never reach the handler. Without this rule the debug lines
        // would be missing and the searches would succeed without having looked at them.
        QLoggingCategory::setFilterRules(QStringLiteral("tavrin.*.debug=true\ndefault.debug=true"));
        previousHandler = qInstallMessageHandler(capture);
        // One server serves all tests and is deleted in cleanupTestCase; init resets it between
        // rows.
        server = new testing::DevServer();
    }
    void cleanupTestCase()
    {
        // Restored before the server is deleted, so lines written during its teardown go to the
        // earlier handler.
        qInstallMessageHandler(previousHandler);
        delete server;
    }
    void init()
    {
        server->reset();
        home = std::make_unique<testing::TempConfigHome>();
        // Cleared last, so lines written by the reset or by the change of home are not counted
        // against the test that follows.
        captured.clear();
    }

    // The capture itself: a debug line of the app's own category is seen.
    void debugLinesAreCaptured()
    {
        qCDebug(logAuth) << "probe";
        // Guards the other tests: if the filter or the handler stopped working, they would find no
        // secrets in an empty list and pass. The exact match also fixes the "category: text" form.
        QCOMPARE(captured, QStringList{QStringLiteral("tavrin.auth: probe")});
    }

    void theAiKeyIsNeverLogged_data()
    {
        QTest::addColumn<int>("status");  // of the save and the test; 0: as the stand-in answers
        QTest::newRow("accepted") << 0;
        QTest::newRow("server error") << 500;
        QTest::newRow("refused") << 403;
    }
    void theAiKeyIsNeverLogged()
    {
        QFETCH(int, status);
        const QString key = QStringLiteral("sk-live-Q7x93kd0Lm2");
        const auto client = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        // In the 500 and 403 rows both the save and the test get the scripted status. In the row
        // with 0 nothing is scripted.
        if (status != 0) {
            for (const QString& path : {AiSettingsRepository::savePath, AiSettingsRepository::testPath})
                server->script(Json{{"route", ("POST " + kMethod + path).toStdString()}, {"status", status}, {"times", 0}});
        }
        di::Container container;
        testing::readThrough(container, client);
        AiSettingsViewModel ai;
        ai.attach(&container);
        // The tiles arrive asynchronously, so nothing is typed until all four are there.
        QVERIFY(testing::waitFor([&] { return ai.tiles()->count() == 4; }));
        // True while at least one tile reports work in progress, not just the openai one.
        const auto busy = [&] {
            for (const QVariantMap& row : ai.tiles()->rows())
                if (row.value(QStringLiteral("busy")).toBool())
                    return true;
            return false;
        };
        ai.toggle(QStringLiteral("openai"));
        ai.setField(QStringLiteral("openai"), QStringLiteral("key"), key);
        ai.test(QStringLiteral("openai"));
        QVERIFY(testing::waitFor([&] { return !busy(); }));
        ai.save(QStringLiteral("openai"));
        // Idle alone is not enough, as it could also be true before the save has started.
        // Requiring the request at the server as well proves that the key was really sent.
        QVERIFY(testing::waitFor([&] { return !busy() && !server->requestsTo(kMethod + AiSettingsRepository::savePath).isEmpty(); }));
        testing::spin(100);
        // And straight through the repository, as the screen's save does.
        try {
            // Here a failed save surfaces as an exception in the test itself, without the view
            // model in between.
            testing::await(AiSettingsRepository(client).save(QStringLiteral("openai"), QString(), QString(), key));
        } catch (...) {
            // An exception is accepted only in rows with a scripted status; in the "accepted" row
            // it fails the test.
            QVERIFY(status != 0);
        }
        QCOMPARE(linesWith(key), QStringList());
        // The middle part of the key is searched for too, which catches a line that dropped or
        // masked its ends, such as one without the "sk-live-" prefix.
        QCOMPARE(linesWith(QStringLiteral("Q7x93kd0")), QStringList());
    }

    void integrationSecretsAreNeverLoggedOrKept_data()
    {
        QTest::addColumn<int>("status");  // of the save; 0: as the stand-in answers
        QTest::newRow("accepted") << 0;
        QTest::newRow("server error") << 500;
        QTest::newRow("refused") << 417;
    }
    void integrationSecretsAreNeverLoggedOrKept()
    {
        QFETCH(int, status);
        // The first two belong to trustme, the last two to kaspi, each pair in the order key,
        // webhook secret.
        const QStringList secrets{QStringLiteral("tm-live-K83jd02nQ"), QStringLiteral("wh-sec-Z71pq4Lx"),
                                  QStringLiteral("kp-live-R5tt90aM"), QStringLiteral("kw-sec-U2ve66Hn")};
        if (status != 0)
            server->script(Json{{"route", ("POST " + kMethod + IntegrationSettingsRepository::saveMethod).toStdString()},
                                {"status", status},
                                {"times", 0}});
        // The test keeps its own pointer to the store the container uses, so it can look through
        // the entries afterwards.
        auto keyring = std::make_shared<MemorySecretStore>();
        di::Container container;
        testing::readThrough(container, testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz")));
        container.overrideWithValue(secretStoreProvider, std::static_pointer_cast<SecretStore>(keyring));
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        {
            // The inner block destroys the view model before the searches below, so whatever it
            // logs or writes on the way out is checked too.
            IntegrationSettingsViewModel integrations;
            integrations.attach(&container);
            QVERIFY(testing::waitFor([&] { return integrations.phase() == QLatin1String("content"); }));
            // Counts finished actions. Each step waits for its own number before the next starts,
            // and the refused rows use the same waits, so a failed save has to be told as well.
            int told = 0;
            connect(&integrations, &IntegrationSettingsViewModel::told, this, [&] { ++told; });
            // The spaces in front imitate a sloppy paste. The search uses the bare secret, which
            // matches whether or not they were trimmed.
            integrations.save(QStringLiteral("trustme"), secrets[0], QStringLiteral("  ") + secrets[1]);
            QVERIFY(testing::waitFor([&] { return told == 1; }));
            integrations.save(QStringLiteral("kaspi"), secrets[2], secrets[3]);
            QVERIFY(testing::waitFor([&] { return told == 2; }));
            integrations.clearSecret(QStringLiteral("kaspi"), QStringLiteral("webhook_secret"));
            QVERIFY(testing::waitFor([&] { return told == 3; }));
            testing::spin(200);
        }
        // Shows that both saves really went out, in the refused rows too, and that clearing the
        // secret does not go through the save method.
        QCOMPARE(server->requestsTo(kMethod + IntegrationSettingsRepository::saveMethod).size(), 2);
        for (const QString& secret : secrets) {
            QCOMPARE(linesWith(secret), QStringList());
            for (const QString& value : keyring->entries)
                QVERIFY2(!value.contains(secret), "an integration secret reached the keyring");
            // Hidden entries are included, since settings often live in dot files and folders.
            QDirIterator files(home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                // Compares raw bytes, so binary files are covered as well. The failure message
                // names the file and not the secret.
                QVERIFY2(!file.readAll().contains(secret.toUtf8()), qPrintable(file.fileName()));
            }
        }
    }

    void channelSecretsAreNeverLoggedOrKept_data()
    {
        QTest::addColumn<int>("status");  // of the saves; 0: as the stand-in answers
        QTest::newRow("accepted") << 0;
        QTest::newRow("server error") << 500;
        QTest::newRow("refused") << 417;
    }
    void channelSecretsAreNeverLoggedOrKept()
    {
        QFETCH(int, status);
        const QStringList secrets{QStringLiteral("7712:bot-K83jd02nQ"), QStringLiteral("tg-wh-Z71pq4Lx"),
                                  QStringLiteral("EAAG-R5tt90aM"), QStringLiteral("wa-verify-U2ve66Hn")};
        // Only the two saves are scripted; the connection test further down is not, so its request
        // is made in every row.
        if (status != 0) {
            for (const QString& method : {ChannelSettingsRepository::saveTelegramMethod, ChannelSettingsRepository::saveWhatsappMethod})
                server->script(Json{{"route", ("POST " + kMethod + method).toStdString()}, {"status", status}, {"times", 0}});
        }
        auto keyring = std::make_shared<MemorySecretStore>();
        di::Container container;
        testing::readThrough(container, testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz")));
        container.overrideWithValue(secretStoreProvider, std::static_pointer_cast<SecretStore>(keyring));
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        {
            ChannelSettingsViewModel channels;
            channels.attach(&container);
            QVERIFY(testing::waitFor([&] { return channels.phase() == QLatin1String("content"); }));
            // Both channels have to be at rest, because the two saves below are started without
            // waiting in between.
            auto idle = [&] { return !channels.telegram().value("busy").toBool() && !channels.whatsapp().value("busy").toBool(); };
            channels.save(QStringLiteral("telegram"), QVariantMap{{"bot_token", secrets[0]}, {"webhook_secret", " " + secrets[1]}});
            channels.saveEnabled(QStringLiteral("whatsapp"), true,
                                 QVariantMap{{"access_token", secrets[2]}, {"webhook_verify_token", secrets[3]}});
            // Waiting for the request first keeps the idle check from succeeding before the save
            // is under way.
            QVERIFY(testing::waitFor([&] { return server->requestsTo(kMethod + ChannelSettingsRepository::saveWhatsappMethod).size() == 1; }));
            QVERIFY(testing::waitFor(idle));
            channels.test(QStringLiteral("telegram"));
            QVERIFY(testing::waitFor([&] { return server->requestsTo(kMethod + ChannelSettingsRepository::testMethod("Telegram")).size() == 1; }));
            QVERIFY(testing::waitFor(idle));
            testing::spin(200);
        }
        // The Telegram save had no wait of its own, so this confirms that its secrets were sent,
        // and exactly once.
        QCOMPARE(server->requestsTo(kMethod + ChannelSettingsRepository::saveTelegramMethod).size(), 1);
        for (const QString& secret : secrets) {
            QCOMPARE(linesWith(secret), QStringList());
            for (const QString& value : keyring->entries)
                QVERIFY2(!value.contains(secret), "a channel secret reached the keyring");
            QDirIterator files(home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY2(!file.readAll().contains(secret.toUtf8()), qPrintable(file.fileName()));
            }
        }
    }

    void thePasswordIsNeverLogged_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<bool>("signedIn");
        // This password shares a start with the app's category names, but "tavrin-demo" does not
        // match a prefix such as "tavrin.auth", so the category alone cannot trigger a hit.
        QTest::newRow("signed in") << "tavrin-demo" << false << true;
        QTest::newRow("wrong password") << "wrong-Pa55-7731" << false << false;
        QTest::newRow("no server") << "offline-Pa55-4410" << true << false;
    }
    void thePasswordIsNeverLogged()
    {
        QFETCH(QString, password);
        QFETCH(bool, serverGone);
        QFETCH(bool, signedIn);
        auto container = signedOutContainer();
        LoginViewModel login;
        login.attach(container.get());
        // Set before submitting, so the sign-in attempt goes to an address where nothing answers.
        if (serverGone)
            login.setServer(testing::closedAddress());
        login.setEmail(QStringLiteral("owner@tavrin.kz"));
        login.setPassword(password);
        testing::await(login.submitNow());
        // Confirms that the row took the path it is meant to cover; a sign-in that failed
        // unexpectedly would leave the successful path unsearched.
        QCOMPARE(container->read(sessionProvider).value()->signedIn(), signedIn);
        // Signing out happens before the search, so its lines are examined too.
        if (signedIn)
            testing::await(container->notifier(sessionProvider)->signOut());
        testing::spin(100);
        QCOMPARE(linesWith(password), QStringList());
    }

    void theRegistrationPasswordIsNeverLogged()
    {
        const QString password = QStringLiteral("reg-Pa55-2290");
        auto container = signedOutContainer();
        RegisterViewModel reg;
        reg.attach(container.get());
        reg.setCompany(QStringLiteral("Алатау Мебель"));
        reg.setOwnerName(QStringLiteral("Асель Омарова"));
        reg.setEmail(QStringLiteral("asel@alatau.kz"));
        reg.setPassword(password);
        // Both fields hold the same text, so one search covers the password and its confirmation.
        reg.setConfirmation(password);
        testing::await(reg.submitNow());
        // Registration has to succeed here: if the form had been rejected, the password might
        // never have been sent and the search would prove little.
        QVERIFY2(reg.failureText().isEmpty(), qPrintable(reg.failureText()));
        QVERIFY(container->read(sessionProvider).value()->signedIn());
        testing::spin(100);
        QCOMPARE(linesWith(password), QStringList());
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below for the
// slots to be found.
TAVRIN_TEST_GUILESS_MAIN(SecretsNotLoggedTest)

}  // namespace secrets_not_logged_test

#include "secrets_not_logged_test.moc"
