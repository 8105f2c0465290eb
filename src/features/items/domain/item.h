#pragma once
// The sales catalogue: what the company sells (an item with its code, name, unit of measure,
// description and an optional sale price) and the units of measure the server offers for new items.
//
// Read leniently: the catalogue methods of different server versions name their members
// differently ("code", "item_code" or "name"; "unit", "stock_uom" or "uom"; "price", "sale_price",
// "rate" or "standard_rate"). The first member that is present and not null decides, and a present
// empty text counts: it is what the server holds. Texts are kept as they came (not trimmed), a price
// sent as a text is a plain decimal (json::NumberText::plain), and a row always reads.
//
//   const Item item = Item::fromJson(row);   // item.price: std::nullopt when the server has none

#include "core/json/json.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

class Item {
public:
    QString code;
    QString name;
    QString unit;
    QString description;
    std::optional<double> price;

    bool operator==(const Item&) const = default;

    static Item fromJson(const Json& row);
    // "code", "name" and "unit" always, "description" when not empty, "price" when set.
    Json toJson() const;
    // For logs: "Item(code: <code>, name: <name>, unit: <unit>, price: <price or null>)".
    QString toString() const;
};

size_t qHash(const Item& item, size_t seed = 0);

class UnitOption {
public:
    QString unit;   // stored on an item and sent to the server
    QString label;  // what a person reads in the drop-down; the unit when the server gives none

    bool operator==(const UnitOption&) const = default;

    static UnitOption fromJson(const Json& row);
    Json toJson() const;
    QString toString() const;
};
