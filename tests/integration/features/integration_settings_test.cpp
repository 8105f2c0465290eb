// The integration settings against the stand-in server: the status and the save and delete bodies as
// the server receives them (secrets masked in its log), answers of the wrong shape, the owner-only
// rule, and the screen in a window: saving empties the secret fields and reads the status again, a
// refusal keeps what was typed, a delete only after "Delete" in the dialog, a changed config resetting
// the switch and the identifier, a failed re-read, reopening and leaving while a save runs.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "features/integration_settings/application/integration_settings_providers.h"
#include "features/integration_settings/presentation/integration_settings_view_model.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace integration_settings_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kOwner = QStringLiteral("owner@tavrin.kz");
// The dot at the end lets a method name be appended directly, as in kApi + "save", and lets sent()
// cut the prefix off and keep just "save".
const QString kApi = QStringLiteral("/api/method/tavrin_manufacturing.api.integration_settings.");

// Turning the outcome into one line of text lets a test compare the kind of failure and its
// message together. Only a FrappeException is caught here; any other exception passes on to the
// caller.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FrappeException& e) {
        const QString kind = e.kind() == FrappeException::Kind::Server       ? QStringLiteral("ServerFailure")
                             : e.kind() == FrappeException::Kind::Permission ? QStringLiteral("PermissionFailure")
                                                                              : QStringLiteral("other FrappeException");
        return kind + ": " + e.message();
    }
    return QStringLiteral("no failure");
}

// Every item under `root` named `name`, in the tree's order.
QList<QQuickItem*> allNamed(QQuickItem* root, const QString& name)
{
    // The walk is depth first, a parent before its children, over the visual tree, so hidden items
    // are found as well. A null root, as when a card is not there, gives an empty list.
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* child : root->childItems())
        out << allNamed(child, name);
    return out;
}

}  // namespace

// The tests work at three levels: the repository alone, the view model attached to the container,
// and the QML screen in a real window. The status is held by the container, so init() makes a new
// one for each test, whereas the engine and window are created only when openScreen() first needs
// them. Most checks rest on sent(), the server's own log, since it shows both what was sent and
// that nothing more was.
class IntegrationSettingsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The style has to be chosen before the first Qt Quick Controls are loaded, so it is set
        // once here and not with the engine.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        m_server->reset();
        m_container = std::make_unique<di::Container>(retryPolicy);
        m_container->overrideWithValue(frappeClientProvider, testing::signedInClient(m_server->url(), kOwner));
        setLanguage("en");
    }
    void cleanup()
    {
        // The order matters: the screen goes before the window that shows it and the engine that
        // made it, and the container goes last because the view model is attached to it.
        m_screen.reset();
        m_window.reset();
        m_engine.reset();
        m_container.reset();
    }

    void readsTheStatusTheServerHolds();
    void savesAsTheServerReadsThem_data();
    void savesAsTheServerReadsThem();
    void aSaveWithBlankSecretsKeepsTheStoredOnes();
    void deletingSendsExactlyTheProviderAndTheField();
    void answersOfTheWrongShape_data();
    void answersOfTheWrongShape();
    void onlyTheOwnerMayReadOrChange();
    void aChangedConfigResetsTheSwitchAndTheIdentifier();
    void aFailedReReadReplacesTheCards();
    void screenSavesAndEmptiesTheSecretFields();
    void aRefusedSaveKeepsWhatWasTyped();
    void deletesOnlyAfterTheDialogSaysDelete();
    void theKazakhDialogNamesTheTokenInItsRussianForm();
    void reopeningReadsNothing();
    void leavingWhileASaveRunsStillReadsAgain();

