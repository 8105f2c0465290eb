/*
 * Flattens the three task groups into one list of rows, and decides for each task whether it is
 * locked. The lock is worked out for the user passed in and stored in the row, so a change of user
 * needs the rows built again.
 */
#include "features/tasks/presentation/task_rows.h"

namespace tasks {

bool lockedFor(const std::optional<QString>& assignedTo, const std::optional<QString>& user)
{
    const QString assignee = assignedTo.value_or(QString()).trimmed();
    // Tested before the user, so a task without an assignee, or with only spaces for one, stays
    // unlocked even while nobody is signed in.
    if (assignee.isEmpty())
        return false;
    const QString me = user.value_or(QString()).trimmed();
    if (!user || me.isEmpty())
        return true;
    // Both sides are trimmed and lowered, so "Anna " and "anna" are the same user.
    return assignee.toLower() != me.toLower();
}

QList<QVariantMap> rowsOf(const TaskGroups& groups, const std::optional<QString>& user, const AppLocalizations& l10n)
{
    struct Section {
        const char* name;
        const char* title;
        const char* intent;
        const QList<WorkTask>* tasks;
    };
    // The order here is the order of the rows. The second text is a localization key, not a title
    // to show; the first goes into the rows unchanged in every language.
    const Section sections[] = {{"overdue", "tasksOverdue", "danger", &groups.overdue},
                                {"today", "tasksToday", "warning", &groups.today},
                                {"later", "tasksUpcoming", "neutral", &groups.later}};
    QList<QVariantMap> rows;
    for (const Section& section : sections) {
        if (section.tasks->isEmpty())
            continue;
        const QString name = QString::fromLatin1(section.name);
        // Two overdue tasks and one later task give five rows: header with count 2, two tasks,
        // header with count 1, one task.
        rows.append({{QStringLiteral("kind"), QStringLiteral("header")},
                     {QStringLiteral("section"), name},
                     {QStringLiteral("title"), l10n.text(QString::fromLatin1(section.title))},
                     {QStringLiteral("intent"), QString::fromLatin1(section.intent)},
                     {QStringLiteral("count"), int(section.tasks->size())}});
        for (const WorkTask& task : *section.tasks)
            rows.append({{QStringLiteral("kind"), QStringLiteral("task")},
                         {QStringLiteral("section"), name},
                         {QStringLiteral("id"), task.id},
                         {QStringLiteral("title"), task.title},
                         {QStringLiteral("assignee"), task.assignedTo.value_or(QString())},
                         {QStringLiteral("locked"), lockedFor(task.assignedTo, user)},
                         {QStringLiteral("highPriority"), task.priority == TaskPriority::High},
                         {QStringLiteral("production"), task.isProduction()},
                         {QStringLiteral("due"), task.dueDate ? QVariant(*task.dueDate) : QVariant()}});
    }
    return rows;
}

}  // namespace tasks
