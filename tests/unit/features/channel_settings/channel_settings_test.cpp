// The chat channels: the strict reading of the status, of a test answer and of the accounts that
// write in (each wrong JSON type fails the whole read), the bodies a save and a link send, the test
// method's name, and what a tile shows (its fields, the state chip, the webhook address, the errors;
// an account's title, user, customer and buttons) in each language.

#include "core/json/type_failure.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/presentation/channel_settings_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace channel_settings_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// An empty text shows as <> and a missing one as none, so the rows can tell the two apart. The
// brackets also make kept blanks visible, as in < 1098 >.
QString textOrNone(const std::optional<QString>& text) { return text ? "<" + *text + ">" : QStringLiteral("none"); }

// A template because the two maps of a channel hold different values: flags in configured, texts
// in hints. QVariant turns both into text, so a flag shows as true or false. The entries come in
// the map's own order, and the rows list their keys alphabetically.
template <class Map>
QString entries(const Map& map)
{
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << it.key() + "=" + QVariant(it.value()).toString();
    return "{" + out.join(',') + "}";
}

// channel|on/off|state|configured|hints|webhook|phone|error|checked
QString lineOf(const ChannelConfig& c)
{
    // The state stands without brackets because it is a plain text that falls back to
    // not_configured. The business account id and the API version have no cell here, so a change
    // in their values goes unnoticed; only the rows that give them a wrong type cover them.
    return QStringList{"<" + c.channel + ">", c.enabled ? "on" : "off", c.state, entries(c.configured),
                       entries(c.hints), textOrNone(c.webhookUrl), textOrNone(c.phoneNumberId),
                       textOrNone(c.lastError), textOrNone(c.lastCheckedOn)}
        .join('|');
}

// What a channel reads as when the answer says nothing about it. The state is the word
// not_configured, not an empty text, and the channel name is empty.
const QString kDefault = QStringLiteral("<>|off|not_configured|{}|{}|none|none|none|none");

// The telegram member given, the whatsapp member left out.
QString telegram(const char* member) { return "{'message':{'telegram':" + QString::fromUtf8(member) + "}}"; }

QString readStatus(const QString& answer)
{
    // Both channels come out of a single read, so a wrong type in one of them turns the whole line
    // into "fails". Only TypeFailure is caught; another exception would escape the helper and not
    // be mistaken for a strict refusal.
    try {
        const ChannelSettingsStatus status = ChannelSettingsStatus::fromAnswer(j(answer));
        return lineOf(status.telegram) + " / " + lineOf(status.whatsapp);
    } catch (const TypeFailure&) {
        return QStringLiteral("fails");
    }
}

QString readResult(const QString& answer)
{
    // The result is ok or not, then the code, then one detail. The detail has a single cell
    // because the bot name, the phone number and the error text share one field of the result.
    try {
        const ChannelTestResult r = ChannelTestResult::fromAnswer(j(answer));
        return QStringList{r.ok ? "ok" : "not ok", textOrNone(r.code), textOrNone(r.detail)}.join('|');
    } catch (const TypeFailure&) {
        return QStringLiteral("fails");
    }
}

// name|channel|external id|on/off|display name|user|customer|linked, one line per account
QString readIdentities(const QString& answer)
{
    // The lines keep the order of the list that was read. The last cell is not a field but the
    // answer of isLinked(), so each row also checks the rule that an account is linked. The role
    // and the last-seen time have no cell and are covered only by the rows that give them a wrong
    // type.
    try {
        QStringList lines;
        for (const ChannelIdentity& i : ChannelIdentity::listFromAnswer(j(answer)))
            lines << QStringList{"<" + i.name + ">", "<" + i.channel + ">", "<" + i.externalId + ">",
                                 i.enabled ? "on" : "off", textOrNone(i.displayName), textOrNone(i.user),
                                 textOrNone(i.customer), i.isLinked() ? "linked" : "-"}
                         .join('|');
        return lines.isEmpty() ? QStringLiteral("none") : lines.join(" / ");
    } catch (const TypeFailure&) {
        return QStringLiteral("fails");
    }
}

// An answer with one account.
QString identity(const char* item) { return "{'message':{'identities':[" + QString::fromUtf8(item) + "]}}"; }

// A default QVariant stands for "not given", while QVariant("") is not null and becomes a present
// empty text. The save rows need that difference: both have to be left out of the body, but they
// reach the repository as different arguments.
std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// Three cases have to survive the table: not given, on and off. A plain bool would merge "not
// given" with off, and off has to be sent.
std::optional<bool> optionalFlag(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<bool>(value.toBool());
}

std::optional<ChannelTestResult> resultOf(const QString& text)
{
    // "ok", "failed", "failed:<code>", "failed::<detail>", "failed:<code>:<detail>", "" for none
    if (text.isEmpty())
        return std::nullopt;
    // Splitting at each colon gives the word, the code and the detail. "failed::No token stored."
    // splits into "failed", "" and the detail; the empty middle part leaves the code missing
    // instead of setting an empty one.
    const QStringList parts = text.split(':');
    ChannelTestResult r;
    r.ok = parts[0] == QLatin1String("ok");
    if (parts.size() > 1 && !parts[1].isEmpty())
        r.code = parts[1];
    // A detail may hold colons itself, so everything from the third part on is joined again.
    // "failed:invalid_credentials:Unauthorized: the bot token was rejected." splits into four
    // parts, and the last two become "Unauthorized: the bot token was rejected." once more.
    if (parts.size() > 2)
        r.detail = parts.mid(2).join(QLatin1Char(':'));
    return r;
}

}  // namespace

