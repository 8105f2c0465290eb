/*
 * Keeps the screen's rows and phase in step with the providers it follows, and hands the screen's
 * commands to the tasks controller. Language, user and groups are stored as they arrive, and the
 * rows are rebuilt from all three, so their order of arrival does not matter. Completing and
 * undoing leave the rows alone here: a changed list comes back through groupedTasksProvider.
 */
#include "features/tasks/presentation/tasks_view_model.h"

#include "core/auth/session_controller.h"
#include "core/design/widgets/app_feedback.h"
#include "features/tasks/application/tasks_controller.h"
#include "features/tasks/presentation/task_rows.h"
#include "l10n/app_localizations.h"

// The names cover the keys that tasks::rowsOf puts into header and task rows, so the two lists
// must be kept in step.
TasksViewModel::TasksViewModel(QObject* parent)
    : ViewModel(logTasks, parent),
      m_state(new AsyncState(this)),
      m_rows(new RowListModel({"kind", "section", "intent", "count", "id", "title", "assignee", "locked",
                               "highPriority", "production", "due"},
                              this))
{
}

void TasksViewModel::started()
{
    // The section headers follow the language.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    follow(sessionProvider, [this](const di::AsyncValue<Session>& next) {
        std::optional<QString> user;
        if (next.hasValue() && next.value()->credentials)
            user = next.value()->credentials->user();
        // Of the session only the user affects the rows, through the lock, so an update that names
        // the same user needs no rebuild.
        if (user == m_user)
            return;
        m_user = user;
        rebuild();
    });
    follow(groupedTasksProvider, [this](const di::AsyncValue<TaskGroups>& next) {
        m_state->set(next);
        // A refresh shows the skeleton, not the list read before.
        m_groups = next.isLoading() || next.hasError() || !next.hasValue() ? std::nullopt
                                                                             : std::optional<TaskGroups>(*next.value());
        // Decided from m_groups, not from next, so a list still carried by a refresh does not
        // count as a value.
        m_phase = AsyncState::decide({.hasValue = m_groups.has_value(), .hasError = next.hasError(),
                                      .empty = m_groups && m_groups->isEmpty()});
        // Comes after the phase is set, because the changed signal sent by rebuild also announces
        // the phase.
        rebuild();
    });
    follow(taskFailureProvider, [this](const std::exception_ptr& failure) {
        if (!failure)
            return;
        act("Completion failure not shown", [this, failure](di::Container& container) {
            const auto l10n = container.read(appLocalizationsProvider);
            Q_EMIT completionFailed(l10n->format(QStringLiteral("taskCompleteFailed"),
                                                 {{QStringLiteral("error"), errorMessageOf(failure, *l10n)}}));
        });
        // Shown once: cleared after this notification has been delivered, not from inside it.
        QMetaObject::invokeMethod(
            this, [this, failure] {
                // Clears only the failure that was shown: if another one has replaced it before
                // this queued call runs, the newer one stays.
                act("Completion failure not cleared", [failure](di::Container& container) {
                    auto notifier = container.notifier(taskFailureProvider);
                    if (notifier->state() == failure)
                        notifier->clear();
                });
            },
            Qt::QueuedConnection);
    });
}

void TasksViewModel::rebuild()
{
    // The rows stay empty until both the groups and the language are there.
    m_rows->setRows(m_groups && m_l10n ? tasks::rowsOf(*m_groups, m_user, *m_l10n) : QList<QVariantMap>{});
    Q_EMIT changed();
}

void TasksViewModel::complete(qint64 id)
{
    // Without a loaded list, as during a refresh, the request is dropped: there is no task to hand
    // on.
    if (!m_groups)
        return;
    for (const QList<WorkTask>* group : {&m_groups->overdue, &m_groups->today, &m_groups->later})
        for (const WorkTask& task : *group)
            if (task.id == id) {
                // The lambda gets its own copy because m_groups, which the reference points into,
                // is replaced with every new value of groupedTasksProvider.
                const WorkTask chosen = task;
                act("Task not completed",
                    [chosen](di::Container& container) { container.notifier(tasksControllerProvider)->completeLater(chosen); });
                return;
            }
}

void TasksViewModel::undo(qint64 id)
{
    // Not looked up in m_groups as in complete, since a task hidden by its completion may no
    // longer be there.
    WorkTask task;
    task.id = id;   // tasks are matched by id alone
    act("Completion not taken back",
        [task](di::Container& container) { container.notifier(tasksControllerProvider)->undoComplete(task); });
}

void TasksViewModel::refresh()
{
    launch("Tasks not refreshed",
           [](di::Container& container) { return container.notifier(tasksControllerProvider)->refresh(); });
}
