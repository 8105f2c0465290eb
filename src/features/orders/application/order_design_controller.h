#pragma once
// An order's design in the container: the read per order name, released once no card shows it,
// and the actions the design card calls. Each action reads the repository at the moment of the call,
// and only after a success reads the design again; a failure passes to the caller unchanged and
// reloads nothing.
//
//   auto actions = container.read(orderDesignActionsProvider);
//   co_await actions->assign(designer, QStringLiteral("2026-03-05"), order);

#include "core/di/container.h"
#include "features/orders/domain/order_design.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

extern const di::Family<di::FutureProvider<OrderDesign>, QString> orderDesignProvider;

class OrderDesignActionsController {
public:
    explicit OrderDesignActionsController(di::Container* container) : m_container(container) {}

    // Returns the server's answer (an object, empty when it sent none).
    QCoro::Task<Json> assign(QString designer, QString dueDate, QString orderName) const;
    // Accepts the design; the server refuses while the order has no drawing.
    QCoro::Task<Json> deliver(QString orderName) const;
    // Records a drawing by name and, when given, its address.
    QCoro::Task<OrderDesignAttachment> attachFile(QString fileName, QString fileUrl, QString orderName) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<OrderDesignActionsController>> orderDesignActionsProvider;

// The staff a designer (or an installer) is chosen from: the team feature's list, joined in
// app/composition.cpp.
extern const di::FutureProvider<QList<TeamMember>>& orderStaffProvider;
