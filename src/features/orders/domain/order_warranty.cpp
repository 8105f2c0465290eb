/*
 * Reads the server's warranty answer into an order-level record with one entry for each shipped
 * item, and picks each item's status word and tone. The dates and the active flag are taken from
 * the answer, not computed here against a clock. Wrong types throw out of the whole parse, while
 * missing members fall back to defaults. A separate helper chooses the name to show for a
 * registered claim.
 */
#include "features/orders/domain/order_warranty.h"

#include "core/json/strict_text.h"
#include "features/orders/domain/sales_order.h"

#include <cmath>
#include <limits>

namespace {

// Blank text becomes none, which lets title() fall back to the item code instead of showing an
// empty name.
std::optional<QString> trimmedText(const Json& row, std::string_view key)
{
    const auto text = json::strictText(row, key);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A whole number of days from any JSON number, cut towards zero and kept inside int.
int wholeDays(double days)
{
    const double cut = std::trunc(days);
    // The limits are tested before the cast because converting a double outside int's range is
    // undefined. So 1e12 gives 2147483647, and -0.5 is cut to 0.
    if (cut >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (cut <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(cut);
}

}  // namespace

QString OrderWarrantyItem::statusKey() const
{
    // Asked before the flag: an item with 0 days and active true still reads as no warranty.
    // statusIntent() tests in the same order, so word and tone agree.
    if (!hasWarranty())
        return QStringLiteral("orderWarrantyNone");
    return active ? QStringLiteral("orderWarrantyActive") : QStringLiteral("orderWarrantyExpired");
}

StatusIntent OrderWarrantyItem::statusIntent() const
{
    if (!hasWarranty())
        return StatusIntent::info;
    return active ? StatusIntent::success : StatusIntent::danger;
}

OrderWarrantyItem OrderWarrantyItem::fromJson(const Json& row)
{
    OrderWarrantyItem out;
    out.itemCode = trimmedText(row, "item_code").value_or(QString());
    out.itemName = trimmedText(row, "item_name");
    out.days = wholeDays(json::strictNumber(row, "days").value_or(0));
    out.until = salesorder::date(row, "until");
    // A missing flag counts as not active, so an item with 365 days and an end date but no flag
    // shows as expired.
    out.active = json::strictBool(row, "active").value_or(false);
    return out;
}

bool OrderWarranty::hasActiveWarranty() const
{
    for (const OrderWarrantyItem& item : items)
        if (item.active)
            return true;
    return false;
}

OrderWarranty OrderWarranty::fromJson(const Json& answer)
{
    OrderWarranty out;
    if (!answer.is_object())
        return out;
    // Not shown, but a server that sends them in another type is not the one this client knows.
    (void)json::strictText(answer, "sales_order");
    (void)json::strictText(answer, "customer");
    out.shippedOn = salesorder::date(answer, "shipped_on");
    // A missing list leaves the items empty, and the loop is skipped.
    if (const Json* items = json::strictList(answer, "items"))
        for (const Json& row : *items)
            if (row.is_object())
                out.items.append(OrderWarrantyItem::fromJson(row));
    return out;
}

QString registeredClaimName(const Json& answer, const QString& itemCode)
{
    const Json* claim = json::present(answer, "claim");
    QString name;
    if (claim && claim->is_string())
        name = QString::fromStdString(claim->get<std::string>()).trimmed();
    else if (claim && claim->is_number())
        name = json::textForm(*claim);
    // Covers a blank claim too: "  " trims to nothing, so the item code is returned.
    return name.isEmpty() ? itemCode : name;
}
