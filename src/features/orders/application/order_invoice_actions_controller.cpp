/*
 * Provides an order's invoice by order name and the action that has the server draft one. The
 * draft runs through sendThenReread, which ties the repository call to the renewed read of the
 * same order's invoice.
 */
#include "features/orders/application/order_invoice_actions_controller.h"

#include "features/orders/application/order_section_reads.h"
#include "features/orders/data/order_invoice_repository.h"

constinit const di::Family<di::FutureProvider<OrderInvoice>, QString> orderInvoiceProvider =
    orderSectionRead<orderInvoiceRepositoryProvider, &OrderInvoiceRepository::fetchInvoice>(u"orderInvoiceProvider");

QCoro::Task<Json> OrderInvoiceActionsController::draft(QString salesOrder) const
{
    // salesOrder is both the key of the read to renew and, as a copy in the lambda, the argument
    // of the request.
    return sendThenReread<Json>(
        m_container, orderInvoiceRepositoryProvider, orderInvoiceProvider, salesOrder,
        [salesOrder](const OrderInvoiceRepository& repository) { return repository.draftInvoice(salesOrder); },
        QStringLiteral("The invoice actions outlived their container."));
}

constinit const di::Provider<std::shared_ptr<OrderInvoiceActionsController>> orderInvoiceActionsProvider(
    u"orderInvoiceActionsProvider",
    [](di::Ref ref) { return std::make_shared<OrderInvoiceActionsController>(&ref.container()); });
