// The chat channels against the stand-in server: the status as read, what each press of the screen
// sends (the bodies as the server received them, secrets masked in its log), the owner-only rule, a
// wrongly typed status, and the screen in a window: the switch that shows the stored value, the chip
// and the failed answer's detail, a failed action that shows nothing and keeps what was typed, the
// secret fields emptied after a save, the other tile usable while one is busy, and reopening; and
// "Who writes in": the accounts as seeded, what Link and Unlink send and the list read again after
// each whatever the outcome, the stand-in's refusals, a busy account tile, a failed read shown in its
// section alone, the section waiting for the status, and the list kept for the run but read again
// after a change of session.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "features/channel_settings/application/channel_settings_providers.h"
#include "features/channel_settings/presentation/channel_identities_view_model.h"
#include "features/channel_settings/presentation/channel_settings_view_model.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace channel_settings_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

const QString kOwner = QStringLiteral("owner@tavrin.kz");
// Ends in a dot on purpose: sent() cuts exactly this many characters from a logged path, which
// leaves the bare method name, such as "save_telegram".
const QString kApi = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.channels_api.");

// A status whose channels the stand-in does not name, with a stored phone number id.
const char* kNamelessStatus =
    "{'message':{'telegram':{'enabled':true,'state':'ready','webhook_url':'https://t.example/hook'},"
    "'whatsapp':{'channel':'','enabled':false,'state':'ready','phone_number_id':'1098'}}}";

// Fetches the Theme singleton of the given engine, so colours are compared with the theme's own
// values and not with literals. Singletons exist per engine, so pass the one that shows the
// screen.
QObject* themeOf(QQmlEngine* engine)
{
    return engine->singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Theme"));
}

}  // namespace

// One server lives for the whole run, while the container, engine, window and screen are made anew
// for each test. A test either calls the repository directly or drives the screen, and then judges
// by the server's request log and by what the items show.
class ChannelSettingsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A Quick Controls style must be chosen before any control is loaded. The first engine is
        // made later, in openScreen(), so this is early enough.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        // The tests count requests from zero and expect the seeded channels and accounts, so
        // whatever the previous test changed or logged has to go first.
        m_server->reset();
        // Under this policy a failing first read is asked three times in all, which is why tests
        // that want to see an error script three bad answers.
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), kOwner));
    }
    void cleanup()
    {
        // Taken down from the outside in: the items go before their window, the window before the
        // engine, and the engine before the container it was attached to.
        m_screen.reset();
        m_window.reset();
        m_engine.reset();
        m_container.reset();
    }

    void readsTheStatusTheServerHolds();
    void onlyTheOwnerMayReadOrChange();
    // Qt Test fills a table from the slot ending in _data and runs the test of the same name once
    // for each row, with init() and cleanup() around every row.
    void eachPressSends_data();
    void eachPressSends();
    void aWronglyTypedStatusFailsTheWholeRead();
    void theSwitchShowsTheStoredValue();
    void aSaveEmptiesOnlyTheSecretFieldsAndRefillsNothing();
    void aFailedActionShowsNothingAndKeepsWhatWasTyped();
    void anAnswerSetsTheChipUntilTheNext();
    void whatsappShowsTheAddressToPasteAndNoWebhookButtons();
    void aBusyTileLeavesTheOtherUsable();
    void reopeningReadsNothing();
    void readsTheAccountsAsSeeded();
    void linkAndUnlinkSendAndReadAgain_data();
    void linkAndUnlinkSendAndReadAgain();
    void onlyTheOwnerMayLinkOrUnlink();
    void aBusyAccountDisablesOnlyItsOwnButtons();
    void aFailedAccountsReadShowsInItsSectionOnly();
    void theAccountsWaitForTheStatus();
    void theAccountsAreKeptForTheRunAndReadAgainForANewSession();

