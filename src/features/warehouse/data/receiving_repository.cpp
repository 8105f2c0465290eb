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

const di::Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider(
    QStringLiteral("receivingRepositoryProvider"), [](di::Ref ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider), ref.watch(mutationOutboxProvider));
    });
