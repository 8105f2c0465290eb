/*
 * Asks the server for pages of sales orders and for one order's delivery notes, as coroutines over
 * a shared client. Each call packs its arguments into a JSON object, awaits the named server
 * method and hands the payload to the domain types' fromJson. A payload of an unexpected shape
 * gives an empty result; errors thrown while awaiting or parsing pass on to the caller.
 */
#include "features/orders/data/sales_order_repository.h"

#include "core/api/api_providers.h"

QCoro::Task<SalesOrdersPage> SalesOrderRepository::fetchPage(int limit, std::optional<QString> search, int offset,
                                                             std::optional<SalesOrderStatus> status) const
{
    Json params = Json::object();
    params["limit"] = limit;
    params["offset"] = offset;
    if (status)
        params["status"] = status->wire().toStdString();
    // An absent search and a blank one are treated alike: "  SO-12 " is sent as "SO-12", while "
    // " sends no search at all.
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params["search"] = trimmed.toStdString();
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(listPath, std::move(params));
    co_return SalesOrdersPage::fromJson(json::payloadOf(answer));
}

// The order name is taken by value, so the coroutine's frame owns it across the suspension.
QCoro::Task<QList<SalesOrderDelivery>> SalesOrderRepository::fetchDeliveries(QString salesOrder) const
{
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    params["limit"] = 50;
    params["offset"] = 0;
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(deliveriesPath, std::move(params));
    QList<SalesOrderDelivery> out;
    const Json* deliveries = json::member(json::payloadOf(answer), "deliveries");
    if (!deliveries || !deliveries->is_array())
        co_return out;
    for (const Json& row : *deliveries) {
        if (row.is_object())
            out.append(SalesOrderDelivery::fromJson(row));
    }
    co_return out;
}

constinit const di::Provider<std::shared_ptr<SalesOrderRepository>> salesOrderRepositoryProvider(
    u"salesOrderRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<SalesOrderRepository>(ref.watch(frappeClientProvider)); });