// The table slots hold the cases and the slots of the same name hold the checks, run once per row.
// Most checks flatten a record or a tile into one line joined by |, so a failing row shows all its
// cells at once; a new cell in such a line means changing each of its rows.
class ChannelSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheStatusStrictly_data();
    void readsTheStatusStrictly();
    void readsATestAnswerStrictly_data();
    void readsATestAnswerStrictly();
    void saveBodies_data();
    void saveBodies();
    void testMethodIsNamedFromTheChannel_data();
    void testMethodIsNamedFromTheChannel();
    void stateChip_data();
    void stateChip();
    void tileFields_data();
    void tileFields();
    void tileWebhookAndErrors_data();
    void tileWebhookAndErrors();
    void readsTheIdentitiesStrictly_data();
    void readsTheIdentitiesStrictly();
    void identityTile_data();
    void identityTile();
    void linkBody_data();
    void linkBody();
};

// Three outcomes are kept apart: a missing or null member takes its default, a member of the right
// type is read as sent, and a member of the wrong type fails the read of both channels.
void ChannelSettingsTest::readsTheStatusStrictly_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("read");  // telegram / whatsapp, or "fails"
    const QString defaults = kDefault + " / " + kDefault;
    QTest::newRow("no message: two default tiles") << "{}" << defaults;
    QTest::newRow("message null") << "{'message':null}" << defaults;
    QTest::newRow("an empty message") << "{'message':{}}" << defaults;
    // The answer is looked for under message alone. A payload under data is ignored, and the
    // result is two default tiles, not a failure.
    QTest::newRow("no fallback to data") << "{'data':{'telegram':{'enabled':true}}}" << defaults;
    QTest::newRow("channels null") << "{'message':{'telegram':null,'whatsapp':null}}" << defaults;
    // Texts are kept as sent: the empty last_error shows as <> and the phone id keeps its blanks
    // as < 1098 >. The second channel gives no enabled, state, configured or hints, so those cells
    // fall back to their defaults one by one.
    QTest::newRow("everything")
        << "{'message':{'telegram':{'channel':'Telegram','enabled':true,'state':'connected',"
           "'configured':{'bot_token':true,'webhook_secret':false},'hints':{'bot_token':'••••3f9a'},"
           "'webhook_url':'https://t.example/hook','last_error':'','last_checked_on':'2026-12-15 09:41:07'},"
           "'whatsapp':{'channel':'WhatsApp','phone_number_id':' 1098 ','business_account_id':'55',"
           "'api_version':'v20.0','webhook_url':'https://t.example/wa'}}}"
        << "<Telegram>|on|connected|{bot_token=true,webhook_secret=false}|{bot_token=••••3f9a}|"
           "<https://t.example/hook>|none|<>|<2026-12-15 09:41:07> / "
           "<WhatsApp>|off|not_configured|{}|{}|<https://t.example/wa>|< 1098 >|none|none";
    // The flags inside configured are the lenient exception: 1, 'true' and null all read as false
    // and do not fail the answer. Their keys stay in the map, so "named but not set" remains
    // visible.
    QTest::newRow("configured counts only true")
        << telegram("{'configured':{'bot_token':1,'webhook_secret':'true','webhook_url':null,'x':true}}")
        << "<>|off|not_configured|{bot_token=false,webhook_secret=false,webhook_url=false,x=true}|{}|none|none|"
           "none|none / " + kDefault;
    // A null hint removes its key, whereas a null flag in configured keeps its key with false.
    QTest::newRow("null hints skipped") << telegram("{'hints':{'bot_token':null,'webhook_secret':'••••wh01'}}")
                                        << "<>|off|not_configured|{}|{webhook_secret=••••wh01}|none|none|none|none / "
                                               + kDefault;
    QTest::newRow("null members read as missing")
        << telegram("{'channel':null,'enabled':null,'state':null,'configured':null,'hints':null,'last_error':null,"
                    "'business_account_id':null}")
        << defaults;
    // Each wrong JSON type fails the whole read.
    QTest::newRow("message a list") << "{'message':[]}" << "fails";
    QTest::newRow("message a text") << "{'message':'ok'}" << "fails";
    QTest::newRow("telegram a list") << telegram("[]") << "fails";
    QTest::newRow("whatsapp a text") << "{'message':{'whatsapp':'on'}}" << "fails";
    // The same 1 that reads as false inside configured fails the whole read here, because enabled
    // has to be a JSON boolean.
    QTest::newRow("enabled 1") << telegram("{'enabled':1}") << "fails";
    QTest::newRow("enabled a text") << telegram("{'enabled':'true'}") << "fails";
    QTest::newRow("channel a number") << telegram("{'channel':5}") << "fails";
    QTest::newRow("state a number") << telegram("{'state':1}") << "fails";
    // Only the values inside configured are lenient; the container itself still has to be an
    // object.
    QTest::newRow("configured a list") << telegram("{'configured':['bot_token']}") << "fails";
    QTest::newRow("hints a text") << telegram("{'hints':'••••'}") << "fails";
    // Among hints, null is skipped but a number is a wrong type and fails.
    QTest::newRow("a hint a number") << telegram("{'hints':{'bot_token':3}}") << "fails";
    QTest::newRow("webhook_url a number") << telegram("{'webhook_url':1}") << "fails";
    QTest::newRow("phone_number_id a number") << "{'message':{'whatsapp':{'phone_number_id':1098}}}" << "fails";
    QTest::newRow("last_error an object") << telegram("{'last_error':{}}") << "fails";
    QTest::newRow("last_checked_on a number") << telegram("{'last_checked_on':20261215}") << "fails";
    QTest::newRow("business_account_id a number") << "{'message':{'whatsapp':{'business_account_id':55}}}" << "fails";
    QTest::newRow("api_version a number") << "{'message':{'whatsapp':{'api_version':20}}}" << "fails";
}

