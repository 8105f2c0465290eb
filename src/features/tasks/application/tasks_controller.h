#pragma once
// The open tasks of the tasks branch and their delayed, undoable completion. A completed task leaves
// the list at once; its completion is sent when the undo window has passed, and a failure puts it
// back where it was and publishes the failure. Nothing is stored on the device and nothing goes
// through the outbox.
//
//   auto tasks = container.notifier(tasksControllerProvider);
//   tasks->completeLater(task);    // hidden now, sent in 6 s
//   tasks->undoComplete(task);     // back in place while the 6 s run

#include "core/auth/sign_out_hooks.h"
#include "core/di/container.h"
#include "features/tasks/data/task_repository.h"
#include "features/tasks/domain/work_task.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

class TasksController : public QObject,
                        public di::AsyncNotifier<QList<WorkTask>>,
                        public std::enable_shared_from_this<TasksController> {
    Q_OBJECT
public:
    ~TasksController() override;

    // Watches the repository (a change of session makes a new controller, after this one has sent
    // what still waits) and reads the open tasks.
    QCoro::Task<QList<WorkTask>> build(di::Ref ref) override;

    // Loading (the list read before is not shown), then the list without the tasks whose completion
    // waits or is under way, or was answered after this read began (the server may have read its
    // list before it took the completion), or the failure. Not retried. Never throws.
    QCoro::Task<void> refresh();

    // Hides the task now and sends its completion when the undo window has passed. Does nothing
    // without a loaded list, for a task already waiting or one that is not listed.
    void completeLater(const WorkTask& task);
    // Puts the task back at its place while its window runs; afterwards it does nothing.
    void undoComplete(const WorkTask& task);

Q_SIGNALS:
    void sendsSettled();   // the last completion under way has its answer

private:
    // A timer may be dropped from inside its own timeout (a send that fails at once): stopped now,
    // deleted by the event loop.
    struct TimerDeleter {
        void operator()(QTimer* timer) const
        {
            timer->stop();
            timer->deleteLater();
        }
    };
    struct PendingCompletion {
        WorkTask task;
        int index = 0;                                // its place in the list when it was hidden
        std::unique_ptr<QTimer, TimerDeleter> timer;  // sends it when it fires
    };

    QCoro::Task<void> send(WorkTask task);
    void restore(const WorkTask& task, int index);
    // Sends without anyone waiting for the answer; its failure changes nothing.
    QCoro::Task<void> sendQuietly(std::shared_ptr<TaskRepository> repository, qint64 id);
    // Takes every completion still in its undo window out of the waiting list, timers stopped.
    std::vector<WorkTask> takeWaiting();
    void sendEverythingPending(const std::shared_ptr<TaskRepository>& repository);
    QCoro::Task<void> beforeSignOut(SignOutReason reason);

    std::vector<PendingCompletion>::iterator findPending(qint64 id);
    void finishedSending();

    // In the order the completions were taken.
    std::vector<PendingCompletion> m_pending;
    std::shared_ptr<TaskRepository> m_repository;   // the one this build watched, never another session's
    SignOutHooks::Registration m_signOutHook;
    int m_inFlight = 0;
    quint64 m_refreshes = 0;     // only the latest refresh sets the state
    // Tasks whose completion the server confirmed, with the number of the last refresh that had
    // begun by then: that refresh and older ones may still list them.
    QHash<qint64, quint64> m_completedDuring;
    bool m_disposed = false;     // late answers change nothing once the build is gone
    bool m_closing = false;      // the session is ending: no new completion may start
};

// How long a completed task can be taken back before its completion is sent (6 s); tests shorten it.
extern const di::Provider<std::chrono::milliseconds> taskUndoWindowProvider;

// Kept for the whole run, so a waiting completion keeps running while the tasks screen is closed.
extern const di::AsyncNotifierProvider<TasksController> tasksControllerProvider;

// The last failure of a completion, until the tasks screen has shown it and cleared it.
class TaskFailureNotifier : public di::Notifier<std::exception_ptr> {
public:
    void set(std::exception_ptr failure) { setState(std::move(failure)); }
    void clear() { setState(nullptr); }
};

extern const di::NotifierProvider<TaskFailureNotifier> taskFailureProvider;

// The open tasks split by the clock's now at the moment the list changed (not again as time passes);
// loading and failure pass through (with the groups of the list they keep, if any).
extern const di::Provider<di::AsyncValue<TaskGroups>> groupedTasksProvider;
