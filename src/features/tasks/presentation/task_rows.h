#pragma once
// The tasks screen's rules that a test reaches without QML: which card is locked for the signed-in
// user, and the grouped list as the rows the screen lays out (a header with its count before each
// section that has tasks, then its cards).

#include "features/tasks/domain/work_task.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tasks {

// Locked: the task names an assignee and the signed-in user (none while signed out) is someone
// else, letter case aside. A task without assignee is never locked.
bool lockedFor(const std::optional<QString>& assignedTo, const std::optional<QString>& user);

// Rows in the order overdue, today, upcoming. A header row: kind "header", section ("overdue",
// "today", "later"), title (the section's name in the language), intent ("danger", "warning",
// "neutral"), count. A task row: kind "task", section,
// id, title, assignee (as stored, "" for none), locked, highPriority, production, due (a date-time
// or null). An empty section gives no row at all.
QList<QVariantMap> rowsOf(const TaskGroups& groups, const std::optional<QString>& user, const AppLocalizations& l10n);

}  // namespace tasks