void ChannelSettingsTest::readsTheStatusStrictly()
{
    QFETCH(QString, answer);
    QFETCH(QString, read);
    QCOMPARE(readStatus(answer), read);
}

// A result has one detail, taken from the first present of bot_username, phone_number and error.
// Without a message the result is "not ok" with neither code nor detail, so silence never counts
// as a passed test.
void ChannelSettingsTest::readsATestAnswerStrictly_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("read");
    QTest::newRow("no message") << "{}" << "not ok|none|none";
    QTest::newRow("message null") << "{'message':null}" << "not ok|none|none";
    QTest::newRow("ok with the bot") << "{'message':{'ok':true,'bot_username':'tavrin_zazi_bot'}}"
                                     << "ok|none|<tavrin_zazi_bot>";
    QTest::newRow("ok with the phone") << "{'message':{'ok':true,'phone_number':'+7 701'}}" << "ok|none|<+7 701>";
    QTest::newRow("refused") << "{'message':{'ok':false,'code':'invalid_credentials','error':'Unauthorized'}}"
                             << "not ok|<invalid_credentials>|<Unauthorized>";
    // The order of the keys decides, not the outcome: even in a refused answer the bot name 'b' is
    // taken and the error 'x' is not.
    QTest::newRow("the bot before the error") << "{'message':{'ok':false,'error':'x','bot_username':'b'}}"
                                              << "not ok|none|<b>";
    // Null does not end the search, so both null keys are passed over and the error 'e' becomes
    // the detail.
    QTest::newRow("a null key counts as missing") << "{'message':{'bot_username':null,'phone_number':null,'error':'e'}}"
                                                  << "not ok|none|<e>";
    // Strictness reaches only as far as the reading does. Once 'b' is found, the number 5 and the
    // list after it are not looked at, and their wrong types do not fail the answer.
    QTest::newRow("keys after the first present are not read")
        << "{'message':{'bot_username':'b','phone_number':5,'error':[]}}" << "not ok|none|<b>";
    // Only a missing or null key passes the search on. The empty bot name ends it, so the detail
    // is a present empty text and the error 'e' is lost.
    QTest::newRow("an empty text is present") << "{'message':{'bot_username':'','error':'e'}}" << "not ok|none|<>";
    QTest::newRow("ok 1") << "{'message':{'ok':1}}" << "fails";
    QTest::newRow("ok a text") << "{'message':{'ok':'true'}}" << "fails";
    QTest::newRow("code a number") << "{'message':{'code':401}}" << "fails";
    // The first present key has to be a text. The number 7 fails the read and does not hand over
    // to the error, although that one is a proper text.
    QTest::newRow("the first present detail a number") << "{'message':{'bot_username':7,'error':'e'}}" << "fails";
    QTest::newRow("error a map") << "{'message':{'error':{}}}" << "fails";
    QTest::newRow("message a list") << "{'message':[]}" << "fails";
}

void ChannelSettingsTest::readsATestAnswerStrictly()
{
    QFETCH(QString, answer);
    QFETCH(QString, read);
    QCOMPARE(readResult(answer), read);
}

// One table serves both channels, so the meaning of first, second and third depends on
// telegramTile. The body is the full JSON expected, and a key that should be left out fails the
// row when it appears.
void ChannelSettingsTest::saveBodies_data()
{
    QTest::addColumn<bool>("telegramTile");
    QTest::addColumn<QVariant>("first");   // bot token / access token
    QTest::addColumn<QVariant>("enabled");
    QTest::addColumn<QVariant>("second");  // webhook secret / phone number id
    QTest::addColumn<QVariant>("third");   // webhook URL / verify token
    QTest::addColumn<QString>("body");
    const QVariant none;
    QTest::newRow("telegram: nothing given") << true << none << none << none << none << "{}";
    QTest::newRow("telegram: everything")
        << true << QVariant("123:abc") << QVariant(true) << QVariant("wh") << QVariant("https://t.example/hook")
        << "{'bot_token':'123:abc','webhook_secret':'wh','webhook_url':'https://t.example/hook','enabled':true}";
    // Off is a value to send: false goes into the body, and only a switch that was not given is
    // left out.
    QTest::newRow("telegram: a token with the switch off")
        << true << QVariant("123:abc") << QVariant(false) << none << none << "{'bot_token':'123:abc','enabled':false}";
    // An empty text sends no key, in line with the tile's "Leave blank to keep it." Sending ""
    // would instead hand the server an empty value for something already stored.
    QTest::newRow("telegram: empty texts left out") << true << QVariant("") << none << QVariant("") << QVariant("")
                                                    << "{}";
    // Blanks and tabs count as empty for a secret, so a stray space in the token field does not
    // send a new token.
    QTest::newRow("telegram: a secret of blanks left out")
        << true << QVariant("   ") << none << QVariant("\t") << none << "{}";
    // The address keeps its outer blanks in the body; trimming is not part of building it.
    QTest::newRow("telegram: the address as given") << true << none << none << none << QVariant(" https://x ")
                                                    << "{'webhook_url':' https://x '}";
    QTest::newRow("whatsapp: nothing given") << false << none << none << none << none << "{}";
    QTest::newRow("whatsapp: everything")
        << false << QVariant("EAAG") << QVariant(true) << QVariant("1098") << QVariant("verify-1")
        << "{'access_token':'EAAG','phone_number_id':'1098','webhook_verify_token':'verify-1','enabled':true}";
    QTest::newRow("whatsapp: only the switch") << false << none << QVariant(false) << none << none
                                               << "{'enabled':false}";
    // The phone number id follows the rule for secrets: clearing the field puts no key in the
    // body, so the save says nothing about it.
    QTest::newRow("whatsapp: a cleared phone id left out") << false << none << none << QVariant("") << QVariant("  ")
                                                           << "{}";
}

