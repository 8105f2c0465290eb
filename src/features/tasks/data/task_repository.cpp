/*
 * Asks the server for the open tasks and turns each returned row into a WorkTask, and posts a
 * completion by task id. fetchPage takes its request from openTasksQuery and ends with the
 * exception of the first row that TaskDto rejects. The provider at the end watches the client, and
 * both coroutines hold their own reference to it while they wait.
 */
#include "features/tasks/data/task_repository.h"

#include "core/api/api_providers.h"
#include "features/tasks/data/task_dto.h"

FrappeQuery TaskRepository::openTasksQuery()
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),     QStringLiteral("title"),       QStringLiteral("status"),
                    QStringLiteral("priority"), QStringLiteral("due_date"),    QStringLiteral("assigned_to"),
                    QStringLiteral("reference_doctype"), QStringLiteral("reference_docname")};
    Json open = Json::array();
    // The filter's texts come from wireOf, so they are the spellings that taskStatusFromWire
    // accepts. A status added to the enum is not requested until it is listed here.
    for (TaskStatus status : {TaskStatus::Backlog, TaskStatus::Todo, TaskStatus::InProgress})
        open.push_back(json::fromQString(wireOf(status)));
    query.filters = {FrappeFilter(QStringLiteral("status"), QStringLiteral("in"), open)};
    query.orderBy = QStringLiteral("due_date asc");
    query.limitStart = 0;
    query.limitPageLength = 50;
    return query;
}

QCoro::Task<QList<WorkTask>> TaskRepository::fetchPage() const
{
    // Copied before the first suspension: this repository may be replaced by a session change meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(QString::fromLatin1(doctype), openTasksQuery());
    QList<WorkTask> tasks;
    tasks.reserve(rows.size());
    for (const Json& row : rows)
        tasks.append(TaskDto::fromJson(row));
    co_return tasks;
}

QCoro::Task<void> TaskRepository::complete(qint64 id) const
{
    // A local copy for the same reason as in fetchPage: the wait must not depend on m_client.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = Json::object();
    body["task"] = id;
    co_await client->callMethod(QString::fromLatin1(completeMethod), body, true);
}

constinit const di::Provider<std::shared_ptr<TaskRepository>> taskRepositoryProvider(
    u"taskRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<TaskRepository>(ref.watch(frappeClientProvider)); });