private:
    // Looked up at each call, so it follows the client the container holds at that moment. A test
    // that overrides the client must do so before calling this.
    std::shared_ptr<ChannelSettingsRepository> repository() { return m_container->read(channelSettingsRepositoryProvider); }
    // "METHOD method body" of every channel request, in order (bodies as the stand-in logged them).
    QStringList sent()
    {
        // Requests outside the channels API are left out. A request without a body still gets the
        // separating space, so a plain status read is "GET channel_status " with a trailing blank,
        // and expected strings must carry it.
        QStringList out;
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]).startsWith(kApi))
                out << str(entry["method"]) + " " + str(entry["path"]).mid(kApi.size()) + " " + str(entry["body"]);
        return out;
    }
    // Anchored at the start, so a body that happens to contain "POST " cannot make a read count as
    // an action.
    QStringList actions() { return sent().filter(QRegularExpression(QStringLiteral("^POST "))); }
    // Counts requests as they reach the server, retries included. A higher count does not yet mean
    // that the answer has arrived or that the screen has taken it in.
    int statusReads() { return int(sent().filter(QStringLiteral("GET channel_status")).size()); }
    int accountReads() { return int(sent().filter(QStringLiteral("GET list_identities")).size()); }
    // The account tiles, once shown.
    QQuickItem* openAccounts()
    {
        // The account tiles need two reads in turn, the status and then the accounts, so the wait
        // for the channel tiles in openScreen() is not enough here.
        openScreen();
        // QTRY_VERIFY returns without a value when it fails, which does not compile in a function
        // returning a pointer; hence the lambda. A failure is recorded and leaves only the lambda.
        [&] { QTRY_VERIFY(shown(QStringLiteral("channelsIdentityTiles"))); }();
        return m_screen.get();
    }
    // Found inside the current screen, so the pointer is good only until m_screen is reset. Ask
    // again after reopening.
    ChannelIdentitiesViewModel* accounts() { return m_screen->findChild<ChannelIdentitiesViewModel*>(); }
    QString supporting(const QString& name) { return text("identity:" + name + ":supporting"); }
    // Scripts the next answers to one method; call it before the request it is meant for. After
    // `times` answers the server goes back to its own. For example, answer("list_identities", 500,
    // body, 0, 3) fails three reads and lets the fourth through.
    void answer(const QString& method, int status, const QString& body, int delayMs = 0, int times = 1)
    {
        // The route includes the verb, and only these two methods are reads. Another GET method
        // has to be added here, or its route would be written with POST.
        const bool read = method == QLatin1String("channel_status") || method == QLatin1String("list_identities");
        const QString verb = read ? "GET " : "POST ";
        m_server->script(Json{{"route", (verb + kApi + method).toStdString()},
                              {"status", status},
                              {"body", body.toStdString()},
                              {"delayMs", delayMs},
                              {"times", times}});
    }
    void slowDown(const QString& method, int delayMs)
    {
        // Gives no status and no body, so the server still carries out the action and answers in
        // its own way, only later. The route is always a POST, so this does not fit the two reads.
        m_server->script(Json{{"route", ("POST " + kApi + method).toStdString()}, {"delayMs", delayMs}, {"times", 1}});
    }
    // The screen in a window, once the tiles show (unless told not to wait for them).
    QQuickItem* openScreen(bool waitForTiles = true)
    {
        // Made at the first opening and kept when only m_screen is reset, so a reopened screen
        // runs on the same engine and container. The container is attached only here, so a test
        // that swaps it must do so before the first opening.
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            testing::attachEngine(*m_engine, *m_container);
            m_window = std::make_unique<QQuickWindow>();
            m_window->resize(480, 1600);
        }
        m_screen = testing::showInWindow(*m_engine, *m_window, QStringLiteral("ChannelSettingsScreen {}"), QSize(480, 1600));
        // QVERIFY and QTRY_VERIFY return without a value on failure, so they need a function
        // returning void around them. The failure is recorded, but openScreen() itself carries on.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            if (waitForTiles)
                QTRY_VERIFY(testing::itemNamed(m_screen.get(), QStringLiteral("channelsWhatsappTile"), true));
        }();
        return m_screen.get();
    }
    ChannelSettingsViewModel* viewModel() { return m_screen->findChild<ChannelSettingsViewModel*>(); }
    // An item of a tile by its hook: "Telegram:save", "WhatsApp:phone_number_id", ...
    QQuickItem* item(const QString& name) { return testing::itemNamed(m_screen.get(), name); }
    // The item has to exist, as the result is used at once. To ask whether something is there at
    // all, use shown().
    QString text(const QString& name) { return item(name)->property("text").toString(); }
    // Sets the property directly instead of sending key events, so the field needs no focus and
    // the text arrives exactly as given, outer blanks included.
    void type(const QString& field, const QString& text) { item(field)->setProperty("text", text); }
    // Emits the button's signal by name, with no mouse event. It fires even when the button is
    // disabled or out of view, so tests that care check isEnabled() themselves.
    void press(const QString& button) { QMetaObject::invokeMethod(item(button), "clicked"); }
    void click(QQuickItem* target)
    {
        // A real mouse click, needed for the switches: a click makes a switch toggle itself, which
        // merely emitting its signal would not do. The centre is mapped from the item's own
        // coordinates to the scene, since mouseClick takes a position in the window.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    bool switchedOn(const QString& tile) { return item(tile + ":enabled")->property("checked").toBool(); }
    bool shown(const QString& name)
    {
        // A missing item and a hidden one both give false. isVisible() also takes the parents into
        // account, so an item in a hidden section counts as not shown.
        QQuickItem* found = testing::itemNamed(m_screen.get(), name, true);
        return found && found->isVisible();
    }

    // Members are destroyed in reverse order of declaration, which gives the same sequence as
    // cleanup() with the server last. Keep the order when adding one.
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

void ChannelSettingsIntegrationTest::readsTheStatusTheServerHolds()
{
    // Read through the repository with no screen open, so the log must hold exactly one request at
    // the end.
    const ChannelSettingsStatus status = testing::await(repository()->status());
    QCOMPARE(status.telegram.channel, QStringLiteral("Telegram"));
    QVERIFY(status.telegram.enabled);
    QCOMPARE(status.telegram.state, QStringLiteral("connected"));
    QCOMPARE(status.telegram.configured.value(QStringLiteral("bot_token")), true);
    // value() gives false for a missing key too, so this holds whether the server sends false or
    // leaves the key out.
    QCOMPARE(status.telegram.configured.value(QStringLiteral("webhook_secret")), false);
    QCOMPARE(status.telegram.hints.value(QStringLiteral("bot_token")), QStringLiteral("••••3f9a"));
    QVERIFY(status.telegram.webhookUrl);
    QCOMPARE(status.whatsapp.channel, QStringLiteral("WhatsApp"));
    QCOMPARE(status.whatsapp.state, QStringLiteral("not_configured"));
    QVERIFY(status.whatsapp.hints.isEmpty());
    // Without a stored number the field is an empty optional, not an empty string.
    QCOMPARE(status.whatsapp.phoneNumberId, std::optional<QString>());
    QCOMPARE(sent(), QStringList{"GET channel_status "});
}

void ChannelSettingsIntegrationTest::onlyTheOwnerMayReadOrChange()
{
    // Replaces the owner's client from init(). It has to come before repository() is read, or the
    // calls below would still go out as the owner.
    m_container->overrideWithValue(frappeClientProvider,
                                   testing::signedInClient(m_server->url(), QStringLiteral("manager@tavrin.kz")));
    const auto r = repository();
    // Turns the outcome of a call into text, so a failed comparison says what happened: the
    // server's message for a permission refusal, or fixed words for another FrappeException or for
    // no failure at all.
    auto refused = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const FrappeException& e) {
            return e.kind() == FrappeException::Kind::Permission ? e.message() : QStringLiteral("another failure");
        }
        return QStringLiteral("no failure");
    };
    // The server's own sentence, saying that only the company's owner may manage chat channels. It
    // has to reach the exception unchanged.
    const QString words = QStringLiteral("Управлять каналами чатов может только владелец компании.");
    QCOMPARE(refused([&] { testing::await(r->status()); }), words);
    // A token that would show if it were stored: after a save with a "bad-" token the state is no
    // longer "connected", which the last check of this test would notice.
    QCOMPARE(refused([&] { testing::await(r->saveTelegram(QStringLiteral("bad-1"), false, {}, {})); }), words);
    QCOMPARE(refused([&] { testing::await(r->test(QStringLiteral("Telegram"))); }), words);
    QCOMPARE(refused([&] { testing::await(r->removeTelegramWebhook()); }), words);
    // Nothing was changed by the refused calls.
    ChannelSettingsRepository owner(testing::signedInClient(m_server->url(), kOwner));
    // Read through a client of its own, because the container now holds the manager's.
    QCOMPARE(testing::await(owner.status()).telegram.state, QStringLiteral("connected"));
}