void ChannelSettingsTest::saveBodies()
{
    QFETCH(bool, telegramTile);
    QFETCH(QVariant, first);
    QFETCH(QVariant, enabled);
    QFETCH(QVariant, second);
    QFETCH(QVariant, third);
    QFETCH(QString, body);
    // Both builders take their arguments in the same order, with the switch second, although their
    // texts mean different things. Three of the four are optional texts, so the compiler would not
    // notice two of them swapped; the "everything" rows would.
    const Json sent = telegramTile ? ChannelSettingsRepository::telegramBody(optionalText(first), optionalFlag(enabled),
                                                                             optionalText(second), optionalText(third))
                                   : ChannelSettingsRepository::whatsappBody(optionalText(first), optionalFlag(enabled),
                                                                             optionalText(second), optionalText(third));
    // Both sides pass through the same dump, so the spacing of the fixture does not matter and a
    // failing row prints two readable texts.
    QCOMPARE(json::dumpText(sent), json::dumpText(j(body)));
    // "enabled" is a JSON boolean, never a number.
    if (sent.contains("enabled"))
        QVERIFY(sent["enabled"].is_boolean());
}

// The method name is a fixed path followed by the channel's name in lower case, so "Telegram" and
// "TELEGRAM" lead to the same method.
void ChannelSettingsTest::testMethodIsNamedFromTheChannel_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("method");
    QTest::newRow("Telegram") << "Telegram" << "tavrin_ai.tavrin_ai.channels_api.test_telegram";
    QTest::newRow("WhatsApp") << "WhatsApp" << "tavrin_ai.tavrin_ai.channels_api.test_whatsapp";
    // An empty channel is not refused: the name simply ends after the underscore. A caller has to
    // have a channel name before it asks for the method.
    QTest::newRow("no name") << "" << "tavrin_ai.tavrin_ai.channels_api.test_";
    QTest::newRow("another spelling") << "TELEGRAM" << "tavrin_ai.tavrin_ai.channels_api.test_telegram";
}

void ChannelSettingsTest::testMethodIsNamedFromTheChannel()
{
    QFETCH(QString, channel);
    QFETCH(QString, method);
    QCOMPARE(ChannelSettingsRepository::testMethod(channel), method);
}

// The chip follows the stored state unless a test result overrides it. A passed test gives
// Connected whatever the state, a failed test with a code puts that code in the state's place, and
// a failed test without one changes nothing.
void ChannelSettingsTest::stateChip_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("result");  // see resultOf
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tone");
    QTest::newRow("connected") << "en" << "connected" << "" << "Connected" << "success";
    QTest::newRow("invalid credentials") << "en" << "invalid_credentials" << "" << "Credentials rejected" << "danger";
    QTest::newRow("webhook error") << "en" << "webhook_error" << "" << "Webhook problem" << "danger";
    QTest::newRow("provider unavailable") << "en" << "provider_unavailable" << "" << "Provider unreachable" << "warning";
    QTest::newRow("forbidden") << "en" << "forbidden" << "" << "Blocked by the provider" << "danger";
    QTest::newRow("rate limited") << "en" << "rate_limited" << "" << "Rate limited" << "warning";
    QTest::newRow("ready") << "en" << "ready" << "" << "Ready" << "muted";
    QTest::newRow("disabled") << "en" << "disabled" << "" << "Off" << "muted";
    QTest::newRow("not configured") << "en" << "not_configured" << "" << "Not set up" << "warning";
    // A state the chip does not know falls back to the look of not_configured, so a new state word
    // needs its own label and tone or it shows as "Not set up".
    QTest::newRow("an unknown word") << "en" << "paused" << "" << "Not set up" << "warning";
    // State words are compared with their case: "Connected" is unknown where "connected" is not.
    QTest::newRow("another case is another word") << "en" << "Connected" << "" << "Not set up" << "warning";
    QTest::newRow("ready, then a test that passed") << "en" << "ready" << "ok" << "Connected" << "success";
    // The result says ok and also carries the code forbidden. The code of a passed test is not
    // used, so neither it nor the refused state shows.
    QTest::newRow("a passed test beats a refused state") << "en" << "invalid_credentials" << "ok:forbidden"
                                                         << "Connected" << "success";
    QTest::newRow("a failed test's code") << "en" << "connected" << "failed:rate_limited" << "Rate limited" << "warning";
    // The text resolves to a failure with a detail and no code. With nothing to replace the state,
    // ready keeps its label and its muted tone.
    QTest::newRow("a failed test without a code keeps the state")
        << "en" << "ready" << "failed::No token stored." << "Ready" << "muted";
    QTest::newRow("ru connected") << "ru" << "connected" << "" << "Связь есть" << "success";
    QTest::newRow("ru refused") << "ru" << "ready" << "failed:invalid_credentials" << "Учётные данные отклонены" << "danger";
    // An empty state takes the same fallback as an unknown word.
    QTest::newRow("ru not set up") << "ru" << "" << "" << "Не настроен" << "warning";
    QTest::newRow("kk forbidden") << "kk" << "forbidden" << "" << "Провайдер бұғаттады" << "danger";
    QTest::newRow("kk off") << "kk" << "disabled" << "" << "Өшірулі" << "muted";
    QTest::newRow("kk webhook") << "kk" << "ready" << "failed:webhook_error" << "Вебхук мәселесі" << "danger";
}

