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
};
