// The integration settings: how the status reads every shape the server may give, the "values" text a
// save sends, and what a card shows (chips, delete buttons, the last check's box, the delete dialog's
// words) in each language.

#include "features/integration_settings/data/integration_settings_repository.h"
#include "features/integration_settings/presentation/integration_settings_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace integration_settings_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// The angle brackets keep an empty text apart from a missing one: an empty string prints as <>, no
// value prints as none. They also make outer blanks visible, as in < x >.
QString textOrNone(const std::optional<QString>& text) { return text ? "<" + *text + ">" : QStringLiteral("none"); }

// enabled|identifier|first secret stored|webhook secret stored|status|checked|error
QString lineOf(const TrustMeConfig& c)
{
    // Seven places joined by a bar, so one string comparison checks the whole config and a failure
    // prints all of it. A flag prints as stored or a dash. The order must match the Kaspi
    // overload, because both share the same defaults string.
    return QStringList{c.enabled ? "on" : "off", textOrNone(c.organizationBin), c.apiTokenConfigured ? "stored" : "-",
                       c.webhookSecretConfigured ? "stored" : "-", textOrNone(c.lastStatus),
                       textOrNone(c.lastCheckedOn), textOrNone(c.lastError)}
        .join('|');
}

QString lineOf(const KaspiConfig& c)
{
    // Only places two and three differ from the TrustMe overload: the merchant id stands for the
    // organization number and the API key for the API token.
    return QStringList{c.enabled ? "on" : "off", textOrNone(c.merchantId), c.apiKeyConfigured ? "stored" : "-",
                       c.webhookSecretConfigured ? "stored" : "-", textOrNone(c.lastStatus),
                       textOrNone(c.lastCheckedOn), textOrNone(c.lastError)}
        .join('|');
}

// What both overloads print for a config with nothing read into it. Rows use it wherever a missing
// or wrongly typed value has to leave the defaults untouched.
const QString kDefaults = QStringLiteral("off|none|-|-|none|none|none");

// Test rows hold QVariant cells so that a cell can be absent. A default QVariant becomes nullopt,
// while QVariant("") is not null and becomes an optional holding an empty text, which the status
// box rows tell apart.
std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row, so
// the two names must change together. The class has no members, so no state passes from one row to
// the next.
class IntegrationSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAService_data();
    void readsAService();
    void readsEachServiceOnItsOwn_data();
    void readsEachServiceOnItsOwn();
    void savedValuesText_data();
    void savedValuesText();
    void secretChipsAndDeleteButtons_data();
    void secretChipsAndDeleteButtons();
    void statusBox_data();
    void statusBox();
    void statusWordsInTheActiveLanguage_data();
    void statusWordsInTheActiveLanguage();
    void deleteDialogNamesTheFieldAndTheService_data();
    void deleteDialogNamesTheFieldAndTheService();
};