void ChannelSettingsTest::stateChip()
{
    QFETCH(QString, language);
    QFETCH(QString, state);
    QFETCH(QString, result);
    QFETCH(QString, label);
    QFETCH(QString, tone);
    const auto l10n = lookupAppLocalizations(language);
    const ChannelStateChip chip = ChannelStateChip::of(state, resultOf(result), *l10n);
    QCOMPARE(chip.label, label);
    QCOMPARE(chip.tone, tone);
}

// Each field draws on separate parts of the config: the supporting line on configured, the hint on
// hints, and the start text on the stored plain value. The order of the list is checked too, since
// the fields are compared as one list.
void ChannelSettingsTest::tileFields_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("telegramTile");
    QTest::addColumn<QString>("config");
    // per field: key|label|hint|supporting|secret|start
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("telegram, nothing stored")
        << "en" << true << "{}"
        << QStringList{"bot_token|Bot token|||secret|", "webhook_secret|Webhook secret|||secret|",
                       "webhook_url|Webhook URL|||plain|"};
    // The three parts vary on their own. The token has a hint and a supporting line, the webhook
    // secret is configured as false and gets neither, and the address has no hint but starts with
    // its stored value.
    QTest::newRow("telegram, a token and an address stored")
        << "en" << true
        << "{'configured':{'bot_token':true,'webhook_secret':false,'webhook_url':true},"
           "'hints':{'bot_token':'••••3f9a'},'webhook_url':'https://t.example/hook'}"
        << QStringList{"bot_token|Bot token|••••3f9a|Stored. Leave blank to keep it.|secret|",
                       "webhook_secret|Webhook secret|||secret|",
                       "webhook_url|Webhook URL||Stored. Leave blank to keep it.|plain|https://t.example/hook"};
    // The phone number id is filled from its own member and gets no supporting line, because
    // configured does not name it. The two secrets start empty even when stored; only their masked
    // hints show.
    QTest::newRow("whatsapp, the phone id filled, never a secret")
        << "en" << false
        << "{'configured':{'access_token':true,'webhook_verify_token':true},'phone_number_id':'1098',"
           "'hints':{'access_token':'••••AAG1','webhook_verify_token':'••••ify1'}}"
        << QStringList{"access_token|Access token|••••AAG1|Stored. Leave blank to keep it.|secret|",
                       "phone_number_id|Phone number ID|||plain|1098",
                       "webhook_verify_token|Verify token|••••ify1|Stored. Leave blank to keep it.|secret|"};
    // The token is configured but has no hint: the supporting line needs only the flag, and the
    // hint cell stays empty.
    QTest::newRow("ru whatsapp")
        << "ru" << false << "{'configured':{'access_token':true}}"
        << QStringList{"access_token|Токен доступа||Сохранено. Оставьте пустым, чтобы не менять.|secret|",
                       "phone_number_id|ID номера|||plain|", "webhook_verify_token|Токен проверки|||secret|"};
    QTest::newRow("kk telegram")
        << "kk" << true << "{'configured':{'webhook_secret':true}}"
        << QStringList{"bot_token|Бот токені|||secret|",
                       "webhook_secret|Вебхук құпиясы||Сақталған. Өзгертпеу үшін бос қалдырыңыз.|secret|",
                       "webhook_url|Вебхук URL-і|||plain|"};
}

void ChannelSettingsTest::tileFields()
{
    QFETCH(QString, language);
    QFETCH(bool, telegramTile);
    QFETCH(QString, config);
    QFETCH(QStringList, fields);
    const auto l10n = lookupAppLocalizations(language);
    // No test result is passed, because the fields depend on the config and the language alone.
    // The config is read straight from its object, without the message wrapper of a whole answer.
    const ChannelTileContent tile = ChannelTileContent::of(telegramTile ? ChannelTile::Telegram : ChannelTile::WhatsApp,
                                                           ChannelConfig::fromJson(j(config)), std::nullopt, *l10n);
    QStringList got;
    for (const ChannelFieldContent& f : tile.fields)
        got << QStringList{f.key, f.label, f.hint, f.supporting, f.secret ? "secret" : "plain", f.start}.join('|');
    QCOMPARE(got, fields);
}

