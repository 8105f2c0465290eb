/*
 * Turns one deal row into a CustomerDeal. The name is checked before the other fields, since
 * equality rests on it alone; the others fall back to a placeholder or to none when the row lacks
 * them.
 */
#include "features/customers/domain/customer_deal.h"

CustomerDeal CustomerDeal::fromJson(const Json& row)
{
    const Json* name = json::member(row, "name");
    if (!name || name->is_null())
        throw CustomerDealFormatError("CRM Deal payload has no \"name\".");
    CustomerDeal out;
    out.name = json::textForm(*name);
    out.organization = json::text(row, "organization").value_or(QStringLiteral("—"));
    out.status = json::text(row, "status").value_or(QString());
    out.nextStep = json::text(row, "next_step");
    out.mobileNo = json::text(row, "mobile_no");
    out.modified = json::dateTime(row, "modified");
    return out;
}