private:
    void setLanguage(const char* language)
    {
        m_container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QString::fromLatin1(language)));
    }
    std::shared_ptr<IntegrationSettingsRepository> repository()
    {
        // The repository comes from the container, so a test that wants another account must
        // override the client first, as the owner-only test does.
        return m_container->read(integrationSettingsRepositoryProvider);
    }
    // "METHOD method body" of every integration request, in order (bodies as the stand-in logged them).
    QStringList sent()
    {
        QStringList out;
        // A GET has no body, so its entry ends in a space: "GET status ".
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]).startsWith(kApi))
                out << str(entry["method"]) + " " + str(entry["path"]).mid(kApi.size()) + " " + str(entry["body"]);
        return out;
    }
    int statusReads() { return int(sent().filter(QStringLiteral("GET status")).size()); }
    void answer(const char* route, int status, const QString& body, int delayMs = 0, int times = 1)
    {
        const QString method = QString::fromLatin1(route) == QLatin1String("status") ? "GET " : "POST ";
        m_server->script(Json{{"route", (method + kApi + QString::fromLatin1(route)).toStdString()},
                              {"status", status},
                              {"body", body.toStdString()},
                              {"delayMs", delayMs},
                              {"times", times}});
    }
    std::unique_ptr<IntegrationSettingsViewModel> openViewModel()
    {
        auto view = std::make_unique<IntegrationSettingsViewModel>();
        view->attach(m_container.get());
        // QVERIFY leaves by a plain return, which does not fit a function that returns a value, so
        // it sits in a lambda. A failure therefore ends only the lambda: the test is marked as
        // failed, but the caller still gets the view model.
        [&] { QVERIFY(testing::waitFor([&] { return view->phase() == QLatin1String("content"); })); }();
        return view;
    }
    // The screen in a window, once the cards show.
    QQuickItem* openScreen()
    {
        // The engine and window are kept from the first call, so a second call shows a new screen
        // over the same container, as reopening does in the app.
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            testing::attachEngine(*m_engine, *m_container);
            m_window = std::make_unique<QQuickWindow>();
            m_window->resize(480, 1600);
        }
        m_screen = testing::showInWindow(*m_engine, *m_window, QStringLiteral("IntegrationSettingsScreen {}"), QSize(480, 1600));
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QTRY_VERIFY(testing::itemNamed(m_screen.get(), QStringLiteral("integrationsKaspiCard"), true));
        }();
        return m_screen.get();
    }
    // The view model is found among the children of the screen, so the pointer, and a spy made on
    // it, is of use only while that screen is open.
    IntegrationSettingsViewModel* viewModel() { return m_screen->findChild<IntegrationSettingsViewModel*>(); }
    QQuickItem* card(const char* provider)
    {
        // Comparing with a QByteArray compares the characters; two const char* would be compared
        // by address. Any name but "kaspi" gives the TrustMe card.
        return testing::itemNamed(m_screen.get(), provider == QByteArray("kaspi") ? QStringLiteral("integrationsKaspiCard")
                                                                                   : QStringLiteral("integrationsTrustMeCard"));
    }
    // The card's two secret fields, first the token or key, then the webhook secret.
    QList<QQuickItem*> secretFields(const char* provider) { return allNamed(card(provider), QStringLiteral("integrationsSecretField")); }
    QStringList chips(const char* provider)
    {
        QStringList out;
        for (QQuickItem* chip : allNamed(card(provider), QStringLiteral("integrationsSecretChip")))
            out << chip->property("label").toString();
        return out;
    }
    int deleteButtonsShown(const char* provider)
    {
        // allNamed() also returns hidden buttons, so the visible ones are counted here.
        // isVisible() is false as well when a parent is hidden.
        int n = 0;
        for (QQuickItem* button : allNamed(card(provider), QStringLiteral("integrationsSecretDelete")))
            n += button->isVisible() ? 1 : 0;
        return n;
    }
    // This emits the button's clicked signal directly, with no mouse event. It works wherever the
    // button lies, but it also goes through on a disabled button, so a test that cares must check
    // isEnabled() itself.
    void press(QQuickItem* button) { QMetaObject::invokeMethod(button, "clicked"); }
    QObject* openDialog()
    {
        QObject* popup = nullptr;
        [&] {
            // Waiting for "opened" and not just for the object means the popup has finished
            // opening before a test clicks or presses a key. If it does not open in time, null is
            // returned.
            QTRY_VERIFY((popup = m_window->contentItem()->findChild<QObject*>("confirmDialog"))
                        && popup->property("opened").toBool());
        }();
        return popup;
    }
    void waitDialogGone()
    {
        // The wait is for the object to be gone, not merely hidden; otherwise the next
        // openDialog() could find the old dialog.
        QTRY_VERIFY(!m_window->contentItem()->findChild<QObject*>("confirmDialog"));
    }

    // Reverse destruction gives the same order as cleanup(): screen, window, engine, container,
    // and the server last.
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

