/*
 * Asks the server for an order's warranty and registers claims on its items. The status is a plain
 * read made on the client directly, while a claim goes through postOrderMethod, which gives back
 * an object whatever came.
 */
#include "features/orders/data/order_warranty_repository.h"

#include "core/api/api_providers.h"
#include "features/orders/data/order_section_calls.h"

QCoro::Task<OrderWarranty> OrderWarrantyRepository::fetchWarranty(QString salesOrder) const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    auto call = client->callMethod(statusPath, std::move(params));
    const Json answer = co_await std::move(call);
    // No object test here, unlike in postOrderMethod: fromJson gets the payload in whatever shape
    // it came and deals with it.
    co_return OrderWarranty::fromJson(json::payloadOf(answer));
}

QCoro::Task<Json> OrderWarrantyRepository::claimWarranty(QString salesOrder, QString itemCode, QString complaint) const
{
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    params["item_code"] = itemCode.toStdString();
    params["complaint"] = complaint.toStdString();
    // The texts go out untrimmed, and the client is handed over by value, so the claim does not
    // depend on this repository staying alive.
    return postOrderMethod(m_client, claimPath, std::move(params));
}

constinit const di::Provider<std::shared_ptr<OrderWarrantyRepository>> orderWarrantyRepositoryProvider(
    u"orderWarrantyRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<OrderWarrantyRepository>(ref.watch(frappeClientProvider)); });