void IntegrationSettingsTest::readsAService_data()
{
    QTest::addColumn<QString>("member");  // the "trustme" member, read once as TrustMe, once as Kaspi Pay
    QTest::addColumn<QString>("trustme");
    QTest::addColumn<QString>("kaspi");
    QTest::newRow("an empty map: defaults") << "{}" << kDefaults << kDefaults;
    // One map carries the keys of both services, and the stored flags mix true and 1, which both
    // count as set.
    QTest::newRow("everything")
        << "{'enabled':1,'organization_bin':'180540012345','merchant_id':'M-77','configured':{'api_token':true,"
           "'api_key':1,'webhook_secret':1},'last_status':'Connected','last_checked_on':'2026-12-15 09:30:12',"
           "'last_error':'Timeout'}"
        << "on|<180540012345>|stored|stored|<Connected>|<2026-12-15 09:30:12>|<Timeout>"
        << "on|<M-77>|stored|stored|<Connected>|<2026-12-15 09:30:12>|<Timeout>";
    QTest::newRow("enabled 1.0") << "{'enabled':1.0}" << "on|none|-|-|none|none|none" << "on|none|-|-|none|none|none";
    QTest::newRow("enabled true") << "{'enabled':true}" << "on|none|-|-|none|none|none" << "on|none|-|-|none|none|none";
    // A text never switches a service on, whatever it says; the number 1 and the boolean true do.
    QTest::newRow("enabled as the text 1 is off") << "{'enabled':'1'}" << kDefaults << kDefaults;
    QTest::newRow("enabled as the text true is off") << "{'enabled':'true'}" << kDefaults << kDefaults;
    QTest::newRow("enabled 0") << "{'enabled':0}" << kDefaults << kDefaults;
    // The test is for 1, not for any number other than zero, so 2 leaves the service off.
    QTest::newRow("enabled 2") << "{'enabled':2}" << kDefaults << kDefaults;
    // A list that names the keys is not a map of flags, so nothing counts as stored.
    QTest::newRow("configured as a list") << "{'configured':['api_token','api_key','webhook_secret']}" << kDefaults
                                          << kDefaults;
    QTest::newRow("configured as a text") << "{'configured':'api_token'}" << kDefaults << kDefaults;
    QTest::newRow("a stored flag as the text 1 is not stored")
        << "{'configured':{'api_token':'1','api_key':'true','webhook_secret':'1'}}" << kDefaults << kDefaults;
    // Only api_token is set, so TrustMe shows its first secret as stored, while Kaspi, which looks
    // for api_key, stays at its defaults.
    QTest::newRow("each service reads only its own key")
        << "{'configured':{'api_token':true}}" << "off|none|stored|-|none|none|none" << kDefaults;
    // 180540012345 does not fit in 32 bits, and a short floating point format would print it with
    // an exponent. The row holds the reader to the plain digits.
    QTest::newRow("a number identifier is its digits")
        << "{'organization_bin':180540012345,'merchant_id':42}" << "off|<180540012345>|-|-|none|none|none"
        << "off|<42>|-|-|none|none|none";
    // Reading trims nothing, and an empty text stays a value instead of turning into none. The
    // printed order is status, check time, error, hence <>, < x >, <>.
    QTest::newRow("texts untrimmed, empty kept")
        << "{'organization_bin':' 1805 ','merchant_id':'','last_status':'','last_error':'','last_checked_on':' x '}"
        << "off|< 1805 >|-|-|<>|< x >|<>" << "off|<>|-|-|<>|< x >|<>";
    QTest::newRow("nulls are none")
        << "{'enabled':null,'organization_bin':null,'configured':null,'last_status':null,'last_error':null}"
        << kDefaults << kDefaults;
}

void IntegrationSettingsTest::readsAService()
{
    QFETCH(QString, member);
    QFETCH(QString, trustme);
    QFETCH(QString, kaspi);
    // Both types read the same map, so each must also ignore the keys that belong to the other.
    QCOMPARE(lineOf(TrustMeConfig::fromJson(j(member))), trustme);
    QCOMPARE(lineOf(KaspiConfig::fromJson(j(member))), kaspi);
}

void IntegrationSettingsTest::readsEachServiceOnItsOwn_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("trustme");
    QTest::addColumn<QString>("kaspi");
    QTest::newRow("an empty map") << "{}" << kDefaults << kDefaults;
    // A member of the wrong shape falls back to its defaults without stopping the other from being
    // read. The enabled flag inside the list is not picked up.
    QTest::newRow("trustme a list, kaspi read")
        << "{'trustme':[{'enabled':1}],'kaspi':{'enabled':1,'merchant_id':'M'}}" << kDefaults
        << "on|<M>|-|-|none|none|none";
    QTest::newRow("kaspi a text, trustme read")
        << "{'trustme':{'configured':{'webhook_secret':true}},'kaspi':'on'}" << "off|none|-|stored|none|none|none"
        << kDefaults;
    QTest::newRow("both null") << "{'trustme':null,'kaspi':null}" << kDefaults << kDefaults;
    // The bare number 1 in place of the map does not count as enabled.
    QTest::newRow("both numbers") << "{'trustme':1,'kaspi':0}" << kDefaults << kDefaults;
}

