#pragma once
// The invoice of an order as the order page reads it, and the draft of one. The read is let go when
// no section shows it, so each visit of an order reads its invoice again; a draft reads it again
// after the server took it.
//
//   const OrderInvoice invoice = co_await container.future(orderInvoiceProvider(name));
//   const Json answer = co_await container.read(orderInvoiceActionsProvider)->draft(name);

#include "core/di/container.h"
#include "core/json/json.h"
#include "features/orders/domain/order_invoice.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

extern const di::Family<di::FutureProvider<OrderInvoice>, QString> orderInvoiceProvider;

class OrderInvoiceActionsController {
public:
    explicit OrderInvoiceActionsController(di::Container* container) : m_container(container) {}

    // Has the server draft the order's invoice and gives its answer map (see draftInvoice); then the
    // order's invoice is read again. A failure reaches the caller and reads nothing again.
    QCoro::Task<Json> draft(QString salesOrder) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<OrderInvoiceActionsController>> orderInvoiceActionsProvider;
