/*
 * Talks to the server for the purchasing and dispatch dialogs. A read calls the client directly,
 * then unwraps the payload and parses its rows. The three write commands only build their
 * parameters and hand them, with the outbox and client, to executeCommand. The provider at the end
 * joins the current client and outbox into one repository.
 */
#include "features/warehouse/data/receiving_repository.h"

#include "core/api/api_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/json/json.h"

namespace {

// Parses through Row::fromJson, so a row type needs only that static function to be listed. A
// missing member gives the same empty list as no open work.
template <class Row>
QList<Row> rowsOf(const Json& answer, const char* member)
{
    QList<Row> out;
    const Json* rows = json::member(json::payloadOf(answer), member);
    if (!rows || !rows->is_array())
        return out;
    for (const Json& row : *rows) {
        // The lists are read once, never paged: a server that sends more than was asked for
        // still gives the first rows only.
        if (out.size() == ReceivingRepository::workListLimit)
            break;
        // Only kept rows count against the limit: of 52 elements whose first 2 are strings, all 50
        // objects are returned.
        if (row.is_object())
            out.append(Row::fromJson(row));
    }
    return out;
}

// Asks for the same number of rows that rowsOf keeps; the two must go on sharing workListLimit, or
// rows would be fetched and dropped.
Json firstRows()
{
    Json params = Json::object();
    params["limit"] = ReceivingRepository::workListLimit;
    params["offset"] = 0;
    return params;
}

}  // namespace

// Guarantees that m_outbox is set from the start, whatever the caller passed, so the commands use
// it without a check.
ReceivingRepository::ReceivingRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<MutationOutbox> outbox)
    : m_client(std::move(client)), m_outbox(outbox ? std::move(outbox) : MutationOutbox::create())
{
}

QList<OrderableMaterialRequest> ReceivingRepository::requestsOf(const Json& answer)
{
    return rowsOf<OrderableMaterialRequest>(answer, "requests");
}

QList<ReceivablePurchaseOrder> ReceivingRepository::ordersOf(const Json& answer)
{
    return rowsOf<ReceivablePurchaseOrder>(answer, "orders");
}

QCoro::Task<QList<OrderableMaterialRequest>> ReceivingRepository::fetchOrderableMaterialRequests() const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    co_return requestsOf(co_await client->callMethod(requestsPath, firstRows()));
}

QCoro::Task<QList<ReceivablePurchaseOrder>> ReceivingRepository::fetchReceivablePurchaseOrders() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    co_return ordersOf(co_await client->callMethod(ordersPath, firstRows()));
}

// An absent supplier leaves the key out altogether. An empty string would still be sent, so
// callers turn blank input into nullopt first, as supplierToSend does.
QCoro::Task<PurchaseOrderResult> ReceivingRepository::order(QString materialRequest,
                                                            std::optional<QString> supplier) const
{
    Json params = Json::object();
    params["material_request"] = materialRequest.toStdString();
    if (supplier)
        params["supplier"] = supplier->toStdString();
    return executeCommand<PurchaseOrderResult>(m_outbox, m_client, orderPath, std::move(params));
}

QCoro::Task<ReceiptResult> ReceivingRepository::receive(QString purchaseOrder) const
{
    Json params = Json::object();
    params["purchase_order"] = purchaseOrder.toStdString();
    return executeCommand<ReceiptResult>(m_outbox, m_client, receivePath, std::move(params));
}

QCoro::Task<DeliveryResult> ReceivingRepository::ship(QString salesOrder) const
{
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    return executeCommand<DeliveryResult>(m_outbox, m_client, shipPath, std::move(params));
}

// Both dependencies are watched, so commands never pair a new session's client with the previous
// session's outbox.
constinit const di::Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider(
    u"receivingRepositoryProvider", [](di::Ref ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider), ref.watch(mutationOutboxProvider));
    });
