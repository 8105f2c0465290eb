/*
 * Keeps the list of open tasks and carries each completion from hidden, through its undo window,
 * to sent. completeLater takes the task out of the list and starts a timer; undoComplete puts it
 * back, or the timer calls send, which restores the task if the call fails. m_pending holds both
 * waiting and running completions, told apart by whether the timer is active, and refresh uses it
 * to filter what the server lists. When the controller is disposed, or before sign-out, waiting
 * completions are taken out of their windows early.
 */
#include "features/tasks/application/tasks_controller.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"

#include <QDebug>
#include <algorithm>
#include <qcoro/qcorosignal.h>

using TaskList = QList<WorkTask>;

TasksController::~TasksController() = default;

QCoro::Task<QList<WorkTask>> TasksController::build(di::Ref ref)
{
    m_repository = ref.watch(taskRepositoryProvider);
    // The callbacks below hold the controller weakly, so neither the dispose handler nor the
    // sign-out hook keeps it alive.
    std::weak_ptr<TasksController> weak = weak_from_this();
    const std::shared_ptr<TaskRepository> repository = m_repository;
    ref.onDispose([weak, repository] {
        if (auto self = weak.lock()) {
            // Set first, so that answers arriving from now on leave the state alone.
            self->m_disposed = true;
            self->m_signOutHook.reset();
            self->sendEverythingPending(repository);
        }
    });
    m_signOutHook = ref.read(signOutHooksProvider)->add([weak](SignOutReason reason) -> QCoro::Task<void> {
        if (auto self = weak.lock())
            return self->beforeSignOut(reason);
        return []() -> QCoro::Task<void> { co_return; }();
    });
    return repository->fetchPage();
}

QCoro::Task<void> TasksController::refresh()
{
    // Held so that a controller replaced meanwhile finishes this read harmlessly.
    const auto keep = shared_from_this();
    // Numbers this read. If refresh 2 begins while refresh 1 is waiting, the answer of 1 finds
    // m_refreshes at 2 and is dropped.
    const quint64 generation = ++m_refreshes;
    const std::shared_ptr<TaskRepository> repository = m_repository;
    setState(di::AsyncValue<TaskList>::loading());
    std::optional<TaskList> tasks;
    std::exception_ptr error;
    try {
        // Thrown inside the try, so a missing repository ends as an error state and not as an
        // exception for the caller.
        if (!repository)
            throw std::logic_error("the tasks list was refreshed before it was built");
        tasks.emplace(co_await repository->fetchPage());
    } catch (...) {
        error = std::current_exception();
    }
    if (generation != m_refreshes || m_disposed)
        co_return;
    if (error) {
        setState(di::AsyncValue<TaskList>::error(error));
        co_return;
    }
    // A task whose completion waits or is under way stays hidden, whatever the server still says;
    // so does one answered after this read began. A read that began after the answer is the
    // server's word again.
    m_completedDuring.removeIf([generation](const auto& entry) { return entry.value() < generation; });
    tasks->removeIf([this](const WorkTask& task) {
        return findPending(task.id) != m_pending.end() || m_completedDuring.contains(task.id);
    });
    setState(di::AsyncValue<TaskList>::data(std::move(*tasks)));
}

std::vector<TasksController::PendingCompletion>::iterator TasksController::findPending(qint64 id)
{
    return std::find_if(m_pending.begin(), m_pending.end(),
                        [id](const PendingCompletion& entry) { return entry.task.id == id; });
}

void TasksController::completeLater(const WorkTask& task)
{
    if (m_disposed || m_closing || !hasState() || state().state() != di::AsyncValue<TaskList>::State::Data)
        return;
    if (findPending(task.id) != m_pending.end())
        return;
    TaskList tasks = *state().value();
    const auto index = tasks.indexOf(task);   // by id
    if (index < 0)
        return;
    // The listed copy is kept, not the caller's, so an undo puts back exactly what was shown.
    const WorkTask listed = tasks.takeAt(index);
    setState(di::AsyncValue<TaskList>::data(tasks));

    std::unique_ptr<QTimer, TimerDeleter> timer(new QTimer);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);   // a coarse timer may fire 5 % early: the window is a promise
    std::weak_ptr<TasksController> weak = weak_from_this();
    // The timer's callback carries its own copy of the task, because m_pending may change before
    // it fires.
    connect(timer.get(), &QTimer::timeout, this, [weak, taken = listed] {
        if (auto self = weak.lock())
            self->send(taken);
    });
    timer->start(ref().read(taskUndoWindowProvider));
    m_pending.push_back(PendingCompletion{listed, int(index), std::move(timer)});
}

void TasksController::undoComplete(const WorkTask& task)
{
    const auto it = findPending(task.id);
    if (it == m_pending.end() || !it->timer->isActive())
        return;   // sent or being sent: too late to take back
    // Copied before erase, which invalidates the iterator and destroys the entry.
    const WorkTask taken = it->task;
    const int index = it->index;
    m_pending.erase(it);
    restore(taken, index);
}