void ChannelSettingsIntegrationTest::eachPressSends_data()
{
    QTest::addColumn<QString>("status");  // a given status answer, "" for the stand-in's own
    QTest::addColumn<QStringList>("typed");  // "<field hook>=<text>"
    QTest::addColumn<QString>("press");      // a button's hook, or "<tile>:switch"
    QTest::addColumn<QString>("request");    // as the stand-in logged it, with ' for "
    const QStringList none;
    // The address field is filled from the status, so it is sent even when untouched. The token
    // field starts empty and is left out, and "enabled" goes only with the switch.
    QTest::newRow("telegram save untouched: the stored address, no switch")
        << "" << none << "Telegram:save"
        << "POST save_telegram {'webhook_url':'https://tavrin.local/api/method/tavrin_ai.tavrin_ai.channels_api.telegram_webhook'}";
    // Clearing the filled-in address leaves nothing to send. Blank fields are left out of the
    // body, not sent as empty strings.
    QTest::newRow("telegram save, all blank: an empty body")
        << "" << QStringList{"Telegram:webhook_url="} << "Telegram:save" << "POST save_telegram {}";
    // A token of blanks only counts as not typed. The log masks the secret, so the trimming itself
    // is seen in the address, which loses its leading blank.
    QTest::newRow("telegram save, blanks trimmed away")
        << "" << QStringList{"Telegram:bot_token=   ", "Telegram:webhook_secret= wh-1 ", "Telegram:webhook_url= https://x.example/h "}
        << "Telegram:save" << "POST save_telegram {'webhook_secret':'[redacted]','webhook_url':'https://x.example/h'}";
    // The switch sends whatever is typed in the tile along with the new value. Telegram is on in
    // the seeded status, so one click asks for false, and as a JSON boolean, not 0 or 1.
    QTest::newRow("telegram switch with a typed token: enabled a boolean")
        << "" << QStringList{"Telegram:bot_token=123:typed", "Telegram:webhook_url="} << "Telegram:switch"
        << "POST save_telegram {'bot_token':'[redacted]','enabled':false}";
    // Needs the given status because the seeded one has no phone number id; here the field starts
    // with 1098 and is sent back unchanged.
    QTest::newRow("whatsapp save untouched: the stored phone id, no switch")
        << kNamelessStatus << none << "WhatsApp:save" << "POST save_whatsapp {'phone_number_id':'1098'}";
    QTest::newRow("whatsapp save, a cleared phone id")
        << kNamelessStatus << QStringList{"WhatsApp:phone_number_id="} << "WhatsApp:save" << "POST save_whatsapp {}";
    QTest::newRow("whatsapp switch on with the tokens")
        << "" << QStringList{"WhatsApp:access_token=EAAG-1", "WhatsApp:webhook_verify_token=v-1"} << "WhatsApp:switch"
        << "POST save_whatsapp {'access_token':'[redacted]','webhook_verify_token':'[redacted]','enabled':true}";
    // No body at all, which is not the same as the "{}" of an all-blank save. The request text
    // therefore ends in the separating blank that sent() adds.
    QTest::newRow("telegram test: no body") << "" << none << "Telegram:test" << "POST test_telegram ";
    QTest::newRow("whatsapp test: no body") << "" << none << "WhatsApp:test" << "POST test_whatsapp ";
    QTest::newRow("webhook removal: no body") << "" << none << "Telegram:removeWebhook" << "POST remove_telegram_webhook ";
    // The same field as in a save, but this method takes it under the key "url", not
    // "webhook_url".
    QTest::newRow("configure webhook: the prefilled address goes")
        << "" << none << "Telegram:configureWebhook"
        << "POST configure_telegram_webhook {'url':'https://tavrin.local/api/method/tavrin_ai.tavrin_ai.channels_api.telegram_webhook'}";
    // Two blanks count as no address. The key is dropped, yet the body stays an object.
    QTest::newRow("configure webhook: no url when none is typed")
        << "" << QStringList{"Telegram:webhook_url=  "} << "Telegram:configureWebhook" << "POST configure_telegram_webhook {}";
    // A status naming no channel: each tile still saves through its own method; the test is named
    // from the channel the status gives.
    QTest::newRow("nameless: telegram save") << kNamelessStatus << QStringList{"Telegram:bot_token=123:n"}
                                             << "Telegram:save"
                                             << "POST save_telegram {'bot_token':'[redacted]','webhook_url':'https://t.example/hook'}";
    QTest::newRow("nameless: telegram switch") << kNamelessStatus << QStringList{"Telegram:webhook_url="}
                                               << "Telegram:switch" << "POST save_telegram {'enabled':false}";
    QTest::newRow("nameless: whatsapp switch") << kNamelessStatus << QStringList{"WhatsApp:phone_number_id="}
                                               << "WhatsApp:switch" << "POST save_whatsapp {'enabled':true}";
    // The method name is "test_" plus the channel's name in lower case, so "WhatsApp" gives
    // test_whatsapp and the empty name in this status gives a bare "test_".
    QTest::newRow("nameless: the test method") << kNamelessStatus << none << "WhatsApp:test" << "POST test_ ";
}

void ChannelSettingsIntegrationTest::eachPressSends()
{
    QFETCH(QString, status);
    QFETCH(QStringList, typed);
    QFETCH(QString, press);
    QFETCH(QString, request);
    // Scripted before the screen opens, since opening it sends the first status read. It covers
    // that one read; a read after the action gets the server's own answer.
    if (!status.isEmpty())
        answer(QStringLiteral("channel_status"), 200, q(status));
    openScreen();
    for (const QString& entry : typed) {
        // Splits at the first "=", so the typed text may contain more of them.
        // "Telegram:webhook_url=" gives the field "Telegram:webhook_url" and an empty text, which
        // clears it.
        const qsizetype at = entry.indexOf('=');
        type(entry.left(at), entry.mid(at + 1));
    }
    // Here `press` is the fetched column and hides the helper of the same name, hence this->press
    // below. For a switch, "Telegram:switch" becomes the item "Telegram:enabled".
    if (press.endsWith(QLatin1String(":switch")))
        click(item(press.section(':', 0, 0) + ":enabled"));
    else
        this->press(press);
    QTRY_COMPARE(actions().size(), 1);
    // Compared as text, so the order of the keys in the body counts as well as their values.
    QCOMPARE(actions().first(), q(request));
}

