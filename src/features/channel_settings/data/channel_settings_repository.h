#pragma once
// The company server's messenger channels: reading both channels' state, saving newly typed
// credentials and the switch, testing a channel, setting up or removing the Telegram webhook, and the
// outside chat accounts that have written to the bots, linked to users of the system or unlinked.
// Every call goes straight to the server; a failure reaches the caller as the client's failure kind,
// an answer of the wrong JSON type as TypeFailure.
//
//   const auto repository = container.read(channelSettingsRepositoryProvider);
//   co_await repository->saveTelegram(typedToken, /*enabled*/ std::nullopt, std::nullopt, url);
//   const ChannelTestResult result = co_await repository->test(config.channel);
//
// A typed secret is only ever sent: nothing here keeps, logs or returns it. A key left out of a save
// keeps the server's stored value, so a save sends only what is given: a text parameter only when it
// is not empty (a secret only when something is left once trimmed), "enabled" only when passed.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/channel_settings/domain/channel_config.h"

#include <memory>
#include <optional>

class ChannelSettingsRepository {
public:
    explicit ChannelSettingsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~ChannelSettingsRepository() = default;

    // GET of channel_status.
    virtual QCoro::Task<ChannelSettingsStatus> status() const;
    // POST of save_telegram: "bot_token", "webhook_secret", "webhook_url", "enabled" as given (see the
    // head of this file). The answer is not read.
    virtual QCoro::Task<void> saveTelegram(std::optional<QString> botToken, std::optional<bool> enabled,
                                           std::optional<QString> webhookSecret,
                                           std::optional<QString> webhookUrl) const;
    // POST of save_whatsapp: "access_token", "phone_number_id", "webhook_verify_token", "enabled".
    virtual QCoro::Task<void> saveWhatsapp(std::optional<QString> accessToken, std::optional<bool> enabled,
                                           std::optional<QString> phoneNumberId,
                                           std::optional<QString> verifyToken) const;
    // POST without a body of "test_" and the channel's name in lower case.
    virtual QCoro::Task<ChannelTestResult> test(QString channel) const;
    // POST of configure_telegram_webhook, with "url" only when given and not empty.
    virtual QCoro::Task<ChannelTestResult> configureTelegramWebhook(std::optional<QString> url) const;
    // POST without a body of remove_telegram_webhook.
    virtual QCoro::Task<ChannelTestResult> removeTelegramWebhook() const;
    // GET of list_identities: the accounts in the server's order.
    virtual QCoro::Task<QList<ChannelIdentity>> identities() const;
    // POST of link_identity with "channel", "external_id" and "user", always all three and as given (a
    // blank user too: the server, not the client, says whether it is a user). The answer is not read.
    virtual QCoro::Task<void> link(QString channel, QString externalId, QString user) const;
    // POST of unlink_identity with "name". The answer is not read.
    virtual QCoro::Task<void> unlink(QString name) const;

    // The bodies of the two saves, built by one rule (tested on their own).
    static Json telegramBody(const std::optional<QString>& botToken, std::optional<bool> enabled,
                             const std::optional<QString>& webhookSecret, const std::optional<QString>& webhookUrl);
    static Json whatsappBody(const std::optional<QString>& accessToken, std::optional<bool> enabled,
                             const std::optional<QString>& phoneNumberId, const std::optional<QString>& verifyToken);
    static Json linkBody(const QString& channel, const QString& externalId, const QString& user);
    // The full method path of a channel's test: "test_" and the name in lower case ("" gives "test_").
    static QString testMethod(const QString& channel);

    static inline const QString module = QStringLiteral("tavrin_ai.tavrin_ai.channels_api");
    static inline const QString statusMethod = module + QStringLiteral(".channel_status");
    static inline const QString saveTelegramMethod = module + QStringLiteral(".save_telegram");
    static inline const QString saveWhatsappMethod = module + QStringLiteral(".save_whatsapp");
    static inline const QString configureWebhookMethod = module + QStringLiteral(".configure_telegram_webhook");
    static inline const QString removeWebhookMethod = module + QStringLiteral(".remove_telegram_webhook");
    static inline const QString identitiesMethod = module + QStringLiteral(".list_identities");
    static inline const QString linkMethod = module + QStringLiteral(".link_identity");
    static inline const QString unlinkMethod = module + QStringLiteral(".unlink_identity");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<ChannelSettingsRepository>> channelSettingsRepositoryProvider;
