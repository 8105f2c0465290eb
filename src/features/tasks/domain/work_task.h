#pragma once
// One open CRM Task as the tasks list shows it, and the split of that list into overdue, today and
// later. Tasks are identified by their integer document name alone.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class TaskPriority { Low, Medium, High };
enum class TaskStatus { Backlog, Todo, InProgress, Done, Canceled };

// Exact, case-sensitive match of the wire text ("Low", "Medium", "High"); anything else is none.
std::optional<TaskPriority> taskPriorityFromWire(const QString& text);
QString wireOf(TaskPriority priority);
// Exact match of "Backlog", "Todo", "In Progress", "Done", "Canceled"; anything else is none.
std::optional<TaskStatus> taskStatusFromWire(const QString& text);
QString wireOf(TaskStatus status);

struct WorkTask {
    qint64 id = 0;                              // the document name
    QString title;
    TaskPriority priority = TaskPriority::Medium;
    std::optional<QDateTime> dueDate;           // local time; a date alone is local midnight
    std::optional<QString> assignedTo;          // the user name as the server stores it
    std::optional<QString> referenceDoctype;

    bool isProduction() const { return referenceDoctype == QStringLiteral("Work Order"); }

    // The same task whatever else changed: a list is matched by id only.
    bool operator==(const WorkTask& other) const { return id == other.id; }
};

struct TaskGroups {
    QList<WorkTask> overdue;
    QList<WorkTask> today;
    QList<WorkTask> later;

    bool isEmpty() const { return overdue.isEmpty() && today.isEmpty() && later.isEmpty(); }
    bool operator==(const TaskGroups&) const = default;

    // Due before `now`: overdue; from `now` to 23:59:59 of now's day: today; after that, or without a
    // due date: later. Each group keeps the list's order.
    static TaskGroups from(const QList<WorkTask>& tasks, const QDateTime& now);
};
