#include "features/customers/domain/customer.h"

Customer Customer::fromJson(const Json& row)
{
    Customer out;
    const Json* name = json::member(row, "name");
    out.name = name && !name->is_null() ? json::textForm(*name) : QString();
    out.organizationName = json::stringText(row, "organization_name").value_or(out.name);
    out.industry = json::stringText(row, "industry");
    out.territory = json::stringText(row, "territory");
    out.website = json::stringText(row, "website");
    // A bare number is not one of the server's ranges ("11-50"): the field is a choice of texts.
    out.numberOfEmployees = json::stringText(row, "no_of_employees");
    out.annualRevenue = json::number(row, "annual_revenue");
    out.currency = json::stringText(row, "currency");
    const auto modified = json::stringText(row, "modified");
    out.modified = modified ? json::parseDateTime(*modified) : std::nullopt;
    return out;
}
