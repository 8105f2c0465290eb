#pragma once
// The company's settings of the two outside services its server works with, as the server reports
// them: TrustMe (contract signing) and Kaspi Pay (payments). A stored secret shows here only as a
// flag; no record has a field for a secret's value.
//
//   const IntegrationStatus status = IntegrationStatus::fromJson(payload);
//   if (status.kaspi.apiKeyConfigured) ...
//
// Readers (the same for both services): "enabled" is on only for true or the number 1 (1.0 too; the
// text "1" is off). A text is the member's text form exactly as sent, untrimmed, "" kept; a number
// becomes its decimal text; none when absent or null. "configured" is read only when it is an
// object; its flags are on only for true or the number 1.

#include "core/json/json.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

struct TrustMeConfig {
    bool enabled = false;
    std::optional<QString> organizationBin;
    bool apiTokenConfigured = false;
    bool webhookSecretConfigured = false;
    std::optional<QString> lastStatus;
    std::optional<QString> lastCheckedOn;  // as the server wrote it, never parsed
    std::optional<QString> lastError;

    bool operator==(const TrustMeConfig&) const = default;

    static TrustMeConfig fromJson(const Json& object);
};

struct KaspiConfig {
    bool enabled = false;
    std::optional<QString> merchantId;
    bool apiKeyConfigured = false;
    bool webhookSecretConfigured = false;
    std::optional<QString> lastStatus;
    std::optional<QString> lastCheckedOn;
    std::optional<QString> lastError;

    bool operator==(const KaspiConfig&) const = default;

    static KaspiConfig fromJson(const Json& object);
};

struct IntegrationStatus {
    TrustMeConfig trustme;
    KaspiConfig kaspi;

    bool operator==(const IntegrationStatus&) const = default;

    // "trustme" and "kaspi" when they are objects; any other value, or none, gives the default
    // config (off, nothing stored, no texts).
    static IntegrationStatus fromJson(const Json& object);
};

size_t qHash(const TrustMeConfig& config, size_t seed = 0);
size_t qHash(const KaspiConfig& config, size_t seed = 0);
size_t qHash(const IntegrationStatus& status, size_t seed = 0);
