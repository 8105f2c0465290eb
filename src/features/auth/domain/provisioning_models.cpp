/*
 * Reads the provisioning answers from JSON into plain structs. A missing or null member passes as
 * absent, while a present member of the wrong type throws ProvisioningFormatError, so callers can
 * tell silence from a malformed answer.
 */
#include "features/auth/domain/provisioning_models.h"

namespace {

// Keeps an empty text apart from an absent one: {"company": ""} gives an empty string, {} or a
// null gives nullopt, and {"company": 5} throws.
std::optional<QString> strictText(const Json& object, const char* key)
{
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw ProvisioningFormatError(std::string("\"") + key + "\" is not a text");
    return QString::fromStdString(value->get<std::string>());
}

// Each item is taken as its text form; only the list itself must have the right type.
QStringList strictList(const Json& object, const char* key)
{
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return {};
    if (!value->is_array())
        throw ProvisioningFormatError(std::string("\"") + key + "\" is not a list");
    QStringList out;
    for (const Json& item : *value)
        out << json::textForm(item);
    return out;
}

}  // namespace

ProvisioningStatus ProvisioningStatus::fromJson(const Json& object)
{
    ProvisioningStatus status;
    // Only an explicit false reports an unclaimed server; without the member the default of true
    // stands.
    if (const Json* claimed = json::member(object, "claimed"); claimed && !claimed->is_null()) {
        if (!claimed->is_boolean())
            throw ProvisioningFormatError("\"claimed\" is not a boolean");
        status.claimed = claimed->get<bool>();
    }
    strictList(object, "languages");  // accepted and not used, but must be a list
    return status;
}

ClaimResult ClaimResult::fromJson(const Json& object)
{
    ClaimResult result;
    // Members are read in this order and the first mistyped one ends the parsing: {"status": 7,
    // "roles": "x"} complains about "status". An unfamiliar status text is kept as it is.
    result.status = strictText(object, "status");
    result.company = strictText(object, "company");
    result.owner = strictText(object, "owner");
    result.roles = strictList(object, "roles");
    return result;
}