// The last-checked cell is a plain text and is empty when there was no check, while the address,
// the last error and the detail show none when missing. That is why many rows hold || in the
// middle.
void ChannelSettingsTest::tileWebhookAndErrors_data()
{
    QTest::addColumn<bool>("telegramTile");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("result");
    // title|webhook buttons|address|paste note|last checked|last error|result detail
    QTest::addColumn<QString>("shown");
    QTest::newRow("telegram: the address without the note, both webhook buttons")
        << true << "{'channel':'Telegram','webhook_url':'https://t.example/hook'}" << ""
        << "Telegram|buttons|<https://t.example/hook>|-||none|none";
    QTest::newRow("whatsapp: the address with the note, no webhook buttons")
        << false << "{'channel':'WhatsApp','webhook_url':'https://t.example/wa'}" << ""
        << "WhatsApp|-|<https://t.example/wa>|note||none|none";
    // The paste note needs both the right channel and an address: without an address there is
    // nothing to paste, and the cell stays "-".
    QTest::newRow("whatsapp without an address: no note") << false << "{'channel':'WhatsApp'}" << ""
                                                          << "WhatsApp|-|none|-||none|none";
    // The title falls back to the tile's own name only when the config names no channel. A name
    // that was sent is shown as it is, even in another spelling, as the next row checks.
    QTest::newRow("a status naming no channel: the tile's own name") << false << "{}" << ""
                                                                     << "WhatsApp|-|none|-||none|none";
    QTest::newRow("another spelling is shown as sent") << true << "{'channel':'telegram'}" << ""
                                                       << "telegram|buttons|none|-||none|none";
    // The time is read from the server's text and shown to the minute, so the seconds and the
    // fraction .215000 do not appear.
    QTest::newRow("the last check as a time, the error as sent")
        << true << "{'last_checked_on':'2026-12-15 09:41:07.215000','last_error':'Unauthorized'}" << ""
        << "Telegram|buttons|none|-|Last checked: Dec 15, 2026, 09:41|<Unauthorized>|none";
    // A text that cannot be read as a time still appears behind the label; it is neither dropped
    // nor does it fail the tile.
    QTest::newRow("a last check that is no time, as sent")
        << true << "{'last_checked_on':'just now'}" << "" << "Telegram|buttons|none|-|Last checked: just now|none|none";
    QTest::newRow("a failed answer's detail shows") << true << "{}" << "failed:invalid_credentials:Unauthorized"
                                                    << "Telegram|buttons|none|-||none|<Unauthorized>";
    // The re-read status carries the provider's error the test answered: said once.
    QTest::newRow("a failed answer's detail that the last error says already")
        << true << "{'last_error':'Unauthorized: the bot token was rejected.'}"
        << "failed:invalid_credentials:Unauthorized: the bot token was rejected."
        << "Telegram|buttons|none|-||<Unauthorized: the bot token was rejected.>|none";
    // The detail is hidden only when the last error says the same. Here the two texts differ, so
    // the tile shows both.
    QTest::newRow("a failed answer's detail beside another last error")
        << true << "{'last_error':'Webhook not set'}" << "failed:invalid_credentials:Unauthorized"
        << "Telegram|buttons|none|-||<Webhook not set>|<Unauthorized>";
    // A code alone gives no detail line; it shows only through the state chip.
    QTest::newRow("a failed answer without detail shows none") << true << "{}" << "failed:webhook_error"
                                                               << "Telegram|buttons|none|-||none|none";
    // The detail of a passed test is the bot's name or phone number, not an error, so it stays out
    // of the error lines.
    QTest::newRow("a successful answer's detail does not show") << true << "{}" << "ok::tavrin_zazi_bot"
                                                                << "Telegram|buttons|none|-||none|none";
}

void ChannelSettingsTest::tileWebhookAndErrors()
{
    QFETCH(bool, telegramTile);
    QFETCH(QString, config);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    // The language is fixed, because the rows hold the English "Last checked:" label and an
    // English date.
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const ChannelTileContent tile = ChannelTileContent::of(telegramTile ? ChannelTile::Telegram : ChannelTile::WhatsApp,
                                                           ChannelConfig::fromJson(j(config)), resultOf(result), *l10n);
    QCOMPARE(QStringList({tile.title, tile.canManageWebhook ? "buttons" : "-", textOrNone(tile.webhookUrl),
                          tile.pasteNote ? "note" : "-", tile.lastChecked, textOrNone(tile.lastError),
                          textOrNone(tile.resultDetail)})
                 .join('|'),
             shown);
}

