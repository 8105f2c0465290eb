#pragma once
// Reads one row of the CRM Task list into a WorkTask. Lenient everywhere except the name: a task
// that cannot be named as an integer cannot be completed, so such a row fails the whole read.
//
//   const WorkTask task = TaskDto::fromJson(row);   // throws TypeFailure without a numeric name

#include "core/json/json.h"
#include "features/tasks/domain/work_task.h"

class TaskDto {
public:
    static WorkTask fromJson(const Json& row);

    // The failure's text, as the error view shows it.
    static QString noNumericNameText();

private:
    // A JSON integer, or a text holding a whole decimal integer; anything else is none.
    static std::optional<qint64> asInt(const Json* value);
    // Any non-null value in its text form, trimmed; none when nothing remains.
    static std::optional<QString> asText(const Json* value);
    // The text, read as an ISO date or date-time in local time; none when it is no date.
    static std::optional<QDateTime> asDate(const Json* value);
};
