#pragma once
// How the production reads take rows from an answer: the payload is "message" when present and not
// null, else the whole answer; its member must be a list, and only the list's objects are rows.
// Any other shape is no rows, not a failure.
//
//   const QList<WorkstationItem> items = production::rowsOf<WorkstationItem>(answer, "workstations");

#include "core/json/json.h"

#include <QList>
#include <string_view>

namespace production {

template <class Row>
QList<Row> rowsOf(const Json& answer, std::string_view member)
{
    QList<Row> out;
    const Json* rows = json::member(json::payloadOf(answer), member);
    if (!rows || !rows->is_array())
        return out;
    for (const Json& row : *rows) {
        if (row.is_object())
            out.append(Row::fromJson(row));
    }
    return out;
}

}  // namespace production
