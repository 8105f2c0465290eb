#include "features/production/data/work_order_repository.h"

QList<WorkOrder> WorkOrderRepository::ordersOf(const Json& answer)
{
    QList<WorkOrder> out;
    const Json* orders = json::member(json::payloadOf(answer), "orders");
    if (!orders || !orders->is_array())
        return out;
    for (const Json& row : *orders) {
        if (row.is_object())
            out.append(fromJson(row));
    }
    return out;
}

QCoro::Task<QList<WorkOrder>> WorkOrderRepository::fetchPage(int limit, QString search, int offset,
                                                             std::optional<WorkOrderStatus> status) const
{
    Json params = Json::object();
    params["limit"] = limit;
    params["offset"] = offset;
    if (status)
        params["status"] = status->wire().toStdString();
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
    return fetchPage(50, std::move(salesOrder));
}
