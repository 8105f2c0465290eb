/*
 * Ties the warranty read to the claims on it. Both go through the session's warranty repository,
 * and a claim that succeeds invalidates the read of the same order.
 */
#include "features/orders/application/order_warranty_actions_controller.h"

#include "features/orders/application/order_section_reads.h"
#include "features/orders/data/order_warranty_repository.h"

constinit const di::Family<di::FutureProvider<OrderWarranty>, QString> orderWarrantyProvider =
    orderSectionRead<orderWarrantyRepositoryProvider, &OrderWarrantyRepository::fetchWarranty>(u"orderWarrantyProvider");

QCoro::Task<Json> OrderWarrantyActionsController::claim(QString salesOrder, QString itemCode, QString complaint) const
{
    // This is no coroutine, so its parameters are gone once the task is returned. The lambda
    // therefore captures the texts by value, and sendThenReread keeps the lambda in its own frame
    // until the answer is there.
    return sendThenReread<Json>(m_container, orderWarrantyRepositoryProvider, orderWarrantyProvider, salesOrder,
                                [salesOrder, itemCode, complaint](const OrderWarrantyRepository& repository) {
                                    return repository.claimWarranty(salesOrder, itemCode, complaint);
                                },
                                QStringLiteral("The warranty actions outlived their container."));
}

constinit const di::Provider<std::shared_ptr<OrderWarrantyActionsController>> orderWarrantyActionsProvider(
    u"orderWarrantyActionsProvider",
    [](di::Ref ref) { return std::make_shared<OrderWarrantyActionsController>(&ref.container()); });