void IntegrationSettingsIntegrationTest::readsTheStatusTheServerHolds()
{
    const IntegrationStatus status = testing::await(repository()->fetchStatus());
    QVERIFY(status.trustme.enabled);
    // Comparing with an optional that holds a value tells "not sent" apart from a value; lastError
    // below must be absent altogether.
    QCOMPARE(status.trustme.organizationBin, std::optional<QString>(QStringLiteral("180540012345")));
    QVERIFY(status.trustme.apiTokenConfigured);
    QVERIFY(!status.trustme.webhookSecretConfigured);
    QCOMPARE(status.trustme.lastStatus, std::optional<QString>(QStringLiteral("Connected")));
    QCOMPARE(status.trustme.lastError, std::optional<QString>());
    // Comparing with a config built from the defaults checks the Kaspi side in one go: only
    // merchantId differs from a new KaspiConfig.
    KaspiConfig kaspi;
    kaspi.merchantId = QString(QLatin1String(""));
    QCOMPARE(status.kaspi, kaspi);
    QCOMPARE(sent(), QStringList{"GET status "});
}

void IntegrationSettingsIntegrationTest::savesAsTheServerReadsThem_data()
{
    QTest::addColumn<bool>("kaspi");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("webhookSecret");
    QTest::addColumn<QString>("body");  // as logged: the stand-in masks the secrets
    // "values" is a JSON text inside the JSON body, so its quotes are escaped; \\' in the fixture
    // becomes \" once q() has run. The spaces around the identifier are gone on arrival, and the
    // switch travels as 1 or 0.
    QTest::newRow("trustme, everything")
        << false << true << " 180540099999 " << " tm-live-1 " << "wh-1"
        << "{'provider':'trustme','values':'{\\'enabled\\':1,\\'organization_bin\\':\\'180540099999\\',"
           "\\'api_token\\':\\'[redacted]\\',\\'webhook_secret\\':\\'[redacted]\\'}'}";
    // A blank secret leaves its key out of "values", while an empty BIN is still sent. That
    // difference lets the user empty the identifier without touching the stored secrets.
    QTest::newRow("trustme off, blank secrets, empty BIN")
        << false << false << "" << "   " << ""
        << "{'provider':'trustme','values':'{\\'enabled\\':0,\\'organization_bin\\':\\'\\'}'}";
    QTest::newRow("kaspi, only the key")
        << true << true << "M-77" << "kp-9" << "  "
        << "{'provider':'kaspi','values':'{\\'enabled\\':1,\\'merchant_id\\':\\'M-77\\',\\'api_key\\':\\'[redacted]\\'}'}";
    // The quote and the backslash would break the inner JSON text if they were not escaped. That
    // the log shows webhook_secret as a field of its own, masked, means the text arrived whole.
    QTest::newRow("kaspi, only the webhook secret, with quotes")
        << true << false << "M" << "" << "a\"b\\c"
        << "{'provider':'kaspi','values':'{\\'enabled\\':0,\\'merchant_id\\':\\'M\\',\\'webhook_secret\\':\\'[redacted]\\'}'}";
}

