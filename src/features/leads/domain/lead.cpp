#include "features/leads/domain/lead.h"

#include "core/json/strict_text.h"

namespace {

bool convertedOf(const Json& map)
{
    const Json* value = json::member(map, "converted");
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // A real number (1.0 included) is no flag the server writes: read as not converted.
    if (value->is_number_integer())
        return value->get<qint64>() != 0;
    if (value->is_number_unsigned())
        return value->get<quint64>() != 0;
    if (value->is_string())
        return value->get<std::string>() == "1";
    return false;
}

std::optional<QDateTime> modifiedOf(const Json& map)
{
    const Json* value = json::member(map, "modified");
    if (!value || value->is_null())
        return std::nullopt;
    return json::parseDateTime(json::textForm(*value));
}

}  // namespace

QString Lead::displayName() const
{
    for (const auto& candidate : {leadName, organization, mobileNo, email}) {
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate->trimmed();
    }
    return name;
}

Lead Lead::fromJson(const Json& map)
{
    Lead lead;
    const Json* name = json::member(map, "name");
    lead.name = name ? json::textForm(*name) : QStringLiteral("null");
    lead.status = json::strictText(map, "status").value_or(QString());
    lead.leadName = json::stringText(map, "lead_name");
    lead.organization = json::stringText(map, "organization");
    lead.mobileNo = json::stringText(map, "mobile_no");
    lead.email = json::stringText(map, "email");
    lead.source = json::stringText(map, "source");
    lead.converted = convertedOf(map);
    lead.modified = modifiedOf(map);
    lead.jobTitle = json::stringText(map, "job_title");
    lead.industry = json::stringText(map, "industry");
    lead.territory = json::stringText(map, "territory");
    lead.leadOwner = json::stringText(map, "lead_owner");
    lead.website = json::stringText(map, "website");
    return lead;
}
