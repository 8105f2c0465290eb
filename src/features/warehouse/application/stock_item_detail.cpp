/*
 * Gathers one item's stock rows into a single record and derives its totals and shortage from them
 * on each call, so nothing needs updating if the positions change.
 */
#include "features/warehouse/application/stock_item_detail.h"

// Warehouses are judged one by one: projected quantities of 5 and -2 are a deficit, though
// totalProjectedQty() gives 3.
bool StockItemDetail::hasDeficit() const
{
    for (const StockPosition& p : positions) {
        if (p.projectedQty < 0)
            return true;
    }
    return false;
}

double StockItemDetail::totalActualQty() const
{
    double sum = 0;
    for (const StockPosition& p : positions)
        sum += p.actualQty;
    return sum;
}

double StockItemDetail::totalReservedQty() const
{
    double sum = 0;
    for (const StockPosition& p : positions)
        sum += p.reservedQty;
    return sum;
}

double StockItemDetail::totalProjectedQty() const
{
    double sum = 0;
    for (const StockPosition& p : positions)
        sum += p.projectedQty;
    return sum;
}

StockItemDetail StockItemDetail::of(QString itemCode, QList<StockPosition> rows)
{
    StockItemDetail out;
    out.itemName = rows.isEmpty() ? itemCode : rows.first().itemName.value_or(itemCode);
    out.stockUom = rows.isEmpty() ? std::nullopt : rows.first().stockUom;
    // Moved last, as the name and unit above still read from both arguments.
    out.itemCode = std::move(itemCode);
    out.positions = std::move(rows);
    return out;
}
