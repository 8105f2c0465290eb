#pragma once
// Purchasing, receiving and dispatch: the two work lists (read straight from the server, the first
// 50 rows, no paging) and the three write commands, sent through the mutation outbox.
// Commands give the answer record; MutationQueued when the server could not be reached; any other
// failure unchanged. The reads give their failures unchanged and an answer of another shape as an
// empty list.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "core/outbox/mutation_outbox.h"
#include "features/warehouse/domain/delivery_result.h"
#include "features/warehouse/domain/orderable_material_request.h"
#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/receipt_result.h"
#include "features/warehouse/domain/receivable_purchase_order.h"

#include <memory>
#include <optional>

class ReceivingRepository {
public:
    // Without an outbox the repository keeps its commands in a private in-memory one.
    explicit ReceivingRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<MutationOutbox> outbox = {});

    QCoro::Task<QList<OrderableMaterialRequest>> fetchOrderableMaterialRequests() const;
    QCoro::Task<QList<ReceivablePurchaseOrder>> fetchReceivablePurchaseOrders() const;

    QCoro::Task<PurchaseOrderResult> order(QString materialRequest, std::optional<QString> supplier = std::nullopt) const;
    QCoro::Task<ReceiptResult> receive(QString purchaseOrder) const;
    QCoro::Task<DeliveryResult> ship(QString salesOrder) const;

    const std::shared_ptr<MutationOutbox>& outbox() const { return m_outbox; }

    // The rows of a work-list answer: the object elements of the payload's `member`, in order.
    static QList<OrderableMaterialRequest> requestsOf(const Json& answer);
    static QList<ReceivablePurchaseOrder> ordersOf(const Json& answer);

    static inline const QString requestsPath =
        QStringLiteral("tavrin_manufacturing.api.queries.orderable_material_requests");
    static inline const QString ordersPath =
        QStringLiteral("tavrin_manufacturing.api.queries.receivable_purchase_orders");
    static constexpr int workListLimit = 50;
    static inline const QString orderPath = QStringLiteral("tavrin_manufacturing.api.purchasing.create_purchase_order");
    static inline const QString receivePath =
        QStringLiteral("tavrin_manufacturing.api.purchasing.receive_purchase_order");
    static inline const QString shipPath = QStringLiteral("tavrin_manufacturing.api.dispatch.create_delivery");

private:
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<MutationOutbox> m_outbox;
};

// Always the outbox of the current server and user; rebuilt with the client.
extern const di::Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider;
