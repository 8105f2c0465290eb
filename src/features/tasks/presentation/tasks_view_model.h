#pragma once
// What the tasks screen shows: the open tasks in their sections (loading, failure, empty or rows),
// each card's lock for the signed-in user; completing with its undo, and the notice of a completion
// the server refused, shown once.
//
//   TasksViewModel { id: tasks; onCompletionFailed: (message) => AppFeedback.showDone(message) }
//   tasks.complete(id); tasks.undo(id)

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/tasks/domain/work_task.h"

#include <memory>
#include <optional>

class AppLocalizations;

class TasksViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // The state view's phase: "error" (even with tasks read before), "loading" (the first read and
    // every refresh), "empty" (a loaded list without any task) or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // See tasks::rowsOf for the roles.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit TasksViewModel(QObject* parent = nullptr);

    AsyncState* state() const { return m_state; }
    QString phase() const { return m_phase; }
    RowListModel* rows() const { return m_rows; }

    // Hides the task now and sends its completion when the undo window has passed.
    Q_INVOKABLE void complete(qint64 id);
    // Puts the task back while its window runs; afterwards nothing happens.
    Q_INVOKABLE void undo(qint64 id);
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    // "Couldn't complete the task. " and the failure's message, in the active language.
    void completionFailed(const QString& message);

protected:
    void started() override;

private:
    void rebuild();

    AsyncState* m_state;
    RowListModel* m_rows;
    std::optional<TaskGroups> m_groups;
    std::optional<QString> m_user;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_phase = QStringLiteral("loading");
};