void ChannelSettingsIntegrationTest::aWronglyTypedStatusFailsTheWholeRead()
{
    // The first read and both retries.
    answer(QStringLiteral("channel_status"), 200, q("{'message':{'telegram':{'enabled':1}}}"), 0, 3);
    // The tiles never appear in this case, so waiting for them would fail the test. The scripted
    // "enabled" is the number 1 instead of a boolean, and that alone makes the whole status
    // unusable, WhatsApp included.
    openScreen(false);
    // Three attempts have to fail before the error shows, so this waits longer than the five
    // seconds QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("channelsError")), 10000);
    QVERIFY(!testing::itemNamed(m_screen.get(), QStringLiteral("channelsTelegramTile"), true));
    // The generic headline alone, and "Try again".
    const QStringList words = testing::shownTexts(item(QStringLiteral("channelsError")));
    QVERIFY2(words.contains(QStringLiteral("Something went wrong.")), qPrintable(words.join(" | ")));
    QVERIFY2(words.contains(QStringLiteral("Try again")), qPrintable(words.join(" | ")));
    // Exactly the headline and the button: any detail of the failure shown beside them would make
    // a third text.
    QCOMPARE(words.size(), 2);
    QCOMPARE(statusReads(), 3);
    // "Try again" reads again; the stand-in answers rightly now.
    viewModel()->retry();
    QTRY_VERIFY(shown(QStringLiteral("channelsTelegramTile")));
    QCOMPARE(statusReads(), 4);
}

void ChannelSettingsIntegrationTest::theSwitchShowsTheStoredValue()
{
    openScreen();
    QVERIFY(switchedOn("Telegram"));
    // While the change is saved the switch stays where it was, disabled.
    slowDown(QStringLiteral("save_telegram"), 600);
    // Kept across the status read that follows, so the test relies on the tile being updated in
    // place and not built anew.
    QQuickItem* toggle = item(QStringLiteral("Telegram:enabled"));
    click(toggle);
    // The request is logged when it arrives, before the 600 ms delay, which leaves time to look at
    // the switch while the save is still under way.
    QTRY_COMPARE(actions().size(), 1);
    // A click flips a switch by itself, so this holds only if the screen puts it back to the
    // stored value.
    QVERIFY(switchedOn("Telegram"));
    QVERIFY(!toggle->isEnabled());
    // The status read again moves it.
    QTRY_COMPARE(statusReads(), 2);
    // Waited for separately, because the count above goes up when the read is asked for, not when
    // its answer is shown.
    QTRY_VERIFY(!switchedOn("Telegram"));
    QTRY_VERIFY(toggle->isEnabled());

    // A failed change leaves it where it stands, usable; nothing is read again.
    answer(QStringLiteral("save_telegram"), 500, q("{'exc_type':'Exception'}"));
    click(toggle);
    QTRY_COMPARE(actions().size(), 2);
    QTRY_VERIFY(toggle->isEnabled());
    // Something that must not happen cannot be waited for with QTRY, which passes at once. This
    // gives an unwanted read time to turn up before the counts are compared.
    testing::spin(300);
    QVERIFY(!switchedOn("Telegram"));
    QCOMPARE(statusReads(), 2);
    // The stored value is off by now, so the click asked for true. The address goes along, as in
    // any save of this tile.
    QCOMPARE(actions().last(), q("POST save_telegram {'webhook_url':'https://tavrin.local/api/method/tavrin_ai.tavrin_ai."
                                 "channels_api.telegram_webhook','enabled':true}"));
}

void ChannelSettingsIntegrationTest::aSaveEmptiesOnlyTheSecretFieldsAndRefillsNothing()
{
    // Stores a phone number id before the screen opens, so the field has something to be filled
    // with. This is a POST too, which is why the end of the test looks at the last action and not
    // at the only one.
    testing::await(repository()->saveWhatsapp(std::nullopt, std::nullopt, QStringLiteral("2044"), std::nullopt));
    openScreen();
    QCOMPARE(text("WhatsApp:phone_number_id"), QStringLiteral("2044"));
    // Secrets are never filled; the hint and the line tell what is stored.
    QCOMPARE(text("Telegram:bot_token"), QString());
    QCOMPARE(item(QStringLiteral("Telegram:bot_token"))->property("placeholderText").toString(), QStringLiteral("••••3f9a"));
    type(QStringLiteral("WhatsApp:access_token"), QStringLiteral("EAAG-typed"));
    type(QStringLiteral("WhatsApp:webhook_verify_token"), QStringLiteral("verify-typed"));
    type(QStringLiteral("WhatsApp:phone_number_id"), QString());
    type(QStringLiteral("Telegram:bot_token"), QStringLiteral("123:other-tile"));
    // Set up before the press, since a spy records only signals emitted after it was made.
    QSignalSpy saved(viewModel(), &ChannelSettingsViewModel::saved);
    press(QStringLiteral("WhatsApp:save"));
    // The secret fields are compared right after this with no further wait, so they have to be
    // empty by the time the signal is seen.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(text("WhatsApp:access_token"), QString());
    QCOMPARE(text("WhatsApp:webhook_verify_token"), QString());
    // The other tile's typed token stays.
    QCOMPARE(text("Telegram:bot_token"), QStringLiteral("123:other-tile"));
    // The re-read brings the stored credentials (the phone id kept, as it was not sent) and refills
    // no field.
    QTRY_COMPARE(statusReads(), 2);
    // The label moves from "Not set up" to "Off" because credentials are now stored while the
    // channel stays switched off. Waiting for it makes sure the new status has been taken in
    // before the fields are compared.
    QTRY_COMPARE(viewModel()->whatsapp().value("chipLabel").toString(), QStringLiteral("Off"));
    // A hint is four dots and the last four characters of the secret: "EAAG-typed" gives "yped".
    QCOMPARE(item(QStringLiteral("WhatsApp:access_token"))->property("placeholderText").toString(), QStringLiteral("••••yped"));
    QCOMPARE(text("WhatsApp:phone_number_id"), QString());
    QCOMPARE(actions().last(), q("POST save_whatsapp {'access_token':'[redacted]','webhook_verify_token':'[redacted]'}"));
}

