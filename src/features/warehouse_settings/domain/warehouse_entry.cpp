/*
 * Builds a WarehouseEntry from loosely typed JSON and hashes it. fromJson first settles which
 * object holds the row, then reads each field with its own tolerance, so a missing or ill-typed
 * field falls back to a default and does not reject the row.
 */
#include "features/warehouse_settings/domain/warehouse_entry.h"

#include <cmath>
#include <limits>

namespace {

const Json* presentObject(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    return value && value->is_object() ? value : nullptr;
}

// Converting a double beyond int's range is undefined behaviour, so the limits are compared first:
// 3e9 gives 2147483647, NaN and the infinities give 0.
int clamped(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

int wholePositions(const Json& object)
{
    const Json* value = json::member(object, "positions");
    if (!value)
        return 0;
    // Truncation goes toward zero: 7.9 counts as 7.
    if (value->is_number())
        return clamped(std::trunc(value->get<double>()));
    if (value->is_string()) {
        bool ok = false;
        // " 12 " gives 12; "12.5" does not parse as a whole number and gives 0.
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? clamped(double(n)) : 0;
    }
    return 0;
}

}  // namespace

WarehouseEntry WarehouseEntry::fromJson(const Json& object)
{
    // A "message" that is not an object is passed over for "data", but an empty object is still
    // taken as the row.
    const Json* source = presentObject(object, "message");
    if (!source)
        source = presentObject(object, "data");
    const Json& row = source ? *source : object;

    WarehouseEntry entry;
    // The first key present decides, also when its text is blank: that is what the server holds.
    entry.warehouse = json::firstText(row, {"warehouse", "name"}, json::asWritten).value_or(QString()).trimmed();
    entry.name =
        json::firstText(row, {"name", "warehouse_name", "warehouse"}, json::asWritten).value_or(QString()).trimmed();
    entry.disabled = json::isOneOrTrue(row, "disabled");
    entry.positions = wholePositions(row);
    entry.isShippingDefault = json::isOneOrTrue(row, "is_shipping_default");
    return entry;
}

size_t qHash(const WarehouseEntry& entry, size_t seed)
{
    return qHashMulti(seed, entry.warehouse, entry.name, entry.disabled, entry.positions, entry.isShippingDefault);
}