void IntegrationSettingsTest::readsEachServiceOnItsOwn()
{
    QFETCH(QString, status);
    QFETCH(QString, trustme);
    QFETCH(QString, kaspi);
    // The whole status is parsed once and both halves are checked, so a fault in one that spills
    // into the other shows up.
    const IntegrationStatus read = IntegrationStatus::fromJson(j(status));
    QCOMPARE(lineOf(read.trustme), trustme);
    QCOMPARE(lineOf(read.kaspi), kaspi);
}

void IntegrationSettingsTest::savedValuesText_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("webhookSecret");
    // Expected JSON, again with ' for ". It is compared as text, so the order of the keys counts:
    // enabled, identifier, first secret, webhook secret.
    QTest::addColumn<QString>("values");
    QTest::newRow("everything, trimmed")
        << true << " 180540012345 " << "  tok-1 " << "\twh-2\n"
        << "{'enabled':1,'organization_bin':'180540012345','api_token':'tok-1','webhook_secret':'wh-2'}";
    // A blank secret drops its key altogether instead of sending an empty text. The switch goes
    // out as the number 0, not as false.
    QTest::newRow("switched off, blank secrets left out")
        << false << "180540012345" << "" << "" << "{'enabled':0,'organization_bin':'180540012345'}";
    // The no-break space U+00A0 counts as a blank too, so this webhook secret trims to nothing and
    // its key is left out.
    QTest::newRow("secrets of blanks only are left out")
        << true << "1" << "   " << QString::fromUtf8("\u00a0\t ") << "{'enabled':1,'organization_bin':'1'}";
    // The identifier follows another rule than the secrets: its key is sent even when the text is
    // empty, here next to a real webhook secret.
    QTest::newRow("an empty identifier is still sent")
        << true << "" << "" << "wh" << "{'enabled':1,'organization_bin':'','webhook_secret':'wh'}";
    QTest::newRow("an identifier of blanks is sent empty")
        << false << "   " << "tok" << "" << "{'enabled':0,'organization_bin':'','api_token':'tok'}";
    // Only the ends are trimmed: " a b " is sent as "a b".
    QTest::newRow("blanks inside a secret stay") << true << "1" << " a b " << "" << "{'enabled':1,'organization_bin':'1','api_token':'a b'}";
}

void IntegrationSettingsTest::savedValuesText()
{
    QFETCH(bool, enabled);
    QFETCH(QString, identifier);
    QFETCH(QString, secret);
    QFETCH(QString, webhookSecret);
    QFETCH(QString, values);
    // Every single quote becomes a double one, so a row cannot hold an apostrophe inside a value.
    const QString expected = values.replace(QLatin1Char('\''), QLatin1Char('"'));
    // The key names come in as arguments, so one function can serve both services; these rows use
    // the TrustMe names. QJsonObject would write its keys sorted, with api_token before enabled,
    // and would not match the expected text.
    QCOMPARE(QString::fromUtf8(IntegrationSettingsRepository::valuesText(enabled, "organization_bin", identifier,
                                                                         "api_token", secret, webhookSecret)),
             expected);
}

void IntegrationSettingsTest::secretChipsAndDeleteButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("intent");
    QTest::newRow("en stored") << "en" << true << "Configured" << "success";
    QTest::newRow("en none") << "en" << false << "Not configured" << "neutral";
    QTest::newRow("ru stored") << "ru" << true << "Ключ задан" << "success";
    QTest::newRow("ru none") << "ru" << false << "Ключа нет" << "neutral";
    QTest::newRow("kk stored") << "kk" << true << "Кілт орнатылған" << "success";
    QTest::newRow("kk none") << "kk" << false << "Кілт жоқ" << "neutral";
}

