/*
 * Translates priorities and statuses to and from the server's texts, and splits a task list by due
 * date. Both directions of a translation search the same table, so a spelling is changed in one
 * place.
 */
#include "features/tasks/domain/work_task.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TaskPriority, const char*>, 3> kPriorities{{
    {TaskPriority::Low, "Low"}, {TaskPriority::Medium, "Medium"}, {TaskPriority::High, "High"}}};

// Each enum value needs its row here: without one, wireOf gives an empty string and the server's
// text is read as none.
constexpr std::array<std::pair<TaskStatus, const char*>, 5> kStatuses{{{TaskStatus::Backlog, "Backlog"},
                                                                       {TaskStatus::Todo, "Todo"},
                                                                       {TaskStatus::InProgress, "In Progress"},
                                                                       {TaskStatus::Done, "Done"},
                                                                       {TaskStatus::Canceled, "Canceled"}}};

template <class E, std::size_t N>
std::optional<E> fromWire(const std::array<std::pair<E, const char*>, N>& table, const QString& text)
{
    for (const auto& [value, wire] : table)
        if (text == QLatin1String(wire))
            return value;
    return std::nullopt;
}

template <class E, std::size_t N>
QString toWire(const std::array<std::pair<E, const char*>, N>& table, E value)
{
    for (const auto& [candidate, wire] : table)
        if (candidate == value)
            return QString::fromLatin1(wire);
    return {};
}

}  // namespace

std::optional<TaskPriority> taskPriorityFromWire(const QString& text) { return fromWire(kPriorities, text); }
QString wireOf(TaskPriority priority) { return toWire(kPriorities, priority); }
std::optional<TaskStatus> taskStatusFromWire(const QString& text) { return fromWire(kStatuses, text); }
QString wireOf(TaskStatus status) { return toWire(kStatuses, status); }

TaskGroups TaskGroups::from(const QList<WorkTask>& tasks, const QDateTime& now)
{
    // The day is taken from now in local time. With now at 14:00 on 5 March, a task due that day
    // at 13:00 is overdue, one at 18:00 is today, and one at 00:00 on 6 March is later.
    const QDateTime endOfToday(now.toLocalTime().date(), QTime(23, 59, 59, 0), Qt::LocalTime);
    TaskGroups groups;
    for (const WorkTask& task : tasks) {
        // Undated tasks are sorted out first because the two tests after this one dereference
        // dueDate.
        if (!task.dueDate)
            groups.later.append(task);
        else if (*task.dueDate < now)
            groups.overdue.append(task);
        else if (*task.dueDate > endOfToday)
            groups.later.append(task);
        else
            groups.today.append(task);
    }
    return groups;
}