void IntegrationSettingsIntegrationTest::savesAsTheServerReadsThem()
{
    QFETCH(bool, kaspi);
    QFETCH(bool, enabled);
    QFETCH(QString, identifier);
    QFETCH(QString, secret);
    QFETCH(QString, webhookSecret);
    QFETCH(QString, body);
    const auto r = repository();
    if (kaspi) {
        const KaspiConfig saved = testing::await(r->saveKaspi(secret, enabled, identifier, webhookSecret));
        QCOMPARE(saved.enabled, enabled);
        QCOMPARE(saved.merchantId, std::optional<QString>(identifier.trimmed()));
        // Kaspi starts with no stored secrets, so after one save each flag must match whether that
        // save carried a secret. The TrustMe branch leaves the flags out, as its token is already
        // configured in the seed.
        QCOMPARE(saved.apiKeyConfigured, !secret.trimmed().isEmpty());
        QCOMPARE(saved.webhookSecretConfigured, !webhookSecret.trimmed().isEmpty());
    } else {
        const TrustMeConfig saved = testing::await(r->saveTrustMe(secret, enabled, identifier, webhookSecret));
        QCOMPARE(saved.enabled, enabled);
        QCOMPARE(saved.organizationBin, std::optional<QString>(identifier.trimmed()));
    }
    QCOMPARE(sent(), QStringList{"POST save " + q(body.toUtf8().constData())});
    // "values" travels as a JSON text, not as an object.
    const Json logged = testing::j(str(m_server->lastRequest(kApi + "save")["body"]));
    QVERIFY(logged["values"].is_string());
}

void IntegrationSettingsIntegrationTest::aSaveWithBlankSecretsKeepsTheStoredOnes()
{
    const auto r = repository();
    // The first save has no token but a new webhook secret, and the second has neither. After
    // both, the token still comes from the seed and the webhook secret from the first save.
    testing::await(r->saveTrustMe(QString(), true, QStringLiteral("180540012345"), QStringLiteral("wh-new")));
    testing::await(r->saveTrustMe(QStringLiteral("  "), false, QStringLiteral("180540012345"), QString()));
    const IntegrationStatus status = testing::await(r->fetchStatus());
    QVERIFY(status.trustme.apiTokenConfigured);
    QVERIFY(status.trustme.webhookSecretConfigured);
    // The switch did change, so the second save was carried out and not just ignored.
    QVERIFY(!status.trustme.enabled);
}

void IntegrationSettingsIntegrationTest::deletingSendsExactlyTheProviderAndTheField()
{
    // The field comes first and the provider second, the reverse of the order in the body. Both
    // are plain strings, so the compiler would accept them swapped.
    const Json answer = testing::await(repository()->clearSecret(QStringLiteral("api_token"), QStringLiteral("trustme")));
    QVERIFY(answer.is_object());
    QCOMPARE(sent(), QStringList{q("POST clear_secret {'provider':'trustme','field':'api_token'}")});
    QVERIFY(!testing::await(repository()->fetchStatus()).trustme.apiTokenConfigured);
}

