#pragma once
// The company's TrustMe and Kaspi Pay settings on its server: the status (each stored secret only
// as a flag), saving one service's settings and deleting one stored secret. Writes go straight to
// the server; a refusal reaches the user at once.
//
//   const auto repository = container.read(integrationSettingsRepositoryProvider);
//   const KaspiConfig saved = co_await repository->saveKaspi(typedKey, true, merchantId, typedSecret);
//
// A typed secret is only ever sent: nothing here keeps, logs or returns it. A secret left blank (or
// all blanks) is left out of the save, and the server keeps the one it holds for a key not sent, so
// a save never wipes a stored secret; only clearSecret removes one.
//
// Every payload is the answer's "message", else (missing or null) its "data". The server's failures
// pass through unchanged; an answer of the wrong shape is a ServerFailure with a fixed English text.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/integration_settings/domain/integration_config.h"

#include <memory>
#include <string_view>

class IntegrationSettingsRepository {
public:
    explicit IntegrationSettingsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~IntegrationSettingsRepository() = default;

    // GET of the status; any object answer (an empty one too) reads, anything else fails.
    virtual QCoro::Task<IntegrationStatus> fetchStatus() const;
    // POST of {"provider": "trustme", "values": <valuesText>}; the config the server gives back.
    virtual QCoro::Task<TrustMeConfig> saveTrustMe(QString apiToken, bool enabled, QString organizationBin,
                                                   QString webhookSecret) const;
    // The same with "provider" "kaspi".
    virtual QCoro::Task<KaspiConfig> saveKaspi(QString apiKey, bool enabled, QString merchantId,
                                               QString webhookSecret) const;
    // POST of exactly {"provider", "field"}; the answer's object payload, which nothing interprets.
    virtual QCoro::Task<Json> clearSecret(QString field, QString provider) const;

    // The "values" member of a save: compact JSON text (not an object), in this order: "enabled" as
    // the number 1 or 0, the identifier trimmed (always, "" too), then the secret and the webhook
    // secret, each trimmed and only when something is left.
    static QByteArray valuesText(bool enabled, std::string_view identifierKey, const QString& identifier,
                                 std::string_view secretKey, const QString& secret, const QString& webhookSecret);

    static inline const QString statusMethod = QStringLiteral("tavrin_manufacturing.api.integration_settings.status");
    static inline const QString saveMethod = QStringLiteral("tavrin_manufacturing.api.integration_settings.save");
    static inline const QString clearSecretMethod =
        QStringLiteral("tavrin_manufacturing.api.integration_settings.clear_secret");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<IntegrationSettingsRepository>> integrationSettingsRepositoryProvider;
