#include "features/deals/domain/deal.h"

#include "core/json/type_failure.h"

Deal DealDto::fromJson(const Json& map)
{
    const Json* name = json::member(map, "name");
    if (!name || name->is_null())
        throw TypeFailure(missingName);
    Deal deal;
    deal.name = json::textForm(*name);
    deal.organization = json::anyText(map, "organization").value_or(Deal::noOrganization);
    deal.status = json::anyText(map, "status").value_or(QString());
    deal.nextStep = json::anyText(map, "next_step");
    deal.mobileNo = json::anyText(map, "mobile_no");
    deal.modified = json::dateTime(map, "modified");
    deal.email = json::anyText(map, "email");
    deal.dealValue = json::number(map, "deal_value");
    deal.currency = json::anyText(map, "currency");
    deal.expectedClosureDate = json::dateTime(map, "expected_closure_date");
    deal.probability = json::number(map, "probability");
    deal.dealOwner = json::anyText(map, "deal_owner");
    deal.source = json::anyText(map, "source");
    deal.territory = json::anyText(map, "territory");
    deal.lead = json::anyText(map, "lead");
    return deal;
}
