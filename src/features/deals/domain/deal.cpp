/*
 * Builds a Deal from a list row or a whole document, checking the name before it fills in the
 * other fields from the same map.
 */
#include "features/deals/domain/deal.h"

#include "core/json/type_failure.h"

Deal DealDto::fromJson(const Json& map)
{
    const Json* name = json::member(map, "name");
    if (!name || name->is_null())
        throw TypeFailure(missingName);
    Deal deal;
    deal.name = json::textForm(*name);
    deal.organization = json::text(map, "organization").value_or(Deal::noOrganization);
    deal.status = json::text(map, "status").value_or(QString());
    deal.nextStep = json::text(map, "next_step");
    deal.mobileNo = json::text(map, "mobile_no");
    deal.modified = json::dateTime(map, "modified");
    // The fields from here on are not in DealRepository::listFields, so deals read by the list
    // queries come without them; fetchOne() reads the document that can fill them.
    deal.email = json::text(map, "email");
    deal.dealValue = json::number(map, "deal_value");
    deal.currency = json::text(map, "currency");
    deal.expectedClosureDate = json::dateTime(map, "expected_closure_date");
    deal.probability = json::number(map, "probability");
    deal.dealOwner = json::text(map, "deal_owner");
    deal.source = json::text(map, "source");
    deal.territory = json::text(map, "territory");
    deal.lead = json::text(map, "lead");
    return deal;
}
