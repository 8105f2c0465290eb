/*
 * Builds a workstation from one JSON row, putting an empty text or 0 where the row has no usable
 * value.
 */
#include "features/production/domain/workstation_item.h"

#include "core/json/strict_text.h"
#include "features/production/domain/whole_number.h"

WorkstationItem WorkstationItem::fromJson(const Json& row)
{
    WorkstationItem out;
    out.name = json::strictText(row, "name").value_or(QString());
    out.waiting = production::wholeNumber(row, "waiting").value_or(0);
    return out;
}