// An answer without accounts gives an empty list, but one bad item or field fails the list as a
// whole, so there is no partly read list to show.
void ChannelSettingsTest::readsTheIdentitiesStrictly_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("read");  // see readIdentities; "none" for an empty list, "fails"
    QTest::newRow("no message") << "{}" << "none";
    QTest::newRow("no identities") << "{'message':{}}" << "none";
    QTest::newRow("identities null") << "{'message':{'identities':null}}" << "none";
    QTest::newRow("an empty list") << "{'message':{'identities':[]}}" << "none";
    QTest::newRow("no fallback to data") << "{'data':{'identities':[{'name':'x'}]}}" << "none";
    // The accounts keep the order in which they were sent, TCI-2 before TCI-1, and are not sorted
    // by name. The first is linked because it is on and has a user; the second has neither.
    QTest::newRow("everything, in the server's order")
        << "{'message':{'identities':[{'name':'TCI-2','channel':'Telegram','external_id':'4188','enabled':1,"
           "'display_name':'Асель','user':'manager@tavrin.kz','customer':'ТОО «Алатау»','role':'customer',"
           "'last_seen_on':'2026-12-16 18:02:44'},{'name':'TCI-1','channel':'WhatsApp','external_id':'7701'}]}}"
        << "<TCI-2>|<Telegram>|<4188>|on|<Асель>|<manager@tavrin.kz>|<ТОО «Алатау»>|linked / "
           "<TCI-1>|<WhatsApp>|<7701>|off|none|none|none|-";
    QTest::newRow("nulls read as missing")
        << identity("{'name':null,'channel':null,'external_id':null,'enabled':null,'display_name':null,'user':null,"
                    "'customer':null,'role':null,'last_seen_on':null}")
        << "<>|<>|<>|off|none|none|none|-";
    // The user ' u ' keeps its blanks and still counts as linked, because nothing is trimmed on
    // reading.
    QTest::newRow("texts as sent, untrimmed") << identity("{'name':' n ','external_id':'','user':' u ','enabled':1}")
                                              << "< n >|<>|<>|on|none|< u >|none|linked";
    // `enabled` is a number: any but 0 is on.
    QTest::newRow("enabled 1 with a user") << identity("{'enabled':1,'user':'u'}") << "<>|<>|<>|on|none|<u>|none|linked";
    QTest::newRow("enabled 2 with a user") << identity("{'enabled':2,'user':'u'}") << "<>|<>|<>|on|none|<u>|none|linked";
    QTest::newRow("enabled -1 with a user") << identity("{'enabled':-1,'user':'u'}") << "<>|<>|<>|on|none|<u>|none|linked";
    // The number is compared with 0 and not cut to an int first; cutting 0.5 would give 0 and
    // switch the account off.
    QTest::newRow("enabled 0.5 with a user") << identity("{'enabled':0.5,'user':'u'}") << "<>|<>|<>|on|none|<u>|none|linked";
    // Being linked takes both a switch that is on and a user that is not empty. An empty user is
    // present, shown as <>, and still does not link.
    QTest::newRow("enabled 1 with an empty user: not linked") << identity("{'enabled':1,'user':''}")
                                                             << "<>|<>|<>|on|none|<>|none|-";
    QTest::newRow("enabled 1 without a user: not linked") << identity("{'enabled':1}") << "<>|<>|<>|on|none|none|none|-";
    // A user and a customer together do not link an account that is switched off; both texts are
    // still read and kept.
    QTest::newRow("enabled 0 with a user: not linked") << identity("{'enabled':0,'user':'u','customer':'c'}")
                                                       << "<>|<>|<>|off|none|<u>|<c>|-";
    QTest::newRow("no enabled with a user: not linked") << identity("{'user':'u'}") << "<>|<>|<>|off|none|<u>|none|-";
    QTest::newRow("enabled 0.0") << identity("{'enabled':0.0,'user':'u'}") << "<>|<>|<>|off|none|<u>|none|-";
    // Each wrong JSON type fails the whole list, the good items with it.
    QTest::newRow("enabled true") << identity("{'enabled':true,'user':'u'}") << "fails";
    // This flag has to be a number, the reverse of a channel's enabled, which has to be a boolean.
    // Sharing one reader between the two would break one of them.
    QTest::newRow("enabled false") << identity("{'enabled':false}") << "fails";
    QTest::newRow("enabled a numeric text") << identity("{'enabled':'1'}") << "fails";
    QTest::newRow("an item that is not an object")
        << "{'message':{'identities':[{'name':'TCI-1','enabled':1,'user':'u'},'TCI-2']}}" << "fails";
    // Null is accepted in place of a field or of the whole list, but not as an item: an account
    // has to be an object.
    QTest::newRow("an item null") << "{'message':{'identities':[null]}}" << "fails";
    QTest::newRow("identities an object") << "{'message':{'identities':{'name':'TCI-1'}}}" << "fails";
    QTest::newRow("identities a text") << "{'message':{'identities':'TCI-1'}}" << "fails";
    QTest::newRow("message a list") << "{'message':[]}" << "fails";
    QTest::newRow("name a number") << identity("{'name':1}") << "fails";
    QTest::newRow("channel a number") << identity("{'channel':1}") << "fails";
    // An id made only of digits still has to come as a text; the number is not converted.
    QTest::newRow("external_id a number") << identity("{'external_id':418837201}") << "fails";
    QTest::newRow("display_name a list") << identity("{'display_name':[]}") << "fails";
    QTest::newRow("user a number") << identity("{'user':5,'enabled':1}") << "fails";
    QTest::newRow("customer an object") << identity("{'customer':{}}") << "fails";
    QTest::newRow("role a number") << identity("{'role':1}") << "fails";
    QTest::newRow("last_seen_on a number") << identity("{'last_seen_on':20261216}") << "fails";
}

void ChannelSettingsTest::readsTheIdentitiesStrictly()
{
    QFETCH(QString, answer);
    QFETCH(QString, read);
    QCOMPARE(readIdentities(answer), read);
}

