/*
 * Turns the JSON rows of delivery notes and their lines into value types. A delivery reads its own
 * members, then passes each object in its "items" to the line's fromJson, so a wrong type in one
 * line makes the whole delivery throw.
 */
#include "features/orders/domain/delivery_note.h"

#include "core/json/strict_text.h"
#include "features/orders/domain/sales_order.h"

SalesOrderDeliveryItem SalesOrderDeliveryItem::fromJson(const Json& row)
{
    SalesOrderDeliveryItem out;
    out.itemCode = json::strictText(row, "item_code");
    out.itemName = json::strictText(row, "item_name");
    out.qty = json::number(row, "qty").value_or(0.0);
    out.uom = json::strictText(row, "uom");
    return out;
}

// Mixes in has_value() beside each text, so that an absent text and an empty one, which compare
// unequal, also feed the hash differently.
size_t qHash(const SalesOrderDeliveryItem& item, size_t seed)
{
    return qHashMulti(seed, item.itemCode.value_or(QString()), item.itemCode.has_value(),
                      item.itemName.value_or(QString()), item.itemName.has_value(), item.qty,
                      item.uom.value_or(QString()), item.uom.has_value());
}

SalesOrderDelivery SalesOrderDelivery::fromJson(const Json& row)
{
    SalesOrderDelivery out;
    out.name = json::strictText(row, "name").value_or(QString());
    out.postingDate = salesorder::date(row, "posting_date");
    out.status = json::strictText(row, "status");
    out.grandTotal = json::number(row, "grand_total").value_or(0.0);
    const Json* items = json::member(row, "items");
    // A null "items" counts as a missing one and leaves the list empty.
    if (items && !items->is_null()) {
        if (!items->is_array())
            throw TypeFailure(TypeFailure::wrongType("items", "a list"));
        for (const Json& line : *items) {
            if (line.is_object())
                out.items.append(SalesOrderDeliveryItem::fromJson(line));
        }
    }
    return out;
}