void ChannelSettingsIntegrationTest::aFailedActionShowsNothingAndKeepsWhatWasTyped()
{
    openScreen();
    // Frappe sends _server_messages as a string holding a JSON list whose entries are themselves
    // JSON text, so the inner quotes are escaped once for each level.
    const Json refusal{{"exc_type", "ValidationError"}, {"_server_messages", "[\"{\\\"message\\\": \\\"Token format is wrong\\\"}\"]"}};
    answer(QStringLiteral("save_telegram"), 417, json::dumpText(refusal));
    type(QStringLiteral("Telegram:bot_token"), QStringLiteral("123:typed"));
    type(QStringLiteral("Telegram:webhook_secret"), QStringLiteral("wh-typed"));
    QSignalSpy saved(viewModel(), &ChannelSettingsViewModel::saved);
    press(QStringLiteral("Telegram:save"));
    QTRY_COMPARE(actions().size(), 1);
    // The button becoming usable again marks the end of the action. The log alone shows only that
    // the request arrived, and the checks below would then run too early.
    QTRY_VERIFY(item(QStringLiteral("Telegram:save"))->isEnabled());
    testing::spin(300);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(text("Telegram:bot_token"), QStringLiteral("123:typed"));
    QCOMPARE(text("Telegram:webhook_secret"), QStringLiteral("wh-typed"));
    // Only the read made on opening: a failed save does not ask for the status again.
    QCOMPARE(statusReads(), 1);
    // No notice, no error on the tile: the server's words show nowhere.
    QVERIFY(!testing::shownTexts(m_window->contentItem()).join(' ').contains(QStringLiteral("Token format")));
    QCOMPARE(viewModel()->telegram().value("chipLabel").toString(), QStringLiteral("Connected"));

    // A failed test keeps the chip and its detail as they were, and reads nothing again.
    answer(QStringLiteral("test_telegram"), 502, QStringLiteral("{}"));
    // The scripted 502 has an empty object for a body, so there is no result to take a state or a
    // detail from.
    press(QStringLiteral("Telegram:test"));
    QTRY_COMPARE(actions().size(), 2);
    QTRY_VERIFY(item(QStringLiteral("Telegram:test"))->isEnabled());
    QCOMPARE(viewModel()->telegram().value("chipLabel").toString(), QStringLiteral("Connected"));
    QVERIFY(!shown(QStringLiteral("Telegram:resultDetail")));
    QCOMPARE(statusReads(), 1);
}

void ChannelSettingsIntegrationTest::anAnswerSetsTheChipUntilTheNext()
{
    openScreen();
    auto chip = [&] { return text("Telegram:chip"); };
    QCOMPARE(chip(), QStringLiteral("Connected"));
    // A refused token: after the save the server says "ready"; the test then refuses it.
    type(QStringLiteral("Telegram:bot_token"), QStringLiteral("bad-123"));
    press(QStringLiteral("Telegram:save"));
    // No test has been answered yet, so the chip follows the status read after the save.
    QTRY_COMPARE(chip(), QStringLiteral("Ready"));
    press(QStringLiteral("Telegram:test"));
    // From here the test's answer decides the chip, ahead of what the status says.
    QTRY_COMPARE(chip(), QStringLiteral("Credentials rejected"));
    // The provider's error is said once: the answer's detail and the re-read status's last error are
    // the same words.
    QTRY_VERIFY(shown(QStringLiteral("Telegram:lastError")));
    QQuickItem* detail = item(QStringLiteral("Telegram:lastError"));
    QCOMPARE(detail->property("text").toString(), QStringLiteral("Unauthorized: the bot token was rejected."));
    QCOMPARE(detail->property("color").value<QColor>(), themeOf(m_engine.get())->property("danger").value<QColor>());
    // The detail of the answer would repeat the status's last error word for word, so its own line
    // stays hidden.
    QVERIFY(!shown(QStringLiteral("Telegram:resultDetail")));
    QCOMPARE(testing::shownTexts(m_window->contentItem()).count(QStringLiteral("Unauthorized: the bot token was rejected.")), 1);
    QCOMPARE(item(QStringLiteral("Telegram:chip"))->property("color").value<QColor>(),
             themeOf(m_engine.get())->property("danger").value<QColor>());
    // A save does not clear the answer: the status says "ready" again, the chip keeps the refusal.
    type(QStringLiteral("Telegram:bot_token"), QStringLiteral("7712345678:AAF-good"));
    press(QStringLiteral("Telegram:save"));
    // One read on opening, then one after each of the save, the test and this second save, which
    // makes four.
    QTRY_COMPARE(statusReads(), 4);
    // The count shows only that the status was asked for. The pause lets its answer arrive, so a
    // chip that wrongly followed it would be caught.
    testing::spin(200);
    QCOMPARE(viewModel()->telegram().value("chipLabel").toString(), QStringLiteral("Credentials rejected"));
    // The next answer replaces it; a successful one's detail (the bot's name) does not show.
    press(QStringLiteral("Telegram:configureWebhook"));
    QTRY_COMPARE(chip(), QStringLiteral("Connected"));
    QCOMPARE(item(QStringLiteral("Telegram:chip"))->property("color").value<QColor>(),
             themeOf(m_engine.get())->property("success").value<QColor>());
    QVERIFY(!shown(QStringLiteral("Telegram:resultDetail")));
    // Configuring the webhook also reads the status again, the fifth read.
    QTRY_COMPARE(statusReads(), 5);
}