void IntegrationSettingsIntegrationTest::answersOfTheWrongShape_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outcome");
    const QString statusFailure = QStringLiteral("ServerFailure: Failed to load integration status: unexpected response from server.");
    const QString saveFailure = QStringLiteral("ServerFailure: Failed to save TrustMe settings: unexpected response from server.");
    const QString clearFailure = QStringLiteral("ServerFailure: Failed to clear secret: unexpected response from server.");
    // An empty map has the right shape and reads as a config with its defaults; only a payload
    // that is not a map, or none at all, is a failure.
    QTest::newRow("status: an empty map reads") << "status" << "{'message':{}}" << "read";
    // " kaspi on" proves that the values under "data" were really read, since the defaults would
    // give just "read".
    QTest::newRow("status: data when message is null") << "status" << "{'message':null,'data':{'kaspi':{'enabled':1}}}"
                                                       << "read kaspi on";
    QTest::newRow("status: a list") << "status" << "{'message':[]}" << statusFailure;
    QTest::newRow("status: no payload") << "status" << "{'exc':null}" << statusFailure;
    QTest::newRow("save: a text") << "save" << "{'message':'ok'}" << saveFailure;
    QTest::newRow("save: an empty map reads") << "save" << "{'message':{}}" << "read";
    QTest::newRow("clear: an empty map passes") << "clear_secret" << "{'message':{}}" << "read";
    QTest::newRow("clear: nothing") << "clear_secret" << "{'message':null}" << clearFailure;
    QTest::newRow("clear: true") << "clear_secret" << "{'message':true}" << clearFailure;
}

void IntegrationSettingsIntegrationTest::answersOfTheWrongShape()
{
    QFETCH(QString, method);
    QFETCH(QString, body);
    QFETCH(QString, outcome);
    // The answers carry status 200, so it is the shape of the body alone that makes the client
    // refuse them.
    answer(method.toLatin1().constData(), 200, q(body.toUtf8().constData()));
    const auto r = repository();
    QString got = QStringLiteral("read");
    // The result is noted in `got` and a failure comes back as text, so one column of the table
    // can describe both outcomes.
    const QString failure = failureOf([&] {
        if (method == QLatin1String("status")) {
            if (testing::await(r->fetchStatus()).kaspi.enabled)
                got += QStringLiteral(" kaspi on");
        } else if (method == QLatin1String("save")) {
            testing::await(r->saveTrustMe(QString(), true, QString(), QString()));
        } else {
            testing::await(r->clearSecret(QStringLiteral("webhook_secret"), QStringLiteral("kaspi")));
        }
    });
    // When nothing failed the text in `got` is compared, otherwise the failure, so a row expecting
    // "read" shows the actual message if it breaks.
    QCOMPARE(failure == QLatin1String("no failure") ? got : failure, outcome);
}

void IntegrationSettingsIntegrationTest::onlyTheOwnerMayReadOrChange()
{
    // This replaces the owner's client from init(), and must happen before repository() is called
    // so that the repository is built on the manager's.
    m_container->overrideWithValue(frappeClientProvider,
                                   testing::signedInClient(m_server->url(), QStringLiteral("manager@tavrin.kz")));
    const auto r = repository();
    // The server's words, in the manager's language.
    const QString refused = QStringLiteral("PermissionFailure: Управлять интеграциями может только владелец компании.");
    QCOMPARE(failureOf([&] { testing::await(r->fetchStatus()); }), refused);
    QCOMPARE(failureOf([&] { testing::await(r->saveKaspi(QStringLiteral("k"), true, QStringLiteral("M"), QString())); }),
             refused);
    QCOMPARE(failureOf([&] { testing::await(r->clearSecret(QStringLiteral("api_token"), QStringLiteral("trustme"))); }),
             refused);
    // Nothing was changed by the refused calls.
    IntegrationSettingsRepository owner(testing::signedInClient(m_server->url(), kOwner));
    // The refused delete named exactly this token, so it must still be there. The owner reads it
    // through a repository of its own, because the container now holds the manager's client.
    QVERIFY(testing::await(owner.fetchStatus()).trustme.apiTokenConfigured);
}