QCoro::Task<void> TasksController::send(WorkTask task)
{
    const auto keep = shared_from_this();
    // The entry stays in m_pending during the call: refresh keeps the task hidden, and undo sees a
    // stopped timer and does nothing. No entry means the completion was already taken elsewhere.
    const auto it = findPending(task.id);
    if (it == m_pending.end())
        co_return;
    const WorkTask taken = it->task;
    const int index = it->index;
    const std::shared_ptr<TaskRepository> repository = m_repository;
    std::exception_ptr failure;
    ++m_inFlight;
    try {
        co_await repository->complete(taken.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, and before the early return below, so a sign-out
    // waiting for the count to reach zero is always released.
    finishedSending();
    if (m_disposed || !container())
        co_return;   // the session or the container has gone: nothing to show it on
    // Looked up again, since m_pending may have changed during the await and the earlier iterator
    // may be invalid.
    if (const auto done = findPending(taken.id); done != m_pending.end())
        m_pending.erase(done);
    // Answered while m_refreshes is 3, the task is stored with 3: refresh 3 still filters it out,
    // while refresh 4 drops the entry and believes the server.
    if (!failure)
        m_completedDuring.insert(taken.id, m_refreshes);
    if (failure) {
        restore(taken, index);
        container()->notifier(taskFailureProvider)->set(failure);
    }
}

void TasksController::finishedSending()
{
    if (--m_inFlight == 0)
        Q_EMIT sendsSettled();
}

void TasksController::restore(const WorkTask& task, int index)
{
    // With no loaded list there is nowhere to insert; a refresh under way no longer finds the task
    // in m_pending and shows it if the server lists it.
    if (!hasState() || state().state() != di::AsyncValue<TaskList>::State::Data)
        return;
    TaskList tasks = *state().value();
    if (tasks.contains(task))
        return;
    // The list may have shrunk since: index 4 in a list of 2 becomes 2, the end.
    tasks.insert(std::clamp<qsizetype>(index, 0, tasks.size()), task);
    setState(di::AsyncValue<TaskList>::data(std::move(tasks)));
}

std::vector<WorkTask> TasksController::takeWaiting()
{
    std::vector<WorkTask> waiting;
    // erase returns the next entry, so the iterator advances by hand only when an entry is kept.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->timer->isActive()) {
            it->timer->stop();
            waiting.push_back(it->task);
            it = m_pending.erase(it);
        } else {
            ++it;   // its call is under way: never sent twice
        }
    }
    return waiting;
}

// The repository and id are taken by value, because the coroutine outlives the loop that starts
// it.
QCoro::Task<void> TasksController::sendQuietly(std::shared_ptr<TaskRepository> repository, qint64 id)
{
    const auto keep = shared_from_this();
    ++m_inFlight;
    try {
        co_await repository->complete(id);
    } catch (const std::exception& e) {
        qCDebug(logTasks).noquote()
            << QStringLiteral("Completion of task %1 at the end of a session failed: ").arg(id) + QString::fromUtf8(e.what());
    } catch (...) {
    }
    finishedSending();
}

void TasksController::sendEverythingPending(const std::shared_ptr<TaskRepository>& repository)
{
    for (const WorkTask& task : takeWaiting())
        sendQuietly(repository, task.id);
    // What is left are calls under way; their send continues with its own copies and stops at the
    // m_disposed check.
    m_pending.clear();
}

QCoro::Task<void> TasksController::beforeSignOut(SignOutReason reason)
{
    const auto keep = shared_from_this();
    m_closing = true;
    // Taken out even when nothing will be sent, so that no timer can fire during the sign-out.
    const std::vector<WorkTask> waiting = takeWaiting();
    if (reason == SignOutReason::CredentialsRefused || m_disposed)
        co_return;   // refused credentials: nothing more goes out in this session's name
    for (const WorkTask& task : waiting)
        sendQuietly(m_repository, task.id);
    // Each sendQuietly runs up to its first suspension at once, so its call is already counted
    // here. Testing the count before waiting avoids waiting for a signal that has already been
    // emitted.
    while (m_inFlight > 0)
        co_await qCoro(this, &TasksController::sendsSettled);
}

constinit const di::Provider<std::chrono::milliseconds> taskUndoWindowProvider(
    u"taskUndoWindowProvider", [](di::Ref) { return std::chrono::milliseconds(6000); });

constinit const di::AsyncNotifierProvider<TasksController> tasksControllerProvider(
    u"tasksControllerProvider", [](di::Ref) { return std::make_shared<TasksController>(); });

constinit const di::NotifierProvider<TaskFailureNotifier> taskFailureProvider(
    u"taskFailureProvider", [](di::Ref) { return std::make_shared<TaskFailureNotifier>(); },
    [](TaskFailureNotifier&, di::Ref) { return std::exception_ptr(); });

constinit const di::Provider<di::AsyncValue<TaskGroups>> groupedTasksProvider(
    u"groupedTasksProvider", [](di::Ref ref) {
        const Clock clock = ref.watch(clockProvider);
        const di::AsyncValue<TaskList> tasks = ref.watch(tasksControllerProvider);
        const QDateTime now = clock();
        // Grouped before the switch, because error and loading may also carry a list, whose groups
        // are then passed along.
        std::optional<TaskGroups> groups;
        if (tasks.value())
            groups = TaskGroups::from(*tasks.value(), now);
        switch (tasks.state()) {
        case di::AsyncValue<TaskList>::State::Data:
            return di::AsyncValue<TaskGroups>::data(std::move(*groups));
        case di::AsyncValue<TaskList>::State::Error:
            return di::AsyncValue<TaskGroups>::error(tasks.error(), std::move(groups));
        case di::AsyncValue<TaskList>::State::Loading:
            break;
        }
        return di::AsyncValue<TaskGroups>::loading(std::move(groups));
    });
