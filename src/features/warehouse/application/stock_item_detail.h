#pragma once
// One item with every stock row it has, for the item page: its totals and whether it runs short.

#include "features/warehouse/domain/stock_page.h"

#include <QList>
#include <QString>
#include <optional>

struct StockItemDetail {
    QString itemCode;  // as it was asked for
    QString itemName;  // the first row's item name, else the code
    std::optional<QString> stockUom;
    QList<StockPosition> positions;  // the server's order, rows of all zeros too
    bool operator==(const StockItemDetail&) const = default;

    // Some warehouse is projected below zero (however little).
    bool hasDeficit() const;
    double totalActualQty() const;
    double totalReservedQty() const;
    double totalProjectedQty() const;

    // The detail of `itemCode` from its rows; the rows must not be empty.
    static StockItemDetail of(QString itemCode, QList<StockPosition> rows);
};
