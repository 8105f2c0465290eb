/*
 * Reads one row of a workstation's queue and converts it to the operation type of the work-order
 * page. The two identifying texts are read strictly and can throw, while the other members fall
 * back to a default or stay absent.
 */
#include "features/production/domain/station_operation.h"

#include "core/json/strict_text.h"
#include "features/production/domain/whole_number.h"

WorkOrderOperation StationOperation::toWorkOrderOperation() const
{
    // workOrder is not carried over, so a caller completing the result must take the work order's
    // name from this row.
    WorkOrderOperation out;
    out.name = name;
    out.operation = operation;
    out.status = status;
    out.completedQty = completedQty;
    out.plannedMinutes = plannedMinutes;
    out.sequence = sequence;
    return out;
}

StationOperation StationOperation::fromJson(const Json& row)
{
    StationOperation out;
    out.name = json::strictText(row, "name").value_or(QString());
    out.workOrder = json::strictText(row, "work_order").value_or(QString());
    out.operation = json::text(row, "operation", json::stringOnly);
    out.status = json::text(row, "status", json::stringOnly);
    out.completedQty = json::number(row, "completed_qty").value_or(0.0);
    out.plannedMinutes = json::number(row, "planned_minutes").value_or(0.0);
    // Stays absent when unreadable, so a missing sequence can be told from a sequence of 0.
    out.sequence = production::wholeNumber(row, "sequence");
    out.item = json::text(row, "item", json::stringOnly);
    out.itemName = json::text(row, "item_name", json::stringOnly);
    out.orderQty = json::number(row, "order_qty").value_or(0.0);
    out.dueOn = json::text(row, "due_on", json::stringOnly);
    return out;
}
