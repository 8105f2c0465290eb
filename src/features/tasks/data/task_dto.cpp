#include "features/tasks/data/task_dto.h"

#include "core/json/type_failure.h"

#include <limits>

QString TaskDto::noNumericNameText()
{
    return QStringLiteral("CRM Task payload has no numeric \"name\".");
}

std::optional<qint64> TaskDto::asInt(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value->get<qint64>();
    }
    if (!value->is_string())
        return std::nullopt;   // reals and booleans are no names, even 42.0
    bool ok = false;
    const qint64 parsed = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<QString> TaskDto::asText(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    const QString text = json::textForm(*value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QDateTime> TaskDto::asDate(const Json* value)
{
    const auto text = asText(value);
    if (!text)
        return std::nullopt;
    const auto parsed = json::parseDateTime(*text);
    return parsed ? std::optional<QDateTime>(parsed->toLocalTime()) : std::nullopt;
}

WorkTask TaskDto::fromJson(const Json& row)
{
    const auto id = asInt(json::member(row, "name"));
    if (!id)
        throw TypeFailure(noNumericNameText());
    WorkTask task;
    task.id = *id;
    task.title = asText(json::member(row, "title")).value_or(QStringLiteral("Untitled task"));
    const auto priority = asText(json::member(row, "priority"));
    task.priority = (priority ? taskPriorityFromWire(*priority) : std::nullopt).value_or(TaskPriority::Medium);
    task.dueDate = asDate(json::member(row, "due_date"));
    task.assignedTo = asText(json::member(row, "assigned_to"));
    task.referenceDoctype = asText(json::member(row, "reference_doctype"));
    return task;
}