void ChannelSettingsIntegrationTest::whatsappShowsTheAddressToPasteAndNoWebhookButtons()
{
    openScreen();
    QVERIFY(shown(QStringLiteral("WhatsApp:webhookAddress")));
    QCOMPARE(text("WhatsApp:webhookAddress"),
             QStringLiteral("https://tavrin.local/api/method/tavrin_ai.tavrin_ai.channels_api.whatsapp_webhook"));
    QVERIFY(shown(QStringLiteral("WhatsApp:pasteNote")));
    // These two stay out of sight on WhatsApp, where the address is only shown for pasting; the
    // same hooks on the Telegram tile are checked below.
    QVERIFY(!shown(QStringLiteral("WhatsApp:removeWebhook")));
    QVERIFY(!shown(QStringLiteral("WhatsApp:configureWebhook")));
    QVERIFY(shown(QStringLiteral("Telegram:webhookAddress")));
    QVERIFY(!shown(QStringLiteral("Telegram:pasteNote")));
    QVERIFY(shown(QStringLiteral("Telegram:removeWebhook")));
    QVERIFY(shown(QStringLiteral("Telegram:configureWebhook")));
    QCOMPARE(text("WhatsApp:chip"), QStringLiteral("Not set up"));
    QCOMPARE(text("Telegram:lastChecked"), QStringLiteral("Last checked: Dec 15, 2026, 09:41"));
}

void ChannelSettingsIntegrationTest::aBusyTileLeavesTheOtherUsable()
{
    openScreen();
    // The 800 ms keep Telegram busy while every button is looked at and the other tile is pressed.
    slowDown(QStringLiteral("test_telegram"), 800);
    press(QStringLiteral("Telegram:test"));
    QTRY_COMPARE(actions().size(), 1);
    for (const char* hook : {"Telegram:save", "Telegram:test", "Telegram:removeWebhook", "Telegram:configureWebhook",
                             "Telegram:enabled"})
        QVERIFY2(!item(QString::fromLatin1(hook))->isEnabled(), hook);
    for (const char* hook : {"WhatsApp:save", "WhatsApp:test", "WhatsApp:enabled"})
        QVERIFY2(item(QString::fromLatin1(hook))->isEnabled(), hook);
    // Sent while the first test is still waiting for its answer. The log keeps the order of
    // arrival, so Telegram comes first in the final comparison.
    press(QStringLiteral("WhatsApp:test"));
    QTRY_COMPARE(actions().size(), 2);
    QTRY_VERIFY(item(QStringLiteral("Telegram:save"))->isEnabled());
    QCOMPARE(actions(), (QStringList{"POST test_telegram ", "POST test_whatsapp "}));
}

void ChannelSettingsIntegrationTest::reopeningReadsNothing()
{
    openScreen();
    // Destroys the screen and its view model but not the container, which is where the status read
    // before has to survive.
    m_screen.reset();
    openScreen();
    QCOMPARE(text("Telegram:chip"), QStringLiteral("Connected"));
    // Gives a needless second read time to reach the server before the count is taken.
    testing::spin(200);
    QCOMPARE(statusReads(), 1);
}

void ChannelSettingsIntegrationTest::readsTheAccountsAsSeeded()
{
    const QList<ChannelIdentity> identities = testing::await(repository()->identities());
    QStringList got;
    // Each account becomes one line, with "-" for a missing user or customer, so a failed
    // comparison shows the whole list at once.
    for (const ChannelIdentity& i : identities)
        got << QStringList{i.name, i.channel, i.externalId, i.user.value_or("-"), i.customer.value_or("-"),
                           i.isLinked() ? "linked" : "not linked"}
                   .join('|');
    // A user alone does not make an account linked: TCI-00004 has one and is still not linked. The
    // order matters too, as other tests pick accounts by position.
    QCOMPARE(got, (QStringList{"TCI-00001|Telegram|418837201|manager@tavrin.kz|ТОО «Алатау Интерьер»|linked",
                               "TCI-00002|Telegram|77120045|worker@tavrin.kz|-|linked",
                               "TCI-00003|WhatsApp|77015550123|-|Кофейня «Жибек Жолы»|not linked",
                               "TCI-00004|Telegram|502118846|sales@tavrin.kz|-|not linked"}));
    QCOMPARE(sent(), QStringList{"GET list_identities "});
}

void ChannelSettingsIntegrationTest::linkAndUnlinkSendAndReadAgain_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QVariant>("typed");     // the "TAVRIN user" field; null leaves it as it starts
    QTest::addColumn<QString>("press");      // "link" or "unlink"
    QTest::addColumn<int>("failWith");       // a status the stand-in is told to answer, 0 for its own
    QTest::addColumn<QString>("request");    // as the stand-in logged it, with ' for "
    QTest::addColumn<QString>("line");        // the tile's supporting line after the list was read again
    QTest::addColumn<bool>("unlinkShown");
    QTest::addColumn<QString>("field");      // what the field holds afterwards
    // A default QVariant is null, which means the field is not touched. That is not the same as
    // typing blanks, which has a row of its own.
    const QVariant untouched;
    // The blanks are trimmed from what is sent but stay in the field. Once linked, the tile's line
    // changes from "Not linked" to the customer's name.
    QTest::newRow("link a never linked account, the user trimmed")
        << "TCI-00003" << QVariant("  owner@tavrin.kz ") << "link" << 0
        << "POST link_identity {'channel':'WhatsApp','external_id':'77015550123','user':'owner@tavrin.kz'}"
        << "Кофейня «Жибек Жолы»" << true << "  owner@tavrin.kz ";
    // The field starts with the stored user, so pressing Link without typing sends that one. With
    // no customer, the line of a linked account is empty.
    QTest::newRow("link again a switched-off account with its user, no customer")
        << "TCI-00004" << untouched << "link" << 0
        << "POST link_identity {'channel':'Telegram','external_id':'502118846','user':'sales@tavrin.kz'}" << ""
        << true << "sales@tavrin.kz";
    // Linking an account that is already linked uses the same request. The customer stays and only
    // the user changes.
    QTest::newRow("relink a linked account to another user")
        << "TCI-00001" << QVariant("worker@tavrin.kz") << "link" << 0
        << "POST link_identity {'channel':'Telegram','external_id':'418837201','user':'worker@tavrin.kz'}"
        << "ТОО «Алатау Интерьер»" << true << "worker@tavrin.kz";
    // Unlike the blank fields of a channel, a blank user is sent as an empty string, and the
    // refusal comes from the server.
    QTest::newRow("a blank user is sent empty and refused")
        << "TCI-00003" << QVariant("   ") << "link" << 0
        << "POST link_identity {'channel':'WhatsApp','external_id':'77015550123','user':''}" << "Not linked" << false
        << "   ";
    QTest::newRow("an unknown user is refused: still not linked, the typed text kept")
        << "TCI-00003" << QVariant("nobody@tavrin.kz") << "link" << 0
        << "POST link_identity {'channel':'WhatsApp','external_id':'77015550123','user':'nobody@tavrin.kz'}"
        << "Not linked" << false << "nobody@tavrin.kz";
    QTest::newRow("a refusal of a non-owner: still not linked")
        << "TCI-00003" << QVariant("owner@tavrin.kz") << "link" << 403
        << "POST link_identity {'channel':'WhatsApp','external_id':'77015550123','user':'owner@tavrin.kz'}"
        << "Not linked" << false << "owner@tavrin.kz";
    // Unlinking names the account by its record, while linking names it by channel and external
    // id.
    QTest::newRow("unlink: the user stays in the field")
        << "TCI-00002" << untouched << "unlink" << 0 << "POST unlink_identity {'name':'TCI-00002'}" << "Not linked"
        << false << "worker@tavrin.kz";
    QTest::newRow("a failed unlink: still linked")
        << "TCI-00001" << untouched << "unlink" << 500 << "POST unlink_identity {'name':'TCI-00001'}"
        << "ТОО «Алатау Интерьер»" << true << "manager@tavrin.kz";
}

