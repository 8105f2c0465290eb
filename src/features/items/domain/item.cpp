/*
 * Converts items and unit options between the server's JSON and plain values. Reading tries
 * several member names in a fixed order and falls back to an empty text or no price. Writing uses
 * one name for each field, so a row read and written back can come out with other member names.
 */
#include "features/items/domain/item.h"

namespace {

QString priceText(const std::optional<double>& price)
{
    return price ? json::realText(*price) : QStringLiteral("null");
}

}  // namespace

Item Item::fromJson(const Json& row)
{
    Item item;
    // {"item_code": "B-7", "item_name": "Bolt"} gives the code "B-7" and the name "Bolt". With
    // only "name" in the row, both fields get that text.
    item.code = json::firstText(row, {"code", "item_code", "name"}, json::asWritten).value_or(QString());
    item.name = json::firstText(row, {"name", "item_name", "code"}, json::asWritten).value_or(QString());
    item.unit = json::firstText(row, {"unit", "stock_uom", "uom"}, json::asWritten).value_or(QString());
    item.description = json::text(row, "description", json::asWritten).value_or(QString());
    const Json* price = json::firstPresent(row, {"price", "sale_price", "rate", "standard_rate"});
    item.price = price ? json::asNumber(*price, json::NumberText::plain) : std::nullopt;
    return item;
}

Json Item::toJson() const
{
    Json out = Json::object();
    out["code"] = code.toStdString();
    out["name"] = name.toStdString();
    out["unit"] = unit.toStdString();
    if (!description.isEmpty())
        out["description"] = description.toStdString();
    if (price)
        out["price"] = *price;
    return out;
}

QString Item::toString() const
{
    return QStringLiteral("Item(code: %1, name: %2, unit: %3, price: %4)").arg(code, name, unit, priceText(price));
}

size_t qHash(const Item& item, size_t seed)
{
    // Hashing has_value() beside the value tells an item without a price from one priced 0, since
    // value_or() gives 0.0 for both.
    return qHashMulti(seed, item.code, item.name, item.unit, item.description, item.price.has_value(),
                      item.price.value_or(0.0));
}

UnitOption UnitOption::fromJson(const Json& row)
{
    UnitOption option;
    option.unit = json::text(row, "unit", json::asWritten).value_or(QString());
    option.label = json::firstText(row, {"label", "unit"}, json::asWritten).value_or(QString());
    return option;
}

Json UnitOption::toJson() const
{
    Json out = Json::object();
    out["unit"] = unit.toStdString();
    out["label"] = label.toStdString();
    return out;
}

QString UnitOption::toString() const
{
    return QStringLiteral("UnitOption(unit: %1, label: %2)").arg(unit, label);
}
