#pragma once
// Stock rows as the server's stock query gives them: one row per item and warehouse, with the
// quantities on hand, reserved and projected.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

struct StockPosition {
    QString itemCode;   // "item_code", else "name" when that key is missing or null; "" when absent
    std::optional<QString> itemName;
    QString warehouse;  // "" when absent
    double actualQty = 0;
    double reservedQty = 0;
    double projectedQty = 0;
    std::optional<QString> stockUom;
    bool operator==(const StockPosition&) const = default;

    static StockPosition fromJson(const Json& row);
};

struct StockPage {
    QList<StockPosition> items;
    // The server's count of all matching rows; the rows of this page when it sends no number.
    int total = 0;
    bool operator==(const StockPage&) const = default;

    // A payload that is not an object, or whose "items" is not a list, is an empty page.
    static StockPage fromJson(const Json& payload);
};