void IntegrationSettingsIntegrationTest::aChangedConfigResetsTheSwitchAndTheIdentifier()
{
    auto view = openViewModel();
    QCOMPARE(view->trustme().value("identifier").toString(), QStringLiteral("180540012345"));
    // These edits live only in the view model; nothing has been sent to the server, which still
    // has the switch on and the old BIN.
    view->setEnabled(QStringLiteral("trustme"), false);
    view->setIdentifier(QStringLiteral("trustme"), QStringLiteral("999"));
    view->setIdentifier(QStringLiteral("kaspi"), QStringLiteral("M-typed"));

    // A re-read that brings the same config leaves what was toggled and typed.
    m_container->invalidate(integrationStatusProvider);
    // One read came from opening and one from the invalidation.
    QTRY_COMPARE(statusReads(), 2);
    // The log shows that the request arrived, not that its answer was handled, so the loop runs on
    // a little before the edits are checked.
    testing::spin(100);
    QCOMPARE(view->trustme().value("enabled").toBool(), false);
    QCOMPARE(view->trustme().value("identifier").toString(), QStringLiteral("999"));

    // One that brings a changed config puts that card back to the server's values only.
    m_server->control("POST", "/__test/integrations", Json{{"provider", "trustme"}, {"last_error", "Token expired"}});
    m_container->invalidate(integrationStatusProvider);
    // Only last_error changed on the server, yet the whole card starts over: "999" gives way to
    // the stored BIN and the switch goes back on. The Kaspi config is the same as before, so its
    // typed text stays.
    QTRY_COMPARE(view->trustme().value("identifier").toString(), QStringLiteral("180540012345"));
    QCOMPARE(view->trustme().value("enabled").toBool(), true);
    QCOMPARE(view->trustme().value("errorLine").toString(), QStringLiteral("Error: Token expired"));
    QCOMPARE(view->kaspi().value("identifier").toString(), QStringLiteral("M-typed"));
    QCOMPARE(view->phase(), QStringLiteral("content"));
}

void IntegrationSettingsIntegrationTest::aFailedReReadReplacesTheCards()
{
    auto view = openViewModel();
    view->setIdentifier(QStringLiteral("trustme"), QStringLiteral("999"));
    // The first try and both retries fail.
    answer("status", 500, q("{'exc_type':'Exception'}"), 0, 3);
    m_container->invalidate(integrationStatusProvider);
    // The error shows only after the retries are used up, which may take longer than the usual
    // five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(view->phase(), QStringLiteral("error"), 10000);
    // The cards are gone together with the typed "999", which is why the identifier after the
    // retry is the server's.
    QVERIFY(view->trustme().isEmpty());
    // "Try again" shows the placeholder, then cards started afresh from the server.
    view->retry();
    // The phase changes before retry() returns, so there is no wait here.
    QCOMPARE(view->phase(), QStringLiteral("loading"));
    QTRY_COMPARE(view->phase(), QStringLiteral("content"));
    QCOMPARE(view->trustme().value("identifier").toString(), QStringLiteral("180540012345"));
}

void IntegrationSettingsIntegrationTest::screenSavesAndEmptiesTheSecretFields()
{
    openScreen();
    QCOMPARE(chips("trustme"), (QStringList{"Configured", "Not configured"}));
    QCOMPARE(chips("kaspi"), (QStringList{"Not configured", "Not configured"}));
    // A delete button shows only beside a stored secret: TrustMe has its token and no webhook
    // secret, and Kaspi has neither.
    QCOMPARE(deleteButtonsShown("trustme"), 1);
    QCOMPARE(deleteButtonsShown("kaspi"), 0);
    QVERIFY(!testing::itemNamed(card("kaspi"), QStringLiteral("integrationsStatusBox"), true));
    QVERIFY(testing::itemNamed(card("trustme"), QStringLiteral("integrationsStatusBox"), true));
    // Nothing the server holds reaches a field.
    for (const char* provider : {"trustme", "kaspi"})
        for (QQuickItem* field : secretFields(provider))
            QCOMPARE(field->property("text").toString(), QString());

    // The spy has to exist before the button is pressed, or a message told early would be missed.
    QSignalSpy told(viewModel(), &IntegrationSettingsViewModel::told);
    // The same items are read again after the save, so the check shows that these fields were
    // emptied, not that new ones were made.
    const QList<QQuickItem*> fields = secretFields("kaspi");
    QCOMPARE(fields.size(), 2);
    fields[0]->setProperty("text", QStringLiteral(" kp-live-42 "));
    fields[1]->setProperty("text", QStringLiteral("kw-7"));
    press(testing::itemNamed(card("kaspi"), QStringLiteral("integrationsSave")));
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("Settings saved"));
    // There is no wait after the message, so the fields must be empty by the time "Settings saved"
    // is told.
    QCOMPARE(fields[0]->property("text").toString(), QString());
    QCOMPARE(fields[1]->property("text").toString(), QString());
    // The chips follow the status read again; the other card's fields were never touched.
    QTRY_COMPARE(chips("kaspi"), (QStringList{"Configured", "Configured"}));
    // The first read came from opening the screen and the second from the save.
    QCOMPARE(statusReads(), 2);
    QCOMPARE(sent().filter(QStringLiteral("POST save")),
             QStringList{q("POST save {'provider':'kaspi','values':'{\\'enabled\\':0,\\'merchant_id\\':\\'\\',"
                           "\\'api_key\\':\\'[redacted]\\',\\'webhook_secret\\':\\'[redacted]\\'}'}")});
}

