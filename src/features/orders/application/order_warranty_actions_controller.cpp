#include "features/orders/application/order_warranty_actions_controller.h"

#include "features/orders/application/order_section_reads.h"
#include "features/orders/data/order_warranty_repository.h"

const di::Family<di::FutureProvider<OrderWarranty>, QString> orderWarrantyProvider = orderSectionRead(
    QStringLiteral("orderWarrantyProvider"), orderWarrantyRepositoryProvider, &OrderWarrantyRepository::fetchWarranty);

QCoro::Task<Json> OrderWarrantyActionsController::claim(QString salesOrder, QString itemCode, QString complaint) const
{
    return sendThenReread<Json>(m_container, orderWarrantyRepositoryProvider, orderWarrantyProvider, salesOrder,
                                [salesOrder, itemCode, complaint](const OrderWarrantyRepository& repository) {
                                    return repository.claimWarranty(salesOrder, itemCode, complaint);
                                },
                                QStringLiteral("The warranty actions outlived their container."));
}

const di::Provider<std::shared_ptr<OrderWarrantyActionsController>> orderWarrantyActionsProvider(
    QStringLiteral("orderWarrantyActionsProvider"),
    [](di::Ref ref) { return std::make_shared<OrderWarrantyActionsController>(&ref.container()); });