void ChannelSettingsIntegrationTest::linkAndUnlinkSendAndReadAgain()
{
    QFETCH(QString, account);
    QFETCH(QVariant, typed);
    QFETCH(QString, press);
    QFETCH(int, failWith);
    QFETCH(QString, request);
    QFETCH(QString, line);
    QFETCH(bool, unlinkShown);
    QFETCH(QString, field);
    // The owner is signed in, so a permission refusal has to be scripted. The one row with 403
    // presses Link, hence the fixed method. Its message is there so the test can check that the
    // screen never shows it.
    if (failWith == 403) {
        const Json refusal{{"exc_type", "PermissionError"}, {"_server_messages", "[\"{\\\"message\\\": \\\"Not permitted\\\"}\"]"}};
        answer(QStringLiteral("link_identity"), 403, json::dumpText(refusal));
    }
    else if (failWith)
        answer(press + "_identity", failWith, q("{'exc_type':'Exception'}"));
    openAccounts();
    QCOMPARE(accountReads(), 1);
    if (!typed.isNull())
        type("identity:" + account, typed.toString());
    this->press("identity:" + account + ":" + press);
    QTRY_COMPARE(actions().size(), 1);
    QCOMPARE(actions().first(), q(request));
    // Read again whatever the outcome, and no notice: the server's words show nowhere.
    QTRY_COMPARE(accountReads(), 2);
    // Waited for, since the second read has only been asked for at this point and the line changes
    // when its answer arrives.
    QTRY_COMPARE(supporting(account), line);
    // Unlink is offered only on a linked account, so its presence confirms the state apart from
    // the line.
    QCOMPARE(shown("identity:" + account + ":unlink"), unlinkShown);
    QCOMPARE(text("identity:" + account), field);
    QTRY_VERIFY(item("identity:" + account + ":link")->isEnabled());
    // Gathered from the whole window, so a notice outside the tile would be found too. The phrases
    // are the beginning of a "could not find" message in Russian, the scripted 403's words and the
    // generic headline.
    const QString words = testing::shownTexts(m_window->contentItem()).join(' ');
    QVERIFY2(!words.contains(QStringLiteral("Не удалось найти")) && !words.contains(QStringLiteral("Not permitted"))
                 && !words.contains(QStringLiteral("Something went wrong")),
             qPrintable(words));
    QVERIFY(!shown(QStringLiteral("channelsIdentitiesError")));
    // The channels' status is not read again for an account.
    QCOMPARE(statusReads(), 1);
}

void ChannelSettingsIntegrationTest::onlyTheOwnerMayLinkOrUnlink()
{
    // A repository of its own for the manager. The container keeps the owner's client, so
    // repository() can still read the list afterwards.
    ChannelSettingsRepository manager(testing::signedInClient(m_server->url(), QStringLiteral("manager@tavrin.kz")));
    auto refusal = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const FrappeException& e) {
            return e.kind() == FrappeException::Kind::Permission ? QStringLiteral("refused") : QStringLiteral("another failure");
        }
        return QStringLiteral("no failure");
    };
    // The channel and external id are those of TCI-00003, which starts without a user; had the
    // call gone through, the last two checks would fail.
    QCOMPARE(refusal([&] {
                 testing::await(manager.link(QStringLiteral("WhatsApp"), QStringLiteral("77015550123"),
                                             QStringLiteral("manager@tavrin.kz")));
             }),
             QStringLiteral("refused"));
    QCOMPARE(refusal([&] { testing::await(manager.unlink(QStringLiteral("TCI-00001"))); }), QStringLiteral("refused"));
    QCOMPARE(refusal([&] { testing::await(manager.identities()); }), QStringLiteral("refused"));
    // Nothing changed.
    const QList<ChannelIdentity> after = testing::await(repository()->identities());
    // By position in the seeded list: 0 is TCI-00001, which must still be linked, and 2 is
    // TCI-00003, which must still have no user.
    QVERIFY(after.at(0).isLinked());
    QVERIFY(!after.at(2).isLinked());
    QCOMPARE(after.at(2).user, std::optional<QString>());
}