void IntegrationSettingsIntegrationTest::aRefusedSaveKeepsWhatWasTyped()
{
    openScreen();
    QSignalSpy told(viewModel(), &IntegrationSettingsViewModel::told);
    const Json message{{"message", "BIN must have 12 digits"}, {"indicator", "red"}};
    // Frappe packs its messages as JSON text within JSON text: each message is dumped to a text,
    // the list of them is dumped again, and that text is a value in the body.
    const Json refusal{{"exc_type", "ValidationError"}, {"_server_messages", json::dump(Json::array({json::dumpText(message).toStdString()})).toStdString()}};
    answer("save", 417, json::dumpText(refusal));
    const QList<QQuickItem*> fields = secretFields("trustme");
    fields[0]->setProperty("text", QStringLiteral("tm-typed"));
    QQuickItem* save = testing::itemNamed(card("trustme"), QStringLiteral("integrationsSave"));
    press(save);
    // The button is off as soon as the press returns, which keeps a second save from being started
    // while the first one runs.
    QVERIFY(!save->isEnabled());
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("BIN must have 12 digits"));
    QCOMPARE(fields[0]->property("text").toString(), QStringLiteral("tm-typed"));
    // The message may come before the button is enabled again, so this is waited for.
    QTRY_VERIFY(save->isEnabled());
    // A refused save changed nothing on the server, so the status is not read again and the count
    // stays at the one read from opening.
    QCOMPARE(statusReads(), 1);
}

void IntegrationSettingsIntegrationTest::deletesOnlyAfterTheDialogSaysDelete()
{
    openScreen();
    QSignalSpy told(viewModel(), &IntegrationSettingsViewModel::told);
    QQuickItem* remove = testing::itemNamed(card("trustme"), QStringLiteral("integrationsSecretDelete"), true);
    QVERIFY(remove);

    // A click outside, then Esc: nothing is sent.
    press(remove);
    QObject* popup = openDialog();
    QCOMPARE(popup->property("title").toString(), QStringLiteral("Delete key?"));
    QCOMPARE(popup->property("message").toString(),
             QStringLiteral("Delete API Token? TrustMe integration will stop working until a new key is entered."));
    // The point lies in the corner of the window, outside the dialog, and a real mouse event is
    // needed because press() would reach only a named button.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(3, 3));
    waitDialogGone();
    press(remove);
    openDialog();
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    waitDialogGone();
    // "Cancel" as well.
    press(remove);
    popup = openDialog();
    // The buttons belong to the popup's footer and not to the screen, so they are looked up from
    // there.
    press(testing::itemNamed(qvariant_cast<QQuickItem*>(popup->property("footer")), QStringLiteral("confirmCancel")));
    waitDialogGone();
    // A request sent by mistake gets time to reach the log before the list is compared; its one
    // entry is the read from opening.
    testing::spin(200);
    QCOMPARE(sent(), QStringList{"GET status "});

    // "Delete" sends the provider and the field, then the status is read again.
    press(remove);
    popup = openDialog();
    press(testing::itemNamed(qvariant_cast<QQuickItem*>(popup->property("footer")), QStringLiteral("confirmAccept")));
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("Key deleted"));
    QTRY_COMPARE(chips("trustme"), (QStringList{"Not configured", "Not configured"}));
    // The whole log holds a single delete, so the three dialogs that were dismissed left nothing
    // behind to be sent later.
    QCOMPARE(sent(), (QStringList{"GET status ", q("POST clear_secret {'provider':'trustme','field':'api_token'}"),
                                  "GET status "}));
    QCOMPARE(deleteButtonsShown("trustme"), 0);
}

