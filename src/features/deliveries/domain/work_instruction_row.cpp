/*
 * Reads one work instruction from a JSON map with the same strict readers as the deliveries, so a
 * member of the wrong type throws instead of leaving a half-filled row.
 */
#include "features/deliveries/domain/work_instruction_row.h"

#include "core/json/strict_text.h"
#include "features/deliveries/domain/notification_delivery.h"

WorkInstructionRow WorkInstructionRow::fromJson(const Json& row)
{
    WorkInstructionRow r;
    r.name = json::strictText(row, "name").value_or(QString());
    r.owner = json::strictText(row, "owner").value_or(QString());
    r.employeeUser = json::strictText(row, "employee_user").value_or(QString());
    r.instruction = json::strictText(row, "instruction").value_or(QString());
    r.status = json::strictText(row, "status").value_or(QString());
    r.channel = json::strictText(row, "channel");
    r.salesOrder = json::strictText(row, "sales_order");
    r.dueDate = json::strictText(row, "due_date");
    r.response = json::strictText(row, "response");
    // There is no fallback to 0 here, so a time that was not given differs from an answer after 0
    // seconds.
    r.responseSeconds = deliveries::strictCount(row, "response_seconds");
    return r;
}
