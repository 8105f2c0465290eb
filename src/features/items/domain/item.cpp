#include "features/items/domain/item.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Any value in its text form: a text unchanged (not trimmed), a number in its digits.
QString textOf(const Json* value)
{
    return value ? json::textForm(*value) : QString();
}

std::optional<double> priceOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double d = value->get<double>();
        return std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    if (value->is_string())
        return readPlainDecimal(QString::fromStdString(value->get<std::string>()), true);
    return std::nullopt;
}

QString priceText(const std::optional<double>& price)
{
    return price ? json::realText(*price) : QStringLiteral("null");
}

}  // namespace

std::optional<double> readPlainDecimal(const QString& text, bool signAllowed)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    if (!signAllowed && (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-'))))
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Item Item::fromJson(const Json& row)
{
    Item item;
    item.code = textOf(json::firstPresent(row, {"code", "item_code", "name"}));
    item.name = textOf(json::firstPresent(row, {"name", "item_name", "code"}));
    item.unit = textOf(json::firstPresent(row, {"unit", "stock_uom", "uom"}));
    item.description = textOf(json::firstPresent(row, {"description"}));
    item.price = priceOf(json::firstPresent(row, {"price", "sale_price", "rate", "standard_rate"}));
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
    return qHashMulti(seed, item.code, item.name, item.unit, item.description, item.price.has_value(),
                      item.price.value_or(0.0));
}

UnitOption UnitOption::fromJson(const Json& row)
{
    UnitOption option;
    option.unit = textOf(json::firstPresent(row, {"unit"}));
    option.label = textOf(json::firstPresent(row, {"label", "unit"}));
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