void IntegrationSettingsIntegrationTest::theKazakhDialogNamesTheTokenInItsRussianForm()
{
    // This replaces the English set by init() and is done before the screen opens, so its texts
    // are Kazakh from the start.
    setLanguage("kk");
    openScreen();
    press(testing::itemNamed(card("trustme"), QStringLiteral("integrationsSecretDelete"), true));
    QObject* popup = openDialog();
    QCOMPARE(popup->property("title").toString(), QStringLiteral("Кілтті жою керек пе?"));
    QCOMPARE(popup->property("message").toString(),
             QStringLiteral("API-токен жойылсын ба? Жаңа кілт енгізілгенше TrustMe интеграциясы жұмыс істемейді."));
    // The dialog is closed before the test ends, so cleanup() does not take the window down with a
    // popup still open.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    waitDialogGone();
}

void IntegrationSettingsIntegrationTest::reopeningReadsNothing()
{
    openScreen();
    // Only the screen goes; the container lives on and keeps the status, and that is what the
    // reopened screen shows.
    m_screen.reset();
    openScreen();
    QCOMPARE(chips("trustme"), (QStringList{"Configured", "Not configured"}));
    testing::spin(200);
    // The count is still 1 after the pause, so the chips above came from the status already held.
    QCOMPARE(statusReads(), 1);
}

void IntegrationSettingsIntegrationTest::leavingWhileASaveRunsStillReadsAgain()
{
    openScreen();
    // Only slowed down: the stand-in still stores what is sent.
    m_server->script(Json{{"route", ("POST " + kApi + "save").toStdString()}, {"delayMs", 800}, {"times", 1}});
    // Index 1 is the webhook secret, the one TrustMe does not have yet, so its chip can show later
    // whether the save was stored.
    secretFields("trustme")[1]->setProperty("text", QStringLiteral("wh-leaving"));
    press(testing::itemNamed(card("trustme"), QStringLiteral("integrationsSave")));
    // The screen may go only once the request has reached the server. The delay of 800 ms then
    // keeps the answer out until after the screen is gone.
    QTRY_VERIFY(!m_server->requestsTo(kApi + "save").isEmpty());
    m_screen.reset();
    // The answer comes to nobody; the status it changed is read again when next shown.
    testing::spin(1500);
    // The pause of 1500 ms is longer than the delay, so the save has been answered by now, and
    // with no screen open no read follows it.
    QCOMPARE(statusReads(), 1);
    openScreen();
    // The cards of the reopened screen are already showing here, so the second read must have been
    // sent by then, without any press.
    QCOMPARE(statusReads(), 2);
    // The second chip turned to "Configured", so the save was stored although the screen that sent
    // it was gone.
    QTRY_COMPARE(chips("trustme"), (QStringList{"Configured", "Configured"}));
}

TAVRIN_TEST_MAIN(IntegrationSettingsIntegrationTest)

}  // namespace integration_settings_test

#include "integration_settings_test.moc"
