/*
 * Turns typed settings into server calls and the answers into configs. Each call takes the same
 * path: build the body if there is one, wait for the client, pass the answer through
 * objectPayload, then return the object's content or throw ServerFailure. The two saves share
 * saveBody and valuesText and differ only in the provider name, the key names, the failure text
 * and the config they return. Apart from the client no state is kept between calls.
 */
#include "features/integration_settings/data/integration_settings_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

// Each coroutine copies the client before its first wait: a session change may drop this
// repository while a call is under way.

namespace {

// Null stands for every wrong shape: no payload, an array, a text or a number. {"message": []}
// gives null while {"message": {}} passes, so an empty object still counts as an answer. Callers
// use the pointer only while their answer is in scope.
const Json* objectPayload(const Json& answer)
{
    const Json* payload = json::messageOrData(answer);
    return payload && payload->is_object() ? payload : nullptr;
}

// The values go in as text, so that member is a JSON string which itself holds JSON, not a nested
// object.
Json saveBody(const char* provider, const QByteArray& values)
{
    Json body = Json::object();
    body["provider"] = provider;
    body["values"] = values.toStdString();
    return body;
}

}  // namespace

// For Kaspi with enabled true, identifier " 42 ", secret "  " and webhook secret "abc", the text
// is {"enabled":1,"merchant_id":"42","webhook_secret":"abc"}, with no api_key at all.
QByteArray IntegrationSettingsRepository::valuesText(bool enabled, std::string_view identifierKey,
                                                     const QString& identifier, std::string_view secretKey,
                                                     const QString& secret, const QString& webhookSecret)
{
    Json values = Json::object();
    values["enabled"] = enabled ? 1 : 0;
    values[std::string(identifierKey)] = identifier.trimmed().toStdString();
    // A blank secret is never sent: the server would store the blank in place of the key it holds.
    if (const QString typed = secret.trimmed(); !typed.isEmpty())
        values[std::string(secretKey)] = typed.toStdString();
    if (const QString typed = webhookSecret.trimmed(); !typed.isEmpty())
        values["webhook_secret"] = typed.toStdString();
    return json::dump(values);
}

QCoro::Task<IntegrationStatus> IntegrationSettingsRepository::fetchStatus() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(statusMethod);
    const Json* payload = objectPayload(answer);
    if (!payload)
        throw ServerFailure(QStringLiteral("Failed to load integration status: unexpected response from server."));
    co_return IntegrationStatus::fromJson(*payload);
}

QCoro::Task<TrustMeConfig> IntegrationSettingsRepository::saveTrustMe(QString apiToken, bool enabled,
                                                                      QString organizationBin,
                                                                      QString webhookSecret) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // valuesText takes the identifier before the secret, the reverse of this method's own order.
    // Both are QString, so swapping them would still compile and would send the token as the BIN.
    Json body = saveBody("trustme", valuesText(enabled, "organization_bin", organizationBin, "api_token", apiToken,
                                               webhookSecret));
    const Json answer = co_await client->callMethod(saveMethod, std::move(body), true);
    const Json* payload = objectPayload(answer);
    if (!payload)
        throw ServerFailure(QStringLiteral("Failed to save TrustMe settings: unexpected response from server."));
    co_return TrustMeConfig::fromJson(*payload);
}

QCoro::Task<KaspiConfig> IntegrationSettingsRepository::saveKaspi(QString apiKey, bool enabled, QString merchantId,
                                                                  QString webhookSecret) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = saveBody("kaspi", valuesText(enabled, "merchant_id", merchantId, "api_key", apiKey, webhookSecret));
    const Json answer = co_await client->callMethod(saveMethod, std::move(body), true);
    const Json* payload = objectPayload(answer);
    if (!payload)
        throw ServerFailure(QStringLiteral("Failed to save Kaspi settings: unexpected response from server."));
    co_return KaspiConfig::fromJson(*payload);
}

QCoro::Task<Json> IntegrationSettingsRepository::clearSecret(QString field, QString provider) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = Json::object();
    body["provider"] = provider.toStdString();
    body["field"] = field.toStdString();
    const Json answer = co_await client->callMethod(clearSecretMethod, std::move(body), true);
    const Json* payload = objectPayload(answer);
    if (!payload)
        throw ServerFailure(QStringLiteral("Failed to clear secret: unexpected response from server."));
    // payload only points at data that ends with this coroutine, so the caller gets a copy.
    Json cleared = *payload;
    co_return cleared;
}

constinit const di::Provider<std::shared_ptr<IntegrationSettingsRepository>> integrationSettingsRepositoryProvider(
    u"integrationSettingsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<IntegrationSettingsRepository>(ref.watch(frappeClientProvider)); });
