#pragma once
// The warranty of an order as the order page reads it, and claims on it. The read is let go when no
// section shows it, so each visit of an order reads its warranty again; a claim reads it again after
// the server took it.
//
//   const OrderWarranty warranty = co_await container.future(orderWarrantyProvider(name));
//   const Json answer = co_await container.read(orderWarrantyActionsProvider)->claim(name, code, complaint);

#include "core/di/container.h"
#include "core/json/json.h"
#include "features/orders/domain/order_warranty.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

extern const di::Family<di::FutureProvider<OrderWarranty>, QString> orderWarrantyProvider;

class OrderWarrantyActionsController {
public:
    explicit OrderWarrantyActionsController(di::Container* container) : m_container(container) {}

    // Registers a claim on one item of the order and gives the server's answer map (see
    // claimWarranty); then the order's warranty is read again. A failure reaches the caller and reads
    // nothing again.
    QCoro::Task<Json> claim(QString salesOrder, QString itemCode, QString complaint) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<OrderWarrantyActionsController>> orderWarrantyActionsProvider;
