#pragma once
// One entry of the stock list: an item, whatever warehouses it lies in.

#include <QString>
#include <optional>

struct StockItem {
    QString itemCode;  // the entry's identity
    QString itemName;  // the first row's item name, else the code
    std::optional<QString> stockUom;

    // One entry per code: the name and unit come along with it.
    bool operator==(const StockItem& other) const { return itemCode == other.itemCode; }
};
