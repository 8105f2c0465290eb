#include "features/leads/domain/lead.h"

#include "core/json/strict_text.h"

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
    lead.converted = json::isChecked(map, "converted");
    lead.modified = json::dateTime(map, "modified");
    lead.jobTitle = json::stringText(map, "job_title");
    lead.industry = json::stringText(map, "industry");
    lead.territory = json::stringText(map, "territory");
    lead.leadOwner = json::stringText(map, "lead_owner");
    lead.website = json::stringText(map, "website");
    return lead;
}