void IntegrationSettingsTest::secretChipsAndDeleteButtons()
{
    QFETCH(QString, language);
    QFETCH(bool, stored);
    QFETCH(QString, chip);
    QFETCH(QString, intent);
    const auto l10n = lookupAppLocalizations(language);
    // The chip depends on the stored flag and the language, not on the field, so all three names
    // must give the same words and intent.
    for (const QString& field : {QStringLiteral("api_token"), QStringLiteral("api_key"), QStringLiteral("webhook_secret")}) {
        const SecretFieldContent c = SecretFieldContent::of(field, stored, *l10n);
        QCOMPARE(c.field, field);
        QCOMPARE(c.chipLabel, chip);
        QCOMPARE(c.chipIntent, intent);
        QCOMPARE(c.deletable, stored);
    }
    // Each flag drives its own field only.
    TrustMeConfig trustme;
    // Only the webhook flag is set here. In the stored rows the first secret must still have no
    // delete button, which catches a card that mixes up the two flags.
    trustme.webhookSecretConfigured = stored;
    const IntegrationCardContent card = IntegrationCardContent::of(trustme, *l10n);
    QCOMPARE(card.webhook.deletable, stored);
    QVERIFY(!card.secret.deletable);
    KaspiConfig kaspi;
    // The mirror case on the other card: the first secret's flag is set and the webhook must stay
    // without a button.
    kaspi.apiKeyConfigured = stored;
    const IntegrationCardContent kaspiCard = IntegrationCardContent::of(kaspi, *l10n);
    QCOMPARE(kaspiCard.secret.field, QStringLiteral("api_key"));
    QCOMPARE(kaspiCard.secret.deletable, stored);
    QVERIFY(!kaspiCard.webhook.deletable);
}

void IntegrationSettingsTest::statusBox_data()
{
    // QVariant columns let a cell be truly absent, which a QString column could not tell from an
    // empty text.
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QVariant>("error");
    QTest::addColumn<QVariant>("checked");
    QTest::addColumn<QString>("box");  // shown|tone|lines joined by " / "
    const QVariant none;
    QTest::newRow("nothing: no box") << none << none << none << "hidden";
    // A check time cannot open the box by itself; it takes a status or an error, even an empty
    // one.
    QTest::newRow("only a check time: no box") << none << none << QVariant("2026-12-15 09:30") << "hidden";
    QTest::newRow("only a status: neutral, one line") << QVariant("Connected") << none << none << "neutral|Status: Connected";
    QTest::newRow("everything: danger, three lines")
        << QVariant("Failed") << QVariant("Invalid token") << QVariant("2026-12-15 09:30")
        << "danger|Status: Failed / Error: Invalid token / Checked: Dec 15, 2026, 09:30";
    QTest::newRow("only an error: danger, the error line") << none << QVariant("Invalid token") << none
                                                           << "danger|Error: Invalid token";
    // An empty error neither turns the box to danger nor adds a line. The check time "t" is not a
    // date and is shown as it came.
    QTest::newRow("an empty error: neutral, no error line")
        << QVariant("Connected") << QVariant("") << QVariant("t") << "neutral|Status: Connected / Checked: t";
    // The error is present though empty, so the box is shown, but no line has any text and nothing
    // follows the bar.
    QTest::newRow("an empty error alone still shows a box") << none << QVariant("") << none << "neutral|";
    QTest::newRow("an empty status has its line") << QVariant("") << none << none << "neutral|Status: ";
    // Blanks, markup and braces in the status and error pass through unchanged, which explains the
    // double blanks. The check time is reformatted: the T separator is accepted, and seconds and
    // fraction are dropped.
    QTest::newRow("server texts as they came, the check time in the app's format")
        << QVariant(" OK <b> ") << QVariant(" {x} ") << QVariant("2026-12-15T09:30:12.418000")
        << "danger|Status:  OK <b>  / Error:  {x}  / Checked: Dec 15, 2026, 09:30";
    QTest::newRow("the server's stamp with microseconds")
        << QVariant("Connected") << none << QVariant("2026-12-15 09:30:12.418000")
        << "neutral|Status: Connected / Checked: Dec 15, 2026, 09:30";
}