// The supporting line depends on the link: a linked account shows its customer, or nothing when it
// has none, and an account that is not linked shows the "Not linked" text instead. The unlink
// button appears only for a linked account.
void ChannelSettingsTest::identityTile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("identity");
    // title|display name|field starts with|supporting line|unlink
    QTest::addColumn<QString>("shown");
    QTest::newRow("linked with a customer")
        << "en"
        << "{'name':'TCI-1','channel':'Telegram','external_id':'418837201','display_name':'Асель','enabled':1,"
           "'user':'manager@tavrin.kz','customer':'ТОО «Алатау Интерьер»'}"
        << "Telegram · 418837201|Асель|manager@tavrin.kz|ТОО «Алатау Интерьер»|unlink";
    QTest::newRow("linked without a customer: no line")
        << "en" << "{'channel':'Telegram','external_id':'77120045','enabled':1,'user':'worker@tavrin.kz'}"
        << "Telegram · 77120045||worker@tavrin.kz||unlink";
    // The customer is present, but the account is off and has no user, so the "Not linked" text
    // takes the customer's place.
    QTest::newRow("never linked, a customer not shown")
        << "en" << "{'channel':'WhatsApp','external_id':'77015550123','enabled':0,'customer':'Кофейня'}"
        << "WhatsApp · 77015550123|||Not linked|-";
    // The field still starts with the earlier user, so linking again does not mean typing the name
    // anew. The switch decides the rest: "Not linked" shows and there is no unlink button.
    QTest::newRow("switched off: the user in the field, not linked")
        << "en" << "{'channel':'Telegram','external_id':'5021','display_name':'Sarah M.','enabled':0,'user':'sales@tavrin.kz'}"
        << "Telegram · 5021|Sarah M.|sales@tavrin.kz|Not linked|-";
    QTest::newRow("on with an empty user: not linked")
        << "en" << "{'channel':'Telegram','external_id':'1','enabled':1,'user':''}" << "Telegram · 1|||Not linked|-";
    // The title joins channel and id around a fixed " · ", so with both missing only the separator
    // is left, with its blanks.
    QTest::newRow("no channel or id: the dot stays")
        << "en" << "{}" << " · |||Not linked|-";
    QTest::newRow("an empty display name is none") << "en" << "{'channel':'Telegram','external_id':'1','display_name':''}"
                                                   << "Telegram · 1|||Not linked|-";
    QTest::newRow("ru not linked") << "ru" << "{'channel':'WhatsApp','external_id':'7701'}"
                                   << "WhatsApp · 7701|||Не связан|-";
    // Channel, id and user are data and stay as sent in each language; only the "Not linked" text
    // is translated.
    QTest::newRow("kk not linked") << "kk" << "{'channel':'WhatsApp','external_id':'7701','user':'u'}"
                                   << "WhatsApp · 7701||u|Байланыспаған|-";
    QTest::newRow("kk linked: the customer, never translated")
        << "kk" << "{'channel':'Telegram','external_id':'4','enabled':1,'user':'u','customer':'ИП Абенов'}"
        << "Telegram · 4||u|ИП Абенов|unlink";
}

void ChannelSettingsTest::identityTile()
{
    QFETCH(QString, language);
    QFETCH(QString, identity);
    QFETCH(QString, shown);
    const auto l10n = lookupAppLocalizations(language);
    // The content is built from an account read by the same strict reader as the list, so a
    // fixture with a wrong type would throw here and not produce a tile.
    const ChannelIdentityTileContent c = ChannelIdentityTileContent::of(ChannelIdentity::fromJson(j(identity)), *l10n);
    QCOMPARE(QStringList({c.title, c.displayName, c.user, c.supporting, c.canUnlink ? "unlink" : "-"}).join('|'), shown);
}

// The user differs from the texts of a save: a blank one is not left out but sent as an empty
// text, so the body has all three keys in each row.
void ChannelSettingsTest::linkBody_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("body");
    QTest::newRow("a user") << "manager@tavrin.kz"
                            << "{'channel':'Telegram','external_id':'4188','user':'manager@tavrin.kz'}";
    QTest::newRow("trimmed") << "  manager@tavrin.kz \t" << "{'channel':'Telegram','external_id':'4188','user':'manager@tavrin.kz'}";
    QTest::newRow("blank: sent as empty") << "   " << "{'channel':'Telegram','external_id':'4188','user':''}";
    QTest::newRow("empty: sent as empty") << "" << "{'channel':'Telegram','external_id':'4188','user':''}";
    // Only the outer blanks go. The blank between the two words and the capitals belong to the
    // user's name and have to reach the server unchanged.
    QTest::newRow("inner blanks and case kept") << " Ерлан Сейтжанов " << "{'channel':'Telegram','external_id':'4188','user':'Ерлан Сейтжанов'}";
}

void ChannelSettingsTest::linkBody()
{
    QFETCH(QString, typed);
    QFETCH(QString, body);
    // Trimming happens in linkedUserText before the body is built, so this test covers the two
    // steps together. A caller that passes typed text straight to linkBody skips that step.
    const Json sent = ChannelSettingsRepository::linkBody(QStringLiteral("Telegram"), QStringLiteral("4188"),
                                                          linkedUserText(typed));
    QCOMPARE(json::dumpText(sent), json::dumpText(j(body)));
}

TAVRIN_TEST_GUILESS_MAIN(ChannelSettingsTest)

}  // namespace channel_settings_test

#include "channel_settings_test.moc"
