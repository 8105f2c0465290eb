#include "features/deals/domain/deal.h"

#include "core/json/type_failure.h"

namespace {

// Any value but null as its text, trimmed; empty is absent.
std::optional<QString> anyText(const Json& map, std::string_view key)
{
    const Json* value = json::member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    const QString text = json::textForm(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> numberOf(const Json& map, std::string_view key)
{
    const Json* value = json::member(map, key);
    return value ? json::asNumber(*value) : std::nullopt;
}

std::optional<QDateTime> dateOf(const Json& map, std::string_view key)
{
    const auto text = anyText(map, key);
    return text ? json::parseDateTime(*text) : std::nullopt;
}

}  // namespace

Deal DealDto::fromJson(const Json& map)
{
    const Json* name = json::member(map, "name");
    if (!name || name->is_null())
        throw TypeFailure(missingName);
    Deal deal;
    deal.name = json::textForm(*name);
    deal.organization = anyText(map, "organization").value_or(Deal::noOrganization);
    deal.status = anyText(map, "status").value_or(QString());
    deal.nextStep = anyText(map, "next_step");
    deal.mobileNo = anyText(map, "mobile_no");
    deal.modified = dateOf(map, "modified");
    deal.email = anyText(map, "email");
    deal.dealValue = numberOf(map, "deal_value");
    deal.currency = anyText(map, "currency");
    deal.expectedClosureDate = dateOf(map, "expected_closure_date");
    deal.probability = numberOf(map, "probability");
    deal.dealOwner = anyText(map, "deal_owner");
    deal.source = anyText(map, "source");
    deal.territory = anyText(map, "territory");
    deal.lead = anyText(map, "lead");
    return deal;
}
