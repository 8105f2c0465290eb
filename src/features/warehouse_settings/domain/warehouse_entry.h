#pragma once
// One of the company's warehouses as the administration screen lists it: its document name on the
// server (every write names it by that), the name people see, whether it is disabled, how many item
// positions it holds and whether finished goods ship from it.
//
//   const WarehouseEntry entry = WarehouseEntry::fromJson(row);   // a row always reads

#include "core/json/json.h"

#include <QHashFunctions>
#include <QString>

struct WarehouseEntry {
    QString warehouse;  // the document name; "" when the server gives none
    QString name;       // shown to people; "" when the server gives none
    bool disabled = false;
    int positions = 0;
    bool isShippingDefault = false;

    bool operator==(const WarehouseEntry&) const = default;

    // Reads `object`'s "message" object, else its "data" object, else the object itself. Each text
    // takes the first of its keys whose value is present and not null, in its text form, trimmed; a
    // present blank stops the search. The flags are true only for true or the number 1; "positions"
    // is a number's whole part or a text that spells a whole number, else 0.
    static WarehouseEntry fromJson(const Json& object);
};

size_t qHash(const WarehouseEntry& entry, size_t seed = 0);