void IntegrationSettingsTest::statusBox()
{
    QFETCH(QVariant, status);
    QFETCH(QVariant, error);
    QFETCH(QVariant, checked);
    QFETCH(QString, box);
    const StatusBoxContent c = StatusBoxContent::of(optionalText(status), optionalText(error), optionalText(checked),
                                                    *lookupAppLocalizations(QStringLiteral("en")));
    QString shown = QStringLiteral("hidden");
    if (c.shown) {
        QStringList lines;
        // Lines without text are skipped, so the joined text holds only what the box has to say,
        // in the order status, error, check time.
        for (const QString& line : {c.statusLine, c.errorLine, c.checkedLine})
            if (!line.isEmpty())
                lines << line;
        shown = (c.danger ? QStringLiteral("danger|") : QStringLiteral("neutral|")) + lines.join(QStringLiteral(" / "));
    }
    QCOMPARE(shown, box);
}

void IntegrationSettingsTest::statusWordsInTheActiveLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("line");
    QTest::newRow("kk") << "kk" << "Connected" << "Күйі: Байланыс бар";
    // A known status word is matched without regard to case or outer blanks, then replaced by the
    // word of the active language.
    QTest::newRow("ru, another case and blanks") << "ru" << " connected " << "Статус: Связь есть";
    QTest::newRow("en") << "en" << "CONNECTED" << "Status: Connected";
    // Only the label is translated here; the unknown word follows it unchanged.
    QTest::newRow("a word the app does not know stays the server's") << "ru" << "Failed" << "Статус: Failed";
}

void IntegrationSettingsTest::statusWordsInTheActiveLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, status);
    // QTEST fetches the expected "line" column itself, so that column has no QFETCH above.
    QTEST(StatusBoxContent::of(status, std::nullopt, std::nullopt, *lookupAppLocalizations(language)).statusLine, "line");
}

void IntegrationSettingsTest::deleteDialogNamesTheFieldAndTheService_data()
{
    QTest::addColumn<QString>("language");
    // The two flags pick one of four secrets: kaspi chooses the card, webhook chooses the field on
    // it.
    QTest::addColumn<bool>("kaspi");
    QTest::addColumn<bool>("webhook");
    QTest::addColumn<QString>("message");
    QTest::newRow("en token") << "en" << false << false
                              << "Delete API Token? TrustMe integration will stop working until a new key is entered.";
    QTest::newRow("en kaspi webhook")
        << "en" << true << true << "Delete Webhook Secret? Kaspi Pay integration will stop working until a new key is entered.";
    QTest::newRow("ru key") << "ru" << true << false
                            << "Удалить API-ключ? Интеграция Kaspi Pay перестанет работать до ввода нового ключа.";
    // The Kazakh screen names the TrustMe token in its Russian form.
    QTest::newRow("kk token") << "kk" << false << false
                              << "API-токен жойылсын ба? Жаңа кілт енгізілгенше TrustMe интеграциясы жұмыс істемейді.";
    QTest::newRow("kk trustme webhook")
        << "kk" << false << true
        << "Вебхук құпиясы (Webhook Secret) жойылсын ба? Жаңа кілт енгізілгенше TrustMe интеграциясы жұмыс істемейді.";
}

void IntegrationSettingsTest::deleteDialogNamesTheFieldAndTheService()
{
    QFETCH(QString, language);
    QFETCH(bool, kaspi);
    QFETCH(bool, webhook);
    QFETCH(QString, message);
    const auto l10n = lookupAppLocalizations(language);
    // Empty configs are enough, since the label and the service name have to be there whether or
    // not a secret is stored.
    const IntegrationCardContent card = kaspi ? IntegrationCardContent::of(KaspiConfig{}, *l10n)
                                              : IntegrationCardContent::of(TrustMeConfig{}, *l10n);
    const SecretFieldContent& secret = webhook ? card.webhook : card.secret;
    // The message is built from the card's own label and service name, so the dialog must name the
    // field with the same words as the card.
    QCOMPARE(integrationDeleteMessage(secret.label, card.service, *l10n), message);
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below, after
// the full class.
TAVRIN_TEST_GUILESS_MAIN(IntegrationSettingsTest)

}  // namespace integration_settings_test

#include "integration_settings_test.moc"
