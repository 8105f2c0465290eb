/*
 * Reads the server's status object into configs that can be compared and hashed.
 * IntegrationStatus::fromJson hands each service's object to that service's reader, which fills
 * the shared fields through readCommon and then adds its own identifier and secret flag. A missing
 * member leaves its flag off or its text unset. The hashes cover the same fields as the defaulted
 * equality.
 */
#include "features/integration_settings/domain/integration_config.h"

namespace {

// `json::flag` would take the text "1" for on; these flags must not.
bool on(const Json& object, std::string_view key) { return json::isOneOrTrue(object, key); }

// The "configured" member when it is an object, else an empty one.
Json configuredOf(const Json& object)
{
    const Json* value = json::member(object, "configured");
    return value && value->is_object() ? *value : Json::object();
}

// The two configs have no common base, only fields of the same names, so renaming one of these in
// a single struct stops this from compiling.
template <class Config>
void readCommon(Config& config, const Json& object)
{
    config.enabled = on(object, "enabled");
    config.lastStatus = json::text(object, "last_status", json::asWritten);
    config.lastCheckedOn = json::text(object, "last_checked_on", json::asWritten);
    config.lastError = json::text(object, "last_error", json::asWritten);
    config.webhookSecretConfigured = on(configuredOf(object), "webhook_secret");
}

// An absent text and "" are unequal under operator==, so presence is hashed along with the text to
// tell them apart.
size_t hashText(const std::optional<QString>& text, size_t seed)
{
    return text ? qHashMulti(seed, true, *text) : qHash(false, seed);
}

}  // namespace

TrustMeConfig TrustMeConfig::fromJson(const Json& object)
{
    TrustMeConfig config;
    readCommon(config, object);
    config.organizationBin = json::text(object, "organization_bin", json::asWritten);
    config.apiTokenConfigured = on(configuredOf(object), "api_token");
    return config;
}

KaspiConfig KaspiConfig::fromJson(const Json& object)
{
    KaspiConfig config;
    readCommon(config, object);
    config.merchantId = json::text(object, "merchant_id", json::asWritten);
    config.apiKeyConfigured = on(configuredOf(object), "api_key");
    return config;
}

IntegrationStatus IntegrationStatus::fromJson(const Json& object)
{
    IntegrationStatus status;
    if (const Json* trustme = json::member(object, "trustme"); trustme && trustme->is_object())
        status.trustme = TrustMeConfig::fromJson(*trustme);
    if (const Json* kaspi = json::member(object, "kaspi"); kaspi && kaspi->is_object())
        status.kaspi = KaspiConfig::fromJson(*kaspi);
    return status;
}

size_t qHash(const TrustMeConfig& c, size_t seed)
{
    seed = qHashMulti(seed, c.enabled, c.apiTokenConfigured, c.webhookSecretConfigured);
    // Each text is hashed with the seed left by the one before, so swapping lastStatus and
    // lastError changes the input. A field added to the struct joins operator== by itself but has
    // to be added here by hand.
    for (const auto* text : {&c.organizationBin, &c.lastStatus, &c.lastCheckedOn, &c.lastError})
        seed = hashText(*text, seed);
    return seed;
}

size_t qHash(const KaspiConfig& c, size_t seed)
{
    seed = qHashMulti(seed, c.enabled, c.apiKeyConfigured, c.webhookSecretConfigured);
    for (const auto* text : {&c.merchantId, &c.lastStatus, &c.lastCheckedOn, &c.lastError})
        seed = hashText(*text, seed);
    return seed;
}

size_t qHash(const IntegrationStatus& status, size_t seed)
{
    return qHashMulti(seed, status.trustme, status.kaspi);
}
