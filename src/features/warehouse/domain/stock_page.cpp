/*
 * Turns the stock query's payload into a page of typed rows. StockPage::fromJson passes each
 * object in "items" to StockPosition::fromJson and skips other elements, then settles the total.
 * Missing fields fall back to defaults, so an incomplete row still appears.
 */
#include "features/warehouse/domain/stock_page.h"

#include <cmath>
#include <limits>

StockPosition StockPosition::fromJson(const Json& row)
{
    StockPosition out;
    // A blank "item_code" is a blank code, not a reason to look at "name".
    const Json* code = json::member(row, "item_code");
    // Null counts as missing, but a number counts as present: it then fails the string-only read
    // and gives "" rather than the name.
    const bool hasCode = code && !code->is_null();
    out.itemCode = json::text(row, hasCode ? "item_code" : "name", json::stringOnly).value_or(QString());
    out.itemName = json::text(row, "item_name", json::stringOnly);
    out.warehouse = json::text(row, "warehouse", json::stringOnly).value_or(QString());
    out.actualQty = json::number(row, "actual_qty").value_or(0.0);
    out.reservedQty = json::number(row, "reserved_qty").value_or(0.0);
    out.projectedQty = json::number(row, "projected_qty").value_or(0.0);
    out.stockUom = json::text(row, "stock_uom", json::stringOnly);
    return out;
}

StockPage StockPage::fromJson(const Json& payload)
{
    StockPage out;
    const Json* items = json::member(payload, "items");
    if (items && items->is_array()) {
        for (const Json& row : *items) {
            if (row.is_object())
                out.items.append(StockPosition::fromJson(row));
        }
    }
    const Json* total = json::member(payload, "total");
    if (total && total->is_number()) {
        // Truncated toward zero; a count beyond an int is no count this client can show.
        const double value = std::trunc(total->get<double>());
        // The range is checked before the cast, since converting an out-of-range double to int is
        // undefined: 12.9 gives 12, while 3e9 gives the number of rows on this page.
        constexpr double limit = std::numeric_limits<int>::max();
        out.total = std::isfinite(value) && std::abs(value) <= limit ? int(value) : int(out.items.size());
    } else {
        out.total = int(out.items.size());
    }
    return out;
}
