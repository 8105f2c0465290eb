/*
 * Reads a lead from JSON and picks the title it is shown under. fromJson fills the fields key by
 * key, and displayName later chooses among those that came with text.
 */
#include "features/leads/domain/lead.h"

#include "core/json/strict_text.h"

QString Lead::displayName() const
{
    // The order is the preference: without a lead name, an organization "Acme" wins over a mobile
    // number. A blank candidate is passed over like an absent one.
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
    // Leads read without a name all get the text "null" and so compare equal to each other.
    lead.name = name ? json::textForm(*name) : QStringLiteral("null");
    lead.status = json::strictText(map, "status").value_or(QString());
    lead.leadName = json::text(map, "lead_name", json::stringOnly);
    lead.organization = json::text(map, "organization", json::stringOnly);
    lead.mobileNo = json::text(map, "mobile_no", json::stringOnly);
    lead.email = json::text(map, "email", json::stringOnly);
    lead.source = json::text(map, "source", json::stringOnly);
    lead.converted = json::isChecked(map, "converted");
    lead.modified = json::dateTime(map, "modified");
    lead.jobTitle = json::text(map, "job_title", json::stringOnly);
    lead.industry = json::text(map, "industry", json::stringOnly);
    lead.territory = json::text(map, "territory", json::stringOnly);
    lead.leadOwner = json::text(map, "lead_owner", json::stringOnly);
    lead.website = json::text(map, "website", json::stringOnly);
    return lead;
}
