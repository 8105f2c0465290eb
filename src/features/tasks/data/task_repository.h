#pragma once
// The open CRM Tasks of the signed-in user's server and their completion through the shop-floor
// method. Completions never go through the outbox: they are sent once, when their undo window has
// passed, and a failure puts the task back on screen.
//
//   const QList<WorkTask> open = co_await repository->fetchPage();
//   co_await repository->complete(42);   // throws the FrappeException kinds

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/tasks/domain/work_task.h"

#include <memory>

class TaskRepository {
public:
    explicit TaskRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~TaskRepository() = default;

    // The first 50 open tasks (Backlog, Todo, In Progress) by due date, of every assignee the server
    // lets the user read. One row without a numeric name fails the whole read (TypeFailure).
    virtual QCoro::Task<QList<WorkTask>> fetchPage() const;
    // POST of the shop-floor method with {"task": id}, the id as a JSON integer. Any answer that is
    // not a failure counts as done; the answer itself is not read.
    virtual QCoro::Task<void> complete(qint64 id) const;

    static FrappeQuery openTasksQuery();

    static constexpr const char* doctype = "CRM Task";
    static constexpr const char* completeMethod = "tavrin_manufacturing.shop_floor.complete_task";

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client: a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<TaskRepository>> taskRepositoryProvider;
