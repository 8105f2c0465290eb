#pragma once
// One warehouse line of an item, as the expanded card of the stock list shows it.

#include "features/warehouse/domain/stock_page.h"

#include <QString>

struct StockBalance {
    QString warehouse;
    double actualQty = 0;
    double reservedQty = 0;
    double projectedQty = 0;
    bool operator==(const StockBalance&) const = default;

    static StockBalance fromPosition(const StockPosition& row)
    {
        return StockBalance{row.warehouse, row.actualQty, row.reservedQty, row.projectedQty};
    }
};