void ChannelSettingsIntegrationTest::aBusyAccountDisablesOnlyItsOwnButtons()
{
    openAccounts();
    slowDown(QStringLiteral("unlink_identity"), 800);
    press(QStringLiteral("identity:TCI-00001:unlink"));
    QTRY_COMPARE(actions().size(), 1);
    QVERIFY(!item(QStringLiteral("identity:TCI-00001:unlink"))->isEnabled());
    QVERIFY(!item(QStringLiteral("identity:TCI-00001:link"))->isEnabled());
    // A second press on the busy tile sends nothing.
    accounts()->unlink(QStringLiteral("TCI-00001"));
    // Called on the view model itself, past the disabled buttons, so the view model has to turn
    // down a busy account on its own. The proof is the list of actions at the end, which holds
    // neither call.
    accounts()->link(QStringLiteral("TCI-00001"), QStringLiteral("worker@tavrin.kz"));
    for (const char* hook : {"identity:TCI-00002:unlink", "identity:TCI-00002:link", "identity:TCI-00003:link",
                             "Telegram:save", "WhatsApp:test"})
        QVERIFY2(item(QString::fromLatin1(hook))->isEnabled(), hook);
    // Another account's action goes out while the first is still busy. Nothing was typed, so the
    // user is sent empty.
    press(QStringLiteral("identity:TCI-00003:link"));
    QTRY_COMPARE(actions().size(), 2);
    QTRY_VERIFY(item(QStringLiteral("identity:TCI-00001:link"))->isEnabled());
    // The slowed unlink was carried out, and the list read after it shows the change.
    QTRY_COMPARE(supporting(QStringLiteral("TCI-00001")), QStringLiteral("Not linked"));
    QCOMPARE(actions(), (QStringList{q("POST unlink_identity {'name':'TCI-00001'}"),
                                     q("POST link_identity {'channel':'WhatsApp','external_id':'77015550123','user':''}")}));
}

void ChannelSettingsIntegrationTest::aFailedAccountsReadShowsInItsSectionOnly()
{
    // The first read and both retries.
    answer(QStringLiteral("list_identities"), 500, q("{'exc_type':'Exception'}"), 0, 3);
    // Waits for the channel tiles only. They come from the status and must appear although the
    // accounts cannot be read.
    openScreen();
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("channelsIdentitiesError")), 10000);
    // The tiles stay above it, usable.
    QVERIFY(shown(QStringLiteral("channelsTelegramTile")));
    QVERIFY(shown(QStringLiteral("channelsWhoWritesIn")));
    QVERIFY(!shown(QStringLiteral("channelsError")));
    QVERIFY(item(QStringLiteral("Telegram:save"))->isEnabled());
    QVERIFY(!shown(QStringLiteral("channelsIdentityTiles")));
    // The first attempt and two retries. All the scripted failures are used up, so the next read
    // gets the server's own list.
    QCOMPARE(accountReads(), 3);
    // Its "Try again" reads the accounts again, not the status.
    const QStringList words = testing::shownTexts(item(QStringLiteral("channelsIdentitiesError")));
    QVERIFY2(words.contains(QStringLiteral("Try again")), qPrintable(words.join(" | ")));
    accounts()->retry();
    QTRY_VERIFY(shown(QStringLiteral("channelsIdentityTiles")));
    QCOMPARE(accountReads(), 4);
    QCOMPARE(statusReads(), 1);
    QCOMPARE(supporting(QStringLiteral("TCI-00003")), QStringLiteral("Not linked"));
}

void ChannelSettingsIntegrationTest::theAccountsWaitForTheStatus()
{
    // While the status loads, neither the section nor a read of the accounts.
    answer(QStringLiteral("channel_status"), 200, q("{}"), 700);
    // The status is held back for 700 ms and the tiles cannot show before it, so they are not
    // waited for here.
    openScreen(false);
    QTRY_VERIFY(shown(QStringLiteral("channelsLoading")));
    // Short enough to end while the status is still on its way, long enough for an early read of
    // the accounts to be noticed.
    testing::spin(300);
    QVERIFY(!shown(QStringLiteral("channelsIdentities")));
    QCOMPARE(accountReads(), 0);
    QTRY_VERIFY(shown(QStringLiteral("channelsIdentityTiles")));
    QCOMPARE(accountReads(), 1);

    // A status that fails takes the section with it, and nothing asks for the accounts.
    cleanup();
    // Qt Test runs cleanup() and init() only around a whole test. Calling them here gives the
    // second case an empty log and a container that has not read the status yet.
    init();
    answer(QStringLiteral("channel_status"), 500, q("{'exc_type':'Exception'}"), 0, 3);
    openScreen(false);
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("channelsError")), 10000);
    // The error is already showing; the pause is for a read of the accounts that might still
    // follow it.
    testing::spin(300);
    QVERIFY(!shown(QStringLiteral("channelsIdentities")));
    QVERIFY(!shown(QStringLiteral("channelsWhoWritesIn")));
    QCOMPARE(accountReads(), 0);
}

void ChannelSettingsIntegrationTest::theAccountsAreKeptForTheRunAndReadAgainForANewSession()
{
    // A container with a real session, so that a sign-in makes a new client.
    m_container = std::make_unique<di::Container>(retryPolicy);
    // Everything up to the sign-in works on the new container before the screen first opens,
    // because openScreen() attaches the engine to it only once.
    testing::sessionAt(*m_container, m_server->url());
    m_container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    testing::signInAs(*m_container, m_server->url(), kOwner);
    openAccounts();
    QCOMPARE(accountReads(), 1);
    // Reopening shows the accounts read before, asking nothing.
    m_screen.reset();
    // A new screen and view model on the same container, so the tiles have to come from the list
    // it kept.
    openAccounts();
    QCOMPARE(supporting(QStringLiteral("TCI-00001")), QStringLiteral("ТОО «Алатау Интерьер»"));
    testing::spin(200);
    QCOMPARE(accountReads(), 1);
    // The stand-in changes behind the client's back; a new session reads the accounts again.
    testing::await(repository()->unlink(QStringLiteral("TCI-00001")));
    // The unlink above went through the repository and past the view model, so the open screen has
    // not read the list again. The same owner signs in once more, so it is the new session that
    // brings the second read, not another user, and the screen is not reopened for it.
    testing::await(m_container->notifier(sessionProvider)->signIn(QStringLiteral("tavrin-demo"), m_server->url(), kOwner));
    QTRY_COMPARE(accountReads(), 2);
    QTRY_COMPARE(supporting(QStringLiteral("TCI-00001")), QStringLiteral("Not linked"));
}

// Names the class whose private slots are run. The test class is declared in a .cpp with Q_OBJECT,
// so its generated .moc has to be included below, after the class.
TAVRIN_TEST_MAIN(ChannelSettingsIntegrationTest)

}  // namespace channel_settings_test

#include "channel_settings_test.moc"
