#include "features/warehouse/data/receiving_repository.h"

#include "core/api/api_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/json/json.h"

ReceivingRepository::ReceivingRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<MutationOutbox> outbox)
    : m_client(std::move(client)), m_outbox(outbox ? std::move(outbox) : MutationOutbox::create())
{
}

QCoro::Task<PurchaseOrderResult> ReceivingRepository::order(QString materialRequest,
                                                            std::optional<QString> supplier) const
{
    auto client = m_client;
    auto outbox = m_outbox;
    Json params = Json::object();
    params["material_request"] = materialRequest.toStdString();
    if (supplier)
        params["supplier"] = supplier->toStdString();
    const Json answer = co_await outbox->execute(std::move(client), orderPath, std::move(params));
    co_return PurchaseOrderResult::fromJson(json::payloadOf(answer));
}

QCoro::Task<ReceiptResult> ReceivingRepository::receive(QString purchaseOrder) const
{
    auto client = m_client;
    auto outbox = m_outbox;
    Json params = Json::object();
    params["purchase_order"] = purchaseOrder.toStdString();
    const Json answer = co_await outbox->execute(std::move(client), receivePath, std::move(params));
    co_return ReceiptResult::fromJson(json::payloadOf(answer));
}

QCoro::Task<DeliveryResult> ReceivingRepository::ship(QString salesOrder) const
{
    auto client = m_client;
    auto outbox = m_outbox;
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    const Json answer = co_await outbox->execute(std::move(client), shipPath, std::move(params));
    co_return DeliveryResult::fromJson(json::payloadOf(answer));
}

const di::Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider(
    QStringLiteral("receivingRepositoryProvider"), [](di::Ref ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider), ref.watch(mutationOutboxProvider));
    });
