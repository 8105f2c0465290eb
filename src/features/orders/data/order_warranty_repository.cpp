#include "features/orders/data/order_warranty_repository.h"

#include "core/api/api_providers.h"

QCoro::Task<OrderWarranty> OrderWarrantyRepository::fetchWarranty(QString salesOrder) const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    auto call = client->callMethod(statusPath, std::move(params));
    const Json answer = co_await std::move(call);
    co_return OrderWarranty::fromJson(json::payloadOf(answer));
}

QCoro::Task<Json> OrderWarrantyRepository::claimWarranty(QString salesOrder, QString itemCode, QString complaint) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    params["item_code"] = itemCode.toStdString();
    params["complaint"] = complaint.toStdString();
    auto call = client->callMethod(claimPath, std::move(params), true);
    const Json answer = co_await std::move(call);
    const Json& payload = json::payloadOf(answer);
    co_return payload.is_object() ? payload : Json::object();
}

const di::Provider<std::shared_ptr<OrderWarrantyRepository>> orderWarrantyRepositoryProvider(
    QStringLiteral("orderWarrantyRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<OrderWarrantyRepository>(ref.watch(frappeClientProvider)); });
