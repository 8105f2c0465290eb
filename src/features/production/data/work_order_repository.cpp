/*
 * Builds the parameters of a work-order read, awaits the client's call and turns the answer into
 * rows through the static readers ordersOf and operationsOf. Rows that are not objects are dropped
 * there, so a page may hold fewer rows than the server sent.
 */
#include "features/production/data/work_order_repository.h"

#include "features/production/data/answer_rows.h"

QList<WorkOrder> WorkOrderRepository::ordersOf(const Json& answer)
{
    return production::rowsOf<WorkOrder>(answer, "orders");
}

QList<WorkOrderOperation> WorkOrderRepository::operationsOf(const Json& answer)
{
    return production::rowsOf<WorkOrderOperation>(answer, "operations");
}

QCoro::Task<QList<WorkOrder>> WorkOrderRepository::fetchPage(int limit, QString search, int offset,
                                                             std::optional<WorkOrderStatus> status) const
{
    Json params = Json::object();
    params["limit"] = limit;
    params["offset"] = offset;
    if (status)
        params["status"] = status->wire().toStdString();
    // Blanks alone count as no search: "  " sends no search member, while " WO-1 " sends "WO-1".
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty())
        params["search"] = trimmed.toStdString();
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(listPath, std::move(params));
    co_return ordersOf(answer);
}

QCoro::Task<QList<WorkOrder>> WorkOrderRepository::fetchForDeal(QString salesOrder) const
{
    // Offset 0 and no status, so finished and stopped work orders are asked for too.
    return fetchPage(50, std::move(salesOrder));
}

QCoro::Task<QList<WorkOrderOperation>> WorkOrderRepository::fetchOperations(QString workOrder) const
{
    Json params = Json::object();
    params["work_order"] = workOrder.toStdString();
    params["limit"] = kOperationsLimit;
    params["offset"] = 0;
    // This copy keeps the client alive across the await, and operationsOf is static, so nothing
    // after it needs this object.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(operationsPath, std::move(params));
    co_return operationsOf(answer);
}
