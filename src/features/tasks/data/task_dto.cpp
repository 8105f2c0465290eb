/*
 * Maps one JSON row to a WorkTask: the name is read first and a row without a usable one throws
 * before any other field is looked at, while the title and priority fall back to defaults.
 */
#include "features/tasks/data/task_dto.h"

#include "core/json/type_failure.h"

QString TaskDto::noNumericNameText()
{
    return QStringLiteral("CRM Task payload has no numeric \"name\".");
}

WorkTask TaskDto::fromJson(const Json& row)
{
    const Json* name = json::member(row, "name");
    const auto id = name ? json::asCount(*name) : std::nullopt;
    if (!id)
        throw TypeFailure(noNumericNameText());
    WorkTask task;
    task.id = *id;
    task.title = json::text(row, "title").value_or(QStringLiteral("Untitled task"));
    const auto priority = json::text(row, "priority");
    // Medium is reached in two ways: there is no priority text, or the text is not in the wire
    // table, so "high" in lower case gives Medium and not a failure.
    task.priority = (priority ? taskPriorityFromWire(*priority) : std::nullopt).value_or(TaskPriority::Medium);
    // Due dates are shown and compared in local time.
    if (const auto due = json::dateTime(row, "due_date"))
        task.dueDate = due->toLocalTime();
    task.assignedTo = json::text(row, "assigned_to");
    task.referenceDoctype = json::text(row, "reference_doctype");
    return task;
}
