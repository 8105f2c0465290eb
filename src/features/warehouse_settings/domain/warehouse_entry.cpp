#include "features/warehouse_settings/domain/warehouse_entry.h"

#include <cmath>
#include <limits>

namespace {

const Json* presentObject(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    return value && value->is_object() ? value : nullptr;
}

// The first key whose value is there and not null decides, also when its text is blank: that is
// what the server holds for the field.
QString firstText(const Json& object, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        const Json* value = json::member(object, key);
        if (value && !value->is_null())
            return json::textForm(*value).trimmed();
    }
    return {};
}

// Only the boolean true or the number 1: a text "1" or "true" is not a yes here.
bool trueOrOne(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    return value->is_number() && value->get<double>() == 1.0;
}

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
    if (value->is_number())
        return clamped(std::trunc(value->get<double>()));
    if (value->is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? clamped(double(n)) : 0;
    }
    return 0;
}

}  // namespace

WarehouseEntry WarehouseEntry::fromJson(const Json& object)
{
    const Json* source = presentObject(object, "message");
    if (!source)
        source = presentObject(object, "data");
    const Json& row = source ? *source : object;

    WarehouseEntry entry;
    entry.warehouse = firstText(row, {"warehouse", "name"});
    entry.name = firstText(row, {"name", "warehouse_name", "warehouse"});
    entry.disabled = trueOrOne(row, "disabled");
    entry.positions = wholePositions(row);
    entry.isShippingDefault = trueOrOne(row, "is_shipping_default");
    return entry;
}

size_t qHash(const WarehouseEntry& entry, size_t seed)
{
    return qHashMulti(seed, entry.warehouse, entry.name, entry.disabled, entry.positions, entry.isShippingDefault);
}
