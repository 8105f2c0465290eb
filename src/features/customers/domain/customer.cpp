#include "features/customers/domain/customer.h"

Customer Customer::fromJson(const Json& row)
{
    Customer out;
    out.name = json::text(row, "name", json::asWritten).value_or(QString());
    out.organizationName = json::text(row, "organization_name", json::stringOnly).value_or(out.name);
    out.industry = json::text(row, "industry", json::stringOnly);
    out.territory = json::text(row, "territory", json::stringOnly);
    out.website = json::text(row, "website", json::stringOnly);
    // A bare number is not one of the server's ranges ("11-50"): the field is a choice of texts.
    out.numberOfEmployees = json::text(row, "no_of_employees", json::stringOnly);
    out.annualRevenue = json::number(row, "annual_revenue");
    out.currency = json::text(row, "currency", json::stringOnly);
    const auto modified = json::text(row, "modified", json::stringOnly);
    out.modified = modified ? json::parseDateTime(*modified) : std::nullopt;
    return out;
}
