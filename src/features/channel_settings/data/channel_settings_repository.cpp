/*
 * Sends the channel settings' calls to the server and reads the answers into the domain types. A
 * call builds its body where it needs one, awaits the client's callMethod, then hands the answer
 * to a fromAnswer function or ignores it. The static body builders rest on the small put helpers,
 * which leave out what was not given, so a partial save touches only the keys it names. Calls that
 * change or test something pass true as the third argument, while the two plain reads pass only
 * the method path.
 */
#include "features/channel_settings/data/channel_settings_repository.h"

#include "core/api/api_providers.h"

// Each coroutine copies the client before its first wait: a session change may drop this
// repository while a call is under way.

namespace {

// Only a missing or zero-length text is left out. Blanks such as "  " are sent as typed, and since
// "" is never sent, a save through here cannot clear a stored text.
void putText(Json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

// A secret that is blank once trimmed is left out: sent, the server would store the blanks in place
// of the secret it holds.
void putSecret(Json& body, const char* key, const std::optional<QString>& value)
{
    // Trimming serves the test alone: a secret typed as " abc " is sent with its spaces.
    if (value && !value->trimmed().isEmpty())
        body[key] = value->toStdString();
}

// Three cases: true and false are both sent, and only an absent value leaves the key out. Testing
// the value instead of its presence would make switching a channel off impossible.
void putSwitch(Json& body, std::optional<bool> enabled)
{
    if (enabled)
        body["enabled"] = *enabled;
}

}  // namespace

Json ChannelSettingsRepository::telegramBody(const std::optional<QString>& botToken, std::optional<bool> enabled,
                                             const std::optional<QString>& webhookSecret,
                                             const std::optional<QString>& webhookUrl)
{
    // Starts as an object so that a save with nothing given still has the body {}.
    Json body = Json::object();
    putSecret(body, "bot_token", botToken);
    putSecret(body, "webhook_secret", webhookSecret);
    putText(body, "webhook_url", webhookUrl);
    putSwitch(body, enabled);
    return body;
}

Json ChannelSettingsRepository::whatsappBody(const std::optional<QString>& accessToken, std::optional<bool> enabled,
                                             const std::optional<QString>& phoneNumberId,
                                             const std::optional<QString>& verifyToken)
{
    Json body = Json::object();
    // The access token and the verify token follow the secret rule, while the phone number id is
    // plain text and may be sent with blanks.
    putSecret(body, "access_token", accessToken);
    putText(body, "phone_number_id", phoneNumberId);
    putSecret(body, "webhook_verify_token", verifyToken);
    putSwitch(body, enabled);
    return body;
}

// Writes the keys directly instead of through the put helpers, which would drop an empty value and
// leave the server without one of the three.
Json ChannelSettingsRepository::linkBody(const QString& channel, const QString& externalId, const QString& user)
{
    Json body = Json::object();
    body["channel"] = channel.toStdString();
    body["external_id"] = externalId.toStdString();
    body["user"] = user.toStdString();
    return body;
}

// The name is lowered but not checked against known channels: "WhatsApp" gives a path ending in
// ".test_whatsapp", and an unknown name is left for the server to answer.
QString ChannelSettingsRepository::testMethod(const QString& channel)
{
    return module + QStringLiteral(".test_") + channel.toLower();
}

QCoro::Task<ChannelSettingsStatus> ChannelSettingsRepository::status() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(statusMethod);
    co_return ChannelSettingsStatus::fromAnswer(answer);
}

QCoro::Task<void> ChannelSettingsRepository::saveTelegram(std::optional<QString> botToken, std::optional<bool> enabled,
                                                          std::optional<QString> webhookSecret,
                                                          std::optional<QString> webhookUrl) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // Built in full before the wait, then moved into the call, since nothing here needs it
    // afterwards.
    Json body = telegramBody(botToken, enabled, webhookSecret, webhookUrl);
    co_await client->callMethod(saveTelegramMethod, std::move(body), true);
}

QCoro::Task<void> ChannelSettingsRepository::saveWhatsapp(std::optional<QString> accessToken, std::optional<bool> enabled,
                                                          std::optional<QString> phoneNumberId,
                                                          std::optional<QString> verifyToken) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = whatsappBody(accessToken, enabled, phoneNumberId, verifyToken);
    co_await client->callMethod(saveWhatsappMethod, std::move(body), true);
}

// The channel is taken by value so that the coroutine's frame owns it. A reference could dangle
// once the caller has gone on while the call is waiting.
QCoro::Task<ChannelTestResult> ChannelSettingsRepository::test(QString channel) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QString method = testMethod(channel);
    const Json answer = co_await client->callMethod(method, std::nullopt, true);
    co_return ChannelTestResult::fromAnswer(answer);
}

QCoro::Task<ChannelTestResult> ChannelSettingsRepository::configureTelegramWebhook(std::optional<QString> url) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // Without a url the body is an empty object, not an absent body as in the test and the
    // webhook's removal.
    Json body = Json::object();
    putText(body, "url", url);
    const Json answer = co_await client->callMethod(configureWebhookMethod, std::move(body), true);
    co_return ChannelTestResult::fromAnswer(answer);
}

QCoro::Task<ChannelTestResult> ChannelSettingsRepository::removeTelegramWebhook() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(removeWebhookMethod, std::nullopt, true);
    co_return ChannelTestResult::fromAnswer(answer);
}

QCoro::Task<QList<ChannelIdentity>> ChannelSettingsRepository::identities() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(identitiesMethod);
    co_return ChannelIdentity::listFromAnswer(answer);
}

QCoro::Task<void> ChannelSettingsRepository::link(QString channel, QString externalId, QString user) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = linkBody(channel, externalId, user);
    co_await client->callMethod(linkMethod, std::move(body), true);
}

// The account is named by its single "name" here, not by the channel and external id that link
// sends.
QCoro::Task<void> ChannelSettingsRepository::unlink(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = Json::object();
    body["name"] = name.toStdString();
    co_await client->callMethod(unlinkMethod, std::move(body), true);
}

// constinit has the provider ready before any dynamic initialisation, so code in other files can
// refer to it whatever the order of start-up.
constinit const di::Provider<std::shared_ptr<ChannelSettingsRepository>> channelSettingsRepositoryProvider(
    u"channelSettingsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<ChannelSettingsRepository>(ref.watch(frappeClientProvider)); });
